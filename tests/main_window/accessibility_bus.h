#pragma once
// A listener on the accessibility bus (AT-SPI) that hears what a screen
// reader hears of the real main window on an X display: the focus it
// follows, the state changes it gets, and the calls a reader makes (name,
// role, states, text, a table's cells and headings). The tests that use it
// run inside with_accessibility_bus.sh; elsewhere they are skipped.
#include "core/app.h"
#include "framework/seams.h"
#include "main_window/window1.h"
#include "online/finestra_aggiorna_db.h"
#include "online/online_fetch.h"
#include "started_window.h"
#include "support/wait.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <QtDBus>
#include <memory>
#include <utility>
#include <vector>

namespace mainwindowtest {

// An object on the bus: the program's connection and the object's path.
struct BusObject {
    QString service;
    QString path;
    bool isNull() const { return path.isEmpty() || path == "/org/a11y/atspi/null"; }
};

// The state changes the accessibility bus carries: the objects given the
// focus, and every other change (the state, on or off, and the object),
// each with its place among all the changes heard; and the changes of
// objects' texts.
// Read only as copies: every call on the bus runs the event loop, where a
// new event appends to the lists and may move what a reference points at.
class FocusListener : public QObject {
    Q_OBJECT
public:
    struct Change {
        QString state;
        bool on;
        QString path;
        QString service;
        size_t order = 0;
    };
    // Text put in ("insert") or taken out ("delete") at a place.
    struct TextChange {
        QString kind;
        int start;
        QString text;
        QString path;
    };
    size_t focusCount() const { return focused_.size(); }
    BusObject focusedAt(size_t index) const { return focused_.at(index); }
    size_t focusOrderAt(size_t index) const { return focusOrders_.at(index); }
    std::vector<Change> changes() const { return changes_; }
    std::vector<TextChange> textChanges() const { return textChanges_; }

public slots:
    void stateChanged(const QDBusMessage& message)
    {
        const QList<QVariant> arguments = message.arguments();
        if (arguments.size() < 2)
            return;
        const size_t order = heard_++;
        if (arguments[0].toString() == "focused" && arguments[1].toInt() == 1) {
            focused_.push_back({message.service(), message.path()});
            focusOrders_.push_back(order);
        } else {
            changes_.push_back(
                {arguments[0].toString(), arguments[1].toInt() == 1, message.path(), message.service(), order});
        }
    }

    void textChanged(const QDBusMessage& message)
    {
        const QList<QVariant> arguments = message.arguments();
        if (arguments.size() < 4)
            return;
        const QString text = qvariant_cast<QDBusVariant>(arguments[3]).variant().toString();
        textChanges_.push_back({arguments[0].toString(), arguments[1].toInt(), text, message.path()});
    }

private:
    std::vector<BusObject> focused_;
    std::vector<size_t> focusOrders_;
    std::vector<Change> changes_;
    std::vector<TextChange> textChanges_;
    size_t heard_ = 0;
};

// AT-SPI's state bits, as GetState gives them.
enum AtspiState {
    kChecked = 4,
    kFocused = 12,
    kPressed = 20,
    kSelected = 23,
};

class AccessibilityBus : public mainwindowtest::StartedWindow {
protected:
    void SetUp() override
    {
        StartedWindow::SetUp();
        if (QGuiApplication::platformName() != "xcb" || qEnvironmentVariableIsEmpty("BRISKO_TEST_ACCESSIBILITY_BUS"))
            GTEST_SKIP() << "needs an X display and an accessibility bus: run by with_accessibility_bus.sh";
    }

    // An online update that fails, nothing answering where it goes: its
    // dialog, still open, showing the failure in the edition's words.
    static QPointer<FinestraAggiornaDB> failAnUpdate(const QString& language)
    {
        fw::SetServerBase("update", "http://127.0.0.1:1");
        fw::SetPeriod(online::kRequestDelayName, 1);
        TheApp().chooseMenuItem("OpzioniAggiornaOnline");
        QPointer<FinestraAggiornaDB> dialog = fw::Windows::find<FinestraAggiornaDB>();
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return dialog;
        dialog->BottoneOK()->push();
        EXPECT_TRUE(testsupport::waitUntil([&] { return dialog && !dialog->DownloadIniziato; }));
        const QString failure = dialog ? dialog->TestoProgressione()->text() : QString();
        EXPECT_TRUE(failure.startsWith(language == "EN" ? "A connection error occurred. Retry ? (cod. "
                                                        : "Errore di connessione. Vuoi riprovare? (cod. "))
            << failure.toStdString();
        return dialog;
    }

    // The main window, active, with a listener following the focus on the
    // bus from the first focus event the program sends; none (a failure
    // reported) when the program sends none.
    Window1* startListening(const QString& language = "EN")
    {
        Window1& window = start(language);
        QWidget* frame = window.frameWidget();
        frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
        EXPECT_TRUE(QAccessible::isActive());

        bus_ = std::make_unique<QDBusConnection>(connectToAccessibilityBus());
        EXPECT_TRUE(bus_->isConnected());
        EXPECT_TRUE(bus_->connect(QString(), QString(), "org.a11y.atspi.Event.Object", "StateChanged", &listener,
                                  SLOT(stateChanged(QDBusMessage))));
        EXPECT_TRUE(bus_->connect(QString(), QString(), "org.a11y.atspi.Event.Object", "TextChanged", &listener,
                                  SLOT(textChanged(QDBusMessage))));
        for (const char* event : {"object:state-changed:focused", "object:text-changed"}) {
            QDBusMessage listen = QDBusMessage::createMethodCall("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                                                                 "org.a11y.atspi.Registry", "RegisterEvent");
            listen << QString(event) << QStringList() << QString();
            EXPECT_EQ(ask(listen).type(), QDBusMessage::ReplyMessage);
        }

        // The program hears of the new listener from the registry in its own
        // time and sends no event before: the focus goes back and forth
        // between two fields until the program is heard, and only then do
        // the tests count what it says.
        QWidget* one = window.Risultato(0)->widget();
        QWidget* other = window.Risultato(1)->widget();
        const bool heard = testsupport::waitUntil(
            [&] {
                (QApplication::focusWidget() == one ? other : one)->setFocus(Qt::TabFocusReason);
                return listener.focusCount() > 0;
            },
            30000);
        if (!heard) {
            ADD_FAILURE() << "the program sent no focus event";
            return nullptr;
        }
        service_ = listener.focusedAt(0).service;
        return &window;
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
    // An object the program has let go of may no longer answer: `required`
    // says whether that is a fault.
    QDBusMessage ask(const QDBusMessage& call, bool required = true)
    {
        QDBusPendingCall pending = bus_->asyncCall(call, 10000);
        EXPECT_TRUE(testsupport::waitUntil([&] { return pending.isFinished(); }));
        const QDBusMessage reply = pending.reply();
        if (required) {
            EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
                << call.member().toStdString() << ": " << reply.errorMessage().toStdString();
        }
        return reply;
    }
    QVariant call(const BusObject& object, const QString& interface, const QString& method,
                  const QVariantList& arguments = {}, bool required = true)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(object.service, object.path, interface, method);
        message.setArguments(arguments);
        return ask(message, required).arguments().value(0);
    }
    QVariant property(const BusObject& object, const QString& interface, const QString& name, bool required = true)
    {
        const QVariant value =
            call(object, "org.freedesktop.DBus.Properties", "Get", {QVariant(interface), QVariant(name)}, required);
        return qvariant_cast<QDBusVariant>(value).variant();
    }
    static BusObject reference(const QVariant& value)
    {
        const QDBusArgument argument = value.value<QDBusArgument>();
        BusObject object;
        QDBusObjectPath path;
        argument.beginStructure();
        argument >> object.service >> path;
        argument.endStructure();
        object.path = path.path();
        return object;
    }

    // What a reader asks of an object.
    QString name(const BusObject& object, bool required = true)
    {
        return property(object, "org.a11y.atspi.Accessible", "Name", required).toString();
    }
    // Read after the object's name, as a reader reads a focused object.
    QString description(const BusObject& object)
    {
        return property(object, "org.a11y.atspi.Accessible", "Description").toString();
    }
    QString role(const BusObject& object, bool required = true)
    {
        return call(object, "org.a11y.atspi.Accessible", "GetRoleName", {}, required).toString();
    }
    bool has(const BusObject& object, AtspiState state)
    {
        const QDBusArgument argument = call(object, "org.a11y.atspi.Accessible", "GetState").value<QDBusArgument>();
        QList<uint> words;
        argument >> words;
        return words.size() == 2 && (words[state / 32] >> (state % 32)) & 1;
    }
    // The whole text of an object with the text interface.
    QString textOf(const BusObject& object)
    {
        return call(object, "org.a11y.atspi.Text", "GetText", {0, -1}).toString();
    }
    // The text's first selection, as a start and an end; {0, 0} for none.
    std::pair<int, int> selectionOf(const BusObject& object)
    {
        QDBusMessage message =
            QDBusMessage::createMethodCall(object.service, object.path, "org.a11y.atspi.Text", "GetSelection");
        message << 0;
        const QList<QVariant> answer = ask(message).arguments();
        return {answer.value(0).toInt(), answer.value(1).toInt()};
    }
    int childCount(const BusObject& object)
    {
        return property(object, "org.a11y.atspi.Accessible", "ChildCount").toInt();
    }
    BusObject child(const BusObject& object, int index)
    {
        return reference(call(object, "org.a11y.atspi.Accessible", "GetChildAtIndex", {index}));
    }
    BusObject parent(const BusObject& object)
    {
        return reference(property(object, "org.a11y.atspi.Accessible", "Parent"));
    }
    // A table's cell at a row and column, as a reader reads a row.
    BusObject cellAt(const BusObject& table, int row, int column)
    {
        return reference(call(table, "org.a11y.atspi.Table", "GetAccessibleAt", {row, column}));
    }
    int rowOf(const BusObject& cell)
    {
        const int index = call(cell, "org.a11y.atspi.Accessible", "GetIndexInParent").toInt();
        return call(parent(cell), "org.a11y.atspi.Table", "GetRowAtIndex", {index}).toInt();
    }
    int columnOf(const BusObject& cell)
    {
        const int index = call(cell, "org.a11y.atspi.Accessible", "GetIndexInParent").toInt();
        return call(parent(cell), "org.a11y.atspi.Table", "GetColumnAtIndex", {index}).toInt();
    }
    QString columnHeading(const BusObject& table, int column)
    {
        return name(reference(call(table, "org.a11y.atspi.Table", "GetColumnHeader", {column})));
    }
    QString rowHeading(const BusObject& table, int row)
    {
        return name(reference(call(table, "org.a11y.atspi.Table", "GetRowHeader", {row})));
    }
    int columns(const BusObject& table) { return property(table, "org.a11y.atspi.Table", "NColumns").toInt(); }

    // The object the bus knows a widget, or an object without one, by.
    BusObject objectOf(QAccessibleInterface* told) const
    {
        return {service_, "/org/a11y/atspi/accessible/" + QString::number(QAccessible::uniqueId(told))};
    }
    BusObject objectOf(QWidget* widget) const { return objectOf(QAccessible::queryAccessibleInterface(widget)); }

    // Waits for a focus event after the first `heard` ones that the bus
    // tells of an object with this name, and gives it; events of the focus
    // that went before may come first.
    BusObject heardFocus(size_t& heard, const QString& expected)
    {
        for (int tries = 0; tries < 8; ++tries) {
            if (!testsupport::waitUntil([&] { return listener.focusCount() > heard; }))
                break;
            for (; heard < listener.focusCount(); ++heard) {
                const BusObject told = listener.focusedAt(heard);
                if (name(told, false) == expected) {
                    ++heard;
                    return told;
                }
            }
        }
        ADD_FAILURE() << "no focus event for " << expected.toStdString();
        return {};
    }
    // The next focus event on a table's cell, after the first `heard` ones.
    BusObject heardCell(size_t& heard)
    {
        for (int tries = 0; tries < 8; ++tries) {
            if (!testsupport::waitUntil([&] { return listener.focusCount() > heard; }))
                break;
            for (; heard < listener.focusCount(); ++heard) {
                const BusObject told = listener.focusedAt(heard);
                if (role(told, false) == "cell") {
                    ++heard;
                    return told;
                }
            }
        }
        ADD_FAILURE() << "no focus event for a cell";
        return {};
    }

    // The notifications shown after the first `from` changes, in the order
    // they showed: each one's name, asked now, and its place among the
    // changes. A notification another has replaced answers no more: it is
    // there with an empty name, so that none goes uncounted.
    struct Shown {
        QString name;
        size_t order;
        BusObject object;
    };
    std::vector<Shown> notificationsShown(size_t from = 0)
    {
        std::vector<Shown> shown;
        const std::vector<FocusListener::Change> changes = listener.changes();
        for (size_t i = from; i < changes.size(); ++i) {
            const FocusListener::Change& change = changes[i];
            if (change.state != "showing" || !change.on || change.service != service_)
                continue;
            const BusObject object{change.service, change.path};
            const QString kind = role(object, false);
            if (kind == "notification" || kind.isEmpty())
                shown.push_back({kind.isEmpty() ? QString() : name(object, false), change.order, object});
        }
        return shown;
    }
    // Waits for the notifications shown after the first `from` changes to
    // number `count`, and gives their names.
    QStringList waitForNotifications(size_t from, size_t count)
    {
        testsupport::waitUntil([&] { return notificationsShown(from).size() >= count; });
        QStringList names;
        for (const Shown& one : notificationsShown(from))
            names << one.name;
        return names;
    }

    static void key(int key)
    {
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(before, Qt::Key(key));
    }

    FocusListener listener;
    std::unique_ptr<QDBusConnection> bus_;
    QString service_;
};

} // namespace mainwindowtest
