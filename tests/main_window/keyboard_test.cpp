// The main window with the keyboard alone: every page's Tab order over every
// control a mouse can use, the focus showing at each; the group buttons,
// group order, time-zone, donate and export buttons, the schedule filter and
// list worked by key; pages turned with Ctrl+Tab; the menus opened from the
// keyboard, and Alt+Down on a popup opening its list however its keys come
// in while a reader listens; keys with Ctrl or Alt in a score field taken as
// commands; a held Ctrl and number sorting the schedule once, with or without
// a reader; the focus the window and a page switch give a score; two-digit
// scores in the bracket's narrow fields.
#include "core/app.h"
#include "framework/seams.h"
#include "framework/textfile.h"
#include "main_window/layout.h"
#include "main_window/window1.h"
#include "online/finestra_imposta_fuso.h"
#include "started_window.h"
#include "support/key_events.h"
#include "support/wait.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace {

class KeyboardOnly : public mainwindowtest::StartedWindow {
protected:
    Window1& startActive(const QString& language = "EN")
    {
        Window1& window = start(language);
        QWidget* frame = window.frameWidget();
        frame->activateWindow();
        QApplication::setActiveWindow(frame);
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
        return window;
    }
    static void key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }
    // The controls and the views over them (the statistics table).
    static std::vector<const fw::Control*> controlsAndViews(const Window1& window)
    {
        std::vector<const fw::Control*> all(window.controls().begin(), window.controls().end());
        all.insert(all.end(), window.views().begin(), window.views().end());
        return all;
    }
    // The control whose widget has the focus, as "Name(index)".
    static std::string focusedControl(const Window1& window)
    {
        for (const fw::Control* control : controlsAndViews(window))
            if (control->madeWidget() && control->madeWidget() == QApplication::focusWidget())
                return describe(*control);
        return "nothing";
    }
    static std::string describe(const fw::Control& control)
    {
        const std::string name = control.name().toStdString();
        return control.index() == fw::NoIndex ? name : name + "(" + std::to_string(control.index()) + ")";
    }
    static void waitForStatistics(Window1& window)
    {
        ASSERT_TRUE(testsupport::waitUntil([&] { return window.StatisticsPending() == 0; }));
    }
    int calls(const QString& handler) const
    {
        int n = 0;
        for (const testsupport::HandlerCall& call : trace)
            n += call.handler == handler;
        return n;
    }
};

// A control the mouse can use: it takes typing, picks or presses, or (a
// canvas) answers a click. A view over labels is there for the keyboard.
bool MouseCanUse(const fw::Control& control)
{
    if (dynamic_cast<const fw::LabelTable*>(&control))
        return true;
    if (auto* canvas = dynamic_cast<const fw::Canvas*>(&control))
        return bool(canvas->onMouseDown);
    return dynamic_cast<const fw::EditField*>(&control) || dynamic_cast<const fw::PopupMenu*>(&control)
           || dynamic_cast<const fw::BevelButton*>(&control) || dynamic_cast<const fw::ListBox*>(&control)
           || dynamic_cast<const fw::PushButton*>(&control) || dynamic_cast<const fw::CheckBox*>(&control);
}

class TabOrder : public KeyboardOnly, public testing::WithParamInterface<const char*> {};

// Page by page, Tab visits every control the mouse can use there (and the
// statistics table), each once, in the order of the window's table, and
// round again; Shift+Tab the other way. Wherever it stops, the focus shows:
// the control looks otherwise than without it.
TEST_P(TabOrder, EveryPageTabsThroughEveryControlAMouseCanUse)
{
    Window1& window = startActive(GetParam());
    std::vector<std::string> tableOrder;
    for (const mainwindow::KeyboardStop& stop : mainwindow::Window1KeyboardStops())
        tableOrder.push_back(describe(*window.control(stop.name, stop.index)));
    for (int page : {0, 1, 2, 3}) {
        SCOPED_TRACE(page);
        clickTab(window, page);
        if (page == 2)
            waitForStatistics(window);
        std::vector<const fw::Control*> stops;
        std::set<std::string> usable;
        for (const fw::Control* control : controlsAndViews(window))
            if (control->page() == page && control->visible() && control->enabled() && MouseCanUse(*control))
                usable.insert(describe(*control));
        for (const std::string& name : tableOrder)
            for (const fw::Control* control : controlsAndViews(window))
                if (describe(*control) == name && control->page() == page)
                    stops.push_back(control);
        std::set<std::string> inOrder;
        for (const fw::Control* stop : stops)
            inOrder.insert(describe(*stop));
        EXPECT_EQ(inOrder, usable);
        ASSERT_FALSE(stops.empty());

        stops.front()->widget()->setFocus(Qt::TabFocusReason);
        for (size_t i = 1; i <= stops.size(); ++i) {
            key(Qt::Key_Tab);
            const fw::Control* expected = stops[i % stops.size()];
            EXPECT_EQ(focusedControl(window), describe(*expected));
            QWidget* widget = expected->widget();
            EXPECT_TRUE(widget->isVisible());
            // The focus shows however it came: as a page switch gives it too.
            window.frameWidget()->setAttribute(Qt::WA_KeyboardFocusChange, false);
            window.frameWidget()->setFocus(); // the focus on nothing that shows
            const QImage unfocused = widget->grab().toImage();
            widget->setFocus(Qt::OtherFocusReason);
            EXPECT_NE(widget->grab().toImage(), unfocused) << describe(*expected) << " shows no focus";
        }
        for (size_t i = stops.size(); i-- > 0;) {
            key(Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_EQ(focusedControl(window), describe(*stops[i]));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, TabOrder, testing::Values("EN", "IT"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The groups page by key: Space on a group button shows its group; a group
// order picked with Alt+Down and Return runs the change handler once, as a
// pick with the mouse; with every order picked by arrow keys, the bracket
// fills; Return on the time-zone button opens its dialog, on the donate
// button the donation page.
TEST_F(KeyboardOnly, TheGroupsPageWorksFromTheKeyboard)
{
    Window1& window = startActive();
    const QString groupATeam = window.Testo(1)->text();
    window.TastoGruppo(1)->widget()->setFocus(Qt::TabFocusReason);
    trace.clear();
    key(Qt::Key_Space);
    EXPECT_EQ(app->GruppoAttivo, 2);
    EXPECT_EQ(calls("TastoGruppo_MouseDown"), 1);
    EXPECT_NE(window.Testo(1)->text(), groupATeam);
    EXPECT_EQ(focusedControl(window), "TastoGruppo(1)");

    QComboBox* first = window.MenuClassifica(0)->comboBox();
    first->setFocus(Qt::TabFocusReason);
    trace.clear();
    key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(testsupport::waitUntil([&] { return first->view()->isVisible(); }));
    QTest::keyClick(first->view(), Qt::Key_Down);
    QTest::keyClick(first->view(), Qt::Key_Return);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !first->view()->isVisible(); }));
    EXPECT_EQ(calls("MenuClassifica_Change"), 1);
    EXPECT_EQ(window.MenuClassifica(0)->listIndex(), 1);
    EXPECT_TRUE(app->DatiModificati);
    EXPECT_TRUE(app->TabelloneDaAggiornare);

    // Every group's order picked with the arrows: rows 1 to 4 are its teams.
    for (int group = 0; group < 4; ++group) {
        window.TastoGruppo(group)->widget()->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
        ASSERT_EQ(app->GruppoAttivo, group + 1);
        for (int place = 0; place < 4; ++place) {
            window.MenuClassifica(place)->comboBox()->setFocus(Qt::TabFocusReason);
            for (int presses = 0; presses < 5 && window.MenuClassifica(place)->listIndex() < place + 1; ++presses)
                key(Qt::Key_Down);
            ASSERT_GE(window.MenuClassifica(place)->listIndex(), place + 1) << group << " " << place;
        }
    }
    key(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(window.TabPanel1()->value(), 1);
    for (int i = 0; i < 8; ++i)
        EXPECT_NE(window.QuartiSquadra(i)->text(), app->DaStabilireTxt) << i;
    key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(window.TabPanel1()->value(), 0);

    window.tastoImpostaFuso(0)->widget()->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    FinestraImpostaFuso* timeZone = fw::Windows::find<FinestraImpostaFuso>();
    ASSERT_NE(timeZone, nullptr);
    timeZone->BottoneAnnulla()->push();

    window.frameWidget()->activateWindow();
    QApplication::setActiveWindow(window.frameWidget());
    window.BevelButton1()->widget()->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    key(Qt::Key_Return);
    EXPECT_EQ(openedUrls, QStringList({app->DonationURL, app->DonationURL}));
}

// Ctrl+Tab and Ctrl+Shift+Tab turn the pages through the page switch, each
// once, wherever the focus stands, the schedule list included; the statistics
// table, the export and the schedule's filter and list then work by key: the
// arrows move the table's cell and the list's row, which scrolls into sight.
TEST_F(KeyboardOnly, PagesTurnWithCtrlTabAndTheirControlsWorkByKey)
{
    Window1& window = startActive();
    trace.clear();
    key(Qt::Key_Tab, Qt::ControlModifier);
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(window.TabPanel1()->value(), 2);
    waitForStatistics(window);
    EXPECT_EQ(focusedControl(window), "MenuTipoStat");
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedControl(window), "TabellaStatistiche");
    fw::LabelTable* table = window.TabellaStatistiche();
    EXPECT_EQ(std::pair(table->currentRow(), table->currentColumn()), std::pair(0, 0));
    for (int k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_End, Qt::Key_Left})
        key(k);
    EXPECT_EQ(std::pair(table->currentRow(), table->currentColumn()), std::pair(2, 5));
    key(Qt::Key_PageDown);
    key(Qt::Key_Home);
    EXPECT_EQ(std::pair(table->currentRow(), table->currentColumn()), std::pair(15, 0));
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedControl(window), "TastoEsportaTXT");

    const QString path = folder.filePath("statistics.txt");
    fw::SetNextSavePath(path);
    window.TastoEsportaTXT()->widget()->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    EXPECT_TRUE(QFile::exists(path));

    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(window.TabPanel1()->value(), 3);
    EXPECT_EQ(focusedControl(window), "PopupMenuFiltroCalendario");
    const int before = calls("PopupMenuFiltroCalendario_Change");
    key(Qt::Key_Down); // the separator is passed by
    EXPECT_EQ(calls("PopupMenuFiltroCalendario_Change"), before + 1);
    EXPECT_EQ(window.PopupMenuFiltroCalendario()->listIndex(), 2);
    EXPECT_EQ(window.ListBoxCalendario()->listCount(), 24);

    key(Qt::Key_Tab);
    EXPECT_EQ(focusedControl(window), "ListBoxCalendario");
    fw::ListBox* list = window.ListBoxCalendario();
    QScrollBar* bar = list->view()->verticalScrollBar();
    EXPECT_EQ(list->currentRow(), 0);
    key(Qt::Key_PageDown);
    EXPECT_GT(list->currentRow(), 1);
    key(Qt::Key_End);
    EXPECT_EQ(list->currentRow(), 23);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_GT(bar->value(), 0);
    key(Qt::Key_Down);
    key(Qt::Key_Up);
    EXPECT_EQ(list->currentRow(), 22);
    key(Qt::Key_Home);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(list->view()->selectionModel()->hasSelection());
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedControl(window), "PopupMenuFiltroCalendario");

    key(Qt::Key_Tab, Qt::ShiftModifier);
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(window.TabPanel1()->value(), 0);
    key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window.TabPanel1()->value(), 3);
    EXPECT_EQ(calls("TabPanel1_Change"), 5);
}

// Ctrl+1 to Ctrl+6 in the schedule list do what a click on the first to
// sixth heading does, through the same sort state and the program's row
// comparison, and start nothing else; Ctrl+7 finds no column. The
// keyboard's row stays on its match and in sight.
TEST_F(KeyboardOnly, CtrlAndAColumnsNumberSortTheScheduleAsAClickOnItsHeading)
{
    Window1& window = startActive();
    for (int turns = 0; turns < 3; ++turns)
        key(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(window.TabPanel1()->value(), 3);
    key(Qt::Key_Tab);
    ASSERT_EQ(focusedControl(window), "ListBoxCalendario");
    fw::ListBox* list = window.ListBoxCalendario();
    QTableView* view = list->view();
    ASSERT_EQ(list->listCount(), 31);
    auto rows = [&] {
        QStringList all;
        for (int row = 0; row < list->listCount(); ++row)
            all << list->cell(row, 0) + " " + list->cell(row, 2) + " - " + list->cell(row, 5);
        return all;
    };
    auto currentMatch = [&] { return rows().value(list->currentRow()); };
    auto currentInSight = [&] {
        const QRect row = view->visualRect(view->model()->index(list->currentRow(), 1));
        return !row.isEmpty() && view->viewport()->rect().contains(row);
    };
    QHeaderView* header = view->horizontalHeader();
    auto clickHeading = [&](int column) {
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };

    // The first match, at the top: reversed by kick-off it is the last row,
    // scrolled into sight.
    key(Qt::Key_Home);
    const QString first = currentMatch();
    const QStringList byKickOff = rows();
    trace.clear();
    key(Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(list->sortedColumn(), 1);
    EXPECT_EQ(list->columnSortDirection(1), -1);
    EXPECT_GT(calls("ListBoxCalendario_CompareRows"), 0);
    for (const testsupport::HandlerCall& call : trace)
        EXPECT_TRUE(call.handler == "ListBoxCalendario_CompareRows" || call.handler.contains("Paint"))
            << call.handler.toStdString();
    QStringList reversed = byKickOff;
    std::reverse(reversed.begin(), reversed.end());
    // Equal kick-offs keep their order either way.
    for (int row = 0; row < 31; ++row)
        EXPECT_EQ(rows()[row].left(19), reversed[row].left(19)) << row;
    EXPECT_EQ(currentMatch(), first);
    EXPECT_EQ(list->currentRow(), 30);
    EXPECT_TRUE(currentInSight());
    EXPECT_GT(view->verticalScrollBar()->value(), 0);
    EXPECT_EQ(focusedControl(window), "ListBoxCalendario");

    // Each key sorts as its heading's click: the two share the direction.
    for (int column = 1; column <= 6; ++column) {
        SCOPED_TRACE(column);
        key(Qt::Key_1 + column - 1, Qt::ControlModifier);
        const int direction = list->columnSortDirection(column);
        EXPECT_EQ(list->sortedColumn(), column);
        const QStringList byKey = rows();
        const QString match = currentMatch();
        clickHeading(column);
        EXPECT_EQ(list->columnSortDirection(column), -direction);
        key(Qt::Key_1 + column - 1, Qt::ControlModifier);
        EXPECT_EQ(list->columnSortDirection(column), direction);
        EXPECT_EQ(rows(), byKey);
        EXPECT_EQ(currentMatch(), match);
        EXPECT_TRUE(currentInSight());
    }
    EXPECT_EQ(calls("PopupMenuFiltroCalendario_Change"), 0);
    EXPECT_EQ(calls("ListBoxCalendario_CellClick"), 0);
    EXPECT_FALSE(app->DatiModificati);

    const QStringList before = rows();
    trace.clear();
    key(Qt::Key_7, Qt::ControlModifier);
    EXPECT_EQ(list->sortedColumn(), 6);
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(calls("ListBoxCalendario_CompareRows"), 0);
    EXPECT_FALSE(view->selectionModel()->hasSelection());
}

// Holding Ctrl and a column's number sorts the schedule once, with or without
// a reader listening. The window system sends each repeat as a release and a
// press at one time stamp, which Qt flags as a repeat only when it already
// has the press as it handles the release. While a reader listens, the
// accessibility bridge hands on untimed copies whenever the reader answers,
// the copies of a repeat and of a new press alike. A press after a real
// release sorts again, the other way round; another key sorts by its column.
TEST_F(KeyboardOnly, HoldingCtrlAndANumberSortsTheScheduleOnce)
{
    Window1& window = startActive();
    for (int turns = 0; turns < 3; ++turns)
        key(Qt::Key_Tab, Qt::ControlModifier);
    key(Qt::Key_Tab);
    ASSERT_EQ(focusedControl(window), "ListBoxCalendario");
    fw::ListBox* list = window.ListBoxCalendario();
    QWindow* frame = window.frameWidget()->windowHandle();
    std::optional<testsupport::ReaderBridge> bridge;
    enum Step { Press, Release, Answer, AnswerAll, Later, ReaderStarts, BridgeFirst };
    struct Key {
        Step step;
        int key = 0;
        quint64 timestamp = 0;
        bool repeat = false; // flagged by Qt
    };
    const struct {
        const char* what;
        std::vector<Key> keys;
        int sortedColumn;
        int sorts; // how many times the column was sorted: each time reverses it
    } steps[] = {
        // clang-format off
        {"first press", {{Press, Qt::Key_3, 1000}}, 3, 1},
        {"repeat flagged", {{Release, Qt::Key_3, 1500, true}, {Press, Qt::Key_3, 1500, true}}, 3, 1},
        {"repeat unflagged", {{Release, Qt::Key_3, 1533}, {Press, Qt::Key_3, 1533}}, 3, 1},
        {"released, pressed anew", {{Release, Qt::Key_3, 1566}, {Press, Qt::Key_3, 1700}}, 3, 2},
        {"another key", {{Release, Qt::Key_3, 1800}, {Press, Qt::Key_4, 1800}}, 4, 1},
        {"reader: first press, answered late",
         {{ReaderStarts}, {Release, Qt::Key_4, 1900}, {Press, Qt::Key_3, 2000}, {Answer}, {Answer}}, 3, 3},
        {"reader: repeats, answered together",
         {{Release, Qt::Key_3, 2500}, {Press, Qt::Key_3, 2500}, {Release, Qt::Key_3, 2533, true},
          {Press, Qt::Key_3, 2533, true}, {Release, Qt::Key_3, 2566}, {Press, Qt::Key_3, 2566}, {AnswerAll}}, 3, 3},
        {"reader: repeat, its release answered long before its press",
         {{Release, Qt::Key_3, 2600}, {Answer}, {Later}, {Press, Qt::Key_3, 2600}, {AnswerAll}}, 3, 3},
        {"reader: released, pressed anew, answered together",
         {{Release, Qt::Key_3, 2700}, {Press, Qt::Key_3, 2790}, {AnswerAll}}, 3, 4},
        {"reader: another key at the release's time",
         {{Release, Qt::Key_3, 2900}, {Press, Qt::Key_4, 2900}, {AnswerAll}}, 4, 2},
        {"reader: its repeats",
         {{Release, Qt::Key_4, 3000}, {Press, Qt::Key_4, 3000}, {Release, Qt::Key_4, 3033}, {Press, Qt::Key_4, 3033},
          {AnswerAll}}, 4, 2},
        {"reader: the bridge put first before a repeat's press",
         {{Release, Qt::Key_4, 3066}, {BridgeFirst}, {Press, Qt::Key_4, 3066}, {AnswerAll}}, 4, 2},
        // clang-format on
    };
    std::map<int, int> sorts;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const int direction = list->columnSortDirection(step.sortedColumn);
        const bool same = list->sortedColumn() == step.sortedColumn;
        trace.clear();
        for (const Key& k : step.keys) {
            switch (k.step) {
            case Press:
            case Release:
                testsupport::SendFromWindowSystem(frame, {k.step == Press ? QEvent::KeyPress : QEvent::KeyRelease,
                                                          k.key, Qt::ControlModifier, k.timestamp, k.repeat});
                break;
            case Answer: bridge->handOn(1); break;
            case AnswerAll: bridge->handOnAll(); break;
            case Later: { // the reader busy for some tens of milliseconds
                QElapsedTimer busy;
                busy.start();
                ASSERT_TRUE(testsupport::waitUntil([&] { return busy.elapsed() > 60; }));
                break;
            }
            case ReaderStarts: bridge.emplace(); break;
            case BridgeFirst: bridge->comeFirst(); break;
            }
        }
        const int sorted = calls("ListBoxCalendario_CompareRows") > 0 ? 1 : 0;
        sorts[step.sortedColumn] += sorted;
        EXPECT_EQ(list->sortedColumn(), step.sortedColumn);
        EXPECT_EQ(sorts[step.sortedColumn], step.sorts);
        // Only a sort of the column already sorted by reverses it.
        EXPECT_EQ(list->columnSortDirection(step.sortedColumn), sorted && same ? -direction : direction);
    }
    EXPECT_EQ(focusedControl(window), "ListBoxCalendario");
}

// A mouse click on a schedule heading shows the top of the new order while
// no row is the keyboard's: the focus the click gives the list only shows
// where the keys would start, on the first row. A row the keys moved to,
// or the one the list showed when Tab reached it, stays on its match and
// in sight.
TEST_F(KeyboardOnly, AClickOnAScheduleHeadingShowsTheTopUnlessTheKeyboardHasARow)
{
    Window1& window = startActive();
    clickTab(window, 3);
    fw::ListBox* list = window.ListBoxCalendario();
    QTableView* view = list->view();
    QScrollBar* bar = view->verticalScrollBar();
    QHeaderView* header = view->horizontalHeader();
    ASSERT_NE(focusedControl(window), "ListBoxCalendario");
    auto clickHeading = [&](int column) {
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };
    auto match = [&](int row) { return list->cell(row, 0) + " " + list->cell(row, 2) + " - " + list->cell(row, 5); };
    auto inSight = [&](int row) {
        const QRect at = view->visualRect(view->model()->index(row, 1));
        return !at.isEmpty() && view->viewport()->rect().contains(at);
    };

    // Scrolled to the end as a wheel does, then clicked: by venue, then the
    // other way round, each from its first row.
    for (int click = 0; click < 2; ++click) {
        SCOPED_TRACE(click);
        bar->setValue(bar->maximum());
        ASSERT_GT(bar->value(), 0);
        clickHeading(6);
        EXPECT_EQ(list->sortedColumn(), 6);
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(view->rowAt(0), 0);
        EXPECT_EQ(focusedControl(window), "ListBoxCalendario");
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_FALSE(list->currentRowChosen());
    }

    // The keys choose a row: a click keeps it on its match, in sight.
    for (int presses = 0; presses < 20; ++presses)
        key(Qt::Key_Down);
    ASSERT_TRUE(list->currentRowChosen());
    const QString chosen = match(list->currentRow());
    clickHeading(2);
    EXPECT_EQ(list->sortedColumn(), 2);
    EXPECT_EQ(match(list->currentRow()), chosen);
    EXPECT_TRUE(inSight(list->currentRow()));

    // Rows rebuilt, the list has no row; Tab brings it the first one in
    // sight, framed and told: the keyboard's.
    key(Qt::Key_Tab);
    window.PopupMenuFiltroCalendario()->setListIndex(0);
    EXPECT_EQ(list->currentRow(), -1);
    bar->setValue(bar->maximum() / 2);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focusedControl(window), "ListBoxCalendario");
    ASSERT_TRUE(list->currentRowChosen());
    const QString told = match(list->currentRow());
    clickHeading(5);
    EXPECT_EQ(match(list->currentRow()), told);
    EXPECT_TRUE(inSight(list->currentRow()));
}

// The heading the schedule is sorted by shows it, the arrow up or down as
// the desktop's lists draw it: the kick-off heading from the start, then
// whichever heading a key or a click sorted by, also after the rows are
// rebuilt; no other heading shows an arrow.
TEST_F(KeyboardOnly, TheHeadingTheScheduleIsSortedByShowsItAndWhichWay)
{
    Window1& window = startActive();
    clickTab(window, 3);
    fw::ListBox* list = window.ListBoxCalendario();
    QHeaderView* header = list->view()->horizontalHeader();
    auto indicator = [&] {
        return std::pair(header->isSortIndicatorShown() ? header->sortIndicatorSection() : -1,
                         header->sortIndicatorOrder());
    };
    auto drawn = [&](int column) {
        return header
            ->grab(QRect(header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height()))
            .toImage();
    };
    std::vector<QImage> plain;
    for (int column = 0; column <= 6; ++column)
        plain.push_back(drawn(column));
    EXPECT_EQ(indicator(), std::pair(1, Qt::AscendingOrder));
    const QImage kickOffUp = drawn(1);

    list->view()->setFocus(Qt::TabFocusReason);
    key(Qt::Key_6, Qt::ControlModifier);
    EXPECT_EQ(indicator(), std::pair(6, Qt::AscendingOrder));
    const QImage venueUp = drawn(6);
    EXPECT_NE(venueUp, plain[6]);
    plain[1] = drawn(1);
    EXPECT_NE(plain[1], kickOffUp);
    key(Qt::Key_6, Qt::ControlModifier);
    EXPECT_EQ(indicator(), std::pair(6, Qt::DescendingOrder));
    EXPECT_NE(drawn(6), venueUp);
    EXPECT_NE(drawn(6), plain[6]);

    for (int column = 2; column <= 5; ++column) {
        SCOPED_TRACE(column);
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        EXPECT_EQ(indicator(), std::pair(column, Qt::AscendingOrder));
        EXPECT_NE(drawn(column), plain[column]);
        for (int other = 1; other <= 6; ++other)
            if (other != column) {
                EXPECT_EQ(drawn(other), plain[other]) << other;
            }
    }
    window.PopupMenuFiltroCalendario()->setListIndex(3);
    EXPECT_EQ(list->listCount(), 6);
    EXPECT_EQ(indicator(), std::pair(5, Qt::AscendingOrder));
}

// Alt+F, Alt+E and F10 open the menus from a score field, which types none
// of it; the captions read as they were built.
TEST_F(KeyboardOnly, MenusOpenFromTheKeyboard)
{
    Window1& window = startActive();
    auto* bar = static_cast<QMenuBar*>(window.frameWidget()->menuWidget());
    const QList<QAction*> titles = bar->actions();
    ASSERT_EQ(titles.size(), 2);
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int menu;
    };
    const Case cases[] = {{Qt::Key_F, Qt::AltModifier, 0}, {Qt::Key_E, Qt::AltModifier, 1}, {Qt::Key_F10, {}, 0}};
    for (const Case& c : cases) {
        window.Risultato(0)->setFocus();
        QTest::keyClick(window.Risultato(0)->lineEdit(), Qt::Key(c.key), c.modifiers);
        QMenu* menu = titles[c.menu]->menu();
        ASSERT_TRUE(testsupport::waitUntil([&] { return menu->isVisible(); })) << c.key;
        EXPECT_FALSE(menu->actions().isEmpty());
        QTest::keyClick(menu, Qt::Key_Escape);
        bar->setActiveAction(nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !menu->isVisible(); }));
    }
    EXPECT_EQ(titles[0]->text(), " File");
    EXPECT_EQ(titles[1]->text(), "Edit");
    EXPECT_EQ(window.Risultato(0)->text(), "");
    EXPECT_FALSE(app->DatiModificati);
}

// Alt+Down on a closed popup opens its list, never the menus, however the
// keys arrive: from the window system alone, or while a reader listens, as
// the accessibility bridge hands on their copies, late and untimed. Qt's menu
// bar takes the keyboard when Alt is released with no other key seen since
// Alt's press overrode shortcuts; a copy of the press overrides them once
// more. With the copy of Alt's press between the arrow and Alt's release (as
// a reader busy for some tens of milliseconds made it), the menu bar took the
// keyboard and the arrow's copy opened the File menu. Alt alone still gives
// the menu bar the keyboard, once.
TEST_F(KeyboardOnly, AltDownOnAPopupOpensItsListWhateverOrderItsKeysComeIn)
{
    Window1& window = startActive();
    QWindow* frame = window.frameWidget()->windowHandle();
    auto* bar = static_cast<QMenuBar*>(window.frameWidget()->menuWidget());
    QMenu* file = bar->actions().value(0)->menu();
    ASSERT_NE(file, nullptr);
    QComboBox* popup = window.MenuClassifica(0)->comboBox();
    enum Step { AltDown, DownDown, DownUp, AltUp, Answer, BridgeFirst };
    const struct {
        const char* what;
        bool reader;
        std::vector<Step> steps;
    } cases[] = {
        // clang-format off
        {"no reader", false, {AltDown, DownDown, DownUp, AltUp}},
        {"no reader, Alt released first", false, {AltDown, DownDown, AltUp, DownUp}},
        {"each key answered at once", true, {AltDown, Answer, DownDown, Answer, DownUp, Answer, AltUp, Answer}},
        {"answers after the keys", true, {AltDown, DownDown, DownUp, AltUp, Answer, Answer, Answer, Answer}},
        {"Alt's copy between the arrow and Alt's release", true,
         {AltDown, DownDown, Answer, AltUp, DownUp, Answer, Answer, Answer}},
        {"Alt released after the arrow's copies", true,
         {AltDown, DownDown, DownUp, Answer, Answer, Answer, AltUp, Answer}},
        {"the bridge put first after Alt's press", true,
         {AltDown, BridgeFirst, DownDown, Answer, AltUp, DownUp, Answer, Answer, Answer}},
        // clang-format on
    };
    quint64 time = 1000;
    const auto send = [&](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
        testsupport::SendFromWindowSystem(frame, {type, key, modifiers, time += 30});
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        popup->setFocus(Qt::TabFocusReason);
        std::optional<testsupport::ReaderBridge> bridge;
        if (c.reader)
            bridge.emplace();
        for (const Step step : c.steps) {
            switch (step) {
            case AltDown: send(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier); break;
            case DownDown: send(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier); break;
            case DownUp: send(QEvent::KeyRelease, Qt::Key_Down, Qt::AltModifier); break;
            case AltUp: send(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier); break;
            case Answer: bridge->handOn(1); break;
            case BridgeFirst: bridge->comeFirst(); break;
            }
        }
        if (bridge) {
            EXPECT_EQ(bridge->held(), 0U);
        }
        EXPECT_TRUE(popup->view()->isVisible());
        EXPECT_FALSE(file->isVisible());
        EXPECT_EQ(bar->activeAction(), nullptr);
        EXPECT_FALSE(bar->hasFocus());
        popup->hidePopup();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !popup->view()->isVisible(); }));
        file->hide();
        bar->setActiveAction(nullptr);
    }

    for (const bool reader : {false, true}) {
        SCOPED_TRACE(reader ? "Alt alone, a reader listening" : "Alt alone");
        popup->setFocus(Qt::TabFocusReason);
        std::optional<testsupport::ReaderBridge> bridge;
        if (reader)
            bridge.emplace();
        send(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
        send(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
        if (bridge)
            bridge->handOnAll();
        EXPECT_TRUE(bar->hasFocus());
        EXPECT_EQ(bar->activeAction(), bar->actions().value(0));
        EXPECT_FALSE(file->isVisible());
        EXPECT_FALSE(popup->view()->isVisible());
        QTest::keyClick(bar, Qt::Key_Escape);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !bar->hasFocus(); }));
    }
}

// In a score field a key with Ctrl or Alt is a command: by itself it marks
// nothing changed. Ctrl+S right after start-up writes nothing (it once
// wrote the file, the key seen again after the field had marked the data);
// a paste that changes the score marks it, and then Ctrl+S saves.
TEST_F(KeyboardOnly, CommandKeysInAScoreFieldMarkNothing)
{
    Window1& window = startActive();
    QLineEdit* score = window.Risultato(0)->lineEdit();
    window.Risultato(0)->setFocus();
    ASSERT_TRUE(QFile::remove(databasePath()));
    for (auto [command, modifiers] : {std::pair{Qt::Key_S, Qt::ControlModifier},
                                      {Qt::Key_C, Qt::ControlModifier},
                                      {Qt::Key_A, Qt::ControlModifier},
                                      {Qt::Key_X, Qt::AltModifier},
                                      {Qt::Key_9, Qt::AltModifier}}) {
        QTest::keyClick(score, command, modifiers);
        EXPECT_FALSE(app->DatiModificati) << command;
        EXPECT_FALSE(app->DatiGruppoModificati) << command;
    }
    EXPECT_EQ(window.Risultato(0)->text(), "");
    EXPECT_FALSE(QFile::exists(databasePath()));

    QGuiApplication::clipboard()->setText("3");
    QTest::keyClick(score, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window.Risultato(0)->text(), "3");
    EXPECT_TRUE(app->DatiModificati);
    QTest::keyClick(score, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(app->DatiModificati);
    ASSERT_TRUE(QFile::exists(databasePath()));
    fw::TextInput in(databasePath());
    QStringList lines;
    while (!in.atEnd())
        lines << in.readLine();
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[7], "3"); // row 8: group A, match 0, home goals
}

// The focus the window gives the first score on opening, and a page switch
// the first quarter-final score, holds the score selected, and the first
// click into it takes the focus as a click into any field: a typed digit
// replaces the score. On the knockout fixture, 2-3 corrected to 0-3 puts
// the right team through, not 20-3.
TEST_F(KeyboardOnly, TheFocusTheWindowAndThePageGiveIsTakenByTheFirstClick)
{
    writeDatabase({{8, "2"}, {9, "1"}, {130, "Portugal"}, {136, "Germany"}, {150, "2"}, {151, "3"}});
    Window1& window = startActive();
    QLineEdit* first = window.Risultato(0)->lineEdit();
    ASSERT_TRUE(first->hasFocus());
    EXPECT_EQ(first->selectedText(), "2");
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(first->width() - 3, first->height() / 2));
    QCoreApplication::processEvents(); // the user types after the click has been handled
    QTest::keyClick(first, Qt::Key_0);
    EXPECT_EQ(window.Risultato(0)->text(), "0");

    clickTab(window, 1);
    QLineEdit* quarter = window.RisultatoQuarti(0)->lineEdit();
    ASSERT_TRUE(quarter->hasFocus());
    ASSERT_TRUE(testsupport::waitUntil([&] { return quarter->selectedText() == "2"; }));
    EXPECT_EQ(window.SemifinaleSquadra(0)->text(), "Germany");
    QTest::mouseClick(quarter, Qt::LeftButton, {}, QPoint(quarter->width() - 3, quarter->height() / 2));
    QCoreApplication::processEvents();
    QTest::keyClick(quarter, Qt::Key_0);
    EXPECT_EQ(window.RisultatoQuarti(0)->text(), "0");
    EXPECT_EQ(window.SemifinaleSquadra(0)->text(), "Germany");

    // Once taken, a click places the cursor as usual.
    QTest::mouseClick(quarter, Qt::LeftButton, {}, QPoint(quarter->width() - 3, quarter->height() / 2));
    QCoreApplication::processEvents();
    QTest::keyClick(quarter, Qt::Key_1);
    EXPECT_EQ(window.RisultatoQuarti(0)->text(), "01");
}

// Two digits fit a bracket score field as laid out: each digit shows whole,
// at one and at two pixels per unit.
TEST_F(KeyboardOnly, TwoDigitScoresFitTheBracketsNarrowFields)
{
    Window1& window = startActive();
    clickTab(window, 1);
    fw::EditField* field = window.RisultatoSemiFinali(3);
    field->setText("18");
    ASSERT_EQ(field->width(), 16);
    ASSERT_EQ(field->textSize(), 10); // two characters
    const QFont font = field->lineEdit()->font();
    for (qreal ratio : {1.0, 2.0}) {
        // The columns holding ink: the field's, and those of the text drawn freely.
        const auto inkColumns = [](const QImage& image, int from, int to) {
            int columns = 0;
            for (int x = from; x < to; ++x) {
                bool ink = false;
                for (int y = 0; y < image.height() && !ink; ++y)
                    ink = qGray(image.pixel(x, y)) < 128;
                columns += ink;
            }
            return columns;
        };
        QWidget* widget = field->widget();
        QImage shown(widget->size() * ratio, QImage::Format_RGB32);
        shown.setDevicePixelRatio(ratio);
        shown.fill(Qt::white);
        widget->render(&shown);
        const int border = int(ratio);
        QImage free(QSize(60, 30) * ratio, QImage::Format_RGB32);
        free.setDevicePixelRatio(ratio);
        free.fill(Qt::white);
        {
            QPainter painter(&free);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(10, 20, "18");
        }
        EXPECT_EQ(inkColumns(shown, border, shown.width() - border), inkColumns(free, 0, free.width()))
            << "ratio " << ratio;
    }
}

} // namespace
