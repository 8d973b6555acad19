#pragma once
// The desktop's credential store (the Secret Service, through QtKeychain),
// where the proxy password is kept in place of the results database's
// settings row. Every call returns at once and answers later, exactly once,
// on the user-interface thread: a store that is slow, waits behind a prompt
// or never answers holds up nothing.
#include <QString>
#include <functional>

namespace core {

// The name under which a test may change how long a request waits for the
// store's answer to a lookup of the password (fw::SetPeriod).
inline constexpr const char* kLookupPatienceName = "proxy password lookup patience";

// The name under which a test may change how long the store has to answer
// a call, a minute, before it counts as no answer (fw::SetPeriod).
inline constexpr const char* kAnswerLimitName = "credential store answer limit";
// A store that has not answered by then counts as none: long enough for the
// user to unlock a locked keyring at its prompt.
inline constexpr int kAnswerLimitMs = 60000;

// The key of a proxy password: what it belongs to, the proxy the requests
// go to (host and port, as a request finds them in the proxy setting) and
// the user name, as "user@host:port" with the user and host
// percent-encoded. So every copy of the program that names that proxy and
// user finds it, and none that names another. Empty when the setting names
// no proxy a request could go to: such a password is sent nowhere.
QString ProxyPasswordKey(const QString& proxyServer, const QString& userName);

// What a read of the store found under a key.
struct Read {
    enum class Kind {
        Kept,     // the store answered: password is what it keeps, empty for none
        Locked,   // an entry stands in a locked collection that its prompt did not unlock
        NoAnswer, // no store answered in time (kAnswerLimitName)
    };
    Kind kind = Kind::NoAnswer;
    QString password;
};

// The password kept under key. A locked keyring whose unlock prompt is
// dismissed, or cannot be shown, hides its entries: QtKeychain tells that
// as no entry, so the store is asked whether one stands there locked.
void ReadProxyPassword(const QString& key, std::function<void(Read)> answer);

// What a write is known to have done.
enum class Written {
    Done,    // the store keeps the password, or has forgotten the entry
    Refused, // a store, or the bus, answered that it did not (an entry left in a
             // locked collection is not forgotten); or there is none
    Unknown, // no answer in time: the store may still carry it out, or have done so
};

// Keeps password under key, or forgets the entry when password is empty.
// A write the store has not answered in time (kAnswerLimitName), or whose
// call the bus gave up on, is Unknown, not refused: a frozen keyring that
// runs again carries out the calls it took, while their answers, come too
// late, are dropped on the way. Only a later read tells.
void WriteProxyPassword(const QString& key, const QString& password, std::function<void(Written)> answer);

} // namespace core
