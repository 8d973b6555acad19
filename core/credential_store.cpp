#include "core/credential_store.h"

#include "core/session_bus.h"
#include "framework/seams.h"
#include "logic/proxy_address.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <qt6keychain/keychain.h>
#include <utility>

namespace core {

namespace {

// The store's name for the program's entries: what keyring managers show.
const char* const kService = "Brisko 2008 proxy password";

// A store that has not answered by then counts as none: long enough for the
// user to unlock a locked keyring at its prompt. A store that is frozen
// fails sooner on its own, each call on the bus giving up after 25 s (a job
// that needs two calls, the first contact with the store, after 50 s);
// but jobs run one after another, so one queued behind another's wait
// reaches this limit first.
constexpr int kAnswerLimitMs = 60000;

struct Outcome {
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

using Answer = std::function<void(std::optional<Outcome>)>;

// Answers later, never inside the call that asked.
void answerLater(const Answer& answer)
{
    QTimer::singleShot(0, QCoreApplication::instance(), [answer] { answer(std::nullopt); });
}

// Runs the job and answers once: with its outcome, or with none when the
// store has not answered by the deadline. The job deletes itself once
// finished, also when its answer comes too late to be used; it is never
// deleted before, since the store's answer would then reach a deleted job.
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
    QObject::connect(job, &QKeychain::Job::finished, job, [finish](QKeychain::Job* done) {
        Outcome outcome{done->error(), {}};
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done); read && outcome.error == QKeychain::NoError)
            outcome.text = read->textData();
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

void ReadProxyPassword(const QString& key, std::function<void(std::optional<QString>)> answer)
{
    Answer take = [answer = std::move(answer)](std::optional<Outcome> outcome) {
        if (outcome && outcome->error == QKeychain::NoError)
            answer(outcome->text);
        else if (outcome && outcome->error == QKeychain::EntryNotFound)
            answer(QString());
        else
            answer(std::nullopt);
    };
    if (!SessionBusReachable()) {
        answerLater(take);
        return;
    }
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(key);
    run(job, std::move(take));
}

void WriteProxyPassword(const QString& key, const QString& password, std::function<void(bool)> answer)
{
    // Forgetting what was never kept is done too.
    Answer take = [answer = std::move(answer), forget = password.isEmpty()](std::optional<Outcome> outcome) {
        answer(outcome
               && (outcome->error == QKeychain::NoError || (forget && outcome->error == QKeychain::EntryNotFound)));
    };
    if (!SessionBusReachable()) {
        answerLater(take);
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
