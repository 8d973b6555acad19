// One window at a time on a results file: a lock file beside it, or in the
// user's runtime folder when the file's folder takes none.
#include "core/app.h"

#include "core/results_place.h"
#include "framework/seams.h"
#include "framework/textfile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <cerrno>
#include <limits>
#include <signal.h>

namespace {

// A run writes its owner into the lock as it creates it: a lock that names
// no owner this long after it was made was left by a run that ended in
// between, or is no lock of ours at all.
constexpr qint64 kFillTimeMs = 5000;
constexpr int kLongestHostName = 255;
// Far beyond what a lock holds (a process number, a program's name, a host
// name and two ids): what goes past it is read no further.
constexpr qint64 kLargestLock = 4096;

std::unique_ptr<QLockFile> TryLock(const QString& lockPath)
{
    auto lock = std::make_unique<QLockFile>(lockPath);
    // A lock is stale only when its run has ended, however long it ran.
    lock->setStaleLockTime(0);
    lock->tryLock(0);
    return lock;
}

// The lock in the user's runtime folder, named after the file it stands
// for; empty when there is no runtime folder.
QString RuntimeLockPath(const QString& path)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    return QDir(runtime).filePath("brisko2008-" + QString::fromLatin1(core::PlaceDigest(path)) + ".lock");
}

// A number no process of this system has never runs here, whatever it
// would come to cut down to a pid_t.
bool ProcessRunsHere(qint64 pid)
{
    return pid > 0 && pid <= std::numeric_limits<pid_t>::max() && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// The machine id QLockFile writes into a lock as its fourth line, after the
// process, the program and the host name; empty when the lock names none.
QByteArray LockMachineId(const QString& lockPath)
{
    constexpr int kIdLine = 4;
    fw::TextInput in(lockPath, {.fileBytes = kLargestLock, .lineBytes = kLargestLock});
    QByteArray id;
    for (int line = 1; line <= kIdLine && !in.problem() && !in.atEnd(); ++line) {
        const QByteArray bytes = in.readLineBytes();
        if (line == kIdLine)
            id = bytes.trimmed();
    }
    return in.problem() ? QByteArray() : id;
}

// Two computers may share a host name (a shared or synchronised folder):
// a lock naming a machine id other than ours is another computer's.
bool LockOfThisComputer(const QString& lockPath, const QString& host)
{
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return false;
    const QByteArray ours = QSysInfo::machineUniqueId();
    const QByteArray theirs = LockMachineId(lockPath);
    return ours.isEmpty() || theirs.isEmpty() || theirs == ours;
}

// Milliseconds since what stands at the path last changed, either way of
// the clock (a shared folder's clock may run ahead).
qint64 AgeMs(const QString& path)
{
    const QDateTime modified = QFileInfo(path).lastModified();
    return modified.isValid() ? qAbs(modified.msecsTo(QDateTime::currentDateTime())) : kFillTimeMs;
}

// Removes what stands at a lock's path without naming an owner: a file, or
// an empty folder. False when it stays.
bool RemoveOwnerless(QLockFile& lock, const QString& lockPath)
{
    const QFileInfo info(lockPath);
    if (info.isDir() && !info.isSymLink())
        return QDir().rmdir(lockPath);
    return lock.removeStaleLockFile();
}

// What the lock's messages say, in each edition. In the two messages, %1 is
// the results file's name, %2 its folder and %3 the program's name.
struct Texts {
    const char* process;    // %1 its number
    const char* openHere;   // %4 the process or nothing, %5 the lock file
    const char* openAnyway; // %4 the other computer, %5 the lock file
    // The lock of another computer stays where the user chose to take it
    // over: %1 the results file's name, %2 its folder, %3 the lock file.
    const char* notRemoved;
};

const Texts kItalian = {
    .process = " (processo %1)",
    .openHere = "Il database dei risultati (%1) nella cartella %2 è aperto in un'altra finestra di %3%4, che tiene "
                "il file di blocco %5. Questa finestra si chiude senza toccare il file.",
    .openAnyway = "Il database dei risultati (%1) nella cartella %2 risulta aperto da %3 sul computer \"%4\" (file "
                  "di blocco %5). Se lì non è più aperto (una cartella condivisa o sincronizzata, o un computer che "
                  "ha cambiato nome), può essere aperto qui; se lo è, le due finestre sovrascriverebbero l'una le "
                  "modifiche dell'altra. Aprirlo qui comunque?",
    .notRemoved = "Impossibile rimuovere il file di blocco %3 del database dei risultati (%1) nella cartella %2. "
                  "Questa finestra si chiude senza toccare il file.",
};

const Texts kEnglish = {
    .process = " (process %1)",
    .openHere = "The results database (%1) in the folder %2 is open in another window of %3%4, which holds the "
                "lock file %5. This window closes and leaves the file untouched.",
    .openAnyway = "The results database (%1) in the folder %2 is marked open by %3 on the computer \"%4\" (lock "
                  "file %5). If it is no longer open there (a shared or synchronised folder, or a computer since "
                  "renamed), it can be opened here; if it is, the two windows would overwrite each other's "
                  "changes. Open it here anyway?",
    .notRemoved = "The lock file %3 of the results database (%1) in the folder %2 could not be removed. This window "
                  "closes and leaves the file untouched.",
};

class Locking {
public:
    Locking(const App& app, const QString& path)
        : app_(app), texts_(app.InItalian() ? kItalian : kEnglish), name_(app.NomeDB), folder_(core::FolderOf(path))
    {
    }

    // Takes the lock at the path. A lock naming a run of this computer that
    // still runs is told and refused; one naming another computer is taken
    // only when the user says so; one naming no owner is taken over once it
    // is older than a run takes to fill it. Null with refused false when
    // the path takes no lock of ours: the caller looks elsewhere.
    std::unique_ptr<QLockFile> take(const QString& lockPath)
    {
        std::unique_ptr<QLockFile> lock = TryLock(lockPath);
        if (lock->error() != QLockFile::LockFailedError)
            return lock->isLocked() ? std::move(lock) : nullptr;
        qint64 pid = 0;
        QString host;
        if (!lock->getLockInfo(&pid, &host, nullptr)) {
            if (AgeMs(lockPath) < kFillTimeMs) {
                tellOpenElsewhere(lockPath, 0);
                return nullptr;
            }
            if (!RemoveOwnerless(*lock, lockPath))
                return nullptr;
            return retake(lockPath);
        }
        // Qt has taken over a lock of this computer whose run has ended; one
        // of another computer it leaves to us, as it cannot know.
        const QString here = QSysInfo::machineHostName();
        if (LockOfThisComputer(lockPath, host) && ProcessRunsHere(pid)) {
            tellOpenElsewhere(lockPath, pid);
            return nullptr;
        }
        // A name from a file: shown, never trusted to be short.
        if (!askOpenAnyway(lockPath, host.isEmpty() ? here : host.simplified().left(kLongestHostName))) {
            refused_ = true;
            return nullptr;
        }
        if (!lock->removeStaleLockFile()) {
            tellNotRemoved(lockPath);
            return nullptr;
        }
        return retake(lockPath);
    }

    // True when the run must end: the user has been told or has declined.
    bool refused() const { return refused_; }

private:
    // Locks again once the old lock is gone; another start may have been
    // quicker.
    std::unique_ptr<QLockFile> retake(const QString& lockPath)
    {
        std::unique_ptr<QLockFile> lock = TryLock(lockPath);
        if (lock->isLocked())
            return lock;
        qint64 pid = 0;
        lock->getLockInfo(&pid, nullptr, nullptr);
        tellOpenElsewhere(lockPath, pid);
        return nullptr;
    }

    void tellOpenElsewhere(const QString& lockPath, qint64 pid)
    {
        refused_ = true;
        const QString lockFile = QDir::toNativeSeparators(lockPath);
        const QString process = pid > 0 ? QString::fromUtf8(texts_.process).arg(pid) : QString();
        fw::ShowMessage(QString::fromUtf8(texts_.openHere).arg(name_, folder_, app_.AppName, process, lockFile));
    }

    void tellNotRemoved(const QString& lockPath)
    {
        refused_ = true;
        const QString lockFile = QDir::toNativeSeparators(lockPath);
        fw::ShowMessage(QString::fromUtf8(texts_.notRemoved).arg(name_, folder_, lockFile));
    }

    bool askOpenAnyway(const QString& lockPath, const QString& host)
    {
        const QString lockFile = QDir::toNativeSeparators(lockPath);
        // One pass: a host name holding "%1" stays as it is.
        return fw::AskYesNoDefaultNo(
            QString::fromUtf8(texts_.openAnyway).arg(name_, folder_, app_.AppName, host, lockFile));
    }

    const App& app_;
    const Texts& texts_;
    const QString name_;
    const QString folder_;
    bool refused_ = false;
};

} // namespace

bool App::BloccaDatabase()
{
    const QString path = fw::ApplicationFile(NomeDB);
    Locking locking(*this, path);
    std::unique_ptr<QLockFile> lock = locking.take(path + ".lock");
    // A folder that takes no new file, or something at the lock's path that
    // is no lock and cannot be removed: the runtime folder holds the lock.
    if (!lock && !locking.refused()) {
        const QString runtimeLock = RuntimeLockPath(path);
        if (!runtimeLock.isEmpty())
            lock = locking.take(runtimeLock);
    }
    if (locking.refused())
        return false;
    // Without a place for a lock the run goes on unguarded rather than not at all.
    databaseLock_ = std::move(lock);
    return true;
}
