// What a screen reader on the accessibility bus (AT-SPI) hears: the real
// main window on an X display, a listener on the bus that follows the focus
// and asks the focused object, and the objects around it, what a screen
// reader asks: name, role, states, text, the cells of a table with their
// headings, the notifications shown. Runs inside with_accessibility_bus.sh;
// elsewhere it is skipped.
#include "accessibility_bus.h"
#include "main_window/layout.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMainWindow>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <functional>
#include <set>
#include <string>
#include <utility>

namespace {

using mainwindowtest::AccessibilityBus;
using mainwindowtest::BusObject;
using mainwindowtest::FocusListener;
using mainwindowtest::kChecked;
using mainwindowtest::kFocused;
using mainwindowtest::kPressed;
using mainwindowtest::kSelected;

// Page by page, every Tab stop arrives on the bus as a focused object with a
// name, the one the window gives it, and the role of its kind; at a table,
// the reader hears the cell the keyboard is on right after.
TEST_F(AccessibilityBus, AScreenReaderFollowingTabHearsANamedControlAtEveryStop)
{
    Window1* listening = startListening();
    ASSERT_NE(listening, nullptr);
    Window1& window = *listening;
    window.Risultato(0)->widget()->setFocus(Qt::TabFocusReason);
    const std::set<QString> roles = {"text", "push button", "check box", "combo box", "table"};
    int stops = 0;
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        if (page > 0)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_TRUE(testsupport::waitUntil([&] { return window.TabPanel1()->value() == page; }));
        if (page == 2) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return window.StatisticsPending() == 0; }));
        }
        int onPage = 0;
        for (const mainwindow::KeyboardStop& stop : mainwindow::Window1KeyboardStops()) {
            const fw::Control* control = window.control(stop.name, stop.index);
            onPage += control->page() == page && control->enabled();
        }
        for (int i = 0; i < onPage; ++i) {
            size_t heard = listener.focusCount();
            QWidget* before = QApplication::focusWidget();
            QTest::keyClick(before, Qt::Key_Tab);
            // On a display the key arrives through the window system.
            ASSERT_TRUE(testsupport::waitUntil([&] { return QApplication::focusWidget() != before; }));
            const QString expected =
                QAccessible::queryAccessibleInterface(QApplication::focusWidget())->text(QAccessible::Name);
            EXPECT_FALSE(expected.isEmpty()) << "stop " << i;
            const BusObject told = heardFocus(heard, expected);
            ASSERT_FALSE(told.isNull()) << "stop " << i;
            const QString kind = role(told);
            EXPECT_TRUE(roles.count(kind)) << expected.toStdString() << " is a " << kind.toStdString();
            if (kind == "table") {
                // The first cell, past the row's heading where rows have one.
                const BusObject cell = heardCell(heard);
                ASSERT_FALSE(cell.isNull()) << expected.toStdString();
                EXPECT_EQ(rowOf(cell), 0);
                EXPECT_EQ(columnOf(cell), role(cellAt(told, 0, 0)) == "row header" ? 1 : 0);
                EXPECT_TRUE(has(cell, kFocused));
            }
            ++stops;
        }
    }
    EXPECT_EQ(stops, int(mainwindow::Window1KeyboardStops().size()));
}

// The schedule list: each key moves the row and the reader hears it, cell
// by cell with the headings the list names (the hidden sort key is not
// there; the goals are "Home goals" and "Away goals", not "-"; the kick-off
// heading tells that the rows are sorted by it); the cell that had the
// focus gives it up. The statistics: the reader hears the cell with what
// its column counts, and finds its row's team and group as the row's
// heading and first cell, which a reader reading the row says first.
TEST_F(AccessibilityBus, AScreenReaderHearsTheScheduleRowByRowAndTheStatisticsCellByCell)
{
    Window1* listening = startListening();
    ASSERT_NE(listening, nullptr);
    Window1& window = *listening;
    window.TabPanel1()->setValue(3);
    fw::ListBox* list = window.ListBoxCalendario();
    size_t heard = listener.focusCount();
    list->view()->setFocus(Qt::TabFocusReason);
    const BusObject table = heardFocus(heard, "Schedule");
    ASSERT_FALSE(table.isNull());
    EXPECT_EQ(role(table), "table");
    ASSERT_EQ(columns(table), 6);
    const QStringList headings = {
        "Date - Time, sorted ascending", "Home team", "Home goals", "Away goals", "Away team", "Location"};
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(columnHeading(table, column), headings[column]);
    BusObject previous = heardCell(heard);
    EXPECT_EQ(rowOf(previous), 0);

    for (auto [press, row] : {std::pair{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_End, 30}, {Qt::Key_Up, 29}}) {
        key(press);
        // On a display the key arrives through the window system.
        ASSERT_TRUE(testsupport::waitUntil([&] { return list->currentRow() == row; })) << row;
        const BusObject cell = heardCell(heard);
        ASSERT_FALSE(cell.isNull()) << row;
        EXPECT_EQ(rowOf(cell), row);
        EXPECT_TRUE(has(cell, kFocused));
        EXPECT_FALSE(has(previous, kFocused));
        for (int column = 0; column < 6; ++column)
            EXPECT_EQ(name(cellAt(table, row, column)), list->cell(row, column + 1)) << row << ", " << column;
        previous = cell;
    }

    // The statistics table: the teams head the rows and are its first
    // column, under the team heading; then a column per counter. A key
    // that moves the row is heard with the row's team.
    window.TabPanel1()->setValue(2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.StatisticsPending() == 0; }));
    fw::LabelTable* statistics = window.TabellaStatistiche();
    statistics->widget()->setFocus(Qt::TabFocusReason);
    const BusObject figures = heardFocus(heard, "Statistics table");
    ASSERT_FALSE(figures.isNull());
    EXPECT_EQ(columns(figures), 8);
    heardCell(heard);
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    ASSERT_TRUE(testsupport::waitUntil([&] { return statistics->currentColumn() == 1; }));
    BusObject cell;
    for (int events = 0; events < 3 && (cell.isNull() || rowOf(cell) != 1 || columnOf(cell) != 2); ++events)
        cell = heardCell(heard);
    ASSERT_FALSE(cell.isNull());
    EXPECT_EQ(name(cell), window.TestoGiocateStat(1)->text());
    EXPECT_FALSE(name(cell).isEmpty());
    // The team, with the group its letter is drawn beside.
    const QString team = window.TestoSquadraStat(1)->text() + ", group A";
    EXPECT_FALSE(window.TestoSquadraStat(1)->text().isEmpty());
    EXPECT_EQ(rowHeading(figures, 1), team);
    const BusObject first = cellAt(figures, 1, 0);
    EXPECT_EQ(name(first), team);
    EXPECT_EQ(role(first), "row header");
    EXPECT_EQ(reference(call(figures, "org.a11y.atspi.Table", "GetRowHeader", {1})).path, first.path);
    EXPECT_EQ(columnHeading(figures, 0), "Team");
    EXPECT_EQ(columnHeading(figures, 2), "matches");
    EXPECT_EQ(columnHeading(figures, 7), "goals against");
}

// The reader finds one action on each of the schedule's headings, a press
// bound to the key that does the same, which the heading's description
// names too; pressing it over the bus sorts the list by that column as a
// click does, a second press the other way round, and the heading answers
// on, its name telling which way; the focused list's row, now in another
// place, is heard again, and the sort after it.
TEST_F(AccessibilityBus, AScreenReaderSortsTheScheduleByPressingAHeading)
{
    Window1* listening = startListening();
    ASSERT_NE(listening, nullptr);
    Window1& window = *listening;
    window.TabPanel1()->setValue(3);
    fw::ListBox* list = window.ListBoxCalendario();
    size_t heard = listener.focusCount();
    list->view()->setFocus(Qt::TabFocusReason);
    const BusObject table = heardFocus(heard, "Schedule");
    ASSERT_FALSE(table.isNull());
    ASSERT_FALSE(heardCell(heard).isNull());
    const QString action = "org.a11y.atspi.Action";
    for (int column = 0; column < 6; ++column) {
        SCOPED_TRACE(column);
        const BusObject heading = reference(call(table, "org.a11y.atspi.Table", "GetColumnHeader", {column}));
        ASSERT_FALSE(heading.isNull());
        const QString headingName = name(heading).section(", sorted ", 0, 0);
        EXPECT_EQ(property(heading, action, "NActions").toInt(), 1);
        EXPECT_FALSE(call(heading, action, "GetName", {0}).toString().isEmpty());
        const QString key = call(heading, action, "GetKeyBinding", {0}).toString();
        EXPECT_TRUE(key.contains(QString::number(column + 1)));
        EXPECT_EQ(description(heading), "Click or " + key + ": sort by this column; again: the other way round");

        const QString match = list->cell(list->currentRow(), 0) + list->cell(list->currentRow(), 2);
        EXPECT_TRUE(call(heading, action, "DoAction", {0}).toBool());
        ASSERT_TRUE(testsupport::waitUntil([&] { return list->sortedColumn() == column + 1; }));
        const int direction = list->columnSortDirection(column + 1);
        EXPECT_EQ(list->cell(list->currentRow(), 0) + list->cell(list->currentRow(), 2), match);
        const QString sorted = headingName + (direction > 0 ? ", sorted ascending" : ", sorted descending");
        const BusObject cell = heardCell(heard);
        ASSERT_FALSE(cell.isNull());
        EXPECT_EQ(rowOf(cell), list->currentRow());
        EXPECT_TRUE(has(cell, kFocused));
        EXPECT_EQ(description(cell), sorted);
        EXPECT_EQ(name(heading), sorted);

        EXPECT_TRUE(call(heading, action, "DoAction", {0}).toBool());
        ASSERT_TRUE(testsupport::waitUntil([&] { return list->columnSortDirection(column + 1) == -direction; }));
        const BusObject again = heardCell(heard);
        ASSERT_FALSE(again.isNull());
        const QString reversed = headingName + (direction > 0 ? ", sorted descending" : ", sorted ascending");
        EXPECT_EQ(description(again), reversed);
        EXPECT_EQ(name(heading), reversed);
    }
}

// Ctrl and a column's number, pressed in the focused schedule, sort it; the
// reader hears the row again, then which column the rows are sorted by and
// which way; the next row is heard without it.
TEST_F(AccessibilityBus, AScreenReaderHearsTheSortThatCtrlAndANumberMakes)
{
    Window1* listening = startListening();
    ASSERT_NE(listening, nullptr);
    Window1& window = *listening;
    window.TabPanel1()->setValue(3);
    fw::ListBox* list = window.ListBoxCalendario();
    size_t heard = listener.focusCount();
    list->view()->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(heardFocus(heard, "Schedule").isNull());
    const BusObject first = heardCell(heard);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(description(first), "");

    const struct {
        Qt::Key key;
        int column;
        int direction;
        const char* told;
    } presses[] = {
        {Qt::Key_6, 6, 1, "Location, sorted ascending"},
        {Qt::Key_1, 1, 1, "Date - Time, sorted ascending"},
        {Qt::Key_1, 1, -1, "Date - Time, sorted descending"},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.told);
        QTest::keyClick(list->view(), press.key, Qt::ControlModifier);
        // On a display the key arrives through the window system.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            return list->sortedColumn() == press.column && list->columnSortDirection(press.column) == press.direction;
        }));
        const BusObject cell = heardCell(heard);
        ASSERT_FALSE(cell.isNull());
        EXPECT_EQ(rowOf(cell), list->currentRow());
        EXPECT_EQ(description(cell), press.told);
        key(Qt::Key_Down);
        const BusObject next = heardCell(heard);
        ASSERT_FALSE(next.isNull());
        EXPECT_EQ(rowOf(next), list->currentRow());
        EXPECT_EQ(description(next), "");
    }
}

// Without a popup ever opened, the reader finds its value as the selected
// row of its list and as its text, and no row says it has the focus; a row
// picked with the arrows on the closed popup is told as selected; the group
// buttons, check boxes, say which group is shown, checked, and tell the
// reader when it changes; the shown page's tab is selected, and no tab has
// the focus, which the tabs never take.
TEST_F(AccessibilityBus, AScreenReaderFindsValuesAndStatesWithoutOpeningAnything)
{
    Window1* listening = startListening();
    ASSERT_NE(listening, nullptr);
    Window1& window = *listening;
    const struct {
        QComboBox* popup;
    } popups[] = {{window.MenuClassifica(0)->comboBox()},
                  {window.MenuClassifica(3)->comboBox()},
                  {window.PopupMenuFiltroCalendario()->comboBox()}};
    for (const auto& p : popups) {
        const BusObject combo = objectOf(p.popup);
        ASSERT_EQ(childCount(combo), 1);
        const BusObject rows = child(combo, 0);
        EXPECT_EQ(role(rows), "list");
        QStringList selected;
        for (int row = 0; row < childCount(rows); ++row) {
            const BusObject item = child(rows, row);
            if (has(item, kSelected))
                selected << name(item);
            EXPECT_FALSE(has(item, kFocused)) << name(item).toStdString();
        }
        EXPECT_EQ(selected, QStringList{p.popup->currentText()});
        EXPECT_EQ(textOf(combo), p.popup->currentText());
    }
    EXPECT_EQ(window.MenuClassifica(0)->comboBox()->currentText(), app->DaStabilireTxt);
    QComboBox* first = window.MenuClassifica(0)->comboBox();
    first->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Down);
    ASSERT_TRUE(testsupport::waitUntil([&] { return first->currentIndex() == 1; }));
    const BusObject picked = objectOf(QAccessible::queryAccessibleInterface(first->view())->child(1));
    EXPECT_TRUE(testsupport::waitUntil([&] {
        const std::vector<FocusListener::Change> changes = listener.changes();
        return std::any_of(changes.begin(), changes.end(), [&](const FocusListener::Change& c) {
            return c.state == "selected" && c.on && c.path == picked.path;
        });
    }));
    EXPECT_EQ(name(picked), first->currentText());
    EXPECT_TRUE(has(picked, kSelected));

    for (int group = 0; group < 4; ++group) {
        const BusObject button = objectOf(window.TastoGruppo(group)->widget());
        EXPECT_EQ(role(button), "check box") << group;
        EXPECT_EQ(has(button, kChecked), group == 0) << group;
        EXPECT_FALSE(has(button, kPressed)) << group;
    }
    QWidget* groupB = window.TastoGruppo(1)->widget();
    QTest::mouseClick(groupB, Qt::LeftButton, {}, groupB->rect().center());
    ASSERT_TRUE(testsupport::waitUntil([&] { return app->GruppoAttivo == 2; }));
    const auto told = [&](int group, bool on) {
        const QString path = objectOf(window.TastoGruppo(group)->widget()).path;
        for (const FocusListener::Change& change : listener.changes())
            if (change.state == "checked" && change.on == on && change.path == path)
                return true;
        return false;
    };
    EXPECT_TRUE(testsupport::waitUntil([&] { return told(1, true) && told(0, false); }));
    EXPECT_TRUE(has(objectOf(groupB), kChecked));
    EXPECT_FALSE(has(objectOf(window.TastoGruppo(0)->widget()), kChecked));

    const BusObject tabs = objectOf(window.TabPanel1()->tabWidget()->tabBar());
    ASSERT_EQ(childCount(tabs), 4);
    for (int page = 0; page < 4; ++page) {
        const BusObject tab = child(tabs, page);
        EXPECT_EQ(role(tab), "page tab");
        EXPECT_EQ(has(tab, kSelected), page == 0) << page;
        EXPECT_FALSE(has(tab, kFocused)) << page;
    }
}

// A popup's value, as a reader hears it: its text when the focus comes, and
// at every change while it has the focus and its list is closed (an arrow,
// a letter, the program), the popup's own text change: the new value put in
// at the start of the text's selection, which is the whole value (what
// Orca speaks of a focused combo box). No key on the closed popup moves a
// reader's focus into the list not shown. A row picked from the open list is
// heard with the popup, which has the focus back; a value set while the
// focus is elsewhere moves no reader's focus.
TEST_F(AccessibilityBus, AScreenReaderHearsAPopupsValueOnFocusAndAtEveryChange)
{
    Window1* listening = startListening();
    ASSERT_NE(listening, nullptr);
    Window1& window = *listening;
    fw::PopupMenu* place = window.MenuClassifica(2);
    QComboBox* box = place->comboBox();
    const BusObject combo = objectOf(box);
    // The focus events heard until the focus reaches the control, and the
    // rows among them.
    const auto rowsHeardUntil = [&](size_t& heard, QWidget* control) {
        control->setFocus(Qt::TabFocusReason);
        const QString expected = QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
        const size_t from = heard;
        heardFocus(heard, expected);
        QStringList items;
        for (size_t i = from; i < heard; ++i) {
            const BusObject told = listener.focusedAt(i);
            if (role(told, false) == "list item")
                items << name(told, false);
        }
        return items;
    };
    // The popup's text put in since the first `told` changes, once the new
    // value has come; the rows focused meanwhile.
    const auto insertedSince = [&](size_t& told, const QString& value) {
        std::vector<FocusListener::TextChange> inserted;
        EXPECT_TRUE(testsupport::waitUntil([&] {
            const std::vector<FocusListener::TextChange> changes = listener.textChanges();
            inserted.clear();
            for (size_t i = told; i < changes.size(); ++i)
                if (changes[i].path == combo.path && changes[i].kind == "insert")
                    inserted.push_back(changes[i]);
            return !inserted.empty() && inserted.back().text == value;
        })) << value.toStdString();
        told = listener.textChanges().size();
        return inserted;
    };
    const auto rowsFocusedSince = [&](size_t from) {
        QStringList items;
        for (size_t i = from; i < listener.focusCount(); ++i) {
            const BusObject focused = listener.focusedAt(i);
            if (role(focused, false) == "list item")
                items << name(focused, false);
        }
        return items;
    };

    size_t heard = listener.focusCount();
    size_t told = listener.textChanges().size();
    place->setListIndex(1);
    insertedSince(told, place->list(1));
    EXPECT_EQ(rowsHeardUntil(heard, box), QStringList{}) << "set while the focus was elsewhere";
    EXPECT_EQ(textOf(combo), place->list(1));
    EXPECT_EQ(selectionOf(combo), std::pair(0, int(place->list(1).size())));

    // The row a letter finds, as the list finds it: the next one after the
    // value's that starts with it.
    const QChar letter = place->list(4).at(0);
    const auto rowTyped = [&] {
        for (int step = 1; step <= place->listCount(); ++step) {
            const int row = (place->listIndex() + step) % place->listCount();
            if (place->list(row).startsWith(letter, Qt::CaseInsensitive))
                return row;
        }
        return -1;
    };
    const struct {
        const char* what;
        std::function<int()> change; // the row it picks
    } changes[] = {
        {"Down", [] { return key(Qt::Key_Down), 2; }},
        {"Down again", [] { return key(Qt::Key_Down), 3; }},
        {"Up", [] { return key(Qt::Key_Up), 2; }},
        {"a letter",
         [&] {
             const int row = rowTyped();
             QTest::keyClicks(box, QString(letter));
             return row;
         }},
        {"the program", [&] { return place->setListIndex(0), 0; }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        const size_t focusedBefore = listener.focusCount();
        const int row = c.change();
        ASSERT_GE(row, 0);
        ASSERT_TRUE(testsupport::waitUntil([&] { return place->listIndex() == row; }));
        const std::vector<FocusListener::TextChange> inserted = insertedSince(told, place->list(row));
        ASSERT_FALSE(inserted.empty());
        EXPECT_EQ(inserted.back().start, 0);
        EXPECT_EQ(textOf(combo), place->list(row));
        EXPECT_EQ(selectionOf(combo), std::pair(0, int(place->list(row).size())));
        EXPECT_EQ(rowsFocusedSince(focusedBefore), QStringList{});
        EXPECT_TRUE(box->hasFocus());
    }

    // Picked from the open list: the popup, focused again, is what the
    // reader hears last before the focus moves on, its value once.
    key(Qt::Key_Space);
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(testsupport::waitUntil([&] { return list->isVisible() && list->hasFocus(); }));
    heardFocus(heard, place->list(0));
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_TRUE(testsupport::waitUntil([&] { return list->currentIndex().row() == 1; }));
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !list->isVisible() && box->hasFocus(); }));
    EXPECT_EQ(place->listIndex(), 1);
    ASSERT_FALSE(heardFocus(heard, box->accessibleName()).isNull());
    const std::vector<FocusListener::TextChange> picked = insertedSince(told, place->list(1));
    ASSERT_FALSE(picked.empty());
    EXPECT_NE(picked.back().start, 0) << "said again after the popup";
    EXPECT_EQ(rowsHeardUntil(heard, window.MenuClassifica(3)->comboBox()), QStringList{});
    EXPECT_EQ(textOf(combo), place->list(1));
    EXPECT_EQ(selectionOf(combo), std::pair(0, 0)) << "the focus gone";
}

// Alt+Down on a closed popup: the list opens and a reader, who follows the
// last focus told, hears the row the list stands on (Qt tells the row first
// and the list after it, which alone was heard: "List with 5 items"). The
// arrows then move from that row.
TEST_F(AccessibilityBus, AScreenReaderHearsTheRowAPopupsListOpensOn)
{
    Window1* listening = startListening();
    ASSERT_NE(listening, nullptr);
    Window1& window = *listening;
    fw::PopupMenu* filter = window.PopupMenuFiltroCalendario();
    window.TabPanel1()->setValue(3);
    filter->setListIndex(3);
    QComboBox* box = filter->comboBox();
    size_t heard = listener.focusCount();
    box->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(heardFocus(heard, box->accessibleName()).isNull());

    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(testsupport::waitUntil([&] { return list->isVisible() && list->hasFocus(); }));
    // The focus events told since: the list's own, then its row's.
    const auto lastRoles = [&] {
        QStringList told;
        for (size_t i = heard; i < listener.focusCount(); ++i) {
            const QString kind = role(listener.focusedAt(i), false);
            if (kind == "list" || kind == "list item")
                told << kind + ": " + name(listener.focusedAt(i), false);
        }
        return told;
    };
    const QString row = "list item: " + filter->list(3);
    testsupport::waitUntil([&] {
        const QStringList told = lastRoles();
        return told.contains("list: ") && told.lastIndexOf(row) > told.lastIndexOf("list: ");
    });
    const QStringList told = lastRoles();
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.back(), row) << told.join(" | ").toStdString();
    EXPECT_TRUE(has(listener.focusedAt(listener.focusCount() - 1), kFocused));

    heard = listener.focusCount();
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_TRUE(testsupport::waitUntil([&] { return list->currentIndex().row() == 4; }));
    ASSERT_FALSE(heardFocus(heard, filter->list(4)).isNull());
    box->hidePopup();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !list->isVisible() && box->hasFocus(); }));
    EXPECT_EQ(filter->listIndex(), 3);
}

// An outcome a dialog shows where the focus does not go, the failed update's
// status line, is told as a notification of the program that shows, named
// by the text in the edition's words, as readers say one.
class AccessibilityBusEditions : public AccessibilityBus, public testing::WithParamInterface<const char*> {};

TEST_P(AccessibilityBusEditions, AScreenReaderIsToldAFailedUpdate)
{
    Window1* listening = startListening(GetParam());
    ASSERT_NE(listening, nullptr);
    QPointer<FinestraAggiornaDB> dialog = failAnUpdate(GetParam());
    ASSERT_TRUE(dialog && !dialog->DownloadIniziato);
    const QString failure = dialog->TestoProgressione()->text();
    const auto shown = [&] {
        for (const FocusListener::Change& change : listener.changes())
            if (change.state == "showing" && change.on) {
                const BusObject object{change.service, change.path};
                if (role(object, false) == "notification" && name(object, false) == failure)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(testsupport::waitUntil(shown));
    dialog->close();
}

INSTANTIATE_TEST_SUITE_P(Editions, AccessibilityBusEditions, testing::Values("EN", "IT"));

} // namespace
