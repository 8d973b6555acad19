// What assistive technology is told of the control kinds, and where dialogs
// and message boxes open: over the main window, which they belong to.
#include "framework/controls.h"
#include "framework/desktop.h"
#include "framework/window.h"
#include "support/layout_window.h"
#include "support/qt_print.h"

#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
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
// other kinds tell their caption; a canvas is a picture, or a push button
// that can be pressed once it is a Tab stop answering the mouse.
TEST_F(Accessible, ControlsTellTheirRoleAndName)
{
    static int presses;
    presses = 0;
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
    QAccessible::setActive(true); // a screen reader starts listening
    auto* caption = window->get<StaticText>("AddressCaption");
    window->control("Named")->setAccessibleName([caption] { return caption->text() + " again"; });

    struct Case {
        const char* name;
        QAccessible::Role role;
        const char* told;
    };
    const Case cases[] = {
        {"Address", QAccessible::EditableText, "Address"}, {"User", QAccessible::EditableText, "User name"},
        {"Choice", QAccessible::ComboBox, "Zone"},        {"Named", QAccessible::EditableText, "Address: again"},
        {"Go", QAccessible::Button, "Go"},                {"AddressCaption", QAccessible::StaticText, "Address:"},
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
