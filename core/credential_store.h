#pragma once
// The desktop's credential store (the Secret Service, through QtKeychain),
// where the proxy password is kept in place of the results database's
// settings row. Each call waits for the store's answer, so callers keep
// their plain sequential steps; user input waits meanwhile.
#include <QString>
#include <optional>

namespace core {

// The proxy password kept for the results database file at databasePath:
// empty when none is kept, nothing when no store answered.
std::optional<QString> ReadProxyPassword(const QString& databasePath);

// Keeps the proxy password for that file, or forgets it when the password is
// empty. False when no store answered: nothing is kept then.
bool WriteProxyPassword(const QString& databasePath, const QString& password);

} // namespace core
