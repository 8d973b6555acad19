// What a screen reader on the accessibility bus (AT-SPI) hears: the real
// main window on an X display, a listener on the bus that follows the focus
// while Tab goes round every page and asks the focused object for its name
// and role, as a screen reader does. Runs inside with_accessibility_bus.sh;
// elsewhere it is skipped.
#include "core/app.h"
#include "main_window/layout.h"
#include "main_window/window1.h"
#include "started_window.h"
#include "support/wait.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QTest>
#include <QtDBus>
#include <set>
#include <string>

namespace {

// The focus events of the accessibility bus: who sent them, for which object.
class FocusListener : public QObject {
    Q_OBJECT
public:
    struct Focus {
        QString service;
        QString path;
    };
    std::vector<Focus> focused;

public slots:
    void stateChanged(const QDBusMessage& message)
    {
        const QList<QVariant> arguments = message.arguments();
        if (arguments.size() >= 2 && arguments[0].toString() == "focused" && arguments[1].toInt() == 1)
            focused.push_back({message.service(), message.path()});
    }
};

class AccessibilityBus : public mainwindowtest::StartedWindow {
protected:
    void SetUp() override
    {
        StartedWindow::SetUp();
        if (QGuiApplication::platformName() != "xcb" || qEnvironmentVariableIsEmpty("BRISKO_TEST_ACCESSIBILITY_BUS"))
            GTEST_SKIP() << "needs an X display and an accessibility bus: run by with_accessibility_bus.sh";
    }

    // The accessibility bus, as a screen reader finds it.
    static QDBusConnection connectToAccessibilityBus()
    {
        QDBusMessage ask =
            QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
        const QDBusMessage answer = QDBusConnection::sessionBus().call(ask, QDBus::Block, 10000);
        const QString address = answer.arguments().value(0).toString();
        EXPECT_FALSE(address.isEmpty()) << answer.errorMessage().toStdString();
        return QDBusConnection::connectToBus(address, "brisko-screen-reader");
    }

    // A call answered by the program itself: the event loop runs meanwhile.
    static QDBusMessage ask(QDBusConnection& bus, const QDBusMessage& call)
    {
        QDBusPendingCall pending = bus.asyncCall(call, 10000);
        EXPECT_TRUE(testsupport::waitUntil([&] { return pending.isFinished(); }));
        return pending.reply();
    }

    // What the bus says of the focused object: its name and its role.
    static std::pair<QString, QString> describe(QDBusConnection& bus, const FocusListener::Focus& focus)
    {
        QDBusMessage name = QDBusMessage::createMethodCall(focus.service, focus.path,
                                                           "org.freedesktop.DBus.Properties", "Get");
        name << QString("org.a11y.atspi.Accessible") << QString("Name");
        const QDBusMessage named = ask(bus, name);
        const QDBusMessage roled = ask(bus, QDBusMessage::createMethodCall(focus.service, focus.path,
                                                                           "org.a11y.atspi.Accessible", "GetRoleName"));
        const QVariant value = named.arguments().value(0);
        return {qvariant_cast<QDBusVariant>(value).variant().toString(), roled.arguments().value(0).toString()};
    }
};

// Page by page, every Tab stop arrives on the bus as a focused object with a
// name, the one the window gives it, and the role of its kind.
TEST_F(AccessibilityBus, AScreenReaderFollowingTabHearsANamedControlAtEveryStop)
{
    Window1& window = start();
    QWidget* frame = window.frameWidget();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    ASSERT_TRUE(QAccessible::isActive());

    QDBusConnection bus = connectToAccessibilityBus();
    ASSERT_TRUE(bus.isConnected());
    FocusListener listener;
    ASSERT_TRUE(bus.connect(QString(), QString(), "org.a11y.atspi.Event.Object", "StateChanged", &listener,
                            SLOT(stateChanged(QDBusMessage))));
    QDBusMessage listen = QDBusMessage::createMethodCall("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                                                         "org.a11y.atspi.Registry", "RegisterEvent");
    listen << QString("object:state-changed:focused") << QStringList() << QString();
    EXPECT_EQ(ask(bus, listen).type(), QDBusMessage::ReplyMessage);

    const std::set<QString> roles = {"text", "push button", "combo box", "table", "list"};
    int stops = 0;
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        if (page > 0)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_TRUE(testsupport::waitUntil([&] { return window.TabPanel1()->value() == page; }));
        if (page == 2) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return window.statisticsPending == 0; }));
        }
        int onPage = 0;
        for (const mainwindow::KeyboardStop& stop : mainwindow::Window1KeyboardStops()) {
            const fw::Control* control = window.control(stop.name, stop.index);
            onPage += control->page() == page && control->enabled();
        }
        for (int i = 0; i < onPage; ++i) {
            size_t heard = listener.focused.size();
            QWidget* before = QApplication::focusWidget();
            QTest::keyClick(before, Qt::Key_Tab);
            // On a display the key arrives through the window system.
            ASSERT_TRUE(testsupport::waitUntil([&] { return QApplication::focusWidget() != before; }));
            const QString expected =
                QAccessible::queryAccessibleInterface(QApplication::focusWidget())->text(QAccessible::Name);
            // The bus may still carry the focus of the page switch: what it
            // says last is the stop Tab reached.
            std::pair<QString, QString> told;
            for (int events = 0; events < 4 && told.first != expected; ++events) {
                ASSERT_TRUE(testsupport::waitUntil([&] { return listener.focused.size() > heard; }))
                    << "no focus event for " << expected.toStdString();
                heard = listener.focused.size();
                told = describe(bus, listener.focused.back());
            }
            const auto& [name, role] = told;
            EXPECT_FALSE(name.isEmpty()) << "stop " << i;
            EXPECT_EQ(name, expected) << "stop " << i;
            EXPECT_TRUE(roles.count(role)) << name.toStdString() << " is a " << role.toStdString();
            ++stops;
        }
    }
    EXPECT_EQ(stops, int(mainwindow::Window1KeyboardStops().size()));
}

} // namespace

#include "accessibility_bus_test.moc"
