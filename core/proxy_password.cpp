// The proxy password in the desktop's credential store: looked up after
// start-up and handed over at a save, without ever waiting for the store.
// An entry belongs to one proxy and one user name, and a password found
// goes only to the proxy and user it was kept for.
#include "core/app.h"

#include "core/credential_store.h"
#include "core/session_bus.h"
#include "framework/seams.h"
#include "framework/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <utility>

namespace {

// How long quitting waits for the store to take a password just saved.
constexpr int kQuitWaitMs = 2000;

// How long a request waits for the start-up lookup: a store that is frozen
// would otherwise hold it until the bus gives up, some half a minute on.
constexpr int kLookupPatienceMs = 4000;

// The messages about the proxy password, in each edition; %1 is the user
// name, or the results file's name where said.
struct Texts {
    const char* storeSilent;
    const char* noneSet;
    const char* entryGone;
    const char* notKept; // %1 the results file's name
};

const Texts kItalian = {
    .storeSilent = "L'archivio delle credenziali non ha risposto, quindi non è stato possibile leggere la password "
                   "del proxy per l'utente \"%1\": le richieste vanno al proxy senza. Riprova più tardi, oppure "
                   "inserisci la password con Impostazioni Proxy... (menu File).",
    .noneSet = "Il proxy richiede una password per l'utente \"%1\", ma nessuna è impostata: inseriscila con "
               "Impostazioni Proxy... (menu File).",
    .entryGone = "La password del proxy per l'utente \"%1\" non è più nell'archivio delle credenziali, dove era "
                 "stata conservata: se il proxy la richiede, inseriscila di nuovo con Impostazioni Proxy... (menu "
                 "File).",
    .notKept = "La password del proxy non è stata conservata: il database dei risultati (%1) è leggibile da altri "
               "utenti, quindi non vi viene scritta, e nessun archivio delle credenziali l'ha presa. Resta in uso "
               "fino alla chiusura del programma; poi andrà inserita di nuovo con Impostazioni Proxy... (menu File).",
};

const Texts kEnglish = {
    .storeSilent = "The credential store did not answer, so the proxy password of the proxy user \"%1\" could not "
                   "be read: requests go to the proxy without it. Try again later, or enter the password with Set "
                   "Proxy... (File menu).",
    .noneSet = "The proxy asks for a password for the proxy user \"%1\", and none is set: enter it with Set "
               "Proxy... (File menu).",
    .entryGone = "The proxy password of the proxy user \"%1\" is no longer in the credential store, where it was "
                 "kept: if your proxy needs one, enter it again with Set Proxy... (File menu).",
    .notKept = "The proxy password was not kept: the results database (%1) can be read by other users, so it is not "
               "written there, and no credential store took it. It is used until the program ends; after that, "
               "enter it again with Set Proxy... (File menu).",
};

QString textFor(const App& app, const char* Texts::*which, const QString& field)
{
    return QString::fromUtf8((app.InItalian() ? kItalian : kEnglish).*which).arg(field);
}

// The entries this user's copies of the program have kept in the store, by
// key (no password): so an entry that is gone tells from one never kept.
QString keptEntriesPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("proxy password entries");
}

QStringList keptEntries()
{
    QStringList keys;
    fw::TextInput in(keptEntriesPath(), {.fileBytes = 1 << 20, .lineBytes = 4096});
    while (in.isOpen() && !in.problem() && !in.atEnd())
        if (const QString key = in.readLine(); !key.isEmpty())
            keys << key;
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
    QDir().mkpath(QFileInfo(keptEntriesPath()).path());
    fw::TextOutput out(keptEntriesPath(), {.ownerOnly = true});
    for (const QString& entry : keys)
        out.writeLine(entry);
    out.close();
}

} // namespace

QString App::ProxyPasswordKeyNow() const
{
    return core::ProxyPasswordKey(ProxyServer, ProxyUserName);
}

std::optional<QString> App::ProxyPasswordKept() const
{
    if (passwordKept_.key.isEmpty() || passwordKept_.key != ProxyPasswordKeyNow())
        return std::nullopt;
    return passwordKept_.password;
}

bool App::ProxyPasswordInStore() const
{
    return !ProxyPassword.isEmpty() && ProxyPasswordKept() == ProxyPassword;
}

void App::AskStoreForProxyPassword()
{
    // Without a session bus there is no store: the file holds the password.
    const QString key = ProxyPasswordKeyNow();
    if (key.isEmpty() || !SessionBusReachable())
        return;
    const quint64 lookup = ++passwordLookup_.number;
    passwordLookup_.awaited = true;
    passwordLookup_.holdsRequests = true;
    passwordLookup_.unanswered = false;
    passwordLookup_.writesBefore = passwordWrite_.finished;
    QPointer<App> self(this);
    core::ReadProxyPassword(key, [self, lookup, key](std::optional<QString> kept) {
        if (!self || lookup != self->passwordLookup_.number)
            return;
        self->passwordLookup_.unanswered = !kept;
        // A write done since the lookup began may have changed the entry:
        // what it kept stands, not what the store held before.
        if (!kept || self->passwordWrite_.finished != self->passwordLookup_.writesBefore) {
            self->proxyPasswordLookupEnded(lookup);
            return;
        }
        self->passwordKept_ = {key, *kept};
        if (kept->isEmpty())
            self->moveProxyPasswordFromOldKey(lookup, key);
        else
            self->proxyPasswordFound(lookup, key, *kept);
    });
    // Requests waiting for it go on without the password after a while; the
    // lookup still goes on, and a password it finds later serves the next
    // request and the proxy dialog.
    QTimer::singleShot(fw::Period(core::kLookupPatienceName, kLookupPatienceMs), this, [this, lookup] {
        if (lookup != passwordLookup_.number || !passwordLookup_.awaited)
            return;
        passwordLookup_.unanswered = true;
        releaseRequests();
    });
}

// Earlier versions kept one entry per results file: under its absolute
// path, then under its name alone, which every copy of an edition shares.
// Only an entry under this file's own path provably belongs to the proxy
// and user this file names, and is moved to their key; any other is left
// alone, and the user types the password once.
void App::moveProxyPasswordFromOldKey(quint64 lookup, const QString& key)
{
    const QString oldKey = QFileInfo(fw::ApplicationFile(NomeDB)).absoluteFilePath();
    QPointer<App> self(this);
    core::ReadProxyPassword(oldKey, [self, lookup, key, oldKey](std::optional<QString> oldEntry) {
        if (!self || lookup != self->passwordLookup_.number)
            return;
        // Nor does an old entry replace what a write has kept since.
        if (self->passwordWrite_.finished != self->passwordLookup_.writesBefore) {
            self->proxyPasswordLookupEnded(lookup);
            return;
        }
        if (!oldEntry || oldEntry->isEmpty()) {
            // An entry kept before and gone now (removed in a keyring
            // manager, or the keyring replaced) is said once; a user who
            // never had one is not asked for it at every start.
            if (oldEntry && keptEntries().contains(key)) {
                noteEntry(key, false);
                if (key == self->ProxyPasswordKeyNow() && self->ProxyPassword.isEmpty())
                    fw::ShowMessage(textFor(*self, &Texts::entryGone, self->ProxyUserName));
            }
            self->proxyPasswordFound(lookup, key, {});
            return;
        }
        const QString moved = *oldEntry;
        core::WriteProxyPassword(key, moved, [self, key, oldKey, moved](bool kept) {
            if (!self || !kept)
                return; // the old entry stays until a move succeeds
            noteEntry(key, true);
            ++self->passwordWrite_.finished;
            if (self->passwordKept_.key == key && self->passwordKept_.password.isEmpty())
                self->passwordKept_.password = moved;
            core::WriteProxyPassword(oldKey, {}, [](bool) {});
        });
        self->proxyPasswordFound(lookup, key, moved);
    });
}

void App::proxyPasswordFound(quint64 lookup, const QString& key, const QString& password)
{
    // Settings changed meanwhile in the proxy dialog name another proxy or
    // user, whom this password is not for; a password typed meanwhile is
    // the user's newer one.
    if (ProxyPassword.isEmpty() && key == ProxyPasswordKeyNow())
        ProxyPassword = password;
    proxyPasswordLookupEnded(lookup);
}

void App::proxyPasswordLookupEnded(quint64 lookup)
{
    if (lookup != passwordLookup_.number || !passwordLookup_.awaited)
        return;
    passwordLookup_.awaited = false;
    const std::vector<std::function<void()>> waiters = std::exchange(passwordLookup_.waiters, {});
    for (const auto& then : waiters)
        then();
    releaseRequests();
}

void App::releaseRequests()
{
    passwordLookup_.holdsRequests = false;
    // Every request that waited goes now, with or without a password.
    const std::vector<std::function<void()>> requests = std::exchange(passwordLookup_.requests, {});
    for (const auto& then : requests)
        then();
    // One that goes without the password: say why.
    if (!requests.empty() && passwordLookup_.unanswered && !ProxyUserName.isEmpty() && ProxyPassword.isEmpty())
        tellStoreSilent();
}

void App::WhenRequestMayGo(std::function<void()> then)
{
    if (ProxyPasswordHoldsRequests())
        passwordLookup_.requests.push_back(std::move(then));
    else
        then();
}

void App::tellStoreSilent()
{
    if (!std::exchange(passwordLookup_.silenceTold, true))
        fw::ShowMessage(textFor(*this, &Texts::storeSilent, ProxyUserName));
}

void App::ProxyAskedForPassword()
{
    // The store not answering is the likelier reason than no password at all.
    if (passwordLookup_.unanswered) {
        tellStoreSilent();
        return;
    }
    if (!std::exchange(passwordLookup_.noneSetTold, true))
        fw::ShowMessage(textFor(*this, &Texts::noneSet, ProxyUserName));
}

void App::WhenProxyPasswordKnown(std::function<void()> then)
{
    if (passwordLookup_.awaited)
        passwordLookup_.waiters.push_back(std::move(then));
    else
        then();
}

void App::KeepProxyPasswordInStore()
{
    // No store to hand it to, or no proxy it belongs to: the password stays
    // in the owner-only file.
    const QString key = ProxyPasswordKeyNow();
    if (key.isEmpty() || !SessionBusReachable())
        return;
    // Only a password the store does not keep yet, or the clearing of one it
    // keeps, goes to the store: a user without a password is never asked to
    // unlock a keyring, and an unchanged one is not written at every save.
    const std::optional<QString> kept = ProxyPasswordKept();
    const bool storeHoldsOne = kept && !kept->isEmpty();
    if (ProxyPassword.isEmpty() ? !storeHoldsOne : ProxyPasswordInStore())
        return;
    // One write at a time; a save meanwhile asks again once it has ended.
    if (passwordWrite_.underWay) {
        passwordWrite_.again = true;
        return;
    }
    passwordWrite_.underWay = true;
    const QString password = ProxyPassword;
    QPointer<App> self(this);
    core::WriteProxyPassword(key, password, [self, key, password](bool done) {
        if (!self)
            return;
        self->passwordWrite_.underWay = false;
        if (done) {
            noteEntry(key, !password.isEmpty());
            ++self->passwordWrite_.finished;
            self->passwordKept_ = {key, password};
            // The file was saved with the password in field 5: it sheds it.
            if (!password.isEmpty())
                self->dropPasswordFromFile(key, password);
        }
        if (std::exchange(self->passwordWrite_.again, false))
            self->KeepProxyPasswordInStore();
        if (self->passwordWrite_.underWay)
            return;
        // A password a save left out of a file others may read is kept
        // nowhere unless the store took it.
        if (const std::optional<QString> leftOut = std::exchange(self->passwordWrite_.leftOut, std::nullopt);
            leftOut && self->ProxyPasswordKept() != leftOut)
            self->tellPasswordNotKept(*leftOut);
        const std::vector<std::function<void()>> settled = std::exchange(self->passwordWrite_.settled, {});
        for (const auto& then : settled)
            then();
    });
}

void App::QuitOncePasswordKept()
{
    if (!passwordWrite_.underWay) {
        quit();
        return;
    }
    // A store that does not answer in time leaves the password where it is,
    // in the owner-only file; the next start hands it over again.
    auto left = std::make_shared<bool>(false);
    auto leave = [this, left] {
        if (!std::exchange(*left, true))
            quit();
    };
    passwordWrite_.settled.push_back(leave);
    QTimer::singleShot(kQuitWaitMs, this, leave);
}

void App::proxyPasswordLeftOutOfFile()
{
    const QString password = ProxyPassword;
    // A store that has it, or has yet to answer, keeps it; then only its
    // refusal is said.
    if (ProxyPasswordInStore())
        return;
    if (passwordWrite_.underWay) {
        passwordWrite_.leftOut = password;
        return;
    }
    tellPasswordNotKept(password);
}

void App::tellPasswordNotKept(const QString& password)
{
    // Once for a password, however often it is saved so.
    if (std::exchange(passwordWrite_.notKeptTold, password) != password)
        fw::ShowMessage(textFor(*this, &Texts::notKept, NomeDB));
}
