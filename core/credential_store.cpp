#include "core/credential_store.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace core {

namespace {

// The store's names for the program's entries, in one place: one entry per
// results database file, so that two copies of the program never read or
// clear each other's password. The service is what keyring managers show.
const char* const kService = "Brisko 2008 proxy password";

QString entryKey(const QString& databasePath)
{
    return QFileInfo(databasePath).absoluteFilePath();
}

// A store that has not answered by then counts as none: long enough for the
// user to unlock a locked keyring at its prompt.
constexpr int kAnswerTimeoutMs = 60000;

struct Answer {
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

// Runs the job and waits for its end. The job deletes itself once finished,
// also when its answer comes too late to be waited for.
Answer run(QKeychain::Job* job)
{
    Answer answer;
    bool finished = false;
    QEventLoop loop;
    job->setAutoDelete(true);
    // Never a plain-text file of the library's own in place of the store.
    job->setInsecureFallback(false);
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        finished = true;
        answer.error = done->error();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done); read && answer.error == QKeychain::NoError)
            answer.text = read->textData();
        loop.quit();
    });
    QTimer::singleShot(kAnswerTimeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return answer;
}

} // namespace

std::optional<QString> ReadProxyPassword(const QString& databasePath)
{
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(entryKey(databasePath));
    const Answer answer = run(job);
    if (answer.error == QKeychain::NoError)
        return answer.text;
    if (answer.error == QKeychain::EntryNotFound)
        return QString();
    return std::nullopt;
}

bool WriteProxyPassword(const QString& databasePath, const QString& password)
{
    QKeychain::Job* job = nullptr;
    if (password.isEmpty()) {
        job = new QKeychain::DeletePasswordJob(kService);
    } else {
        auto* write = new QKeychain::WritePasswordJob(kService);
        write->setTextData(password);
        job = write;
    }
    job->setKey(entryKey(databasePath));
    const QKeychain::Error error = run(job).error;
    // Forgetting what was never kept is done too.
    return error == QKeychain::NoError || (password.isEmpty() && error == QKeychain::EntryNotFound);
}

} // namespace core
