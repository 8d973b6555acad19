// Keyboard access on real windows: the Tab order, buttons and canvas buttons
// pressed by key, popup rows picked by key, pages turned with Ctrl+Tab, lists
// scrolled, menus opened with Alt and F10, keys with Ctrl or Alt taken as
// commands, and the focus a window gives a field.
#include "framework/application.h"
#include "framework/controls.h"
#include "framework/listbox.h"
#include "framework/menu.h"
#include "framework/seams.h"
#include "framework/window.h"
#include "support/layout_window.h"
#include "support/message_boxes.h"
#include "support/qt_print.h"
#include "support/wait.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace fw;
using testsupport::LayoutWindow;

namespace {

class Keyboard : public ::testing::Test {
protected:
    void TearDown() override
    {
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Handlers record into members: they may still run while TearDown closes
    // the window.
    QStringList log;

    static LayoutWindow* open(std::vector<ControlSpec> controls,
                              std::function<void(Control&, const QString&)> bind = {}, MenuBar* menuBar = nullptr)
    {
        WindowSettings settings;
        settings.width = 400;
        settings.height = 300;
        settings.menuBar = menuBar;
        LayoutWindow* window = LayoutWindow::open({settings, std::move(controls), std::move(bind)});
        window->frameWidget()->activateWindow();
        QApplication::setActiveWindow(window->frameWidget());
        return window;
    }
    // A key pressed where the focus is.
    static void key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    // Every handler of a test window records its control and event.
    std::function<void(Control&, const QString&)> recorder()
    {
        return [this](Control& c, const QString& event) {
            const QString what = c.name() + '.' + event;
            if (auto* field = dynamic_cast<EditField*>(&c)) {
                if (event == "GotFocus")
                    field->onGotFocus = [this, what] { log << what; };
                if (event == "TextChange")
                    field->onTextChange = [this, what] { log << what; };
                if (event == "KeyDown")
                    field->onKeyDown = [this, what](const QString& k) {
                        log << what + ' ' + k;
                        return false;
                    };
            }
            if (auto* popup = dynamic_cast<PopupMenu*>(&c))
                popup->onChange = [this, what, popup] { log << what + ' ' + QString::number(popup->listIndex()); };
            if (auto* tabs = dynamic_cast<TabPanel*>(&c))
                tabs->onChange = [this, what, tabs] { log << what + ' ' + QString::number(tabs->value()); };
            if (auto* bevel = dynamic_cast<BevelButton*>(&c))
                bevel->onAction = [this, what] { log << what; };
            if (auto* push = dynamic_cast<PushButton*>(&c))
                push->onAction = [this, what] { log << what; };
            if (auto* canvas = dynamic_cast<Canvas*>(&c))
                canvas->onMouseDown = [this, what](int x, int y) {
                    log << what + QString(" %1,%2").arg(x).arg(y);
                    return true;
                };
        };
    }
};

ControlSpec Field(const char* name, int left, int top, int page = OnWindow)
{
    // clang-format off
    return {.name = name, .kind = Kind::EditField, .left = left, .top = top, .width = 60, .height = 22, .page = page,
            .limitText = 0, .events = "GotFocus,TextChange,KeyDown"};
    // clang-format on
}

} // namespace

// Tab and Shift+Tab go round the stops in the order given, on the page shown
// only; a canvas in the order becomes a stop, one outside it and a disabled
// control are passed by.
TEST_F(Keyboard, TabVisitsTheStopsOfThePageShownInTheirOrder)
{
    // clang-format off
    LayoutWindow* window = open({
        {.name = "Tabs", .kind = Kind::TabPanel, .left = -4, .top = 1, .width = 400, .height = 290, .text = "One\rTwo"},
        Field("A", 10, 40, 0),
        {.name = "Choice", .kind = Kind::PopupMenu, .left = 10, .top = 70, .width = 100, .height = 20, .page = 0,
         .rows = "a\rb"},
        {.name = "Go", .kind = Kind::BevelButton, .left = 10, .top = 100, .width = 60, .height = 22, .page = 0,
         .text = "Go"},
        {.name = "Picture", .kind = Kind::Canvas, .left = 10, .top = 130, .width = 40, .height = 40, .page = 0},
        {.name = "Plain", .kind = Kind::Canvas, .left = 60, .top = 130, .width = 40, .height = 40, .page = 0},
        Field("Off", 100, 40, 0),
        Field("B", 10, 40, 1),
    });
    // clang-format on
    window->get<EditField>("Off")->setEnabled(false);
    const auto widgetOf = [&](const char* name) { return window->control(name)->widget(); };
    window->setTabOrder({window->control("Picture"), window->control("A"), window->control("Off"),
                         window->control("Go"), window->control("Choice"), window->control("B")});
    window->get<EditField>("A")->setFocus();

    const char* forward[] = {"Go", "Choice", "Picture", "A", "Go"};
    for (const char* stop : forward) {
        key(Qt::Key_Tab);
        EXPECT_EQ(focused(), widgetOf(stop)) << stop;
    }
    const char* backward[] = {"A", "Picture", "Choice", "Go"};
    for (const char* stop : backward) {
        key(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), widgetOf(stop)) << stop;
    }
    EXPECT_EQ(widgetOf("Plain")->focusPolicy(), Qt::NoFocus);

    window->get<TabPanel>("Tabs")->setValue(1);
    EXPECT_EQ(focused(), widgetOf("B"));
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), widgetOf("B"));
}

// Space presses the button with the focus. Return presses the window's
// default button wherever the focus stands, and nothing while that button is
// disabled; only in a window without a default button (or with a hidden
// one) does it press the focused one. A canvas button is pressed at its
// middle, as a click there would.
TEST_F(Keyboard, SpacePressesTheFocusedButtonReturnTheDefaultOne)
{
    enum class Default { None, Enabled, Disabled, Hidden };
    for (Default kind : {Default::None, Default::Enabled, Default::Disabled, Default::Hidden}) {
        SCOPED_TRACE(int(kind));
        log.clear();
        // clang-format off
        LayoutWindow* window = open(
            {
                {.name = "Bevel", .kind = Kind::BevelButton, .left = 10, .top = 10, .width = 60, .height = 22,
                 .text = "Go", .events = "Action"},
                {.name = "Push", .kind = Kind::PushButton, .left = 10, .top = 40, .width = 60, .height = 22,
                 .text = "Do", .events = "Action"},
                {.name = "Picture", .kind = Kind::Canvas, .left = 10, .top = 70, .width = 48, .height = 40,
                 .events = "MouseDown"},
                {.name = "Default", .kind = Kind::PushButton, .left = 100, .top = 40, .width = 60, .height = 22,
                 .text = "OK", .events = "Action"},
            },
            recorder());
        // clang-format on
        window->get<PushButton>("Default")->setDefault(kind != Default::None);
        window->get<PushButton>("Default")->setEnabled(kind != Default::Disabled);
        window->get<PushButton>("Default")->setVisible(kind != Default::Hidden);
        window->setTabOrder({window->control("Bevel"), window->control("Push"), window->control("Picture")});
        // As a dialog opens: the default button has had the focus, and stays
        // the default once it has left.
        window->control("Default")->widget()->setFocus(Qt::OtherFocusReason);
        struct Case {
            const char* name;
            const char* pressed;
        };
        const Case cases[] = {
            {"Bevel", "Bevel.Action"}, {"Push", "Push.Action"}, {"Picture", "Picture.MouseDown 24,20"}};
        for (const Case& c : cases) {
            window->control(c.name)->widget()->setFocus(Qt::TabFocusReason);
            for (int pressKey : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
                log.clear();
                key(pressKey);
                QStringList expected{c.pressed};
                if (pressKey != Qt::Key_Space && kind == Default::Enabled)
                    expected = QStringList{"Default.Action"};
                else if (pressKey != Qt::Key_Space && kind == Default::Disabled)
                    expected.clear();
                EXPECT_EQ(log, expected) << c.name << " " << pressKey;
                EXPECT_EQ(focused(), window->control(c.name)->widget()) << c.name << " " << pressKey;
            }
            // With Ctrl or Alt a key is a command, not a press.
            log.clear();
            key(Qt::Key_Space, Qt::AltModifier);
            EXPECT_TRUE(log.isEmpty()) << c.name;
        }
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A popup with the focus: the arrows and a typed letter change its row, Alt+Down
// and Space open its rows, and a row picked there runs the change handler
// exactly once, as a pick with the mouse; Escape picks nothing; keys with
// Ctrl or Alt pick no row.
TEST_F(Keyboard, PopupRowsArePickedFromTheKeyboard)
{
    // clang-format off
    LayoutWindow* window = open({{.name = "Choice", .kind = Kind::PopupMenu, .left = 10, .top = 10, .width = 120,
                                  .height = 22, .rows = "alpha\rbeta\rgamma", .events = "Change"}},
                                recorder());
    // clang-format on
    PopupMenu* popup = window->get<PopupMenu>("Choice");
    QComboBox* combo = popup->comboBox();
    EXPECT_EQ(combo->focusPolicy(), Qt::TabFocus); // a click leaves the focus where it was
    combo->setFocus(Qt::TabFocusReason);

    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Up);
    EXPECT_EQ(log, (QStringList{"Choice.Change 1", "Choice.Change 2", "Choice.Change 1"}));

    for (auto [opening, modifiers] : {std::pair{Qt::Key_Down, Qt::KeyboardModifiers(Qt::AltModifier)},
                                      std::pair{Qt::Key_Space, Qt::KeyboardModifiers()}}) {
        log.clear();
        key(opening, modifiers);
        ASSERT_TRUE(testsupport::waitUntil([&] { return combo->view()->isVisible(); }));
        EXPECT_TRUE(log.isEmpty());
        QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !combo->view()->isVisible(); }));
        EXPECT_EQ(log, QStringList{"Choice.Change " + QString::number(popup->listIndex())});
        EXPECT_EQ(popup->listIndex(), opening == Qt::Key_Down ? 2 : 1); // the row after the one selected
        if (opening == Qt::Key_Down)
            popup->setListIndex(0);
    }

    log.clear();
    key(Qt::Key_Space);
    ASSERT_TRUE(testsupport::waitUntil([&] { return combo->view()->isVisible(); }));
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !combo->view()->isVisible(); }));
    EXPECT_TRUE(log.isEmpty());

    const int row = popup->listIndex();
    key(Qt::Key_G, Qt::AltModifier);
    key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(popup->listIndex(), row);
    EXPECT_TRUE(log.isEmpty());
    key(Qt::Key_G);
    EXPECT_EQ(popup->listIndex(), 2);
    EXPECT_EQ(log, QStringList{"Choice.Change 2"});
}

// Ctrl+Tab shows the next page and Ctrl+Shift+Tab the one before, round
// and round, through the change handler as a click on the tab; wherever
// the focus is, a list included.
TEST_F(Keyboard, CtrlTabTurnsThePagesAsAClickOnTheirTabs)
{
    // clang-format off
    LayoutWindow* window = open(
        {
            {.name = "Tabs", .kind = Kind::TabPanel, .left = -4, .top = 1, .width = 400, .height = 290,
             .text = "One\rTwo\rThree", .events = "Change"},
            Field("A", 10, 40, 0),
            {.name = "List", .kind = Kind::ListBox, .left = 10, .top = 40, .width = 200, .height = 100, .page = 1,
             .columnCount = 2},
        },
        recorder());
    // clang-format on
    window->get<EditField>("A")->setFocus();
    log.clear();
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(focused(), window->get<ListBox>("List")->view());
    key(Qt::Key_Tab, Qt::ControlModifier);
    key(Qt::Key_Tab, Qt::ControlModifier);
    key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(log.filter("Tabs."),
              (QStringList{"Tabs.Change 1", "Tabs.Change 2", "Tabs.Change 0", "Tabs.Change 2", "Tabs.Change 1"}));
    EXPECT_EQ(window->get<EditField>("A")->text(), "");
}

// X reports one press of Ctrl+Shift+Tab in two forms, Ctrl+Shift+Tab and
// Ctrl+Backtab, and Qt runs nothing for a press that two shortcuts match. So
// each press, in whichever forms it comes, matches one shortcut of the
// window, and that one turns the pages the way the keys say.
TEST_F(Keyboard, EachPageTurningPressMatchesOneShortcut)
{
    // clang-format off
    LayoutWindow* window = open({{.name = "Tabs", .kind = Kind::TabPanel, .left = -4, .top = 1, .width = 400,
                                  .height = 290, .text = "One\rTwo\rThree"}});
    // clang-format on
    struct Press {
        const char* name;
        std::vector<QKeyCombination> forms;
        int page; // shown after the press, from the first
    };
    const Press presses[] = {
        {"Ctrl+Tab", {Qt::CTRL | Qt::Key_Tab}, 1},
        {"Ctrl+Shift+Tab", {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, Qt::CTRL | Qt::Key_Backtab}, 2},
    };
    for (const Press& press : presses) {
        window->get<TabPanel>("Tabs")->setValue(0);
        std::vector<QShortcut*> matching;
        for (QShortcut* shortcut : window->frameWidget()->findChildren<QShortcut*>()) {
            const bool matches = std::any_of(press.forms.begin(), press.forms.end(), [&](QKeyCombination form) {
                return shortcut->keys().contains(QKeySequence(form));
            });
            if (matches && shortcut->isEnabled())
                matching.push_back(shortcut);
        }
        ASSERT_EQ(matching.size(), 1u) << press.name;
        emit matching.front()->activated();
        EXPECT_EQ(window->get<TabPanel>("Tabs")->value(), press.page) << press.name;
    }
}

// The arrows, Page Up and Down, Home and End move the list's keyboard row,
// a row or a page (less one row) at a time, to either end, and scroll it
// into sight; it picks no row. With the focus it starts on the first row in
// sight. Tab goes on to the next control rather than from cell to cell, and
// back to the row where it was.
TEST_F(Keyboard, ListKeysMoveItsRowAndLetTheFocusGo)
{
    // clang-format off
    LayoutWindow* window = open({
        Field("Before", 10, 10),
        {.name = "List", .kind = Kind::ListBox, .left = 10, .top = 40, .width = 200, .height = 120, .columnCount = 2,
         .hasHeading = true},
    });
    // clang-format on
    ListBox* list = window->get<ListBox>("List");
    const auto fill = [list] {
        list->deleteAllRows();
        for (int row = 0; row < 40; ++row)
            list->addRow({QString::number(row), "row"});
    };
    fill();
    window->setTabOrder({window->control("Before"), list});
    window->get<EditField>("Before")->setFocus();
    EXPECT_EQ(list->currentRow(), -1);
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), list->view());
    EXPECT_EQ(list->currentRow(), 0);
    QScrollBar* bar = list->view()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 5);
    const int page = list->view()->viewport()->height() / list->view()->rowHeight(0) - 1;
    const auto inSight = [&] {
        const QRect row = list->view()->visualRect(list->view()->model()->index(list->currentRow(), 0));
        return row.top() >= 0 && row.bottom() < list->view()->viewport()->height();
    };

    const struct {
        int key;
        int row;
    } moves[] = {
        {Qt::Key_Down, 1},
        {Qt::Key_Down, 2},
        {Qt::Key_Up, 1},
        {Qt::Key_PageDown, 1 + page},
        {Qt::Key_End, 39},
        {Qt::Key_Down, 39},
        {Qt::Key_PageUp, 39 - page},
        {Qt::Key_Home, 0},
        {Qt::Key_Up, 0},
    };
    for (const auto& move : moves) {
        key(move.key);
        EXPECT_EQ(list->currentRow(), move.row) << move.key;
        EXPECT_TRUE(inSight()) << move.key;
    }
    EXPECT_EQ(bar->value(), 0);
    key(Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    key(Qt::Key_R);
    key(Qt::Key_Space);
    EXPECT_FALSE(list->view()->selectionModel()->hasSelection());

    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), window->get<EditField>("Before")->lineEdit());
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), list->view());
    EXPECT_EQ(list->currentRow(), 39);

    // Rows replaced, the row starts again from the first one in sight.
    key(Qt::Key_Tab);
    fill();
    EXPECT_EQ(list->currentRow(), -1);
    bar->setValue(3);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(list->currentRow(), 3);
}

// In a field a key with Ctrl or Alt is a command: it raises no key-down.
// Ctrl keys still work the field's own commands (a paste changes the text
// and says so); Alt keys never type.
TEST_F(Keyboard, KeysWithCtrlOrAltAreCommandsNotTyping)
{
    LayoutWindow* window = open({Field("A", 10, 10)}, recorder());
    EditField* field = window->get<EditField>("A");
    field->setText("12");
    field->setFocus();
    log.clear();
    key(Qt::Key_X, Qt::AltModifier);
    key(Qt::Key_F, Qt::AltModifier | Qt::ShiftModifier);
    key(Qt::Key_F, Qt::MetaModifier);
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(field->lineEdit()->selectedText(), "12"); // Ctrl+A selected it all

    QGuiApplication::clipboard()->setText("7");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "7");
    EXPECT_EQ(log, QStringList{"A.TextChange"});

    log.clear();
    key(Qt::Key_5);
    EXPECT_EQ(log, (QStringList{"A.KeyDown 5", "A.TextChange"}));
}

// A field the program gives the focus (as a window opening or a page switch
// does) is taken by the user's first click into it: its got-focus handler
// runs then, as for a click into any other field; later clicks, and clicks
// into a field reached by Tab, do not run it again.
TEST_F(Keyboard, TheFirstClickTakesTheFocusTheProgramGave)
{
    LayoutWindow* window = open({Field("A", 10, 10), Field("B", 10, 40)}, recorder());
    QLineEdit* a = window->get<EditField>("A")->lineEdit();
    QLineEdit* b = window->get<EditField>("B")->lineEdit();
    log.clear();
    window->get<EditField>("B")->setFocus();
    EXPECT_EQ(log, QStringList{"B.GotFocus"});
    QTest::mouseClick(b, Qt::LeftButton);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(log, (QStringList{"B.GotFocus", "B.GotFocus"}));

    log.clear();
    QTest::mouseClick(a, Qt::LeftButton);
    QTest::mouseClick(a, Qt::LeftButton);
    key(Qt::Key_Tab);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(log.filter("GotFocus"), (QStringList{"A.GotFocus", "B.GotFocus"}));
}

// A question opens with the focus on its default button, and Return answers
// with that button wherever the focus is; Space answers with the button the
// focus was moved to. A message with one button answers Return with it.
TEST_F(Keyboard, MessageBoxesAnswerReturnWithTheirDefaultButton)
{
    ShowMessageBoxesOffscreen(true);
    using Box = QMessageBox;
    struct Case {
        const char* name;
        bool yesIsDefault;
        Qt::Key key;
        Box::StandardButton focusOn;
        bool yes;
    };
    const Case cases[] = {
        {"Return, Yes the default", true, Qt::Key_Return, Box::NoButton, true},
        {"Return, No the default", false, Qt::Key_Return, Box::NoButton, false},
        {"Enter, No the default", false, Qt::Key_Enter, Box::NoButton, false},
        {"Return on No, Yes the default", true, Qt::Key_Return, Box::No, true},
        {"Return on Yes, No the default", false, Qt::Key_Return, Box::Yes, false},
        {"Space on Yes, No the default", false, Qt::Key_Space, Box::Yes, true},
        {"Space on No, Yes the default", true, Qt::Key_Space, Box::No, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::MessageBoxAnswerer answerer;
        answerer.answer(c.key, c.focusOn);
        const bool yes = c.yesIsDefault ? AskYesNo("Go on?") : AskYesNoDefaultNo("Go on?");
        EXPECT_TRUE(answerer.answered);
        EXPECT_FALSE(answerer.stayedOpen);
        EXPECT_EQ(answerer.focusedAtOpening, c.yesIsDefault ? Box::Yes : Box::No);
        EXPECT_EQ(yes, c.yes);
    }
    testsupport::MessageBoxAnswerer answerer;
    answerer.answer(Qt::Key_Return);
    ShowMessage("Done.");
    EXPECT_TRUE(answerer.answered);
    EXPECT_FALSE(answerer.stayedOpen);
    EXPECT_EQ(answerer.focusedAtOpening, Box::Ok);
    ShowMessageBoxesOffscreen(false);
}

namespace {

// A menu bar of two menus, as the program builds them, on an application
// whose enabling pass leaves them usable.
struct TwoMenus {
    Application app;
    MenuBar bar;
    TwoMenus()
    {
        MenuItem* file = bar.addMenu("MenuFile", " File");
        file->append("Save", "Save", "Cmd+S");
        MenuItem* edit = bar.addMenu("MenuEdit", "Edit");
        edit->append("Copy", "Copy", "Cmd+C");
        app.setMenuBar(&bar);
    }
};

} // namespace

// Alt and a menu's first letter open it, and F10 opens the first, from a field
// too, which takes none of those keys; the captions read as they were built.
TEST_F(Keyboard, MenusOpenFromTheKeyboardWithTheirCaptionsUnchanged)
{
    TwoMenus menus;
    // clang-format off
    LayoutWindow* window = open({{.name = "A", .kind = Kind::EditField, .left = 10, .top = 10, .width = 60,
                                  .height = 22, .limitText = 0, .events = "TextChange,KeyDown"}},
                                recorder(), &menus.bar);
    // clang-format on
    auto* bar = static_cast<QMenuBar*>(window->frameWidget()->menuWidget());
    const QList<QAction*> titles = bar->actions();
    ASSERT_EQ(titles.size(), 2);
    window->get<EditField>("A")->setFocus();
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int menu;
    };
    const Case cases[] = {{Qt::Key_F, Qt::AltModifier, 0}, {Qt::Key_E, Qt::AltModifier, 1}, {Qt::Key_F10, {}, 0}};
    for (const Case& c : cases) {
        log.clear();
        QTest::keyClick(window->get<EditField>("A")->lineEdit(), Qt::Key(c.key), c.modifiers);
        QMenu* menu = titles[c.menu]->menu();
        ASSERT_TRUE(testsupport::waitUntil([&] { return menu->isVisible(); })) << c.key;
        EXPECT_EQ(bar->activeAction(), titles[c.menu]);
        QTest::keyClick(menu, Qt::Key_Escape);
        bar->setActiveAction(nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !menu->isVisible(); }));
        EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
        window->get<EditField>("A")->setFocus();
    }
    EXPECT_EQ(window->get<EditField>("A")->text(), "");
    EXPECT_EQ(titles[0]->text(), " File");
    EXPECT_EQ(titles[1]->text(), "Edit");
    EXPECT_EQ(menus.bar.menus()[0]->text(), " File");
}

// Whether a key press is a menu shortcut is decided once, as the press is
// first seen: a control that enables the item on the way (as a field marking
// data changed once did for Save) does not make the same press run it.
TEST_F(Keyboard, AShortcutIsDecidedOnceForEachKeyPress)
{
    struct Enabling : Application {
        bool saveEnabled = false;
        void Event_EnableMenuItems() override
        {
            if (saveEnabled)
                menuBar()->item("Save")->enable();
        }
    } app;
    MenuBar bar;
    bar.addMenu("MenuFile", "File")->append("Save", "Save", "Cmd+S", false);
    app.setMenuBar(&bar);
    int saves = 0;
    app.addMenuHandler("Save", [&] {
        ++saves;
        return false;
    });
    LayoutWindow* window = open({Field("A", 10, 10)});
    QLineEdit* edit = window->get<EditField>("A")->lineEdit();
    edit->setFocus();
    struct EnablesOnTheWay : QObject {
        Enabling* app;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_S)
                app->saveEnabled = true;
            return false;
        }
    } control;
    control.app = &app;
    edit->installEventFilter(&control);

    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 0);
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 1);
    edit->removeEventFilter(&control);
}
