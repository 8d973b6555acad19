#pragma once
// The credential store of tests/support/with_private_keyring.sh (ctest's
// core_keyring): a real gnome-keyring on a D-Bus session of its own. Its
// answers are waited for here, and its daemon can be stopped in its tracks
// to play a store that takes every call and answers none.
#include "core/credential_store.h"
#include "framework/seams.h"
#include "support/wait.h"

#include <QString>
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
    core::ReadProxyPassword(key, [answer](std::optional<QString> text) { *answer = text; });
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

} // namespace testsupport
