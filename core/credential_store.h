#pragma once
// The desktop's credential store (the Secret Service, through QtKeychain),
// where the proxy password is kept in place of the results database's
// settings row. Every call returns at once and answers later, exactly once,
// on the user-interface thread: a store that is slow, waits behind a prompt
// or never answers holds up nothing.
#include <QString>
#include <functional>
#include <optional>

namespace core {

// The key of the proxy password of the results database named fileName: the
// file's name alone, so that the entry stays found when the program's
// folder, or the file's, is moved or renamed.
QString ProxyPasswordKey(const QString& fileName);

// The password kept under key: empty when none is kept, nothing when no
// store answered in time.
void ReadProxyPassword(const QString& key, std::function<void(std::optional<QString>)> answer);

// Keeps password under key, or forgets the entry when password is empty.
// Answers false when no store did so in time: nothing is kept then.
void WriteProxyPassword(const QString& key, const QString& password, std::function<void(bool)> answer);

// Whether a session bus is there to ask: named by DBUS_SESSION_BUS_ADDRESS,
// or the socket $XDG_RUNTIME_DIR/bus. Without one there is no store, and
// none is started: the bus library would launch a bus and a keyring daemon
// of its own that outlive the program.
bool SessionBusReachable();

} // namespace core
