#pragma once
// The credential store of tests/support/with_private_keyring.sh (ctest's
// core_keyring): a real gnome-keyring on a D-Bus session of its own. Its
// answers are waited for here, its daemon can be stopped in its tracks to
// play a store that takes every call and answers none, and its keyring can
// be locked.
#include "core/credential_store.h"
#include "framework/seams.h"
#include "support/wait.h"

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QString>
#include <QVariant>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sys/types.h>

namespace testsupport {

// Longer than the store's own limit for an answer.
inline constexpr int kStoreAnswerMs = 70000;

// Whether the test runs inside the wrapper, with a store to reach.
inline bool InPrivateKeyring()
{
    return !qEnvironmentVariableIsEmpty("BRISKO_TEST_PRIVATE_KEYRING");
}

// What the store keeps under key, as the program reads it: empty when
// nothing, none when the store did not answer. A late answer lands in the
// shared slot, never in a finished test's stack.
inline std::optional<QString> StoreKept(const QString& key)
{
    auto answer = std::make_shared<std::optional<std::optional<QString>>>();
    core::ReadProxyPassword(key, [answer](const core::Read& read) {
        *answer = read.kind == core::Read::Kind::Kept ? std::optional<QString>(read.password) : std::nullopt;
    });
    EXPECT_TRUE(waitUntil([&] { return answer->has_value(); }, kStoreAnswerMs)) << key.toStdString();
    return answer->value_or(std::nullopt);
}

// Keeps password under key (forgets the entry for an empty one); true
// when the store did.
inline bool StoreKeep(const QString& key, const QString& password)
{
    auto answer = std::make_shared<std::optional<bool>>();
    core::WriteProxyPassword(key, password, [answer](core::Written done) { *answer = done == core::Written::Done; });
    EXPECT_TRUE(waitUntil([&] { return answer->has_value(); }, kStoreAnswerMs)) << key.toStdString();
    return answer->value_or(false);
}

// The keyring daemon, stopped and let go on by its process id. Let go on
// when this ends, after every call the test made has been answered.
class KeyringDaemon {
public:
    KeyringDaemon() : pid_(qEnvironmentVariableIntValue("BRISKO_TEST_KEYRING_PID")) {}
    ~KeyringDaemon()
    {
        if (pid_ <= 0)
            return;
        letGoOn();
        // A read queued behind every earlier call: once it is answered, no
        // call of this test is left to reach the next one. It waits as long
        // as the store may take, whatever short limit the test set.
        fw::SetPeriod(core::kAnswerLimitName, std::nullopt);
        StoreKept("drained");
    }
    KeyringDaemon(const KeyringDaemon&) = delete;
    KeyringDaemon& operator=(const KeyringDaemon&) = delete;

    bool known() const { return pid_ > 0; }
    bool stop() const { return pid_ > 0 && ::kill(pid_, SIGSTOP) == 0; }
    void letGoOn() const
    {
        if (pid_ > 0)
            ::kill(pid_, SIGCONT);
    }

private:
    pid_t pid_;
};

// The keyring's default collection, where the program's entries go, locked
// for a scope, as a screen lock or a keyring manager leaves it. Its unlock
// prompt cannot show on the private bus (gnome-keyring's prompter finds no
// display and exits), so the store ends every prompt the program meets as
// dismissed, just as a user's Cancel ends it. Unlocked again at the end with
// the keyring's password, through gnome-keyring's own interface, which
// needs no prompt.
class LockedKeyring {
public:
    LockedKeyring()
    {
        const QDBusMessage alias = call(kService, "ReadAlias", {QString("default")});
        collection_ = alias.arguments().value(0).value<QDBusObjectPath>();
        locked_ = !collection_.path().isEmpty()
                  && call(kService, "Lock", {QVariant::fromValue(QList<QDBusObjectPath>{collection_})}).type()
                         == QDBusMessage::ReplyMessage;
        EXPECT_TRUE(locked_) << "the keyring's default collection could be locked";
    }
    ~LockedKeyring()
    {
        if (locked_) {
            EXPECT_TRUE(unlock());
        }
    }
    LockedKeyring(const LockedKeyring&) = delete;
    LockedKeyring& operator=(const LockedKeyring&) = delete;

    bool locked() const { return locked_; }
    bool unlock()
    {
        const QDBusMessage session =
            call(kService, "OpenSession", {QString("plain"), QVariant::fromValue(QDBusVariant(QString()))});
        QDBusArgument secret;
        secret.beginStructure();
        secret << session.arguments().value(1).value<QDBusObjectPath>() << QByteArray()
               << qgetenv("BRISKO_TEST_KEYRING_PASSWORD") << QString("text/plain");
        secret.endStructure();
        const bool done = call("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface", "UnlockWithMasterPassword",
                               {QVariant::fromValue(collection_), QVariant::fromValue(secret)})
                              .type()
                          == QDBusMessage::ReplyMessage;
        locked_ = locked_ && !done;
        return done;
    }

private:
    static constexpr const char* kService = "org.freedesktop.Secret.Service";
    static QDBusMessage call(const QString& interface, const QString& method, const QList<QVariant>& arguments)
    {
        QDBusMessage message =
            QDBusMessage::createMethodCall("org.freedesktop.secrets", "/org/freedesktop/secrets", interface, method);
        message.setArguments(arguments);
        return QDBusConnection::sessionBus().call(message);
    }

    QDBusObjectPath collection_;
    bool locked_ = false;
};

} // namespace testsupport
