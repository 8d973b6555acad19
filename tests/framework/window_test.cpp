/*
 * Drives the framework's windows, controls, menus and tab pages through real Qt widgets and checks
 * which handlers run and how often. TestWindow builds its controls from kLayout and lists named
 * handlers in EventHandlers. Its Open handlers append to the shared journal, and its change
 * handlers bump counters. The fixture clears the journal before each test and afterwards closes
 * every window and flushes deferred deletes, so Windows::get makes a fresh window each time. Later
 * tests open LayoutWindow frames to check modality, shortcuts, exception reporting, and how pages
 * focus, stack and make their controls late.
 */
#include "framework/application.h"
#include "framework/binder.h"
#include "framework/guard.h"
#include "framework/menu.h"
#include "framework/window.h"
#include "support/content_places.h"
#include "support/layout_window.h"
#include "support/qt_print.h"
#include "support/wait.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace fw;

namespace {

// Open handlers push here in the order they run. It lives at file scope so handlers and tests
// share it.
std::vector<QString> journal;

// clang-format off
const std::vector<ControlSpec> kLayout = {
    {.name = "Tabs", .kind = Kind::TabPanel, .left = -4, .top = 1, .width = 300, .height = 200,
     .text = "One\rTwo", .events = "Open,Change"},
    {.name = "Field", .index = 3, .kind = Kind::EditField, .left = 10, .top = 40, .width = 40, .height = 22,
     .page = 0, .text = "layout", .events = "Open,TextChange"},
    {.name = "Field", .index = 1, .kind = Kind::EditField, .left = 10, .top = 70, .width = 40, .height = 22,
     .page = 1, .limitText = 0, .events = "TextChange"},
    {.name = "Choice", .kind = Kind::PopupMenu, .left = 60, .top = 40, .width = 100, .height = 20,
     .page = 0, .rows = "a\rb", .listIndex = 1, .events = "Open,Change"},
    {.name = "Label", .kind = Kind::StaticText, .left = 60, .top = 70, .width = 100, .height = 20,
     .page = 0, .text = "<b>plain</b>", .events = "Open"},
};
// clang-format on

class TestWindow : public Window {
public:
    int changes = 0;
    // Indexed by the field's array index; kLayout makes only 3 and 1.
    int fieldChanges[4] = {};
    int tabChanges = 0;

    TabPanel* tabs() const { return find<TabPanel>("Tabs"); }
    // Null for an index that no field has, such as 0 here.
    EditField* field(int i) const { return find<EditField>("Field", i); }
    PopupMenu* choice() const { return find<PopupMenu>("Choice"); }

    // Each handler pairs a control from kLayout with one of the events listed in its spec. The
    // Field handlers take the array index.
    void Tabs_Open() { journal.push_back("Tabs-1.Open"); }
    void Tabs_Change() { ++tabChanges; }
    void Field_Open(int index) { journal.push_back("Field" + QString::number(index) + ".Open"); }
    void Field_TextChange(int index) { ++fieldChanges[index]; }
    void Choice_Open() { journal.push_back("Choice-1.Open"); }
    void Choice_Change() { ++changes; }
    void Label_Open() { journal.push_back("Label-1.Open"); }

protected:
    void Layout(WindowSettings& s) override
    {
        s.title = "Test";
        s.width = 300;
        s.height = 200;
    }
    // The controls are made in kLayout order, which is the order their Open handlers are expected
    // to run in.
    void CreateControls() override { buildControls(kLayout); }
    std::span<const Handler> EventHandlers() const override
    {
        // Static, so the returned span stays valid after the call.
        static const Handler handlers[] = {
            FW_HANDLER(TestWindow, Tabs_Open),   FW_HANDLER(TestWindow, Tabs_Change),
            FW_HANDLER(TestWindow, Field_Open),  FW_HANDLER(TestWindow, Field_TextChange),
            FW_HANDLER(TestWindow, Choice_Open), FW_HANDLER(TestWindow, Choice_Change),
            FW_HANDLER(TestWindow, Label_Open),
        };
        return handlers;
    }
    // Expected to run after every control's Open.
    void Event_Open() override { journal.push_back("Window.Open"); }
};

class OtherWindow : public Window {
protected:
    void Layout(WindowSettings& s) override { s.title = "Other"; }
};

class FrameworkWindow : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    void TearDown() override
    {
        // Closed windows are destroyed by deferred delete, so that queue is flushed before the
        // next test asks for a window.
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

// Values given in the layout (field text, list index) are expected to raise no Change or
// TextChange. Open handlers run in kLayout order, and the window's own Open runs last.
TEST_F(FrameworkWindow, LayoutValuesRaiseNoHandlerAndOpenHandlersRunInCreationOrder)
{
    TestWindow* window = Windows::get<TestWindow>();
    EXPECT_EQ(window->tabChanges, 0);
    EXPECT_EQ(window->changes, 0);
    EXPECT_EQ(window->fieldChanges[3], 0);
    EXPECT_EQ(journal,
              (std::vector<QString>{"Tabs-1.Open", "Field3.Open", "Choice-1.Open", "Label-1.Open", "Window.Open"}));
    EXPECT_EQ(window->field(3)->text(), "layout");
    EXPECT_EQ(window->choice()->listIndex(), 1);
    EXPECT_EQ(window->find<StaticText>("Label")->text(), "<b>plain</b>");
    EXPECT_TRUE(window->frameWidget()->isVisible());
    // Array elements are reached by index, whatever order they were made in.
    EXPECT_EQ(window->field(1)->top(), 70);
    EXPECT_EQ(window->field(0), nullptr);
}

// Each assignment from code runs the change handler once, even when the value does not change, as
// setText("layout") and setListIndex(1) show.
TEST_F(FrameworkWindow, ProgramAssignmentRunsTheChangeHandlerExactlyOnce)
{
    TestWindow* window = Windows::get<TestWindow>();
    window->field(3)->setText("layout"); // unchanged value
    EXPECT_EQ(window->fieldChanges[3], 1);
    window->field(3)->setText("7");
    EXPECT_EQ(window->fieldChanges[3], 2);
    window->choice()->setListIndex(1); // unchanged row
    EXPECT_EQ(window->changes, 1);
    window->choice()->setListIndex(0);
    EXPECT_EQ(window->changes, 2);
    window->tabs()->setValue(0);
    EXPECT_EQ(window->tabChanges, 1);
    window->tabs()->setValue(1);
    EXPECT_EQ(window->tabChanges, 2);
    // Only the page shown shows its controls.
    EXPECT_FALSE(window->field(3)->widget()->isVisible());
    EXPECT_TRUE(window->field(1)->widget()->isVisible());
}

// User actions go straight to the Qt widgets: one typed key, the combo's activated signal, and
// setting the tab widget's index each raise their handler once. The window's shown page follows
// the tab widget.
TEST_F(FrameworkWindow, UserEditsRaiseTheSameHandlersOnce)
{
    TestWindow* window = Windows::get<TestWindow>();
    QLineEdit* edit = window->field(3)->lineEdit();
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, "4");
    EXPECT_EQ(window->fieldChanges[3], 1);
    QComboBox* combo = window->choice()->comboBox();
    emit combo->activated(0);
    EXPECT_EQ(window->changes, 1);
    window->tabs()->tabWidget()->setCurrentIndex(1); // as a click on the tab
    EXPECT_EQ(window->tabChanges, 1);
    EXPECT_EQ(window->shownPage(), 1);
}

// Field 3 sets no limitText and so has the two-character default, while field 1 sets 0 for no
// limit. The limit cuts typing to "12" but not setText, and Backspace still works on a text
// already over the limit.
TEST_F(FrameworkWindow, EditLimitCutsTypingButNotProgramText)
{
    TestWindow* window = Windows::get<TestWindow>();
    EditField* field = window->field(3); // the default limit: two characters
    QLineEdit* edit = field->lineEdit();
    field->setText("");
    edit->setFocus();
    QTest::keyClicks(edit, "123");
    EXPECT_EQ(field->text(), "12");
    field->setText("12345");
    EXPECT_EQ(field->text(), "12345");
    // Over the limit, deleting still works.
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "1234");

    // Field 1 is on page 1, and Qt gives no focus to a hidden widget, so that page is shown first.
    window->tabs()->setValue(1);
    EditField* unlimited = window->field(1);
    unlimited->lineEdit()->setFocus();
    QTest::keyClicks(unlimited->lineEdit(), "-10.5");
    EXPECT_EQ(unlimited->text(), "-10.5");
}

// Clearing the list gives index -1, and adding rows selects none, so the text stays empty. The
// separator counts as a row, making "third" row 3 of 4. Neither deleteAllRows raises Change; only
// setListIndex(3) does.
TEST_F(FrameworkWindow, PopupAddingFirstRowSelectsNothingAndClearingRaisesNothing)
{
    TestWindow* window = Windows::get<TestWindow>();
    PopupMenu* popup = window->choice();
    popup->deleteAllRows();
    EXPECT_EQ(popup->listIndex(), -1);
    popup->addRow("first");
    popup->addRow("second");
    popup->addSeparator();
    popup->addRow("third");
    EXPECT_EQ(popup->listIndex(), -1);
    EXPECT_EQ(popup->text(), "");
    EXPECT_EQ(popup->listCount(), 4);
    popup->setRowTag(3, 42);
    EXPECT_EQ(popup->rowTag(3).toInt(), 42);
    popup->setListIndex(3);
    EXPECT_EQ(popup->text(), "third");
    popup->deleteAllRows();
    EXPECT_EQ(window->changes, 1); // only the assignment
}

// Asking twice for a window type gives the same window, so the Open handlers add five journal
// entries once. After close, Windows no longer finds it, but the object lives until the event loop
// deletes it. A get after that makes a new window.
TEST_F(FrameworkWindow, AWindowNamedTwiceExistsOnceAndClosesLater)
{
    TestWindow* first = Windows::get<TestWindow>();
    TestWindow* second = Windows::get<TestWindow>();
    EXPECT_EQ(first, second);
    EXPECT_EQ(journal.size(), 5u); // opened once
    OtherWindow* other = Windows::get<OtherWindow>();
    EXPECT_NE(static_cast<Window*>(other), static_cast<Window*>(first));

    QPointer<TestWindow> guard(first);
    first->close();
    EXPECT_EQ(Windows::find<TestWindow>(), nullptr);
    EXPECT_FALSE(guard.isNull()); // destroyed later, not inside close
    ASSERT_TRUE(testsupport::waitUntil([&] { return guard.isNull(); }));
    TestWindow* again = Windows::get<TestWindow>();
    EXPECT_NE(again, nullptr);
}

namespace {

// Enables Save only while saveEnabled is set, so the test can flip whether the enabling pass
// allows it.
class CountingApplication : public Application {
public:
    bool saveEnabled = false;
    int saves = 0;
    void Event_EnableMenuItems() override
    {
        if (saveEnabled)
            menuBar()->item("Save")->enable();
    }
};

} // namespace

// Save is appended with false, which the test's comments treat as not auto-enabled, so only
// Event_EnableMenuItems enables it. Open, which has a handler, is enabled anyway, while Unbound,
// without one, stays disabled. Ctrl+S from an edit field saves only once saveEnabled is true, and
// chooseMenuItem returns false for a disabled item. A handler added on the window wins over the
// application's, so opens stays at 1.
TEST_F(FrameworkWindow, MenuShortcutsFollowTheEnablingPass)
{
    CountingApplication app;
    MenuBar bar;
    MenuItem* file = bar.addMenu("File", "File");
    file->append("Save", "Save", "Cmd+S", false);
    file->append("Open", "Open...", "Cmd+O");
    file->append("Unbound", "Nothing", "Cmd+N");
    app.setMenuBar(&bar);
    int opens = 0;
    app.addMenuHandler("Save", [&] {
        ++app.saves;
        return true;
    });
    app.addMenuHandler("Open", [&] {
        ++opens;
        return true;
    });

    TestWindow* window = Windows::get<TestWindow>();
    // The window is activated so the shortcut keys have an active window to go to.
    window->frameWidget()->activateWindow();
    QLineEdit* edit = window->field(3)->lineEdit();
    edit->setFocus();

    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier); // not auto-enabled: disabled
    EXPECT_EQ(app.saves, 0);
    app.saveEnabled = true;
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier); // reaches the menu from an edit field
    EXPECT_EQ(app.saves, 1);
    QTest::keyClick(edit, Qt::Key_O, Qt::ControlModifier); // auto-enabled with a handler
    EXPECT_EQ(opens, 1);
    app.enableMenuItems();
    EXPECT_FALSE(bar.item("Unbound")->enabled()); // no handler, stays disabled
    EXPECT_FALSE(app.chooseMenuItem("Unbound"));

    app.saveEnabled = false;
    EXPECT_FALSE(app.chooseMenuItem("Save"));
    EXPECT_EQ(app.saves, 1);

    // A window's handler comes before the application's.
    window->addMenuHandler("Open", [] { return true; });
    EXPECT_TRUE(app.chooseMenuItem("Open"));
    EXPECT_EQ(opens, 1);
}

namespace {

using testsupport::LayoutWindow;
using testsupport::OtherLayoutWindow;

// Settings for a 200 by 100 window with the given frame.
WindowSettings windowOf(Frame frame)
{
    WindowSettings settings;
    settings.frame = frame;
    settings.width = 200;
    settings.height = 100;
    return settings;
}

const std::vector<ControlSpec> kOneField = {
    {.name = "Field", .kind = Kind::EditField, .left = 10, .top = 10, .width = 100, .height = 22, .limitText = 0}};

// setActiveWindow makes Qt treat the frame as active without waiting on the window system.
void activate(Window* window)
{
    window->frameWidget()->activateWindow();
    QApplication::setActiveWindow(window->frameWidget());
}

} // namespace

// Each open returns at once. Only the two modal frames are application-modal and become the active
// modal widget, and after close no modal widget is left.
TEST_F(FrameworkWindow, ModalKindsBlockOtherWindowsWithoutBlockingTheCaller)
{
    struct Case {
        Frame frame;
        Qt::WindowModality modality;
    };
    const Case cases[] = {{Frame::Document, Qt::NonModal},
                          {Frame::MovableModal, Qt::ApplicationModal},
                          {Frame::PlainModal, Qt::ApplicationModal}};
    for (const Case& c : cases) {
        LayoutWindow* window = LayoutWindow::open({windowOf(c.frame), {}, {}}); // returns at once
        EXPECT_TRUE(window->frameWidget()->isVisible());
        EXPECT_EQ(window->frameWidget()->windowModality(), c.modality);
        EXPECT_EQ(QApplication::activeModalWidget() == window->frameWidget(), c.modality != Qt::NonModal);
        window->close();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // The closed window is deleted before the next case opens one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A PlainModal window ignores a close of its frame widget, as the window manager sends, and stays
// visible until the program closes it. A MovableModal window does close that way.
TEST_F(FrameworkWindow, AWindowWithoutTitleBarIgnoresTheWindowManagersClose)
{
    LayoutWindow* plain = LayoutWindow::open({windowOf(Frame::PlainModal), {}, {}});
    plain->frameWidget()->close(); // what the window manager's close does
    EXPECT_FALSE(plain->isClosed());
    EXPECT_TRUE(plain->frameWidget()->isVisible());
    plain->close(); // the program still can
    EXPECT_TRUE(plain->isClosed());

    OtherLayoutWindow* dialog = OtherLayoutWindow::open({windowOf(Frame::MovableModal), {}, {}});
    dialog->frameWidget()->close();
    EXPECT_TRUE(dialog->isClosed());
}

// While a modal dialog is open, Ctrl+S in its field does not reach the application's Save handler,
// but Ctrl+A still selects the field's text.
TEST_F(FrameworkWindow, ShortcutsWaitWhileAModalWindowIsOpen)
{
    CountingApplication app;
    MenuBar bar;
    bar.addMenu("File", "File")->append("Save", "Save", "Cmd+S");
    app.setMenuBar(&bar);
    app.addMenuHandler("Save", [&] {
        ++app.saves;
        return true;
    });

    LayoutWindow* main = LayoutWindow::open({windowOf(Frame::Document), kOneField, {}});
    OtherLayoutWindow* dialog = OtherLayoutWindow::open({windowOf(Frame::MovableModal), kOneField, {}});
    activate(dialog);
    QLineEdit* edit = dialog->get<EditField>("Field")->lineEdit();
    edit->setFocus();
    dialog->get<EditField>("Field")->setText("typed");
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(app.saves, 0);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier); // the field's own shortcut still works
    EXPECT_EQ(edit->selectedText(), "typed");

    // The same for a window shown modally: its caller waits meanwhile.
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dialog = OtherLayoutWindow::open({windowOf(Frame::MovableModal), kOneField, {}});
    // The dialog is the context object, so Qt drops the call if the dialog is destroyed first. It
    // runs inside showModal's loop, sends the key and then closes the dialog, which lets showModal
    // return.
    QTimer::singleShot(0, dialog, [dialog, &app] {
        QTest::keyClick(dialog->get<EditField>("Field")->lineEdit(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(app.saves, 0);
        dialog->close();
    });
    dialog->showModal();
    EXPECT_EQ(app.saves, 0);

    // With no modal window left, the shortcut acts again.
    activate(main);
    main->get<EditField>("Field")->setFocus();
    QTest::keyClick(main->get<EditField>("Field")->lineEdit(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(app.saves, 1);
}

namespace {

class ThrowingApplication : public Application {
public:
    // Throws in the enabling pass, which runs before a menu item is chosen.
    void Event_EnableMenuItems() override { throw std::runtime_error("enabling"); }
};

// Each event it overrides throws.
class ThrowingWindow : public Window {
public:
    void Event_EnableMenuItems() override { throw std::logic_error("window enabling"); }
    bool Event_MouseDown(int, int) override { throw std::runtime_error("mouse"); }
    bool Event_CancelClose(bool) override { throw std::runtime_error("cancel"); }
    void Event_Close() override { throw std::runtime_error("close"); }
};

} // namespace

// Each throw is expected at the reporter by its message: the application's and the window's
// enabling passes, a menu handler, a mouse press on the content, and cancel-close and close inside
// window->close(). Despite them, Open's handler still runs, Broken's choice returns false, and the
// window ends closed.
TEST_F(FrameworkWindow, MenuAndWindowHandlersCannotThrowIntoTheEventLoop)
{
    QStringList reported;
    SetExceptionReporter([&](const QString& what) { reported << what; });
    ThrowingApplication app;
    MenuBar bar;
    MenuItem* file = bar.addMenu("File", "File");
    file->append("Open", "Open", "Cmd+O");
    file->append("Broken", "Broken", "Cmd+B");
    app.setMenuBar(&bar);
    int opens = 0;
    app.addMenuHandler("Open", [&] {
        ++opens;
        return true;
    });
    app.addMenuHandler("Broken", []() -> bool { throw std::runtime_error("menu"); });
    ThrowingWindow* window = Windows::get<ThrowingWindow>();

    EXPECT_TRUE(app.chooseMenuItem("Open")); // the pass goes on past both throws
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(app.chooseMenuItem("Broken"));
    QTest::mouseClick(window->content(), Qt::LeftButton, {}, QPoint(5, 5));
    window->close(); // a throwing cancel-close keeps nothing open
    EXPECT_TRUE(window->isClosed());
    for (const char* what : {"enabling", "window enabling", "menu", "mouse", "cancel", "close"})
        EXPECT_TRUE(reported.contains(what)) << what;
    SetExceptionReporter({});
}

// ---------------------------------------------------------------- pages

namespace {

// Index of the control's widget in the content's paint order, where a larger number is painted
// above. A widget missing from the list gives the list's size.
long PaintLevel(const Window& window, const Control* control)
{
    const std::vector<const QWidget*> widgets = testsupport::PaintOrder(window.content());
    return long(std::find(widgets.begin(), widgets.end(), control->widget()) - widgets.begin());
}

QRect InContent(const Window& window, const Control* control)
{
    // The control's rectangle in the content area's coordinates.
    return testsupport::InContent(control->widget(), window.content());
}

// A page field with no length limit that reports GotFocus, placed at left 20 with width 60 and a
// given top.
ControlSpec Field(const char* name, int index, int page, int top)
{
    // clang-format off
    return {.name = name, .index = index, .kind = Kind::EditField, .left = 20, .top = top, .width = 60, .height = 22,
            .page = page, .limitText = 0, .events = "GotFocus"};
    // clang-format on
}

} // namespace

// The focus never stays on a field the switch hid: it goes to the field last
// focused on the page shown, else the first one after it, and the field's
// GotFocus runs once; a page without fields takes it itself, so that typing
// reaches no hidden field.
TEST_F(FrameworkWindow, APageSwitchMovesTheFocusToThePageShown)
{
    QStringList focused;
    // clang-format off
    LayoutWindow* window = LayoutWindow::open(
        {windowOf(Frame::Document),
         {{.name = "Tabs", .kind = Kind::TabPanel, .left = -4, .top = 1, .width = 210, .height = 100,
           .text = "One\rTwo\rThree"},
          Field("A", 0, 0, 30), Field("A", 1, 0, 60), Field("B", 0, 1, 30), Field("B", 1, 1, 60),
          {.name = "Note", .kind = Kind::StaticText, .left = 20, .top = 30, .width = 60, .height = 20, .page = 2,
           .text = "no field"}},
         [&](Control& control, const QString&) {
             // Records the control by name and index, for example "A1".
             const QString name = control.name() + QString::number(control.index());
             static_cast<EditField&>(control).onGotFocus = [&focused, name] { focused << name; };
         }});
    // clang-format on
    activate(window);
    TabPanel* tabs = window->get<TabPanel>("Tabs");
    EditField* a1 = window->get<EditField>("A", 1);
    a1->setFocus();
    ASSERT_TRUE(a1->lineEdit()->hasFocus());
    // Clears the record, shows the page, and returns whether the focus widget is visible. Having
    // no focus widget counts as true.
    const auto switchTo = [&](int page) {
        focused.clear();
        tabs->setValue(page);
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->isVisible() : true;
    };

    EXPECT_TRUE(switchTo(1));
    EXPECT_TRUE(window->get<EditField>("B", 0)->lineEdit()->hasFocus());
    EXPECT_EQ(focused, QStringList{"B0"});
    window->get<EditField>("B", 1)->setFocus();

    // Page 2 has no field, so no GotFocus runs, and the 7 typed next must land in none of the four
    // fields.
    EXPECT_TRUE(switchTo(2));
    EXPECT_TRUE(focused.isEmpty());
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_7); // to whatever has the focus
    for (const char* name : {"A", "B"})
        for (int index : {0, 1})
            EXPECT_EQ(window->get<EditField>(name, index)->text(), "") << name << index;

    // Page 0 gives the focus back to A1, the field last focused there, rather than A0.
    EXPECT_TRUE(switchTo(0));
    EXPECT_TRUE(a1->lineEdit()->hasFocus());
    EXPECT_EQ(focused, QStringList{"A1"});
    EXPECT_TRUE(switchTo(1));
    EXPECT_TRUE(window->get<EditField>("B", 1)->lineEdit()->hasFocus());
    EXPECT_EQ(focused, QStringList{"B1"});
}

// Page controls keep content-area places and creation-order stacking, also
// around a control made on the window itself after the tab panel.
TEST_F(FrameworkWindow, PageControlsStackInCreationOrderWithWindowControls)
{
    // clang-format off
    const auto label = [](const char* name, int left, int page) {
        return ControlSpec{.name = name, .kind = Kind::StaticText, .left = left, .top = 40, .width = 60, .height = 20,
                           .page = page, .text = "x"};
    };
    // Over is a Rectangle with no page, made after the tab panel and between two page-0 labels.
    LayoutWindow* window = LayoutWindow::open(
        {windowOf(Frame::Document),
         {{.name = "Tabs", .kind = Kind::TabPanel, .left = -4, .top = 1, .width = 210, .height = 100,
           .text = "One\rTwo"},
          label("Below", 10, 0), label("Other", 10, 1),
          {.name = "Over", .kind = Kind::Rectangle, .left = 20, .top = 45, .width = 60, .height = 20},
          label("Above", 30, 0)},
         {}});
    // clang-format on
    TabPanel* tabs = window->get<TabPanel>("Tabs");
    const Control* below = window->get<StaticText>("Below");
    const Control* other = window->get<StaticText>("Other");
    const Control* over = window->get<Rectangle>("Over");
    const Control* above = window->get<StaticText>("Above");
    EXPECT_EQ(InContent(*window, below), QRect(10, 40, 60, 20));
    EXPECT_EQ(InContent(*window, over), QRect(20, 45, 60, 20));
    EXPECT_EQ(InContent(*window, above), QRect(30, 40, 60, 20));
    // Paint order follows creation: tabs, Below, Over, Above.
    EXPECT_LT(PaintLevel(*window, tabs), PaintLevel(*window, below));
    EXPECT_LT(PaintLevel(*window, below), PaintLevel(*window, over));
    EXPECT_LT(PaintLevel(*window, over), PaintLevel(*window, above));

    // Page 1 first, so page 0's labels are hidden and then shown again. Over, on no page, stays
    // visible throughout.
    for (int page : {1, 0}) {
        tabs->setValue(page);
        EXPECT_EQ(below->widget()->isVisibleTo(window->content()), page == 0);
        EXPECT_EQ(above->widget()->isVisibleTo(window->content()), page == 0);
        EXPECT_EQ(other->widget()->isVisibleTo(window->content()), page == 1);
        EXPECT_TRUE(over->widget()->isVisibleTo(window->content()));
    }
}

// Hiding or showing a page control at run time holds whichever page is shown
// when it is done: the control shows only while its page does and it is visible.
TEST_F(FrameworkWindow, APageControlsVisibilityHoldsAcrossPageSwitches)
{
    // clang-format off
    LayoutWindow* window = LayoutWindow::open(
        {windowOf(Frame::Document),
         {{.name = "Tabs", .kind = Kind::TabPanel, .left = -4, .top = 1, .width = 210, .height = 100,
           .text = "One\rTwo"},
          {.name = "Note", .kind = Kind::StaticText, .left = 10, .top = 40, .width = 60, .height = 20, .page = 1,
           .text = "x", .visible = false}},
         {}});
    // clang-format on
    TabPanel* tabs = window->get<TabPanel>("Tabs");
    StaticText* note = window->get<StaticText>("Note");
    const auto shown = [&] { return note->widget()->isVisibleTo(window->content()); };
    // Each step shows a page, sets the note's visibility, and checks it before and after switching
    // away and back. The note is on page 1, so it shows only on page 1 while visible.
    struct Step {
        int page;
        bool visible;
        bool shown;
    };
    // clang-format off
    const Step steps[] = {
        {0, true, false}, // made visible while its page is hidden
        {1, true, true},
        {1, false, false}, // hidden while its page shows
        {0, false, false},
        {1, false, false},
        {1, true, true},
    };
    // clang-format on
    for (const Step& step : steps) {
        tabs->setValue(step.page);
        note->setVisible(step.visible);
        EXPECT_EQ(shown(), step.shown) << "page " << step.page << ", visible " << step.visible;
        tabs->setValue(1 - step.page);
        tabs->setValue(step.page);
        EXPECT_EQ(shown(), step.shown) << "after switching away and back";
    }
}

// A page hidden while its controls change shows them changed, and once shown
// repaints what changes on it: on both pages, after switches either way.
TEST_F(FrameworkWindow, APageShownRepaintsWhatChangesOnIt)
{
    // clang-format off
    LayoutWindow* window = LayoutWindow::open(
        {windowOf(Frame::Document),
         {{.name = "Tabs", .kind = Kind::TabPanel, .left = -4, .top = 1, .width = 210, .height = 100,
           .text = "One\rTwo"},
          {.name = "Note", .index = 0, .kind = Kind::StaticText, .left = 10, .top = 40, .width = 60, .height = 20,
           .page = 0, .text = "x"},
          {.name = "Note", .index = 1, .kind = Kind::StaticText, .left = 10, .top = 40, .width = 60, .height = 20,
           .page = 1, .text = "x"}},
         {}});
    // clang-format on
    TabPanel* tabs = window->get<TabPanel>("Tabs");
    // Counts the paint events of the widget it filters and never stops them.
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // The comparison adds 1 for a paint and 0 for any other event.
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counts[2];
    for (int page = 0; page < 2; ++page)
        window->get<StaticText>("Note", page)->widget()->installEventFilter(&counts[page]);
    // The pages alternate, so each note is changed while its page is hidden and again while it
    // shows.
    for (int page : {1, 0, 1, 0}) {
        StaticText* note = window->get<StaticText>("Note", page);
        note->setText("hidden " + QString::number(page));
        tabs->setValue(page);
        // A paint after the page shows, with the text set while hidden, shows the hidden change
        // was applied.
        ASSERT_TRUE(testsupport::waitUntil([&] { return counts[page].paints > 0; })) << "page " << page;
        EXPECT_EQ(static_cast<QLabel*>(note->widget())->text(), "hidden " + QString::number(page));
        // Reset so that only the repaint caused by the next setText counts.
        counts[page].paints = 0;
        note->setText("shown");
        EXPECT_TRUE(testsupport::waitUntil([&] { return counts[page].paints > 0; })) << "page " << page;
        counts[page].paints = 0;
    }
}

// Texts, pictures, rectangles and lines of a page not shown yet are made when
// their page first shows, or when their widget is asked for: with whatever
// was set on them meanwhile, stacked in creation order among the widgets
// made at once (the field), hidden while their page is.
TEST_F(FrameworkWindow, APagesDrawnControlsAreMadeWhenThePageFirstShows)
{
    // Sets the page on a copy of the record. Field already has the same page, which is set again.
    const auto on = [](ControlSpec record, int page) {
        record.page = page;
        return record;
    };
    // clang-format off
    const auto pageControls = [&](int page) {
        // For each page: a rectangle, an edit field, a static text, a line and a canvas, in that
        // order, each indexed by the page.
        return std::vector<ControlSpec>{
            on({.name = "Box", .index = page, .kind = Kind::Rectangle, .left = 10, .top = 30, .width = 80, .height = 40,
                .fillColor = "#00FF00"},
               page),
            on(Field("Field", page, page, 35), page),
            on({.name = "Note", .index = page, .kind = Kind::StaticText, .left = 15, .top = 40, .width = 60,
                .height = 20, .text = "layout", .textColor = "#FF0000"},
               page),
            on({.name = "Rule", .index = page, .kind = Kind::Line, .left = 0, .top = 0, .width = 1, .height = 1,
                .borderColor = "#0000FF", .x1 = 10, .y1 = 80, .x2 = 90, .y2 = 80},
               page),
            on({.name = "Picture", .index = page, .kind = Kind::Canvas, .left = 95, .top = 30, .width = 20,
                .height = 20},
               page),
        };
    };
    std::vector<ControlSpec> layout{{.name = "Tabs", .kind = Kind::TabPanel, .left = -4, .top = 1, .width = 210,
                                     .height = 100, .text = "One\rTwo\rThree"}};
    // clang-format on
    for (int page : {0, 1, 2})
        for (const ControlSpec& record : pageControls(page))
            layout.push_back(record);
    LayoutWindow* window = LayoutWindow::open({windowOf(Frame::Document), layout, {}});
    TabPanel* tabs = window->get<TabPanel>("Tabs");
    const auto drawn = [&](int page) {
        return std::vector<Control*>{window->get<Rectangle>("Box", page), window->get<StaticText>("Note", page),
                                     window->get<Line>("Rule", page), window->get<Canvas>("Picture", page)};
    };
    // Right after opening, every page's field has a widget, but drawn controls have one only on
    // page 0, the page shown.
    for (int page : {0, 1, 2}) {
        EXPECT_NE(window->get<EditField>("Field", page)->madeWidget(), nullptr) << page;
        for (const Control* control : drawn(page))
            EXPECT_EQ(control->madeWidget() == nullptr, page != 0) << control->name().toStdString();
    }

    // Set while put off: kept for the widget.
    for (int page : {1, 2}) {
        auto* note = window->get<StaticText>("Note", page);
        note->setText("page " + QString::number(page));
        note->setEnabled(false);
        note->setLeft(20);
        window->get<Rectangle>("Box", page)->setFillColor(Qt::yellow);
        window->get<Line>("Rule", page)->setVisible(false);
    }
    // Checks that a page's drawn controls carry what was set before their widget existed: the
    // text, disabled state, new left, fill color and hidden line. It also checks that the page's
    // widgets stack in creation order.
    const auto check = [&](int page, bool pageShown) {
        SCOPED_TRACE("page " + std::to_string(page));
        auto* note = window->get<StaticText>("Note", page);
        auto* label = qobject_cast<QLabel*>(note->widget());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), "page " + QString::number(page));
        EXPECT_FALSE(label->isEnabled());
        // A disabled text's color is its own color made lighter with QColor::lighter(160).
        EXPECT_EQ(label->palette().color(QPalette::Disabled, QPalette::WindowText), QColor("#FF0000").lighter(160));
        EXPECT_EQ(label->font(), SystemFont(12, false));
        EXPECT_EQ(InContent(*window, note), QRect(20, 40, 60, 20));
        // The line from (10,80) to (90,80) fills an 81 by 1 rectangle, since both end points are
        // included.
        EXPECT_EQ(InContent(*window, window->get<Line>("Rule", page)), QRect(10, 80, 81, 1));
        EXPECT_FALSE(window->get<Line>("Rule", page)->widget()->isVisibleTo(window->content()));
        EXPECT_EQ(window->get<Rectangle>("Box", page)->fillColor(), QColor(Qt::yellow));
        for (Control* control : drawn(page)) {
            // The hidden line is skipped: only controls visible in their own right follow whether
            // their page is shown.
            if (control->visible()) {
                EXPECT_EQ(control->widget()->isVisibleTo(window->content()), pageShown)
                    << control->name().toStdString();
            }
        }
        const std::vector<const QWidget*> created{
            window->get<Rectangle>("Box", page)->widget(), window->get<EditField>("Field", page)->widget(), label,
            window->get<Line>("Rule", page)->widget(), window->get<Canvas>("Picture", page)->widget()};
        // Children of the common parent, where indexOf gives -1 for a widget made under another
        // parent.
        const QObjectList stacked = note->widget()->parentWidget()->children();
        std::vector<long> at;
        for (const QWidget* widget : created)
            at.push_back(long(stacked.indexOf(const_cast<QWidget*>(widget))));
        // Children later in the list are drawn above.
        EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << "stacked out of creation order";
    };

    // Page 1 by its first showing; page 2 by asking, the last made first.
    tabs->setValue(1);
    check(1, true);
    // Page 2's widgets are asked for last one first, yet must still stack in creation order.
    const std::vector<Control*> lastPage = drawn(2);
    for (auto control = lastPage.rbegin(); control != lastPage.rend(); ++control)
        (*control)->widget();
    // Made but hidden, since page 2 is not shown yet.
    check(2, false);
    tabs->setValue(2);
    check(2, true);
}

// Once the window has painted, the pages not shown make their widgets without
// waiting to be shown: hidden with their page, stacked in creation order.
TEST_F(FrameworkWindow, PutOffWidgetsAreMadeAfterTheFirstPaint)
{
    // clang-format off
    LayoutWindow* window = LayoutWindow::open(
        {windowOf(Frame::Document),
         {{.name = "Tabs", .kind = Kind::TabPanel, .left = -4, .top = 1, .width = 210, .height = 100,
           .text = "One\rTwo\rThree"},
          {.name = "Box", .kind = Kind::Rectangle, .left = 10, .top = 30, .width = 80, .height = 40, .page = 1},
          Field("Field", 0, 1, 35),
          {.name = "Note", .kind = Kind::StaticText, .left = 15, .top = 40, .width = 60, .height = 20, .page = 1,
           .text = "x"},
          {.name = "Other", .kind = Kind::StaticText, .left = 15, .top = 40, .width = 60, .height = 20, .page = 2,
           .text = "y"}},
         {}});
    // clang-format on
    const Control* note = window->get<StaticText>("Note");
    const Control* other = window->get<StaticText>("Other");
    // Note starts put off because page 1 is not shown. The wait polls until the first paint has
    // let both pages make their widgets.
    ASSERT_TRUE(note->widgetPutOff());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !note->widgetPutOff() && !other->widgetPutOff(); }));
    // Made while page 1 is still hidden, so it stays hidden.
    EXPECT_FALSE(note->madeWidget()->isVisibleTo(window->content()));
    const QObjectList stacked = note->madeWidget()->parentWidget()->children();
    // Box, Field and Note stack as created, although Field's widget was made at opening and the
    // others only after the paint.
    EXPECT_LT(stacked.indexOf(window->get<Rectangle>("Box")->madeWidget()),
              stacked.indexOf(window->get<EditField>("Field", 0)->madeWidget()));
    EXPECT_LT(stacked.indexOf(window->get<EditField>("Field", 0)->madeWidget()), stacked.indexOf(note->madeWidget()));
    window->get<TabPanel>("Tabs")->setValue(1);
    EXPECT_TRUE(note->madeWidget()->isVisibleTo(window->content()));
}
