#pragma once
// Every event a screen reader could hear on the accessibility bus: the
// listener registers for all of them (object, window and focus events), so
// the program sends each one it makes, and keeps each signal with the
// texts it carries. Read only as copies, as FocusListener's lists.
#include "support/wait.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace mainwindowtest {

class BusRecorder : public QObject {
    Q_OBJECT
public:
    struct Signal {
        QString interface;
        QString member; // TextChanged, StateChanged, PropertyChange...
        QString path;
        QString service;
        QString kind; // the first argument: "insert", "focused", "accessible-name"...
        int detail1 = 0;
        int detail2 = 0;
        QStringList texts; // every text the signal carries
    };

    // Listens on the bus for every event of every program, and asks the
    // registry to have them all sent; false when the bus refused.
    bool listen(QDBusConnection& bus)
    {
        bool connected = true;
        for (const char* interface :
             {"org.a11y.atspi.Event.Object", "org.a11y.atspi.Event.Window", "org.a11y.atspi.Event.Focus"})
            connected =
                bus.connect(QString(), QString(), interface, QString(), this, SLOT(heard(QDBusMessage))) && connected;
        for (const char* events : {"object:", "window:", "focus:"}) {
            QDBusMessage listen = QDBusMessage::createMethodCall("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                                                                 "org.a11y.atspi.Registry", "RegisterEvent");
            listen << QString(events) << QStringList() << QString();
            connected = bus.call(listen, QDBus::Block, 10000).type() == QDBusMessage::ReplyMessage && connected;
        }
        return connected;
    }

    // Waits until the program sends every event: the registry tells a
    // program of new listeners in its own time. A change of the probe's
    // description, which no listener asked for before, is sent once it
    // has heard; gives the program's name on the bus, empty when it never
    // sent one.
    QString hearEverything(QWidget& probe)
    {
        const size_t from = count();
        int tries = 0;
        QString program;
        testsupport::waitUntil(
            [&] {
                probe.setAccessibleDescription(QString("probe %1").arg(++tries));
                for (const Signal& s : this->from(from))
                    if (s.member == "PropertyChange" && s.kind == "accessible-description")
                        program = s.service;
                return !program.isEmpty();
            },
            30000);
        probe.setAccessibleDescription(QString());
        return program;
    }

    size_t count() const { return signals_.size(); }
    std::vector<Signal> all() const { return signals_; }
    std::vector<Signal> from(size_t first) const
    {
        return first < signals_.size() ? std::vector<Signal>(signals_.begin() + first, signals_.end())
                                       : std::vector<Signal>{};
    }

public slots:
    void heard(const QDBusMessage& message)
    {
        Signal told{message.interface(), message.member(), message.path(), message.service(), {}, 0, 0, {}};
        const QList<QVariant> arguments = message.arguments();
        told.kind = arguments.value(0).toString();
        told.detail1 = arguments.value(1).toInt();
        told.detail2 = arguments.value(2).toInt();
        for (const QVariant& argument : arguments)
            collectTexts(argument, told.texts);
        signals_.push_back(told);
    }

private:
    static void collectTexts(const QVariant& value, QStringList& texts)
    {
        if (value.userType() == qMetaTypeId<QDBusVariant>())
            collectTexts(qvariant_cast<QDBusVariant>(value).variant(), texts);
        else if (value.userType() == QMetaType::QString)
            texts << value.toString();
        else if (value.userType() == qMetaTypeId<QDBusArgument>())
            collectTexts(qvariant_cast<QDBusArgument>(value), texts);
    }
    // The strings of a structure, a list or a map, however deep.
    static void collectTexts(const QDBusArgument& argument, QStringList& texts)
    {
        switch (argument.currentType()) {
        case QDBusArgument::BasicType:
        case QDBusArgument::VariantType: collectTexts(argument.asVariant(), texts); break;
        case QDBusArgument::StructureType:
            argument.beginStructure();
            while (!argument.atEnd())
                collectTexts(argument, texts);
            argument.endStructure();
            break;
        case QDBusArgument::ArrayType:
            argument.beginArray();
            while (!argument.atEnd())
                collectTexts(argument, texts);
            argument.endArray();
            break;
        case QDBusArgument::MapType:
            argument.beginMap();
            while (!argument.atEnd()) {
                argument.beginMapEntry();
                collectTexts(argument, texts);
                collectTexts(argument, texts);
                argument.endMapEntry();
            }
            argument.endMap();
            break;
        case QDBusArgument::MapEntryType:
        case QDBusArgument::UnknownType: break;
        }
    }

    std::vector<Signal> signals_;
};

} // namespace mainwindowtest
