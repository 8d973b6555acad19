// What assistive technology is told of the control kinds, of lists and
// labels read as tables, of popups' rows, page tabs and windows, and where
// dialogs and message boxes open: over the main window, which they belong to.
#include "framework/controls.h"
#include "framework/desktop.h"
#include "framework/labeltable.h"
#include "framework/listbox.h"
#include "framework/window.h"
#include "support/layout_window.h"
#include "support/qt_print.h"
#include "support/wait.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

using namespace fw;
using testsupport::LayoutWindow;
using testsupport::OtherLayoutWindow;

namespace {

class Accessible : public ::testing::Test {
protected:
    void TearDown() override
    {
        QAccessible::setActive(false);
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The window active, so that its controls can have the focus.
    static void activate(Window& window)
    {
        QWidget* frame = window.frameWidget();
        frame->activateWindow();
        QApplication::setActiveWindow(frame);
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    }
    static QStringList names(QAccessibleInterface* node, QAccessible::Role role)
    {
        QStringList found;
        for (int i = 0; i < node->childCount(); ++i)
            if (node->child(i)->role() == role)
                found << node->child(i)->text(QAccessible::Name);
        return found;
    }
    static QAccessibleInterface* told(const Control& control)
    {
        return QAccessible::queryAccessibleInterface(control.widget());
    }
    static WindowSettings settingsOf(Frame frame)
    {
        WindowSettings settings;
        settings.frame = frame;
        settings.width = 300;
        settings.height = 200;
        return settings;
    }
};

} // namespace

// A field or popup the program names nothing is named by the caption beside
// it: left of it, else above it, else its group box's, without the colon.
// A name the program gives is worked out again when a text changes. The
// other kinds tell their caption, but for a caption read with what it
// captions; a canvas is a picture, or a push button that can be pressed once
// it is a Tab stop answering the mouse.
TEST_F(Accessible, ControlsTellTheirRoleAndName)
{
    static int presses;
    presses = 0;
    // clang-format off
    LayoutWindow* window = LayoutWindow::open(
        {settingsOf(Frame::Document),
         {
             {.name = "AddressCaption", .kind = Kind::StaticText, .left = 10, .top = 10, .width = 80, .height = 20,
              .text = "Address:"},
             {.name = "Address", .kind = Kind::EditField, .left = 94, .top = 9, .width = 100, .height = 22},
             {.name = "UserCaption", .kind = Kind::StaticText, .left = 10, .top = 40, .width = 80, .height = 16,
              .text = "User name"},
             {.name = "User", .kind = Kind::EditField, .left = 10, .top = 58, .width = 100, .height = 22},
             {.name = "Zone", .kind = Kind::GroupBox, .left = 200, .top = 40, .width = 90, .height = 60,
              .text = "Zone:"},
             {.name = "Choice", .kind = Kind::PopupMenu, .left = 210, .top = 65, .width = 70, .height = 20,
              .rows = "Rome\rVienna"},
             {.name = "Named", .kind = Kind::EditField, .left = 10, .top = 100, .width = 40, .height = 22},
             {.name = "Go", .kind = Kind::BevelButton, .left = 10, .top = 130, .width = 50, .height = 22, .text = "Go"},
             {.name = "Picture", .kind = Kind::Canvas, .left = 70, .top = 130, .width = 40, .height = 40,
              .events = "MouseDown"},
         },
         [](Control& c, const QString&) {
             static_cast<Canvas&>(c).onMouseDown = [](int, int) { return ++presses > 0; };
         }});
    // clang-format on
    // A caption whose text another's name carries has no name of its own;
    // it still names its field.
    window->get<StaticText>("UserCaption")->setCaptionReadWithAnother();
    QAccessible::setActive(true); // a screen reader starts listening
    auto* caption = window->get<StaticText>("AddressCaption");
    window->control("Named")->setAccessibleName([caption] { return caption->text() + " again"; });

    struct Case {
        const char* name;
        QAccessible::Role role;
        const char* told;
    };
    const Case cases[] = {
        {"Address", QAccessible::EditableText, "Address"},
        {"User", QAccessible::EditableText, "User name"},
        {"Choice", QAccessible::ComboBox, "Zone"},
        {"Named", QAccessible::EditableText, "Address: again"},
        {"Go", QAccessible::Button, "Go"},
        {"AddressCaption", QAccessible::StaticText, "Address:"},
        {"UserCaption", QAccessible::StaticText, ""},
        {"Picture", QAccessible::Graphic, ""},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* node = told(*window->control(c.name));
        ASSERT_NE(node, nullptr) << c.name;
        EXPECT_EQ(node->role(), c.role) << c.name;
        EXPECT_EQ(node->text(QAccessible::Name), c.told) << c.name;
    }
    EXPECT_EQ(told(*window->control("Choice"))->text(QAccessible::Value), "Rome");

    // Names follow the texts they are made of, once the change is over.
    caption->setText("Host:");
    QCoreApplication::processEvents();
    EXPECT_EQ(told(*window->control("Address"))->text(QAccessible::Name), "Host");
    EXPECT_EQ(told(*window->control("Named"))->text(QAccessible::Name), "Host: again");

    // A Tab stop answering the mouse is a button that can be pressed.
    window->setTabOrder({window->control("Picture")});
    QAccessibleInterface* picture = told(*window->control("Picture"));
    EXPECT_EQ(picture->role(), QAccessible::Button);
    ASSERT_NE(picture->actionInterface(), nullptr);
    picture->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(presses, 1);
}

// A dialog, a message box, a question and a save dialog open over the main
// window: the window manager is told they belong to it. A document window,
// and a dialog while no document window is open, belong to none.
TEST_F(Accessible, DialogsAndMessageBoxesBelongToTheMainWindow)
{
    OtherLayoutWindow* early = OtherLayoutWindow::open({settingsOf(Frame::PlainModal), {}, {}});
    EXPECT_EQ(early->frameWidget()->windowHandle()->transientParent(), nullptr);
    early->close();

    LayoutWindow* main = LayoutWindow::open({settingsOf(Frame::Document), {}, {}});
    QWindow* mainWindow = main->frameWidget()->windowHandle();
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_EQ(mainWindow->transientParent(), nullptr);
    for (Frame frame : {Frame::MovableModal, Frame::PlainModal}) {
        OtherLayoutWindow* dialog = OtherLayoutWindow::open({settingsOf(frame), {}, {}});
        EXPECT_EQ(dialog->frameWidget()->windowHandle()->transientParent(), mainWindow);
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Each modal box is looked at, then dismissed, from inside its own loop.
    QStringList seen;
    const auto dismissNext = [&] {
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box)
                return;
            seen << box->metaObject()->className();
            EXPECT_EQ(box->windowHandle()->transientParent(), mainWindow) << box->metaObject()->className();
            if (auto* dialog = qobject_cast<QDialog*>(box))
                dialog->reject();
        });
    };
    dismissNext();
    desktop::ShowMessage("Something to know");
    dismissNext();
    desktop::AskYesNo("Something to answer?");
    dismissNext();
    desktop::AskSavePath("statistics.txt");
    EXPECT_EQ(seen, (QStringList{"QMessageBox", "QMessageBox", "QFileDialog"}));
}

// A list reads as a table of the columns shown, headed as the program names
// them; each key tells the cell of the keyboard's row, which alone reports
// the focus, and only while the list has it. Labels made a table read the
// same way, each cell with its row's and column's headings; the row headings
// are the table's first column, under their own heading, so that a reader
// going through a row reads its heading first, and an empty label reads as
// a word, so that it is not skipped.
TEST_F(Accessible, ListsAndLabelGridsReadAsTables)
{
    // clang-format off
    LayoutWindow* window = LayoutWindow::open(
        {settingsOf(Frame::Document),
         {
             {.name = "Field", .kind = Kind::EditField, .left = 10, .top = 175, .width = 40, .height = 20},
             {.name = "List", .kind = Kind::ListBox, .left = 10, .top = 10, .width = 280, .height = 90,
              .rows = "Key\rName\rScore", .columnCount = 3, .columnWidths = "0,150", .hasHeading = true},
             {.name = "Teams", .kind = Kind::StaticText, .left = 10, .top = 110, .width = 40, .height = 16,
              .text = "Team"},
             {.name = "Pt", .kind = Kind::StaticText, .left = 60, .top = 110, .width = 20, .height = 16, .text = "Pt"},
             {.name = "W", .kind = Kind::StaticText, .left = 90, .top = 110, .width = 20, .height = 16, .text = "W"},
             {.name = "Team", .index = 0, .kind = Kind::StaticText, .left = 10, .top = 130, .width = 40, .height = 16,
              .text = "Italy"},
             {.name = "Team", .index = 1, .kind = Kind::StaticText, .left = 10, .top = 150, .width = 40, .height = 16,
              .text = "Spain"},
             {.name = "Points", .index = 0, .kind = Kind::StaticText, .left = 60, .top = 130, .width = 20,
              .height = 16, .text = "7"},
             {.name = "Points", .index = 1, .kind = Kind::StaticText, .left = 60, .top = 150, .width = 20,
              .height = 16, .text = "4"},
             {.name = "Wins", .index = 0, .kind = Kind::StaticText, .left = 90, .top = 130, .width = 20,
              .height = 16, .text = "2"},
             {.name = "Wins", .index = 1, .kind = Kind::StaticText, .left = 90, .top = 150, .width = 20,
              .height = 16, .text = "1"},
         },
         {}});
    // clang-format on
    auto* list = window->get<ListBox>("List");
    list->setAccessibleHeading(2, "Goals");
    for (const QStringList& row : {QStringList{"k0", "Italy", "3"}, {"k1", "Spain", "1"}, {"k2", "Greece", "0"}})
        list->addRow(row);
    auto* grid = window->addView<LabelTable>("Grid", OnWindow);
    grid->setBounds(10, 110, 110, 60);
    const auto label = [window](const char* name, int index) { return window->get<StaticText>(name, index); };
    grid->setCells(
        {{label("Points", 0), label("Points", 1)}, {label("Wins", 0), label("Wins", 1)}},
        {label("Team", 0), label("Team", 1)}, {label("Pt", fw::NoIndex), label("W", fw::NoIndex)},
        [](int column) { return column == 0 ? QString("points") : QString("wins"); }, label("Teams", fw::NoIndex));
    window->setTabOrder({window->control("Field"), list, grid});
    QAccessible::setActive(true);
    activate(*window);

    QAccessibleInterface* table = told(*list);
    ASSERT_EQ(table->role(), QAccessible::Table);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->columnCount(), 2);
    EXPECT_EQ(table->tableInterface()->rowCount(), 3);
    EXPECT_EQ(names(table, QAccessible::ColumnHeader), (QStringList{"Name", "Goals"}));
    EXPECT_EQ(names(table, QAccessible::Cell), (QStringList{"Italy", "3", "Spain", "1", "Greece", "0"}));
    QAccessibleInterface* spain = table->tableInterface()->cellAt(1, 1);
    EXPECT_EQ(spain->text(QAccessible::Name), "1");
    ASSERT_NE(spain->tableCellInterface(), nullptr);
    EXPECT_EQ(spain->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name), "Goals");
    EXPECT_EQ(table->indexOfChild(spain), 5);

    const auto focused = [table] {
        QStringList cells;
        for (int i = 0; i < table->childCount(); ++i)
            if (table->child(i)->state().focused)
                cells << table->child(i)->text(QAccessible::Name);
        return cells;
    };
    EXPECT_EQ(focused(), QStringList{});
    list->view()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(focused(), QStringList{"Italy"});
    QTest::keyClick(list->view(), Qt::Key_Down);
    EXPECT_EQ(focused(), QStringList{"Spain"});
    EXPECT_EQ(table->focusChild()->text(QAccessible::Name), "Spain");
    EXPECT_EQ(table->focusChild()->role(), QAccessible::Cell);

    // The labels: the focus leaves the list, whose cells give it up.
    QTest::keyClick(list->view(), Qt::Key_Tab);
    ASSERT_TRUE(grid->widget()->hasFocus());
    EXPECT_EQ(focused(), QStringList{});
    QAccessibleInterface* labels = told(*grid);
    ASSERT_EQ(labels->role(), QAccessible::Table);
    QAccessibleTableInterface* grid3 = labels->tableInterface();
    ASSERT_EQ(grid3->columnCount(), 3);
    EXPECT_EQ(grid3->rowCount(), 2);
    EXPECT_EQ(names(labels, QAccessible::ColumnHeader), (QStringList{"Team", "points", "wins"}));
    EXPECT_EQ(names(labels, QAccessible::RowHeader), (QStringList{"Italy", "Spain"}));
    EXPECT_EQ(names(labels, QAccessible::Cell), (QStringList{"7", "2", "4", "1"}));
    EXPECT_EQ(labels->focusChild()->text(QAccessible::Name), "7");
    QTest::keyClick(grid->widget(), Qt::Key_Right);
    QTest::keyClick(grid->widget(), Qt::Key_Down);
    EXPECT_EQ(labels->focusChild()->text(QAccessible::Name), "1");
    // Row by row as a reader reads one: the heading, then the cells.
    QStringList secondRow;
    for (int column = 0; column < grid3->columnCount(); ++column)
        secondRow << grid3->cellAt(1, column)->text(QAccessible::Name);
    EXPECT_EQ(secondRow, (QStringList{"Spain", "4", "1"}));
    QAccessibleInterface* heading = grid3->cellAt(1, 0);
    EXPECT_EQ(heading->role(), QAccessible::RowHeader);
    ASSERT_NE(heading->tableCellInterface(), nullptr);
    EXPECT_EQ(heading->tableCellInterface()->columnIndex(), 0);
    EXPECT_EQ(heading->tableCellInterface()->rowHeaderCells().value(0), heading);
    EXPECT_EQ(heading->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name), "Team");
    EXPECT_EQ(grid3->columnDescription(0), "Team");
    EXPECT_EQ(grid3->columnDescription(2), "wins");
    QAccessibleInterface* cell = grid3->cellAt(1, 2);
    EXPECT_TRUE(cell->state().focused);
    EXPECT_EQ(labels->focusChild(), cell);
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 1);
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 2);
    EXPECT_EQ(cell->tableCellInterface()->rowHeaderCells().value(0), heading);
    EXPECT_EQ(cell->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name), "wins");
    EXPECT_EQ(cell->rect().size(), QSize(20, 16));
    // Each child where the table says it is.
    for (int i = 0; i < labels->childCount(); ++i)
        EXPECT_EQ(labels->indexOfChild(labels->child(i)), i) << i;
    EXPECT_EQ(labels->child(labels->indexOfChild(cell)), cell);

    // A cell or row heading without text reads as the word given for one,
    // so that a row read cell by cell keeps its columns; the row headings
    // read as the program names them.
    grid->setBlankName("blank");
    grid->setRowHeadingNames([](int row) { return row == 0 ? QString("Italy, group C") : QString(); });
    label("Points", 1)->setText("");
    label("Wins", 0)->setText(" ");
    QStringList rows;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < grid3->columnCount(); ++column)
            rows << grid3->cellAt(row, column)->text(QAccessible::Name);
    EXPECT_EQ(rows, (QStringList{"Italy, group C", "7", "blank", "blank", "blank", "1"}));
    EXPECT_EQ(names(labels, QAccessible::RowHeader), (QStringList{"Italy, group C", "blank"}));
    EXPECT_EQ(label("Points", 1)->text(), "");

    // Rows replaced: the cells told before are let go, the new ones read.
    list->deleteAllRows();
    list->addRow({"k9", "Russia", "2"});
    EXPECT_EQ(names(table, QAccessible::Cell), (QStringList{"Russia", "2"}));
}

// A popup's value is its selected row whether the rows were ever shown or
// not; only the open list's current row reports the focus, never a row of
// the closed list, which a reader would follow into rows not shown. The
// page tabs: the shown page's is selected, none has the focus,
// and pressing one shows its page.
TEST_F(Accessible, PopupRowsAndPageTabsTellTheirStatesAsTheyStand)
{
    // clang-format off
    LayoutWindow* window = LayoutWindow::open(
        {settingsOf(Frame::Document),
         {
             {.name = "Tabs", .kind = Kind::TabPanel, .left = 0, .top = 0, .width = 300, .height = 200,
              .text = "One\rTwo\rThree"},
             {.name = "Choice", .kind = Kind::PopupMenu, .left = 10, .top = 40, .width = 100, .height = 20,
              .rows = "Rome\rVienna\rOslo", .listIndex = 1},
         },
         {}});
    // clang-format on
    auto* popup = window->get<PopupMenu>("Choice");
    window->setTabOrder({popup});
    QAccessible::setActive(true);
    activate(*window);
    QAccessibleInterface* rows = told(*popup)->child(0);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->role(), QAccessible::List);
    const auto states = [rows] {
        QStringList selected, focused;
        for (int i = 0; i < rows->childCount(); ++i) {
            if (rows->child(i)->state().selected)
                selected << rows->child(i)->text(QAccessible::Name);
            if (rows->child(i)->state().focused)
                focused << rows->child(i)->text(QAccessible::Name);
        }
        return std::pair(selected, focused);
    };
    // The popup, the window's one stop, has the focus; its list is closed,
    // so no row of it has.
    ASSERT_TRUE(popup->comboBox()->hasFocus());
    EXPECT_EQ(states(), std::pair(QStringList{"Vienna"}, QStringList{}));
    popup->setListIndex(2);
    EXPECT_EQ(states(), std::pair(QStringList{"Oslo"}, QStringList{}));
    popup->comboBox()->clearFocus();
    EXPECT_EQ(states(), std::pair(QStringList{"Oslo"}, QStringList{}));

    // Open, the list's current row has the focus. Picked from it, the row
    // is selected; the list closed, the focus is the popup's alone.
    popup->comboBox()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(popup->comboBox(), Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* list = popup->comboBox()->view();
    ASSERT_TRUE(testsupport::waitUntil([&] { return list->isVisible() && list->hasFocus(); }));
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(states(), std::pair(QStringList{"Oslo"}, QStringList{"Vienna"}));
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !list->isVisible(); }));
    EXPECT_EQ(popup->listIndex(), 1);
    EXPECT_EQ(states(), std::pair(QStringList{"Vienna"}, QStringList{}));

    auto* panel = window->get<TabPanel>("Tabs");
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(panel->tabWidget()->tabBar());
    ASSERT_EQ(tabs->childCount(), 3);
    panel->setValue(1);
    for (int page = 0; page < 3; ++page) {
        QAccessibleInterface* tab = tabs->child(page);
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_EQ(tab->state().selected, page == 1) << page;
        EXPECT_TRUE(tab->state().selectable) << page;
        EXPECT_FALSE(tab->state().focused) << page;
        EXPECT_EQ(tabs->indexOfChild(tab), page);
    }
    ASSERT_NE(tabs->child(2)->actionInterface(), nullptr);
    tabs->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(panel->value(), 2);
    EXPECT_TRUE(tabs->child(2)->state().selected);
}

// A popup tells its value as its text too, read only, where a reader looks
// for what a closed combo box shows, whatever changed it: the program, an
// arrow, a letter, a pick from the open list. The selected row says so;
// no row of the closed list has the focus. While the popup has the focus its
// text is selected, as the text the next key replaces. (What a reader is told as the value changes is heard on the
// accessibility bus.)
TEST_F(Accessible, APopupTellsItsValueAsItsText)
{
    // clang-format off
    LayoutWindow* window = LayoutWindow::open(
        {settingsOf(Frame::Document),
         {
             {.name = "Field", .kind = Kind::EditField, .left = 10, .top = 10, .width = 40, .height = 20},
             {.name = "Choice", .kind = Kind::PopupMenu, .left = 10, .top = 40, .width = 100, .height = 20,
              .rows = "Rome\rVienna\rOslo", .listIndex = 1},
         },
         {}});
    // clang-format on
    auto* popup = window->get<PopupMenu>("Choice");
    window->setTabOrder({window->control("Field"), popup});
    QAccessible::setActive(true);
    activate(*window);
    QAccessibleInterface* combo = told(*popup);
    QAccessibleTextInterface* text = combo->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(combo->text(QAccessible::Value), "Vienna");
    EXPECT_EQ(text->selectionCount(), 0);
    EXPECT_EQ(text->cursorPosition(), 0);
    EXPECT_EQ(text->text(1, 3), "ie");
    EXPECT_EQ(text->text(4, 99), "na");

    QComboBox* box = popup->comboBox();
    QAccessibleInterface* rows = combo->child(0);
    const struct {
        const char* what;
        std::function<void()> act;
        const char* value;
    } steps[] = {
        {"set while the focus is elsewhere", [&] { popup->setListIndex(0); }, "Rome"},
        {"Down on the closed popup",
         [&] {
             box->setFocus(Qt::TabFocusReason);
             QTest::keyClick(box, Qt::Key_Down);
         },
         "Vienna"},
        {"a letter", [&] { QTest::keyClicks(box, "o"); }, "Oslo"},
        {"set by the program", [&] { popup->setListIndex(0); }, "Rome"},
        {"picked from the open list",
         [&] {
             QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
             ASSERT_TRUE(testsupport::waitUntil([&] { return box->view()->isVisible(); }));
             QTest::keyClick(box->view(), Qt::Key_Down);
             QTest::keyClick(box->view(), Qt::Key_Return);
             ASSERT_TRUE(testsupport::waitUntil([&] { return !box->view()->isVisible(); }));
         },
         "Vienna"},
        {"no row", [&] { popup->setListIndex(-1); }, ""},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(text->text(0, text->characterCount()), step.value);
        EXPECT_EQ(combo->text(QAccessible::Value), step.value);
        for (int row = 0; row < rows->childCount(); ++row) {
            QAccessibleInterface* item = rows->child(row);
            const bool current = item->text(QAccessible::Name) == step.value;
            EXPECT_EQ(item->state().selected, current) << row;
            EXPECT_FALSE(item->state().focused) << row;
        }
        EXPECT_EQ(rows->focusChild(), nullptr);
        // Focused, the value is selected, as the text the next key replaces.
        int start = -1, end = -1;
        text->selection(0, &start, &end);
        const int selected = box->hasFocus() ? int(QString(step.value).size()) : 0;
        EXPECT_EQ(std::pair(start, end), std::pair(0, selected));
        EXPECT_EQ(text->selectionCount(), selected > 0 ? 1 : 0);
    }
    EXPECT_TRUE(combo->state().focused);
}

// Every line edit, the program's fields and those Qt builds in its dialogs,
// tells its text as one attribute run from its start to its end, whatever
// offset is asked (a reader cuts what it says by the runs); a field hiding
// its text answers with the masks it shows, one per character, or nothing.
TEST_F(Accessible, ALineEditReadsItsWholeTextAsShown)
{
    // clang-format off
    LayoutWindow* window = LayoutWindow::open(
        {settingsOf(Frame::Document),
         {{.name = "Score", .kind = Kind::EditField, .left = 10, .top = 10, .width = 40, .height = 20},
          {.name = "Secret", .kind = Kind::EditField, .left = 10, .top = 40, .width = 80, .height = 20,
           .limitText = 0, .password = true}},
         {}});
    // clang-format on
    QAccessible::setActive(true);
    activate(*window);
    QFileDialog files(nullptr, QString(), QDir::tempPath());
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    auto* fileName = files.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(fileName, nullptr);
    QLineEdit hidden;
    hidden.setEchoMode(QLineEdit::NoEcho);
    QLineEdit shownWhileEdited;
    shownWhileEdited.setEchoMode(QLineEdit::PasswordEchoOnEdit);

    const QString mask(QChar(window->get<EditField>("Secret")->lineEdit()->style()->styleHint(
        QStyle::SH_LineEdit_PasswordCharacter, nullptr, window->get<EditField>("Secret")->lineEdit())));
    const struct {
        const char* what;
        QLineEdit* edit;
        QString text;
        QString told;
    } cases[] = {
        {"a one-digit score", window->get<EditField>("Score")->lineEdit(), "0", "0"},
        {"two characters", window->get<EditField>("Score")->lineEdit(), "me", "me"},
        {"empty", window->get<EditField>("Score")->lineEdit(), "", ""},
        {"Save As's file name", fileName, "scores.txt", "scores.txt"},
        {"a password", window->get<EditField>("Secret")->lineEdit(), "pw7", mask.repeated(3)},
        {"shown only while edited", &shownWhileEdited, "pw", mask.repeated(2)},
        {"no echo", &hidden, "pw", ""},
    };
    ASSERT_FALSE(mask.trimmed().isEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.edit->setText(c.text);
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(c.edit);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->role(), QAccessible::EditableText);
        EXPECT_EQ(field->state().passwordEdit, c.edit->echoMode() != QLineEdit::Normal);
        QAccessibleTextInterface* text = field->textInterface();
        ASSERT_NE(text, nullptr);
        ASSERT_NE(field->editableTextInterface(), nullptr);
        EXPECT_EQ(text->characterCount(), c.told.size());
        EXPECT_EQ(text->text(0, text->characterCount()), c.told);
        EXPECT_EQ(field->text(QAccessible::Value), c.told);
        int start = -1;
        int end = -1;
        EXPECT_EQ(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), c.told);
        for (int offset = 0; offset <= c.told.size(); ++offset) {
            start = end = -1;
            text->attributes(offset, &start, &end);
            EXPECT_EQ(std::pair(start, end), std::pair(0, int(c.told.size()))) << offset;
            for (auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary})
                for (const QString& piece : {text->textAtOffset(offset, boundary, &start, &end),
                                             text->textBeforeOffset(offset, boundary, &start, &end),
                                             text->textAfterOffset(offset, boundary, &start, &end)})
                    EXPECT_TRUE(c.told.contains(piece)) << offset << " " << boundary << " " << piece.toStdString();
        }
    }
}

// A text the program sets over the same text leaves the field as it stood,
// its selection and caret (which a reader would hear taken away, with the
// text told as replaced); its handler runs all the same. A new text is set.
TEST_F(Accessible, AnUnchangedTextLeavesTheFieldAsItStood)
{
    // clang-format off
    LayoutWindow* window = LayoutWindow::open(
        {settingsOf(Frame::Document),
         {{.name = "Score", .kind = Kind::EditField, .left = 10, .top = 10, .width = 40, .height = 20}},
         {}});
    // clang-format on
    auto* field = window->get<EditField>("Score");
    int handled = 0;
    field->onTextChange = [&] { ++handled; };
    activate(*window);
    field->setText("12");
    field->lineEdit()->setFocus(Qt::TabFocusReason);
    field->lineEdit()->setSelection(0, 1);
    handled = 0;

    field->setText("12");
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(field->lineEdit()->selectedText(), "1");
    EXPECT_EQ(field->lineEdit()->cursorPosition(), 1);

    field->setText("3");
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(field->text(), "3");
    EXPECT_FALSE(field->lineEdit()->hasSelectedText());
}

// A canvas button showing one of several choices is a check box, checked
// while its choice is on, pressed as a button is (what a reader is told when
// it changes is heard on the accessibility bus); one that shows no choice is
// a push button. A group box without a caption is named by the check box on
// its frame.
TEST_F(Accessible, ChoiceButtonsAndBlankGroupBoxesTellWhatTheyShow)
{
    static bool on;
    on = false;
    // clang-format off
    LayoutWindow* window = LayoutWindow::open(
        {settingsOf(Frame::Document),
         {
             {.name = "Choice", .kind = Kind::Canvas, .left = 10, .top = 10, .width = 40, .height = 40,
              .events = "MouseDown"},
             {.name = "Box", .kind = Kind::GroupBox, .left = 60, .top = 65, .width = 200, .height = 100, .text = " "},
             {.name = "Use", .kind = Kind::CheckBox, .left = 70, .top = 64, .width = 90, .height = 20,
              .text = "Use Proxy:"},
             {.name = "Named", .kind = Kind::GroupBox, .left = 60, .top = 170, .width = 200, .height = 25,
              .text = "Zone:"},
         },
         [](Control& c, const QString&) { static_cast<Canvas&>(c).onMouseDown = [](int, int) { return true; }; }});
    // clang-format on
    auto* choice = window->get<Canvas>("Choice");
    choice->setAccessibleChecked([] { return on; });
    window->setTabOrder({choice});
    QAccessible::setActive(true);
    QAccessibleInterface* button = told(*choice);
    EXPECT_EQ(button->role(), QAccessible::CheckBox);
    EXPECT_TRUE(button->state().checkable);
    EXPECT_FALSE(button->state().checked);
    on = true;
    EXPECT_TRUE(button->state().checked);
    EXPECT_FALSE(button->state().pressed); // only a button held down is
    ASSERT_NE(button->actionInterface(), nullptr);
    EXPECT_TRUE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    choice->setAccessibleChecked({});
    EXPECT_EQ(button->role(), QAccessible::Button);

    window->refreshAccessibleNames();
    EXPECT_EQ(told(*window->control("Box"))->text(QAccessible::Name), "Use Proxy");
    EXPECT_EQ(told(*window->control("Named"))->text(QAccessible::Name), "Zone:");
}

// An outcome a window announces is a notification named by its text (told
// as shown: heard on the accessibility bus). It belongs to the program, not
// to the window's tree, and the next one takes its place; nothing is made
// while no reader listens, nor for a blank text.
TEST_F(Accessible, AWindowAnnouncesAnOutcomeAsANotification)
{
    WindowSettings settings = settingsOf(Frame::MovableModal);
    settings.title = "Update";
    LayoutWindow* window = LayoutWindow::open({settings, {}, {}});
    window->announce("Nobody hears this");
    EXPECT_EQ(window->announcement(), nullptr);

    QAccessible::setActive(true);
    window->announce("A connection error occurred.\nRetry ?");
    window->announce("   ");
    QAccessibleInterface* told = window->announcement();
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->role(), QAccessible::Notification);
    EXPECT_EQ(told->text(QAccessible::Name), "A connection error occurred. Retry ?");
    EXPECT_EQ(told->parent(), QAccessible::queryAccessibleInterface(qApp));
    EXPECT_FALSE(told->state().invisible);
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window->frameWidget());
    for (int i = 0; i < frame->childCount(); ++i)
        EXPECT_NE(frame->child(i), told);

    const QAccessible::Id first = QAccessible::uniqueId(told);
    window->announce("Difference(hours): 7");
    EXPECT_EQ(QAccessible::accessibleInterface(first), nullptr); // let go
    EXPECT_EQ(window->announcement()->text(QAccessible::Name), "Difference(hours): 7");
}

// Modal windows are dialogs named by their titles; one that asks at once is
// an alert, named without a title by what the program gives (its
// question). Message boxes and questions are alerts whose text is told.
TEST_F(Accessible, ModalWindowsAreDialogsOrAlertsWithNames)
{
    LayoutWindow* main = LayoutWindow::open({settingsOf(Frame::Document), {}, {}});
    QAccessible::setActive(true);
    WindowSettings dialog = settingsOf(Frame::MovableModal);
    dialog.title = "Proxy Settings...";
    OtherLayoutWindow* settings = OtherLayoutWindow::open({dialog, {}, {}});
    EXPECT_EQ(QAccessible::queryAccessibleInterface(main->frameWidget())->role(), QAccessible::Window);
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(settings->frameWidget());
    EXPECT_EQ(told->role(), QAccessible::Dialog);
    EXPECT_EQ(told->text(QAccessible::Name), "Proxy Settings...");
    settings->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    WindowSettings prompt = settingsOf(Frame::MovableModal);
    prompt.alert = true;
    OtherLayoutWindow* question = OtherLayoutWindow::open({prompt, {}, {}});
    question->setAccessibleName([] { return QString("Save the changes?"); });
    told = QAccessible::queryAccessibleInterface(question->frameWidget());
    EXPECT_EQ(told->role(), QAccessible::AlertMessage);
    EXPECT_EQ(told->text(QAccessible::Name), "Save the changes?");
    question->close();

    QStringList seen;
    for (const QString& text : {QString("Something to know"), QString("Something to answer?")}) {
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box)
                return;
            QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(box);
            seen << (alert->role() == QAccessible::AlertMessage ? alert->text(QAccessible::Description) : "no alert");
            static_cast<QDialog*>(box)->reject();
        });
        if (text.endsWith('?'))
            desktop::AskYesNo(text);
        else
            desktop::ShowMessage(text);
    }
    EXPECT_EQ(seen, (QStringList{"Something to know", "Something to answer?"}));
}
