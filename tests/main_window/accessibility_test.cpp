// What assistive technology is told of the main window, read by walking its
// accessibility tree offscreen: the role and name of every kind of control,
// in the edition's language, the names following the teams and the group
// shown; the schedule and the statistics read as tables that the keys move
// through; popups' values unopened; states as they stand once the focus has
// left; the dialogs as dialogs and the save prompt as an alert.
#include "core/app.h"
#include "core/finestra_registra.h"
#include "logic/database_rows.h"
#include "logic/text.h"
#include "main_window/window1.h"
#include "online/finestra_aggiorna_db.h"
#include "online/finestra_imposta_fuso.h"
#include "online/finestra_proxy.h"
#include "started_window.h"
#include "support/wait.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMainWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <map>
#include <string>

namespace {

struct Told {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
};

class Accessibility : public mainwindowtest::StartedWindow, public testing::WithParamInterface<const char*> {
protected:
    void TearDown() override
    {
        QAccessible::setActive(false);
        StartedWindow::TearDown();
    }
    // Every object of the tree under the window, with what it tells.
    static std::map<const QObject*, Told> walk(Window1& window)
    {
        std::map<const QObject*, Told> told;
        const std::function<void(QAccessibleInterface*, int)> visit = [&](QAccessibleInterface* node, int depth) {
            if (!node || depth > 40)
                return;
            told[node->object()] = {node->role(), node->text(QAccessible::Name)};
            for (int i = 0; i < node->childCount(); ++i)
                visit(node->child(i), depth + 1);
        };
        visit(QAccessible::queryAccessibleInterface(window.frameWidget()), 0);
        return told;
    }
    static bool english() { return QString(GetParam()) == "EN"; }
};

struct Expected {
    const char* name;
    int index;
    QAccessible::Role role;
    const char* english;
    const char* italian; // "{1}": the text of the team label below
    const char* team = nullptr;
    int teamIndex = fw::NoIndex;
};

// One control of each kind, and the names built from teams and places.
const Expected kExpected[] = {
    // The group buttons are check boxes: one is checked, the group shown.
    {"TastoGruppo", 0, QAccessible::CheckBox, "Group A", "Gruppo A"},
    {"TastoGruppo", 3, QAccessible::CheckBox, "Group D", "Gruppo D"},
    {"Risultato", 0, QAccessible::EditableText, "{1} goals, match 1", "Gol {1}, incontro 1", "Testo", 1},
    {"Risultato", 11, QAccessible::EditableText, "{1} goals, match 6", "Gol {1}, incontro 6", "Testo", 17},
    {"MenuClassifica", 0, QAccessible::ComboBox, "1st place, group A", "primo classificato, gruppo A"},
    {"MenuClassifica", 3, QAccessible::ComboBox, "4th place, group A", "quarto classificato, gruppo A"},
    {"CampoDiffFuso", 0, QAccessible::EditableText, "Timezone Difference (hours)", "Differenza Fuso (ore)"},
    {"tastoImpostaFuso", 0, QAccessible::Button, "Set Timezone...", "Imposta Fuso Orario..."},
    {"BevelButton1", fw::NoIndex, QAccessible::Button, "Donate....", "Donate...."},
    // A place is said as one, never as "degrees".
    {"TestoPrimo", fw::NoIndex, QAccessible::StaticText, "1st Place:", "primo Classificato:"},
    {"RisultatoQuarti", 0, QAccessible::EditableText, "Quarter-final 1, {1} goals", "Quarto di finale 1, gol {1}",
     "QuartiSquadra", 0},
    // A team not known yet is told by its row.
    {"RisultatoQuarti", 7, QAccessible::EditableText, "Quarter-final 4, second team goals",
     "Quarto di finale 4, gol seconda squadra"},
    {"RisultatoSemiFinali", 0, QAccessible::EditableText, "Semi-final 1, {1} goals", "Semifinale 1, gol {1}",
     "SemifinaleSquadra", 0},
    {"RisultatoFinale", 1, QAccessible::EditableText, "Final, second team goals", "Finale, gol seconda squadra"},
    {"CampoDiffFuso", 1, QAccessible::EditableText, "Timezone Difference (hours)", "Differenza Fuso (ore)"},
    {"MenuTipoStat", fw::NoIndex, QAccessible::ComboBox, "Statistics type", "Tipo di statistiche"},
    {"TastoEsportaTXT", fw::NoIndex, QAccessible::Button, "Text ...", "Formato Testo ..."},
    {"PopupMenuFiltroCalendario", fw::NoIndex, QAccessible::ComboBox, "Schedule filter", "Filtro del calendario"},
    {"ListBoxCalendario", fw::NoIndex, QAccessible::Table, "Schedule", "Calendario"},
};

// Walking the tree from the window reaches every control of the table with
// its role and its name; the names of scores and places follow the teams and
// the group shown.
TEST_P(Accessibility, EveryControlTellsItsRoleAndName)
{
    // The knockout fixture: Portugal 2, Germany 3 in the first quarter-final.
    writeDatabase({{130, GetParam() == std::string("EN") ? "Portugal" : "Portogallo"},
                   {136, GetParam() == std::string("EN") ? "Germany" : "Germania"},
                   {150, "2"},
                   {151, "3"}},
                  GetParam());
    Window1& window = start(GetParam());
    QAccessible::setActive(true); // a screen reader starts listening
    clickTab(window, 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.StatisticsPending() == 0; }));
    clickTab(window, 0);
    QCoreApplication::processEvents(); // the names catch up with the texts
    std::map<const QObject*, Told> told = walk(window);
    for (const Expected& e : kExpected) {
        const std::string what = e.name + (e.index == fw::NoIndex ? std::string() : std::to_string(e.index));
        const fw::Control* control = window.control(e.name, e.index);
        ASSERT_NE(control, nullptr) << what;
        const auto found = told.find(control->widget());
        ASSERT_NE(found, told.end()) << what << " is not in the tree";
        EXPECT_EQ(found->second.role, e.role) << what;
        QString name = QString::fromUtf8(english() ? e.english : e.italian);
        if (e.team)
            name = fw::ReplaceAll(name, "{1}", window.find<fw::StaticText>(e.team, e.teamIndex)->text());
        EXPECT_EQ(found->second.name, name) << what;
        EXPECT_FALSE(found->second.name.isEmpty()) << what;
    }
    EXPECT_EQ(window.QuartiSquadra(0)->text(), english() ? "Portugal" : "Portogallo");
    EXPECT_EQ(told[window.RisultatoSemiFinali(0)->widget()].name,
              english() ? "Semi-final 1, Germany goals" : "Semifinale 1, gol Germania");

    // The tabs are page tabs named by their captions.
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(window.TabPanel1()->tabWidget()->tabBar());
    ASSERT_NE(tabs, nullptr);
    ASSERT_GE(tabs->childCount(), 4);
    EXPECT_EQ(tabs->child(2)->role(), QAccessible::PageTab);
    EXPECT_EQ(tabs->child(2)->text(QAccessible::Name), english() ? "Statistics" : "Statistiche");

    // Another group shown: the places name it, the scores its teams.
    QTest::mousePress(window.TastoGruppo(1)->widget(), Qt::LeftButton);
    QCoreApplication::processEvents();
    told = walk(window);
    EXPECT_EQ(told[window.MenuClassifica(1)->widget()].name,
              english() ? "2nd place, group B" : "secondo classificato, gruppo B");
    EXPECT_EQ(told[window.Risultato(0)->widget()].name, english() ? window.Testo(1)->text() + " goals, match 1"
                                                                  : "Gol " + window.Testo(1)->text() + ", incontro 1");
    // A popup's value is its row, also its text; its list of rows a child.
    QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(window.MenuClassifica(1)->widget());
    EXPECT_EQ(popup->text(QAccessible::Value), window.MenuClassifica(1)->text());
    ASSERT_NE(popup->textInterface(), nullptr);
    EXPECT_EQ(popup->textInterface()->text(0, -1), window.MenuClassifica(1)->text());
    ASSERT_EQ(popup->childCount(), 1);
    EXPECT_EQ(popup->child(0)->role(), QAccessible::List);
    // A group button says it can be pressed, and pressing it shows its group.
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(window.TastoGruppo(2)->widget());
    ASSERT_NE(button->actionInterface(), nullptr);
    EXPECT_TRUE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(app->GruppoAttivo, 3);
}

// The texts of a table's children of one role, in the order it tells them.
QStringList Named(QAccessibleInterface* table, QAccessible::Role role)
{
    QStringList names;
    for (int i = 0; i < table->childCount(); ++i)
        if (table->child(i)->role() == role)
            names << table->child(i)->text(QAccessible::Name);
    return names;
}

// The cells that say they have the focus.
QStringList Focused(QAccessibleInterface* table)
{
    QStringList cells;
    for (int i = 0; i < table->childCount(); ++i)
        if (table->child(i)->state().focused)
            cells << QString::number(table->child(i)->tableCellInterface()->rowIndex()) + ","
                         + QString::number(table->child(i)->tableCellInterface()->columnIndex());
    return cells;
}

// The schedule reads as a table of its six shown columns, named so that the
// goals are not "-", without the hidden sort key, the kick-off heading
// telling that the rows are sorted by it; the keys move its row and
// the focus goes with it, and leaves with the list's. The statistics read as
// a table of a row per team, headed by the team and its group as its first
// column is, and a column per counter, named as the legend says; the keys
// move its cell.
TEST_P(Accessibility, TheScheduleAndTheStatisticsReadAsTablesTheKeysMoveThrough)
{
    Window1& window = start(GetParam());
    QWidget* frame = window.frameWidget();
    frame->activateWindow();
    QApplication::setActiveWindow(frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QAccessible::setActive(true);
    clickTab(window, 3);
    fw::ListBox* list = window.ListBoxCalendario();
    QAccessibleInterface* schedule = QAccessible::queryAccessibleInterface(list->view());
    ASSERT_EQ(schedule->role(), QAccessible::Table);
    ASSERT_NE(schedule->tableInterface(), nullptr);
    EXPECT_EQ(schedule->tableInterface()->columnCount(), 6);
    EXPECT_EQ(schedule->tableInterface()->rowCount(), 31);
    EXPECT_EQ(Named(schedule, QAccessible::ColumnHeader),
              english() ? QStringList(
                  {"Date - Time, sorted ascending", "Home team", "Home goals", "Away goals", "Away team", "Location"})
                        : QStringList({"Data - Ora, ordine crescente", "Squadra di casa", "Gol squadra di casa",
                                       "Gol squadra ospite", "Squadra ospite", QString::fromUtf8("Località")}));
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(schedule->tableInterface()->cellAt(4, column)->text(QAccessible::Name), list->cell(4, column + 1));

    EXPECT_EQ(Focused(schedule), QStringList{});
    list->view()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Focused(schedule), QStringList{"0,0"});
    for (int k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Up})
        QTest::keyClick(list->view(), Qt::Key(k));
    EXPECT_EQ(Focused(schedule), QStringList{"29,0"});
    QAccessibleInterface* current = schedule->focusChild();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(QAccessible::Name), list->cell(29, 1));
    QTest::keyClick(list->view(), Qt::Key_Tab);
    EXPECT_EQ(Focused(schedule), QStringList{});
    EXPECT_FALSE(current->state().focused);

    clickTab(window, 2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.StatisticsPending() == 0; }));
    fw::LabelTable* figures = window.TabellaStatistiche();
    QAccessibleInterface* statistics = QAccessible::queryAccessibleInterface(figures->widget());
    ASSERT_EQ(statistics->role(), QAccessible::Table);
    EXPECT_EQ(statistics->tableInterface()->rowCount(), 16);
    EXPECT_EQ(statistics->tableInterface()->columnCount(), 8);
    EXPECT_EQ(Named(statistics, QAccessible::ColumnHeader),
              english()
                  ? QStringList({"Team", "points", "matches", "wins", "draws", "losses", "goals for", "goals against"})
                  : QStringList({"Squadra", "punti", "incontri", "vittorie", "pareggi", "sconfitte", "reti fatte",
                                 "reti subite"}));
    // Each team with the group its letter is drawn beside, four rows each.
    QStringList teams;
    for (int r = 0; r < 16; ++r) {
        EXPECT_FALSE(window.TestoSquadraStat(r)->text().isEmpty()) << r;
        teams << window.TestoSquadraStat(r)->text() + (english() ? ", group " : ", gruppo ") + QChar('A' + r / 4);
    }
    EXPECT_EQ(Named(statistics, QAccessible::RowHeader), teams);
    // A row, cell by cell as a reader reads it: the team first.
    QStringList row5;
    for (int column = 0; column < 8; ++column)
        row5 << statistics->tableInterface()->cellAt(5, column)->text(QAccessible::Name);
    EXPECT_EQ(row5, (QStringList{teams[5], window.TestoPuntiStat(5)->text(), window.TestoGiocateStat(5)->text(),
                                 window.TestoVittorieStat(5)->text(), window.TestoPareggiStat(5)->text(),
                                 window.TestoSconfitteStat(5)->text(), window.TestoRetiFatteStat(5)->text(),
                                 window.TestoRetiSubiteStat(5)->text()}));
    EXPECT_EQ(statistics->tableInterface()->cellAt(5, 0)->role(), QAccessible::RowHeader);
    QAccessibleInterface* cell = statistics->tableInterface()->cellAt(5, 7);
    EXPECT_EQ(cell->tableCellInterface()->rowHeaderCells().value(0)->text(QAccessible::Name), teams[5]);

    figures->widget()->setFocus(Qt::TabFocusReason);
    for (int k : {Qt::Key_Down, Qt::Key_End, Qt::Key_Left, Qt::Key_PageDown, Qt::Key_Up})
        QTest::keyClick(figures->widget(), Qt::Key(k));
    EXPECT_EQ(Focused(statistics), QStringList{"14,6"});
    EXPECT_EQ(statistics->focusChild()->text(QAccessible::Name), window.TestoRetiFatteStat(14)->text());
    QTest::keyClick(figures->widget(), Qt::Key_Tab);
    EXPECT_EQ(Focused(statistics), QStringList{});
}

// Each of the schedule's six headings offers one action, a press, with the
// key that does the same, which its tooltip and description name too; the
// press sorts as a click on the heading does (a click and a press share the
// direction), through the program's row comparison, and the heading stays
// for the reader, telling after its name which way the rows are sorted by
// it, while the others tell their names alone. The statistics' headings
// sort nothing and offer nothing.
TEST_P(Accessibility, EachScheduleHeadingSortsByItsPressAsByItsClick)
{
    Window1& window = start(GetParam());
    QAccessible::setActive(true);
    clickTab(window, 3);
    fw::ListBox* list = window.ListBoxCalendario();
    QAccessibleInterface* schedule = QAccessible::queryAccessibleInterface(list->view());
    ASSERT_NE(schedule, nullptr);
    QHeaderView* header = list->view()->horizontalHeader();
    auto clickHeading = [&](int column) {
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };
    auto rows = [&] {
        QStringList all;
        for (int row = 0; row < list->listCount(); ++row)
            all << list->cell(row, 0) + " " + list->cell(row, 2) + " - " + list->cell(row, 5);
        return all;
    };
    const QString press = QAccessibleActionInterface::pressAction();
    std::vector<QAccessibleInterface*> headings;
    for (int i = 0; i < schedule->childCount(); ++i)
        if (schedule->child(i)->role() == QAccessible::ColumnHeader)
            headings.push_back(schedule->child(i));
    ASSERT_EQ(headings.size(), 6u);
    const QStringList names =
        english() ? QStringList({"Date - Time", "Home team", "Home goals", "Away goals", "Away team", "Location"})
                  : QStringList({"Data - Ora", "Squadra di casa", "Gol squadra di casa", "Gol squadra ospite",
                                 "Squadra ospite", QString::fromUtf8("Località")});
    // What each heading tells: its name, and which way for the one sorted by.
    auto told = [&] {
        QStringList all;
        for (QAccessibleInterface* heading : headings)
            all << heading->text(QAccessible::Name);
        return all;
    };
    auto sortedBy = [&](int shown, int direction) {
        QStringList all = names;
        all[shown] += english() ? (direction > 0 ? ", sorted ascending" : ", sorted descending")
                                : (direction > 0 ? ", ordine crescente" : ", ordine decrescente");
        return all;
    };
    EXPECT_EQ(told(), sortedBy(0, 1));
    for (int shown = 0; shown < 6; ++shown) {
        SCOPED_TRACE(shown);
        QAccessibleInterface* heading = headings[shown];
        QAccessibleActionInterface* actions = heading->actionInterface();
        ASSERT_NE(actions, nullptr);
        const QString key = "Ctrl+" + QString::number(shown + 1);
        EXPECT_EQ(actions->actionNames(), QStringList{press});
        EXPECT_EQ(actions->keyBindingsForAction(press), QStringList{key});
        const QString tip = english() ? "Click or " + key + ": sort by this column; again: the other way round"
                                      : "Clic o " + key + ": ordina per questa colonna; di nuovo: in senso inverso";
        EXPECT_EQ(heading->text(QAccessible::Description), tip);
        EXPECT_EQ(list->view()->model()->headerData(shown + 1, Qt::Horizontal, Qt::ToolTipRole).toString(), tip);

        const int column = shown + 1; // the hidden sort key is not told
        trace.clear();
        actions->doAction(press);
        EXPECT_EQ(list->sortedColumn(), column);
        EXPECT_FALSE(callsOf("_CompareRows").empty());
        EXPECT_TRUE(callsOf("_Change").empty());
        const int direction = list->columnSortDirection(column);
        EXPECT_EQ(told(), sortedBy(shown, direction));
        const QStringList pressed = rows();
        clickHeading(column);
        EXPECT_EQ(list->columnSortDirection(column), -direction);
        // The heading outlives the rows the sort replaced.
        EXPECT_TRUE(heading->isValid());
        EXPECT_EQ(told(), sortedBy(shown, -direction));
        EXPECT_EQ(schedule->indexOfChild(heading), schedule->indexOfChild(headings[shown]));
        actions->doAction(press);
        EXPECT_EQ(list->columnSortDirection(column), direction);
        EXPECT_EQ(rows(), pressed);
    }
    // The hidden sort key has neither key nor tooltip.
    EXPECT_EQ(list->headingKey(0), QString());
    EXPECT_EQ(list->view()->model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole), QVariant());
    EXPECT_EQ(list->listCount(), 31);

    clickTab(window, 2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.StatisticsPending() == 0; }));
    QAccessibleInterface* statistics = QAccessible::queryAccessibleInterface(window.TabellaStatistiche()->widget());
    for (int i = 0; i < statistics->childCount(); ++i) {
        if (statistics->child(i)->role() == QAccessible::ColumnHeader) {
            EXPECT_EQ(statistics->child(i)->actionInterface(), nullptr) << i;
        }
    }
}

// Read without ever being opened, each popup tells its value as its
// selected row; no row keeps the focus once a list has been opened and
// closed and the focus has left the popup. The shown page's tab is
// selected, and none has the focus; the group buttons, check boxes, say
// which group is shown.
TEST_P(Accessibility, PopupsTabsAndGroupButtonsTellTheirStatesAsTheyStand)
{
    Window1& window = start(GetParam());
    QAccessible::setActive(true);
    const auto rows = [](fw::PopupMenu* popup) {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(popup->comboBox())->child(0);
        QStringList selected, focused;
        for (int i = 0; i < list->childCount(); ++i) {
            if (list->child(i)->state().selected)
                selected << list->child(i)->text(QAccessible::Name);
            if (list->child(i)->state().focused)
                focused << list->child(i)->text(QAccessible::Name);
        }
        return std::pair(selected, focused);
    };
    EXPECT_EQ(rows(window.MenuClassifica(0)), std::pair(QStringList{app->DaStabilireTxt}, QStringList{}));
    EXPECT_EQ(rows(window.PopupMenuFiltroCalendario()),
              std::pair(QStringList{english() ? "All Matches" : "Tutti gli Incontri"}, QStringList{}));
    EXPECT_EQ(rows(window.MenuTipoStat()).first.size(), english() ? 0 : 1) << "English rows select none";

    // A group order picked from the open list: once it has closed and the
    // focus is elsewhere, the picked row is selected and none focused.
    const QString second = window.MenuClassifica(1)->list(2);
    QComboBox* place = window.MenuClassifica(1)->comboBox();
    place->showPopup();
    ASSERT_TRUE(testsupport::waitUntil([&] { return place->view()->isVisible(); }));
    QTest::keyClick(place->view(), Qt::Key_Down);
    QTest::keyClick(place->view(), Qt::Key_Down);
    QTest::keyClick(place->view(), Qt::Key_Return);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !place->view()->isVisible(); }));
    window.Risultato(0)->setFocus();
    EXPECT_EQ(rows(window.MenuClassifica(1)), std::pair(QStringList{second}, QStringList{}));
    // A group switch refills the rows and selects the stored order.
    QTest::mousePress(window.TastoGruppo(2)->widget(), Qt::LeftButton);
    EXPECT_EQ(rows(window.MenuClassifica(1)).first, QStringList{window.MenuClassifica(1)->text()});

    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(window.TabPanel1()->tabWidget()->tabBar());
    clickTab(window, 1);
    for (int page = 0; page < 4; ++page) {
        EXPECT_EQ(tabs->child(page)->state().selected, page == 1) << page;
        EXPECT_FALSE(tabs->child(page)->state().focused) << page;
    }
    for (int group = 0; group < 4; ++group) {
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(window.TastoGruppo(group)->widget());
        EXPECT_EQ(button->role(), QAccessible::CheckBox) << group;
        EXPECT_TRUE(button->state().checkable) << group;
        EXPECT_EQ(button->state().checked, group == 2) << group;
    }
}

// The online dialogs are dialogs named by their titles (the proxy's blank
// group box by the check box heading it); the save prompt, which has no
// title, is an alert named by its question.
TEST_P(Accessibility, DialogsAreDialogsAndTheSavePromptAnAlertNamedByItsQuestion)
{
    Window1& window = start(GetParam());
    QAccessible::setActive(true);
    const auto told = [](fw::Window* dialog) { return QAccessible::queryAccessibleInterface(dialog->frameWidget()); };
    EXPECT_EQ(told(&window)->role(), QAccessible::Window);
    for (const char* command : {"OpzioniAggiornaOnline", "SetTimezone", "SetProxy"}) {
        app->chooseMenuItem(command);
        fw::Window* dialog = nullptr;
        for (fw::Window* open : fw::Windows::all())
            if (open != &window)
                dialog = open;
        ASSERT_NE(dialog, nullptr) << command;
        EXPECT_EQ(told(dialog)->role(), QAccessible::Dialog) << command;
        EXPECT_EQ(told(dialog)->text(QAccessible::Name), dialog->title()) << command;
        EXPECT_FALSE(dialog->title().isEmpty()) << command;
        if (fw::Control* box = dialog->control("GroupBox1"); box && QString(command) == "SetProxy") {
            EXPECT_EQ(QAccessible::queryAccessibleInterface(box->widget())->text(QAccessible::Name),
                      english() ? "Use Proxy" : "Usa Proxy");
        }
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    app->DatiModificati = true;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QTimer::singleShot(0, [&] {
        if (FinestraRegistra* prompt = fw::Windows::find<FinestraRegistra>()) {
            role = told(prompt)->role();
            name = told(prompt)->text(QAccessible::Name);
            prompt->find<fw::PushButton>("BottoneAnnulla")->push();
        }
    });
    window._FileQuit_Action();
    EXPECT_EQ(role, QAccessible::AlertMessage);
    EXPECT_EQ(name, english() ? "Do you want to save the changes into the matches database?"
                              : "Registro le modifiche al database degli incontri ?");
}

// The final rank, told by the main window as it changes, in the words of
// its box: the places with their teams, a drawn final's marker once, and
// that it is cleared; the rank the file holds, worked out at the first
// visit, is no change, nor is the same rank worked out again.
TEST_P(Accessibility, TheFinalRankIsToldAsItChanges)
{
    writeBracket(GetParam(), "1", "0");
    Window1& window = start(GetParam());
    QAccessible::setActive(true);
    // The rank is taken once the event is over, then told in the next turn.
    const auto eventsOver = [] {
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    };
    clickTab(window, 1);
    eventsOver();
    EXPECT_EQ(window.announcement(), nullptr);
    const QString home = window.FinaleSquadra(0)->text(), away = window.FinaleSquadra(1)->text();
    ASSERT_EQ(window.ClassificaSquadra(0)->text(), home);
    const QString rank = english() ? "Final rank: " : "Classifica finale: ";
    const QString draw = english() ? "draws ?!!!" : "pareggio ?!!!";
    const QString first = english() ? "1st " : "primo ", second = english() ? ", 2nd " : ", secondo ";
    const struct {
        int field;
        const char* goals;
        QString told; // empty: nothing new told
    } steps[] = {
        {1, "1", rank + draw},
        {1, "3", rank + first + away + second + home},
        {1, "", english() ? "Final rank cleared" : "Classifica finale annullata"},
        {0, "", ""}, // still nothing shown
        {0, "2", ""},
        {1, "0", rank + first + home + second + away},
        {1, "0", ""}, // the same score assigned again
    };
    const auto toldId = [&] { return window.announcement() ? QAccessible::uniqueId(window.announcement()) : 0; };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.field) + ": " + step.goals);
        const QAccessible::Id before = toldId();
        window.RisultatoFinale(step.field)->setText(step.goals);
        eventsOver();
        if (step.told.isEmpty()) {
            EXPECT_EQ(toldId(), before);
        } else {
            ASSERT_NE(window.announcement(), nullptr);
            EXPECT_NE(toldId(), before);
            EXPECT_EQ(window.announcement()->text(QAccessible::Name), step.told);
        }
    }
}

// What the screen shows as a number and a degree sign, a reader is given as
// a place in the edition's words (Speech Dispatcher says the sign as
// "degrees"): the pages' tabs, the places' captions, the popups' rows and
// values, the final rank's places. The screen keeps its texts.
TEST_P(Accessibility, APlaceIsGivenToAReaderAsAPlace)
{
    writeBracket(GetParam(), "1", "0");
    Window1& window = start(GetParam());
    QAccessible::setActive(true);
    const auto says = [&](const char* english, const char* italian) {
        return QString::fromUtf8(this->english() ? english : italian);
    };
    const auto nameOf = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };

    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(window.TabPanel1()->tabWidget()->tabBar());
    EXPECT_EQ(tabs->child(0)->text(QAccessible::Name), says("1st Stage - Groups", "primo Turno - Gruppi"));
    EXPECT_EQ(tabs->child(1)->text(QAccessible::Name), says("2nd Stage - Table", "secondo Turno - Tabellone"));
    EXPECT_EQ(window.TabPanel1()->caption(1), says("2° Stage - Table", "2° Turno - Tabellone"));
    QCoreApplication::processEvents(); // the names catch up with the texts
    EXPECT_EQ(nameOf(window.TestoQuarto()->widget()), says("4th Place:", "quarto Classificato:"));
    EXPECT_EQ(window.TestoQuarto()->text(), says("4° Place:", "4° Classificato:"));

    // A popup's rows, and its value: as the list reads it, as the popup
    // tells it and as its text, also when the value changes.
    struct Popup {
        fw::PopupMenu* popup;
        int row;
        const char* english;
        const char* italian;
    };
    clickTab(window, 2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.StatisticsPending() == 0; }));
    const Popup popups[] = {
        {window.PopupMenuFiltroCalendario(), 2, "1st Stage Matches", "Incontri primo Turno"},
        {window.PopupMenuFiltroCalendario(), 8, "2nd Stage Matches", "Incontri secondo Turno"},
        {window.MenuTipoStat(), 1, "2nd Stage Matches", "Incontri secondo Turno"},
    };
    for (const Popup& p : popups) {
        SCOPED_TRACE(p.english);
        const QString spoken = says(p.english, p.italian);
        QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(p.popup->comboBox());
        EXPECT_EQ(popup->child(0)->child(p.row)->text(QAccessible::Name), spoken);
        p.popup->setListIndex(p.row);
        EXPECT_TRUE(p.popup->text().contains(QString::fromUtf8("°"))) << "the screen keeps its text";
        EXPECT_EQ(popup->text(QAccessible::Value), spoken);
        EXPECT_EQ(popup->textInterface()->text(0, -1), spoken);
    }

    // The final rank: each place with its team.
    clickTab(window, 1);
    QCoreApplication::processEvents();
    const QString home = window.FinaleSquadra(0)->text(), away = window.FinaleSquadra(1)->text();
    ASSERT_EQ(window.ClassificaSquadra(0)->text(), home);
    EXPECT_EQ(nameOf(window.ClassificaSquadra(0)->widget()), says("1st: ", "primo: ") + home);
    EXPECT_EQ(nameOf(window.ClassificaSquadra(1)->widget()), says("2nd: ", "secondo: ") + away);
    EXPECT_EQ(window.StaticText5()->text(), QString::fromUtf8("1°"));
}

// A match typed on one side only reads its empty goal cell in the word a
// reader says for a blank cell, so that the goals heard belong to a side; a
// match without goals, or with both, reads its cells as they stand.
TEST_P(Accessibility, AnEmptyGoalCellIsReadWhereTheOtherSideHasGoals)
{
    writeDatabase({{db::HomeGoalsRow(1, 0), "2"},
                   {db::AwayGoalsRow(1, 2), "0"},
                   {db::HomeGoalsRow(1, 3), "1"},
                   {db::AwayGoalsRow(1, 3), "1"}},
                  GetParam());
    Window1& window = start(GetParam());
    QAccessible::setActive(true);
    clickTab(window, 3);
    fw::ListBox* list = window.ListBoxCalendario();
    QAccessibleTableInterface* schedule = QAccessible::queryAccessibleInterface(list->view())->tableInterface();
    ASSERT_NE(schedule, nullptr);
    const QString blank = english() ? "blank" : "vuota";
    // The home and away goals as a reader reads them, by the match's teams.
    std::map<QString, std::pair<QString, QString>> goals;
    for (int row = 0; row < list->listCount(); ++row)
        goals[list->cell(row, 2) + "-" + list->cell(row, 5)] = {schedule->cellAt(row, 2)->text(QAccessible::Name),
                                                                schedule->cellAt(row, 3)->text(QAccessible::Name)};
    const std::vector<QString>& rows = app->Riga;
    const auto match = [&](int k) { return rows[db::HomeTeamRow(1, k)] + "-" + rows[db::AwayTeamRow(1, k)]; };
    EXPECT_EQ(goals[match(0)], std::pair(QString("2"), blank));
    EXPECT_EQ(goals[match(1)], std::pair(QString(), QString()));
    EXPECT_EQ(goals[match(2)], std::pair(blank, QString("0")));
    EXPECT_EQ(goals[match(3)], std::pair(QString("1"), QString("1")));
    EXPECT_EQ(list->listCount(), 31);
    int shownBlank = 0;
    for (int row = 0; row < list->listCount(); ++row)
        shownBlank += list->cell(row, 3).isEmpty() && !list->cell(row, 4).isEmpty();
    EXPECT_EQ(shownBlank, 1) << "the screen shows the cell empty";
}

INSTANTIATE_TEST_SUITE_P(BothEditions, Accessibility, testing::Values("EN", "IT"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
