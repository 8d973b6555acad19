#include "core/credential_store.h"

#include "core/session_bus.h"
#include "framework/seams.h"
#include "logic/proxy_address.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <optional>
#include <qt6keychain/keychain.h>
#include <utility>

namespace core {

namespace {

// The store's name for the program's entries: what keyring managers show.
const char* const kService = "Brisko 2008 proxy password";

// Each call on the bus gives up after 25 s (GDBus's own limit, which
// libsecret keeps) and says so as an error: a frozen store fails a job
// before the answer limit (kAnswerLimitMs), after 25 s, or 50 for the first
// contact, which takes two calls. Jobs run one after another, though, so
// one queued behind another's wait reaches the limit first. An error that
// comes no sooner than a call's limit may be the bus giving up: no answer
// of the store, which may still carry the call out.
constexpr qint64 kBusCallLimitMs = 25000;

struct Outcome {
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
    bool locked = false; // an entry stands under the key in a locked collection
};

using Answer = std::function<void(std::optional<Outcome>)>;

// Without a session bus there is no store: answers so later, never inside
// the call that asked.
void answerNoStore(const Answer& answer)
{
    QTimer::singleShot(0, QCoreApplication::instance(), [answer] {
        answer(Outcome{QKeychain::NoBackendAvailable, {}});
    });
}

// Asks the Secret Service whether an entry stands under key in a locked
// collection, without a prompt: libsecret, whose unlock prompt was dismissed
// or could not be shown (no prompter on the display), answers a read as no
// entry and a removal as done. The entries are found by the attributes
// QtKeychain gives them. A store that is not the Secret Service (KWallet
// reached directly) does not answer the search, and its answer stands.
void searchLocked(const QString& key, std::function<void(bool)> answer)
{
    QDBusMessage search = QDBusMessage::createMethodCall("org.freedesktop.secrets", "/org/freedesktop/secrets",
                                                         "org.freedesktop.Secret.Service", "SearchItems");
    qDBusRegisterMetaType<QMap<QString, QString>>();
    search << QVariant::fromValue(QMap<QString, QString>{{"user", key}, {"server", kService}});
    // The store that answered the job is running; no other is started.
    search.setAutoStartService(false);
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(search), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [answer = std::move(answer)](QDBusPendingCallWatcher* done) {
                         done->deleteLater();
                         const QDBusPendingReply<QList<QDBusObjectPath>, QList<QDBusObjectPath>> reply = *done;
                         answer(reply.isValid() && !reply.argumentAt<1>().isEmpty());
                     });
}

// Runs the job and answers once: with its outcome, or with none when the
// store has not answered by the deadline or the bus gave up waiting. The
// job deletes itself once finished, also when its answer comes too late to
// be used; it is never deleted before, since the store's answer would then
// reach a deleted job.
void run(QKeychain::Job* job, Answer answer)
{
    auto pending = std::make_shared<Answer>(std::move(answer));
    auto finish = [pending](std::optional<Outcome> outcome) {
        if (!*pending)
            return;
        const Answer answer = std::exchange(*pending, {});
        answer(std::move(outcome));
    };
    job->setAutoDelete(true);
    // Never a plain-text file of the library's own in place of the store.
    job->setInsecureFallback(false);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(job, &QKeychain::Job::finished, job, [finish, clock](QKeychain::Job* done) {
        // QtKeychain tells the bus's "Timeout was reached" only as some
        // error, in the user's language: one that comes as late may be it.
        if (done->error() == QKeychain::OtherError && clock.elapsed() >= kBusCallLimitMs) {
            finish(std::nullopt);
            return;
        }
        Outcome outcome{done->error(), {}};
        auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done);
        if (read && outcome.error == QKeychain::NoError)
            outcome.text = read->textData();
        // A read that found nothing, or a removal said done, may have met a
        // locked collection its prompt did not unlock.
        const bool removal = qobject_cast<QKeychain::DeletePasswordJob*>(done) != nullptr;
        if ((read && outcome.error == QKeychain::EntryNotFound) || (removal && outcome.error == QKeychain::NoError)) {
            searchLocked(done->key(), [finish, outcome](bool locked) mutable {
                outcome.locked = locked;
                finish(outcome);
            });
            return;
        }
        finish(outcome);
    });
    QTimer::singleShot(fw::Period(kAnswerLimitName, kAnswerLimitMs), QCoreApplication::instance(),
                       [finish] { finish(std::nullopt); });
    job->start();
}

} // namespace

QString ProxyPasswordKey(const QString& proxyServer, const QString& userName)
{
    const std::optional<ProxyAddress> proxy = ReadProxyAddress(proxyServer);
    if (!proxy || proxy->host.isEmpty() || proxy->port < 0)
        return {};
    // Host names ignore letter case.
    return QString::fromLatin1(QUrl::toPercentEncoding(userName) + "@" + QUrl::toPercentEncoding(proxy->host.toLower())
                               + ":" + QByteArray::number(proxy->portInUse()));
}

void ReadProxyPassword(const QString& key, std::function<void(Read)> answer)
{
    Answer take = [answer = std::move(answer)](std::optional<Outcome> outcome) {
        if (outcome && outcome->locked)
            answer({Read::Kind::Locked, {}});
        else if (outcome && outcome->error == QKeychain::NoError)
            answer({Read::Kind::Kept, outcome->text});
        else if (outcome && outcome->error == QKeychain::EntryNotFound)
            answer({Read::Kind::Kept, {}});
        else
            answer({});
    };
    if (!SessionBusReachable()) {
        answerNoStore(take);
        return;
    }
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(key);
    run(job, std::move(take));
}

void WriteProxyPassword(const QString& key, const QString& password, std::function<void(Written)> answer)
{
    Answer take = [answer = std::move(answer), forget = password.isEmpty()](std::optional<Outcome> outcome) {
        if (!outcome) {
            answer(Written::Unknown);
            return;
        }
        // Forgetting what was never kept is done too; an entry a locked
        // collection still holds is not forgotten.
        const bool done =
            outcome->error == QKeychain::NoError || (forget && outcome->error == QKeychain::EntryNotFound);
        answer(done && !outcome->locked ? Written::Done : Written::Refused);
    };
    if (!SessionBusReachable()) {
        answerNoStore(take);
        return;
    }
    QKeychain::Job* job = nullptr;
    if (password.isEmpty()) {
        job = new QKeychain::DeletePasswordJob(kService);
    } else {
        auto* write = new QKeychain::WritePasswordJob(kService);
        write->setTextData(password);
        job = write;
    }
    job->setKey(key);
    run(job, std::move(take));
}

} // namespace core
