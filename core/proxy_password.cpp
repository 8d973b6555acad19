// The proxy password in the desktop's credential store: looked up after
// start-up and handed over at a save, without ever waiting for the store.
#include "core/app.h"

#include "core/credential_store.h"
#include "framework/seams.h"
#include "framework/text.h"
#include "framework/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <utility>

namespace {

// Earlier versions kept the entry under the results file's absolute path:
// the file's path now, and its place beside the program, where results files
// were kept.
QStringList oldKeys(const QString& fileName)
{
    QStringList keys;
    for (const QString& path : {fw::ApplicationFile(fileName),
                                QDir(QCoreApplication::applicationDirPath()).filePath(fileName)}) {
        const QString key = QFileInfo(path).absoluteFilePath();
        if (!keys.contains(key))
            keys << key;
    }
    return keys;
}

QString missingPasswordText(const App& app)
{
    if (fw::TextEqual(app.AppLanguage, "IT"))
        return "Nessuna password trovata per l'utente del proxy \"" + app.ProxyUserName
            + "\": se il proxy la richiede, inseriscila di nuovo con Impostazioni Proxy... (menu File).";
    return "No proxy password was found for the proxy user \"" + app.ProxyUserName
        + "\": if your proxy needs one, enter it again with Set Proxy... (File menu).";
}

} // namespace

bool App::ProxyPasswordInStore() const
{
    return !ProxyPassword.isEmpty() && ProxyPasswordKept == ProxyPassword;
}

void App::AskStoreForProxyPassword()
{
    const quint64 lookup = ++passwordLookup_.number;
    passwordLookup_.awaited = true;
    QPointer<App> self(this);
    core::ReadProxyPassword(core::ProxyPasswordKey(NomeDB), [self, lookup](std::optional<QString> kept) {
        if (!self || lookup != self->passwordLookup_.number)
            return;
        self->ProxyPasswordKept = kept;
        if (!kept)
            self->proxyPasswordLookupEnded(lookup);
        else if (!kept->isEmpty())
            self->proxyPasswordFound(lookup, *kept, {});
        else
            self->proxyPasswordFound(lookup, {}, oldKeys(self->NomeDB));
    });
}

// An empty password with old keys left: the entry may still stand under one
// of them, and is then moved to the key that stays.
void App::proxyPasswordFound(quint64 lookup, const QString& password, const QStringList& keysLeft)
{
    if (password.isEmpty() && !keysLeft.isEmpty()) {
        const QString oldKey = keysLeft.first();
        QPointer<App> self(this);
        core::ReadProxyPassword(oldKey, [self, lookup, oldKey, keysLeft](std::optional<QString> oldEntry) {
            if (!self || lookup != self->passwordLookup_.number)
                return;
            if (!oldEntry || oldEntry->isEmpty()) {
                self->proxyPasswordFound(lookup, {}, keysLeft.mid(1));
                return;
            }
            const QString moved = *oldEntry;
            core::WriteProxyPassword(core::ProxyPasswordKey(self->NomeDB), moved, [self, oldKey, moved](bool kept) {
                if (!self || !kept)
                    return; // the old entry stays until a move succeeds
                self->ProxyPasswordKept = moved;
                core::WriteProxyPassword(oldKey, {}, [](bool) {});
            });
            self->proxyPasswordFound(lookup, moved, {});
        });
        return;
    }
    // A password set in the proxy dialog meanwhile is the user's newer one.
    if (ProxyPassword.isEmpty())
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
    if (!ProxyServer.isEmpty() && !ProxyUserName.isEmpty() && ProxyPassword.isEmpty()
        && !passwordLookup_.missingTold) {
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
    // Only a password the store does not keep yet, or the clearing of one it
    // keeps, goes to the store: a user without a password is never asked to
    // unlock a keyring, and an unchanged one is not written at every save.
    const bool storeHoldsOne = ProxyPasswordKept && !ProxyPasswordKept->isEmpty();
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
    core::WriteProxyPassword(core::ProxyPasswordKey(NomeDB), password, [self, password](bool kept) {
        if (!self)
            return;
        self->passwordWrite_.underWay = false;
        if (kept) {
            self->ProxyPasswordKept = password;
            // The file saved meanwhile holds the password in field 5. With
            // nothing changed since, here or on disk, the rows are what it
            // holds: write them again without it. Otherwise the next save
            // leaves it out.
            if (self->ProxyPasswordInStore() && !self->DatiModificati && self->fileUnchangedSinceSeen()) {
                self->ScriviRigaImpostazioni();
                self->ScriviDatabase();
            }
        }
        if (std::exchange(self->passwordWrite_.again, false))
            self->KeepProxyPasswordInStore();
    });
}
