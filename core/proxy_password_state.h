#pragma once
// The proxy password between the settings and the desktop's credential
// store (core/credential_store.h), one object owned by App: what the store
// is known to keep, its lookup of the settings' proxy and user, the write
// of a password saved, and what the user is told about them.
//
// The rules, stated here alone:
// - The store keeps a password per proxy and user (core::ProxyPasswordKey),
//   never per results file; it goes only to requests through that proxy
//   with that user.
// - The settings' password (App::ProxyPassword) is what the file's settings
//   row or the proxy dialog gave; this object writes it only through its
//   Owner, when a lookup answers while it is still empty and the settings
//   still name the proxy and user asked for.
// - Where no store takes it, the password stays in the settings row's
//   password field, in an owner-only results file only; the file sheds it
//   once the store keeps it. A file others may read never holds it.
// - Start-up and saves never wait for the store; a request through the
//   proxy waits for its lookup a few seconds at most
//   (kLookupPatienceName), and quitting right after a save a second and a
//   half (kQuitPatienceName), so that the program has ended within two.
// - The user is told only what is known: a store that did not answer is
//   never said to have refused, nor one that answered to be silent.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace core {

// The name under which a test may change how long quitting waits for a
// password on its way to the store (fw::SetPeriod).
inline constexpr const char* kQuitPatienceName = "proxy password quit patience";

class ProxyPasswordState : public QObject {
public:
    // What the state reads and writes of its owner, as the owner holds them:
    // the settings (the proxy, its user name and the password in use), the
    // edition's language and the results file's name. shedFromFile runs
    // once the store keeps a password the file was saved with; quit ends
    // the run.
    struct Owner {
        const QString& server;
        const QString& user;
        QString& password;
        const QString& language;
        const QString& fileName;
        std::function<void(const QString& key, const QString& password)> shedFromFile;
        std::function<void()> quit;
    };

    // The latest lookup of a proxy and user's entry.
    enum class Lookup {
        NotAsked,   // none since the settings were read
        Asking,     // under way
        Answered,   // the store said what it keeps, a password or none
        Unanswered, // no store answered in its time: a request asks again
        Locked,     // the entry stands in a locked keyring its prompt did not
                    // unlock (dismissed, or none could show): a request asks
                    // again, which prompts again
    };

    // The store's write of a saved password (or of its clearing).
    enum class Write {
        Idle,
        UnderWay,
        UnderWayThenAgain, // a save came meanwhile: another write follows
    };

    explicit ProxyPasswordState(Owner owner);
    ~ProxyPasswordState() override;
    ProxyPasswordState(const ProxyPasswordState&) = delete;
    ProxyPasswordState& operator=(const ProxyPasswordState&) = delete;

    // ---- Lookup.
    // Start-up, the settings just read: forgets what the store was known to
    // keep. A password the file held goes to the store, as a save hands it
    // over; else, with a proxy set, the store is asked for the settings'
    // proxy and user, and the password arrives later. A password typed
    // meanwhile, or settings naming another proxy or user by then, keep
    // what arrives out of the settings.
    void lookUp(bool passwordInFile);
    Lookup lookup() const { return lookup_; }
    // True while a lookup is under way.
    bool awaited() const { return lookup_ == Lookup::Asking; }
    // Runs then once the lookup under way has ended, at once when none is.
    void whenKnown(std::function<void()> then);

    // ---- Request.
    // True when a request through the proxy made now would first wait for
    // the store: the settings' password is empty, and the store is being
    // asked for this proxy and user, or did not answer the latest lookup,
    // or kept its entry locked (it is then asked again).
    bool holdsRequests() const;
    // Runs go once the request may go: at once, or when its lookup has
    // ended, or when it has waited the patience period
    // (core::kLookupPatienceName) without an answer. A request that waited
    // that long and goes without a password is told why, once a run; one
    // whose lookup failed at once (no store on the bus) goes without a word,
    // as the proxy may need no password (its refusal is told).
    void request(std::function<void()> go);
    // The proxy refused a request sent with the user name and no password:
    // says why, once a run. The store not answering its latest lookup, or
    // keeping the entry locked, is the likelier reason; an answer that came
    // is never called silence.
    void proxyAskedForPassword();

    // ---- Save.
    // Hands a password the store does not keep yet (or the clearing of one
    // it keeps) to the store, and returns at once; once the store has it,
    // the file sheds it and the entries list notes its key. One write at a
    // time. A write that got no answer is not taken as refused: the store
    // is read again once per answer limit (kAnswerLimitName) until it
    // answers, and an entry it shows then counts as written.
    void save();
    // The save just written left the password out of a file others may
    // read: unless the store takes it, the user is told that it is kept
    // nowhere, or, while the store has not answered, not yet in the store.
    void leftOutOfFile();
    Write write() const { return write_; }

    // ---- Quit.
    // Ends the run. A write under way is waited for first, without blocking
    // and for a short while at most (kQuitPatienceName), so that the file
    // sheds the password before the program ends; one that holds a
    // password kept nowhere else and has not ended by then is told to the
    // user before the run ends.
    void quit();

    // ---- What is known.
    // The key of the settings' proxy and user (core::ProxyPasswordKey).
    QString key() const;
    // What the store is known to keep for the settings' proxy and user
    // (empty: nothing); none until a store has answered for them.
    std::optional<QString> kept() const;
    // True while the store keeps the settings' password.
    bool inStore() const;

private:
    struct Waiting {
        quint64 number;
        std::function<void()> go;
    };
    enum Told { StoreSilent = 1, NoneSet = 2, StoreLocked = 4 };

    void ask(const QString& entry);
    void moveFromOldKey(quint64 lookup, const QString& entry);
    void found(quint64 lookup, const QString& entry, const QString& password);
    void ended(quint64 lookup, Lookup outcome);
    void letGo(const std::vector<Waiting>& requests, bool overdue);
    void tellOnce(Told message);
    void stored(const QString& entry, const QString& password);
    void confirm(quint64 number);
    void tellNotKept(const QString& password, bool storeSilent);

    Owner owner_;
    Lookup lookup_ = Lookup::NotAsked;
    QString lookupKey_;        // what the latest lookup asks for
    quint64 lookupNumber_ = 0; // of the latest lookup: an earlier one's answers are dropped
    quint64 writesBefore_ = 0; // writes finished when the latest lookup began
    std::vector<std::function<void()>> waiters_;
    std::vector<Waiting> requests_;
    quint64 requestNumber_ = 0;
    int told_ = 0; // the Told messages said this run

    // What the store is known to keep (empty: nothing), and for which key.
    QString keptKey_;
    QString keptPassword_;

    Write write_ = Write::Idle;
    quint64 writesFinished_ = 0;
    std::vector<std::function<void()>> settled_; // run once no write is under way
    std::optional<QString> leftOut_;             // saved out of a file others may read, store to answer
    // A write the store did not answer, read back until it does.
    struct Unconfirmed {
        quint64 number;
        QString key;
        QString password;
    };
    std::optional<Unconfirmed> unconfirmed_;
    quint64 writeNumber_ = 0;
    QString notKeptTold_; // the password last told kept nowhere
};

} // namespace core
