// The proxy password in the desktop's credential store: looked up after
// start-up and handed over at a save, without ever waiting for the store.
// An entry belongs to one proxy and one user name, and a password found
// goes only to the proxy and user it was kept for.
#include "core/app.h"

#include "core/credential_store.h"
#include "core/session_bus.h"
#include "framework/seams.h"
#include "framework/textfile.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <utility>

namespace {

// How long quitting waits for the store to take a password just saved.
constexpr int kQuitWaitMs = 2000;

QString missingPasswordText(const App& app)
{
    if (app.InItalian())
        return "Nessuna password trovata per l'utente del proxy \"" + app.ProxyUserName
               + "\": se il proxy la richiede, inseriscila di nuovo con Impostazioni Proxy... (menu File).";
    return "No proxy password was found for the proxy user \"" + app.ProxyUserName
           + "\": if your proxy needs one, enter it again with Set Proxy... (File menu).";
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
    const QString key = ProxyPasswordKeyNow();
    if (key.isEmpty())
        return;
    const quint64 lookup = ++passwordLookup_.number;
    passwordLookup_.awaited = true;
    passwordLookup_.writesBefore = passwordWrite_.finished;
    QPointer<App> self(this);
    core::ReadProxyPassword(key, [self, lookup, key](std::optional<QString> kept) {
        if (!self || lookup != self->passwordLookup_.number)
            return;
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
            self->proxyPasswordFound(lookup, key, {});
            return;
        }
        const QString moved = *oldEntry;
        core::WriteProxyPassword(key, moved, [self, key, oldKey, moved](bool kept) {
            if (!self || !kept)
                return; // the old entry stays until a move succeeds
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
    // Every request that waited goes now, with or without a password.
    const std::vector<std::function<void()>> waiters = std::exchange(passwordLookup_.waiters, {});
    for (const auto& then : waiters)
        then();
    // A proxy that asks for a user's password would refuse every request
    // without a word of why: say it once.
    if (!ProxyServer.isEmpty() && !ProxyUserName.isEmpty() && ProxyPassword.isEmpty() && !passwordLookup_.missingTold) {
        passwordLookup_.missingTold = true;
        fw::ShowMessage(missingPasswordText(*this));
    }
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
