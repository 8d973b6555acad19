#include "core/proxy_password_state.h"

#include "core/credential_store.h"
#include "core/session_bus.h"
#include "framework/seams.h"
#include "framework/textfile.h"
#include "logic/text.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <utility>

namespace core {

namespace {

// How long quitting waits for the store to take a password just saved,
// counted from the quit command: so that the program has ended within two
// seconds, the rest being its own end (tens of milliseconds once the event
// loop has returned, a few hundred under load or the sanitizers).
constexpr int kQuitWaitMs = 1500;

// How long a request waits for its lookup: a store that is frozen would
// otherwise hold it until the bus or the answer limit gives up, 25 s to a
// minute on.
constexpr int kLookupPatienceMs = 4000;

// The entries list is a few keys; anything larger is not the program's.
constexpr qint64 kLargestEntriesList = qint64{1} << 20;

// The messages about the proxy password, in each edition; %1 is the user
// name, or the results file's name where said.
struct Texts {
    const char* storeSilent;
    const char* storeLocked;
    const char* noneSet;
    const char* entryGone;
    const char* notKept;     // %1 the results file's name
    const char* notYet;      // %1 the results file's name
    const char* quitLosesIt; // %1 the results file's name
};

const Texts kItalian = {
    .storeSilent = "L'archivio delle credenziali non ha risposto, quindi non è stato possibile leggere la password "
                   "del proxy per l'utente \"%1\": le richieste vanno al proxy senza. Riprova più tardi, oppure "
                   "inserisci la password con Impostazioni Proxy... (menu File).",
    .storeLocked = "L'archivio delle credenziali è bloccato, quindi non è stato possibile leggere la password del "
                   "proxy per l'utente \"%1\": le richieste vanno al proxy senza. Riprova e sblocca l'archivio quando "
                   "lo chiede, oppure inserisci la password con Impostazioni Proxy... (menu File).",
    .noneSet = "Il proxy richiede una password per l'utente \"%1\", ma nessuna è impostata: inseriscila con "
               "Impostazioni Proxy... (menu File).",
    .entryGone = "La password del proxy per l'utente \"%1\" non è più nell'archivio delle credenziali, dove era "
                 "stata conservata: se il proxy la richiede, inseriscila di nuovo con Impostazioni Proxy... (menu "
                 "File).",
    .notKept = "La password del proxy non è stata conservata: il database dei risultati (%1) è leggibile da altri "
               "utenti, quindi non vi viene scritta, e nessun archivio delle credenziali l'ha presa. Resta in uso "
               "fino alla chiusura del programma; poi andrà inserita di nuovo con Impostazioni Proxy... (menu File).",
    .notYet = "La password del proxy potrebbe non essere conservata: il database dei risultati (%1) è leggibile da "
              "altri utenti, quindi non vi viene scritta, e l'archivio delle credenziali non l'ha ancora presa. Resta "
              "in uso fino alla chiusura del programma; se al prossimo avvio Impostazioni Proxy... (menu File) non "
              "mostra alcuna password, inseriscila di nuovo.",
    .quitLosesIt = "La password del proxy potrebbe andare persa: l'archivio delle credenziali non l'ha ancora presa, "
                   "e il database dei risultati (%1) è leggibile da altri utenti, quindi non vi viene scritta. Se al "
                   "prossimo avvio Impostazioni Proxy... (menu File) non mostra alcuna password, inseriscila di "
                   "nuovo.",
};

const Texts kEnglish = {
    .storeSilent = "The credential store did not answer, so the proxy password of the proxy user \"%1\" could not "
                   "be read: requests go to the proxy without it. Try again later, or enter the password with Set "
                   "Proxy... (File menu).",
    .storeLocked = "The credential store is locked, so the proxy password of the proxy user \"%1\" could not be "
                   "read: requests go to the proxy without it. Try again and unlock the store when it asks, or enter "
                   "the password with Set Proxy... (File menu).",
    .noneSet = "The proxy asks for a password for the proxy user \"%1\", and none is set: enter it with Set "
               "Proxy... (File menu).",
    .entryGone = "The proxy password of the proxy user \"%1\" is no longer in the credential store, where it was "
                 "kept: if your proxy needs one, enter it again with Set Proxy... (File menu).",
    .notKept = "The proxy password was not kept: the results database (%1) can be read by other users, so it is not "
               "written there, and no credential store took it. It is used until the program ends; after that, "
               "enter it again with Set Proxy... (File menu).",
    .notYet = "The proxy password may not be kept: the results database (%1) can be read by other users, so it is "
              "not written there, and the credential store has not taken it yet. It is used until the program ends; "
              "if Set Proxy... (File menu) shows no password at the next start, enter it again.",
    .quitLosesIt = "The proxy password may be lost: the credential store has not taken it yet, and the results "
                   "database (%1) can be read by other users, so it is not written there. If Set Proxy... (File "
                   "menu) shows no password at the next start, enter it again.",
};

// The entries this user's copies of the program have kept in the store, by
// key (no password): so an entry that is gone tells from one never kept.
// The program's own file: a symbolic link at its path is never followed.
QString keptEntriesPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("proxy password entries");
}

QStringList keptEntries()
{
    QByteArray bytes;
    if (fw::ReadOwnFile(keptEntriesPath(), kLargestEntriesList, &bytes))
        return {};
    QStringList keys;
    for (const QByteArray& line : bytes.split('\n'))
        if (!line.isEmpty())
            keys << QString::fromUtf8(line);
    return keys;
}

void noteEntry(const QString& key, bool kept)
{
    QStringList keys = keptEntries();
    if (keys.contains(key) == kept)
        return;
    if (kept)
        keys << key;
    else
        keys.removeAll(key);
    QByteArray bytes;
    for (const QString& entry : keys)
        bytes += entry.toUtf8() + '\n';
    // A list that cannot be written only costs the note that an entry is gone.
    if (fw::MakeFolders(QFileInfo(keptEntriesPath()).path()) == 0)
        fw::ReplaceOwnFile(keptEntriesPath(), bytes);
}

QString textFor(const QString& language, const char* Texts::*which, const QString& field)
{
    return QString::fromUtf8((fw::IsItalianEdition(language) ? kItalian : kEnglish).*which).arg(field);
}

} // namespace

ProxyPasswordState::ProxyPasswordState(Owner owner) : owner_(std::move(owner))
{
}

ProxyPasswordState::~ProxyPasswordState() = default;

QString ProxyPasswordState::key() const
{
    return ProxyPasswordKey(owner_.server, owner_.user);
}

std::optional<QString> ProxyPasswordState::kept() const
{
    if (keptKey_.isEmpty() || keptKey_ != key())
        return std::nullopt;
    return keptPassword_;
}

bool ProxyPasswordState::inStore() const
{
    return !owner_.password.isEmpty() && kept() == owner_.password;
}

// ---------------------------------------------------------------- Lookup

void ProxyPasswordState::lookUp(bool passwordInFile)
{
    keptKey_.clear();
    keptPassword_.clear();
    // A password in the file was written where no store answered, or
    // before the store took it: it holds, and goes to the store now.
    if (passwordInFile) {
        save();
        return;
    }
    // Without a proxy there is no password to ask for: a locked keyring
    // would otherwise prompt every user at every start. Without a session
    // bus there is no store.
    const QString entry = key();
    if (!owner_.server.isEmpty() && !entry.isEmpty() && SessionBusReachable())
        ask(entry);
}

void ProxyPasswordState::ask(const QString& entry)
{
    const quint64 lookup = ++lookupNumber_;
    lookup_ = Lookup::Asking;
    lookupKey_ = entry;
    writesBefore_ = writesFinished_;
    QPointer<ProxyPasswordState> self(this);
    ReadProxyPassword(entry, [self, lookup, entry](const Read& read) {
        if (!self || lookup != self->lookupNumber_)
            return;
        if (read.kind == Read::Kind::NoAnswer) {
            self->ended(lookup, Lookup::Unanswered);
            return;
        }
        // The entry stands, locked: the user dismissed the unlock prompt, or
        // none could show. Nothing is said now; its key stays noted.
        if (read.kind == Read::Kind::Locked) {
            noteEntry(entry, true);
            self->ended(lookup, Lookup::Locked);
            return;
        }
        const QString& kept = read.password;
        // A write done since the lookup began may have changed the entry:
        // what it kept stands, not what the store held before.
        if (self->writesFinished_ != self->writesBefore_) {
            self->ended(lookup, Lookup::Answered);
            return;
        }
        self->keptKey_ = entry;
        self->keptPassword_ = kept;
        if (kept.isEmpty()) {
            self->moveFromOldKey(lookup, entry);
            return;
        }
        // An entry the store keeps was kept by a copy of the program: noted,
        // also one whose write was never answered, so that its loss is told.
        noteEntry(entry, true);
        self->found(lookup, entry, kept);
    });
}

// Earlier versions kept one entry per results file: under its absolute
// path, then under its name alone, which every copy of an edition shares.
// Only an entry under this file's own path provably belongs to the proxy
// and user this file names, and is moved to their key; any other is left
// alone, and the user types the password once.
void ProxyPasswordState::moveFromOldKey(quint64 lookup, const QString& entry)
{
    const QString oldKey = QFileInfo(fw::ApplicationFile(owner_.fileName)).absoluteFilePath();
    QPointer<ProxyPasswordState> self(this);
    ReadProxyPassword(oldKey, [self, lookup, entry, oldKey](const Read& read) {
        if (!self || lookup != self->lookupNumber_)
            return;
        // An old entry that may hold the password stands locked: nothing is
        // gone, and a request asks again.
        if (read.kind == Read::Kind::Locked) {
            self->ended(lookup, Lookup::Locked);
            return;
        }
        const std::optional<QString> oldEntry =
            read.kind == Read::Kind::Kept ? std::optional<QString>(read.password) : std::nullopt;
        // Nor does an old entry replace what a write has kept since.
        if (self->writesFinished_ != self->writesBefore_) {
            self->ended(lookup, Lookup::Answered);
            return;
        }
        if (!oldEntry || oldEntry->isEmpty()) {
            // An entry kept before and gone now (removed in a keyring
            // manager, or the keyring replaced) is said once; a user who
            // never had one is not asked for it at every start.
            const bool gone = oldEntry && keptEntries().contains(entry);
            if (gone)
                noteEntry(entry, false);
            const bool said = gone && entry == self->key() && self->owner_.password.isEmpty();
            // Said once the lookup has ended: however long the message
            // stays open, the store has answered.
            self->found(lookup, entry, {});
            if (said && self)
                fw::ShowMessage(textFor(self->owner_.language, &Texts::entryGone, self->owner_.user));
            return;
        }
        const QString moved = *oldEntry;
        WriteProxyPassword(entry, moved, [self, entry, oldKey, moved](Written written) {
            if (!self || written != Written::Done)
                return; // the old entry stays until a move succeeds
            noteEntry(entry, true);
            ++self->writesFinished_;
            if (self->keptKey_ == entry && self->keptPassword_.isEmpty())
                self->keptPassword_ = moved;
            WriteProxyPassword(oldKey, {}, [](Written) {});
        });
        self->found(lookup, entry, moved);
    });
}

void ProxyPasswordState::found(quint64 lookup, const QString& entry, const QString& password)
{
    // Settings changed meanwhile in the proxy dialog name another proxy or
    // user, whom this password is not for; a password typed meanwhile is
    // the user's newer one.
    if (owner_.password.isEmpty() && entry == key())
        owner_.password = password;
    ended(lookup, Lookup::Answered);
}

void ProxyPasswordState::ended(quint64 lookup, Lookup outcome)
{
    if (lookup != lookupNumber_ || lookup_ != Lookup::Asking)
        return;
    lookup_ = outcome;
    const std::vector<std::function<void()>> waiters = std::exchange(waiters_, {});
    for (const auto& then : waiters)
        then();
    letGo(std::exchange(requests_, {}), false);
}

void ProxyPasswordState::whenKnown(std::function<void()> then)
{
    if (awaited())
        waiters_.push_back(std::move(then));
    else
        then();
}

// ---------------------------------------------------------------- Request

bool ProxyPasswordState::holdsRequests() const
{
    const QString entry = key();
    if (entry.isEmpty() || !owner_.password.isEmpty() || !SessionBusReachable())
        return false;
    return (lookup_ == Lookup::Asking && lookupKey_ == entry) || lookup_ == Lookup::Unanswered
           || lookup_ == Lookup::Locked;
}

void ProxyPasswordState::request(std::function<void()> go)
{
    if (!holdsRequests()) {
        go();
        return;
    }
    // A store that did not answer before may answer now: a later request
    // asks it again rather than going without for the rest of the run.
    if (lookup_ != Lookup::Asking)
        ask(key());
    const quint64 number = ++requestNumber_;
    requests_.push_back({number, std::move(go)});
    // The request's own wait: one made while a lookup has long been under
    // way waits the whole period too. The lookup itself goes on, and a
    // password it finds later serves the next request and the proxy dialog.
    QTimer::singleShot(fw::Period(kLookupPatienceName, kLookupPatienceMs), this, [this, number] {
        for (auto it = requests_.begin(); it != requests_.end(); ++it) {
            if (it->number == number) {
                std::vector<Waiting> overdue;
                overdue.push_back(std::move(*it));
                requests_.erase(it);
                letGo(overdue, true);
                return;
            }
        }
    });
}

void ProxyPasswordState::letGo(const std::vector<Waiting>& requests, bool overdue)
{
    // Every request that waited goes now, with or without a password.
    for (const Waiting& request : requests)
        request.go();
    // One that waited the whole period, the dialog saying so, and goes
    // without the password: say why.
    if (!requests.empty() && overdue && !owner_.user.isEmpty() && owner_.password.isEmpty())
        tellOnce(Told::StoreSilent);
}

void ProxyPasswordState::proxyAskedForPassword()
{
    // The store not answering its latest lookup, or keeping the entry
    // locked, is the likelier reason than no password at all; a store that
    // answered said there is none.
    if (lookup_ == Lookup::Locked)
        tellOnce(Told::StoreLocked);
    else if (lookup_ == Lookup::Asking || lookup_ == Lookup::Unanswered)
        tellOnce(Told::StoreSilent);
    else
        tellOnce(Told::NoneSet);
}

void ProxyPasswordState::tellOnce(Told message)
{
    if (told_ & message)
        return;
    told_ |= message;
    const char* Texts::*text = &Texts::noneSet;
    if (message == Told::StoreSilent)
        text = &Texts::storeSilent;
    else if (message == Told::StoreLocked)
        text = &Texts::storeLocked;
    fw::ShowMessage(textFor(owner_.language, text, owner_.user));
}

// ---------------------------------------------------------------- Save

void ProxyPasswordState::save()
{
    // No store to hand it to, or no proxy it belongs to: the password stays
    // in the owner-only file.
    const QString entry = key();
    if (entry.isEmpty() || !SessionBusReachable())
        return;
    // Only a password the store does not keep yet, or the clearing of one it
    // keeps, goes to the store: a user without a password is never asked to
    // unlock a keyring, and an unchanged one is not written at every save.
    const std::optional<QString> known = kept();
    const bool storeHoldsOne = known && !known->isEmpty();
    if (owner_.password.isEmpty() ? !storeHoldsOne : inStore())
        return;
    // One write at a time; a save meanwhile asks again once it has ended.
    if (write_ != Write::Idle) {
        write_ = Write::UnderWayThenAgain;
        return;
    }
    write_ = Write::UnderWay;
    // This write's outcome stands over any earlier one still unconfirmed.
    const quint64 number = ++writeNumber_;
    unconfirmed_.reset();
    const QString password = owner_.password;
    QPointer<ProxyPasswordState> self(this);
    WriteProxyPassword(entry, password, [self, number, entry, password](Written written) {
        if (!self)
            return;
        const bool again = self->write_ == Write::UnderWayThenAgain;
        self->write_ = Write::Idle;
        if (written == Written::Done) {
            self->stored(entry, password);
        } else if (written == Written::Unknown) {
            self->unconfirmed_ = Unconfirmed{number, entry, password};
            self->confirm(number);
        }
        if (again)
            self->save();
        if (self->write_ != Write::Idle)
            return;
        // A password a save left out of a file others may read is kept
        // nowhere unless the store took it; one whose write got no answer
        // may still be taken.
        if (const std::optional<QString> leftOut = std::exchange(self->leftOut_, std::nullopt);
            leftOut && self->kept() != leftOut)
            self->tellNotKept(*leftOut, written == Written::Unknown);
        const std::vector<std::function<void()>> settled = std::exchange(self->settled_, {});
        for (const auto& then : settled)
            then();
    });
}

// A write the store carried out: its key noted in the entries list, the
// password known as kept, and the file, saved with it in field 5, sheds it.
void ProxyPasswordState::stored(const QString& entry, const QString& password)
{
    noteEntry(entry, !password.isEmpty());
    ++writesFinished_;
    keptKey_ = entry;
    keptPassword_ = password;
    if (!password.isEmpty() && owner_.shedFromFile)
        owner_.shedFromFile(entry, password);
}

// A frozen store that runs again carries out the write it took, yet its
// answer is lost on the way: only a read shows the entry. Read right away
// (behind the write, which the store and QtKeychain handle in order), then
// once per answer limit until the store answers or another write follows.
void ProxyPasswordState::confirm(quint64 number)
{
    if (!unconfirmed_ || unconfirmed_->number != number)
        return;
    QPointer<ProxyPasswordState> self(this);
    ReadProxyPassword(unconfirmed_->key, [self, number](const Read& read) {
        if (!self || !self->unconfirmed_ || self->unconfirmed_->number != number)
            return;
        // A locked store would prompt once a minute: the file keeps the
        // password, which the next start hands over again.
        if (read.kind == Read::Kind::Locked) {
            self->unconfirmed_.reset();
            return;
        }
        const std::optional<QString> kept =
            read.kind == Read::Kind::Kept ? std::optional<QString>(read.password) : std::nullopt;
        if (!kept) {
            QTimer::singleShot(fw::Period(kAnswerLimitName, kAnswerLimitMs), self.data(),
                               [self, number] { self->confirm(number); });
            return;
        }
        const Unconfirmed write = *std::exchange(self->unconfirmed_, std::nullopt);
        if (*kept == write.password)
            self->stored(write.key, write.password);
    });
}

void ProxyPasswordState::leftOutOfFile()
{
    const QString password = owner_.password;
    // A store that has it, or has yet to answer, keeps it; then only its
    // refusal is said.
    if (inStore())
        return;
    if (write_ != Write::Idle) {
        leftOut_ = password;
        return;
    }
    tellNotKept(password, false);
}

void ProxyPasswordState::tellNotKept(const QString& password, bool storeSilent)
{
    // Once for a password, however often it is saved so.
    if (std::exchange(notKeptTold_, password) != password)
        fw::ShowMessage(textFor(owner_.language, storeSilent ? &Texts::notYet : &Texts::notKept, owner_.fileName));
}

// ---------------------------------------------------------------- Quit

void ProxyPasswordState::quit()
{
    if (write_ == Write::Idle) {
        owner_.quit();
        return;
    }
    // A store that does not answer in time leaves a password saved in the
    // owner-only file where it is; the next start hands it over again. One
    // saved out of a file others may read is kept nowhere else: the user
    // is told before the run ends.
    auto left = std::make_shared<bool>(false);
    auto leave = [this, left](bool inTime) {
        if (std::exchange(*left, true))
            return;
        // Once for a password: a save may have said that the store has not
        // taken it yet.
        if (!inTime && write_ != Write::Idle && leftOut_ && kept() != leftOut_ && notKeptTold_ != *leftOut_) {
            // Told now, not again should the store refuse it meanwhile.
            notKeptTold_ = *leftOut_;
            fw::ShowMessage(textFor(owner_.language, &Texts::quitLosesIt, owner_.fileName));
        }
        owner_.quit();
    };
    settled_.push_back([leave] { leave(true); });
    QTimer::singleShot(fw::Period(kQuitPatienceName, kQuitWaitMs), this, [leave] { leave(false); });
}

} // namespace core
