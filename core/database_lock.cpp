// One window at a time on a results file: a lock file beside it (beside the
// file a symbolic link points to), or in the user's runtime folder when the
// file's folder takes none.
#include "core/database_lock.h"

#include "core/app.h"
#include "core/lock_process.h"
#include "core/results_place.h"
#include "framework/seams.h"
#include "framework/textfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// A run writes its owner into the lock as it creates it: a lock that names
// no owner this long after it was made was left by a run that ended in
// between, or is no lock of ours at all.
constexpr qint64 kFillTimeMs = 5000;
constexpr int kLongestHostName = 255;
// Far beyond what a lock holds (a process number, a program's name, a host
// name and two ids): what goes past it is read no further.
constexpr qint64 kLargestLock = 4096;
// Each look after the first follows a change at the lock's path that
// another start made meanwhile; so many in a row and the file is busy.
constexpr int kLooks = 8;

std::function<void()>& BeforeRemoval()
{
    static std::function<void()> hook;
    return hook;
}

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// A lock holds no secret, and every start that finds it must read it to
// judge it: QLockFile makes it as the umask says (0600 under umask 077).
void ShowToAll(const QString& lockPath)
{
    const int handle = ::open(Native(lockPath).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    if (handle < 0)
        return;
    if (::fstat(handle, &info) == 0 && S_ISREG(info.st_mode))
        ::fchmod(handle, (info.st_mode & 07777) | S_IRUSR | S_IRGRP | S_IROTH);
    ::close(handle);
}

// Only ever called on a path where nothing stood a moment ago: QLockFile
// reads what it finds there with a plain open, which waits for ever on a
// pipe.
std::unique_ptr<QLockFile> TryLock(const QString& lockPath)
{
    auto lock = std::make_unique<QLockFile>(lockPath);
    // A lock is stale only when its run has ended, however long it ran.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        ShowToAll(lockPath);
    return lock;
}

// Whether what stands at the path is what a save writes: a regular file,
// or nothing yet.
bool FileOrNothing(const QString& path)
{
    struct stat info {};
    return ::lstat(Native(path).constData(), &info) == 0 ? S_ISREG(info.st_mode) : errno == ENOENT;
}

// The file a lock guards: the one a save writes, at the end of the path's
// symbolic links (there even while missing: a save makes it there), so that
// every name the file is reached by finds one lock. A link to what no save
// writes (a folder, a device) keeps the lock beside it, as any name does.
QString GuardedFile(const QString& path)
{
    const QString written = fw::WrittenPath(path);
    return !written.isEmpty() && FileOrNothing(written) ? written : path;
}

// Whether a save of this run may write the file: the file, or while it is
// missing its folder, may be written, and the file is replaced beside
// itself or rewritten in place. Asked of the system without opening
// anything in the common case: an open for writing, or a probe file, tells
// whatever watches the folder (a sync tool) that it changed, at every start.
// A run that never writes the file overwrites no one's changes.
bool MayBeWritten(const QString& path)
{
    const QString written = fw::WrittenPath(path);
    if (written.isEmpty() || !FileOrNothing(written))
        return false;
    const bool missing = !fw::PathTaken(written);
    if (!missing && !fw::MayWriteFile(written))
        return false;
    const QByteArray folder = Native(QFileInfo(written).absolutePath());
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) == 0)
        return true;
    return !missing && fw::WouldWriteInPlace(path, core::InPlaceCopy(path));
}

// The lock in the user's runtime folder, named after the file it stands
// for (its real path: the file itself, not a link to it); empty when there
// is no runtime folder.
QString RuntimeLockPath(const QString& path)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    return QDir(runtime).filePath("brisko2008-" + QString::fromLatin1(core::PlaceDigest(path)) + ".lock");
}

// What stands at a lock's path, as seen once, without waiting on it and
// without following a symbolic link.
struct Found {
    enum class Kind {
        Nothing,
        File,    // a regular file: a lock, or what a run left half made
        Folder,  // a folder, as a run of an older program might leave
        Foreign, // a pipe, a socket, a device, a symbolic link: no lock of ours
        Changed, // replaced while it was looked at
        Unknown, // the path cannot be looked at
    };
    Kind kind = Kind::Unknown;
    int error = 0; // why the path cannot be looked at
    struct stat info {};
    QByteArray bytes; // a file's first bytes
    bool readable = false;
};

qint64 AgeMs(const struct stat& info)
{
    const qint64 modified = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
    // Either way of the clock: a shared folder's clock may run ahead.
    return qAbs(QDateTime::currentMSecsSinceEpoch() - modified);
}

// The same file, unchanged since it was looked at: a file made anew at the
// path, even one with the old one's number, has another change time.
bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
           && a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// The first bytes of an open regular file.
bool ReadStart(int handle, QByteArray* bytes)
{
    bytes->resize(kLargestLock);
    qint64 done = 0;
    while (done < kLargestLock) {
        const ssize_t got = ::pread(handle, bytes->data() + done, size_t(kLargestLock - done), off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            bytes->clear();
            return false;
        }
        if (got == 0)
            break;
        done += got;
    }
    bytes->resize(done);
    return true;
}

Found Look(const QString& lockPath)
{
    Found found;
    const QByteArray native = Native(lockPath);
    if (::lstat(native.constData(), &found.info) != 0) {
        found.kind = errno == ENOENT ? Found::Kind::Nothing : Found::Kind::Unknown;
        found.error = errno;
        return found;
    }
    if (S_ISDIR(found.info.st_mode)) {
        found.kind = Found::Kind::Folder;
        return found;
    }
    if (!S_ISREG(found.info.st_mode)) {
        found.kind = Found::Kind::Foreign;
        return found;
    }
    found.kind = Found::Kind::File;
    // Whatever came in its place meanwhile, opening it waits on nothing.
    const int handle = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0) {
        // Gone or replaced meanwhile; else unreadable, so it names no owner
        // we can see.
        if (errno == ENOENT || errno == ELOOP)
            found.kind = Found::Kind::Changed;
        return found;
    }
    struct stat opened {};
    if (::fstat(handle, &opened) == 0 && SameFile(opened, found.info))
        found.readable = ReadStart(handle, &found.bytes);
    else
        found.kind = Found::Kind::Changed;
    ::close(handle);
    return found;
}

// A lock's owner, one a line as QLockFile writes them: a process number,
// the program, the host name, the machine id and the boot id.
struct Owner {
    qint64 pid = 0;
    QByteArray program;
    QString host;
    QByteArray machineId;
    QByteArray bootId;
};

// False when the lock names no process, as QLockFile reads it.
bool ReadOwner(const QByteArray& bytes, Owner* owner)
{
    const QList<QByteArray> lines = bytes.split('\n');
    const auto line = [&lines](qsizetype i) {
        QByteArray text = lines.value(i);
        if (text.endsWith('\r'))
            text.chop(1);
        return text;
    };
    bool ok = false;
    owner->pid = line(0).toLongLong(&ok);
    owner->program = line(1);
    owner->host = QString::fromUtf8(line(2));
    owner->machineId = line(3).trimmed();
    owner->bootId = line(4).trimmed();
    return ok && owner->pid > 0;
}

// Two computers may share a host name (a shared or synchronised folder):
// a lock naming a machine id other than ours is another computer's.
bool OfThisComputer(const Owner& owner)
{
    if (!owner.host.isEmpty() && owner.host != QSysInfo::machineHostName())
        return false;
    const QByteArray ours = QSysInfo::machineUniqueId();
    return ours.isEmpty() || owner.machineId.isEmpty() || owner.machineId == ours;
}

// A run of this computer still runs unless its process is gone, the
// computer has started again since it wrote its lock, or its process
// number now belongs to another program. `user` is set to the user of a
// process whose program this user cannot see.
core::LockProcess RunsHere(const Owner& owner, const struct stat& lock, uid_t* user)
{
    const QByteArray boot = QSysInfo::bootUniqueId();
    if ((!boot.isEmpty() && !owner.bootId.isEmpty() && owner.bootId != boot) || !core::ProcessRunsHere(owner.pid))
        return core::LockProcess::Ended;
    return core::JudgeLockProcess(owner.pid, owner.program, lock, user);
}

enum class Removal {
    Removed,
    Changed, // something else stands there now: look again
    Held,    // another run holds it, or is taking it over
    Refused, // it stays: the folder or the file will not let go
};

// Removes what was found at the lock's path, when it still stands there as
// found; where it stays, sets error to the system's reason. A remover holds
// the file's lock while it checks and removes, as QLockFile's own does, so
// two never remove one after the other what only the first found.
Removal RemoveFound(const QString& lockPath, const Found& found, int* error)
{
    if (const auto& hook = BeforeRemoval())
        hook();
    const QByteArray native = Native(lockPath);
    if (found.kind == Found::Kind::Folder) {
        if (::rmdir(native.constData()) == 0)
            return Removal::Removed;
        *error = errno;
        return errno == ENOENT || errno == ENOTDIR ? Removal::Changed : Removal::Refused;
    }
    const int handle = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0) {
        *error = errno;
        return errno == ENOENT || errno == ELOOP ? Removal::Changed : Removal::Refused;
    }
    Removal removal = Removal::Changed;
    struct stat opened {};
    struct stat standing {};
    QByteArray bytes;
    // A file system without these locks still gets the checks below.
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        removal = Removal::Held;
    else if (::fstat(handle, &opened) == 0 && SameFile(opened, found.info)
             && ::lstat(native.constData(), &standing) == 0 && SameFile(standing, found.info)
             && (!found.readable || (ReadStart(handle, &bytes) && bytes == found.bytes))) {
        if (::unlink(native.constData()) == 0)
            removal = Removal::Removed;
        else if (errno != ENOENT) {
            removal = Removal::Refused;
            *error = errno;
        }
    }
    ::close(handle);
    return removal;
}

// Why the lock went to the runtime folder, as start-up tells it.
struct Fallback {
    enum class Why {
        Standing,     // something no lock of ours stands where the lock goes
        Unreadable,   // a lock this user may not read, which no process here holds
        NotRemovable, // what a run that has ended left there stays
        NotMade,      // the lock file cannot be made
    };
    // What a run that has ended left, as it was found.
    enum class Left { EndedRun, NoOwner, EmptyFolder };
    Why why = Why::NotMade;
    QString lockPath;
    mode_t standing = 0; // Standing: its kind (a folder: one not empty)
    Left left = Left::EndedRun;
    int error = 0;  // NotRemovable, NotMade: the system's reason
    uid_t user = 0; // Unreadable: the lock file's owner
};

// What the lock's messages say, in each edition. In the two messages, %1 is
// the results file's name, %2 its folder and %3 the program's name.
struct Texts {
    const char* process;    // %1 its number
    const char* openHere;   // %4 the process or nothing, %5 the lock file
    const char* openAnyway; // %4 the other computer, %5 the lock file
    // A lock of another user's process, whose program this user cannot see:
    // %3 the lock file, %4 the process, %5 its user; then unseenRest, with
    // %3 the lock file, %5 the user and %6 the program's name.
    const char* unseenNamed;
    // The same, for a lock this user may not read: %5 its owner, %4 the
    // process that holds it.
    const char* unseenHeld;
    const char* unseenRest;
    // The lock of another computer stays where the user chose to take it
    // over: %1 the results file's name, %2 its folder, %3 the lock file.
    const char* notRemoved;
    // The lock went to the runtime folder: %1 the results file's name, %2
    // its folder, %3 why (one of the three below), %4 what locks it again
    // (onceRemoved, or nothing).
    const char* notLocked;
    // The same, where no runtime folder held the lock either.
    const char* notLockedAtAll;
    // %1 the lock file, %2 what stands there, %3 the program's name.
    const char* standing;
    // %1 the lock file, %2 what stands there, %3 the system's reason.
    const char* notRemovable;
    // %1 the lock file, %2 its folder, %3 the system's reason.
    const char* notMade;
    // %1 the lock file, %2 its owner.
    const char* unreadable;
    const char* onceRemoved; // %1 the lock file
    const char* pipe;
    const char* socket;
    const char* device;
    const char* link;
    const char* fullFolder;
    const char* other;
    const char* endedRun;
    const char* noOwner;
    const char* emptyFolder;
};

const Texts kItalian = {
    .process = " (processo %1)",
    .openHere = "Il database dei risultati (%1) nella cartella %2 è aperto in un'altra finestra di %3%4, che tiene "
                "il file di blocco %5. Questa finestra si chiude senza toccare il file.",
    .openAnyway = "Il database dei risultati (%1) nella cartella %2 risulta aperto da %3 sul computer \"%4\" (file "
                  "di blocco %5). Se lì non è più aperto (una cartella condivisa o sincronizzata, o un computer che "
                  "ha cambiato nome), può essere aperto qui; se lo è, le due finestre sovrascriverebbero l'una le "
                  "modifiche dell'altra. Aprirlo qui comunque?",
    .unseenNamed = "Il database dei risultati (%1) nella cartella %2 è bloccato: il suo file di blocco %3 indica il "
                   "processo %4 dell'utente %5.",
    .unseenHeld = "Il database dei risultati (%1) nella cartella %2 è bloccato: il suo file di blocco %3, che non puoi "
                  "leggere, è dell'utente %5 ed è tenuto dal processo %4.",
    .unseenRest = " %6 non può vedere che cosa esegue il processo di un altro utente: può essere una finestra di %6 su "
                  "questo file o un altro programma. Questa finestra si chiude senza toccare il file. Se l'utente %5 "
                  "non ha una finestra di %6 aperta sul file, chiedi a lui o a un amministratore di rimuovere %3.",
    .notRemoved = "Impossibile rimuovere il file di blocco %3 del database dei risultati (%1) nella cartella %2. "
                  "Questa finestra si chiude senza toccare il file.",
    .notLocked = "Il database dei risultati (%1) nella cartella %2 non è bloccato contro altri utenti o altri "
                 "computer: %3. Un altro utente o un altro computer può aprire il file insieme a questa finestra; se "
                 "il file viene modificato altrove, la registrazione chiede conferma prima di sostituirlo.%4",
    .notLockedAtAll = "Il database dei risultati (%1) nella cartella %2 non è bloccato affatto, neppure contro le tue "
                      "altre finestre: %3, e nessuna tua cartella di runtime (XDG_RUNTIME_DIR) ha potuto tenere il "
                      "blocco al suo posto. Un'altra finestra, tua o di un altro utente, può aprire il file insieme a "
                      "questa; se il file viene modificato altrove, la registrazione chiede conferma prima di "
                      "sostituirlo.%4",
    .standing = "dove va il suo file di blocco, %1, c'è %2, che %3 lascia com'è",
    .notRemovable = "dove va il suo file di blocco, %1, c'è %2, che non è stato possibile rimuovere (%3)",
    .notMade = "non è stato possibile creare il suo file di blocco, %1, nella cartella %2 (%3)",
    .unreadable = "dove va il suo file di blocco, %1, c'è un file di blocco dell'utente %2 che non puoi leggere e che "
                  "nessun processo di questo computer tiene (di una finestra ormai chiusa, o di una su un altro "
                  "computer)",
    .onceRemoved = " Rimosso %1, il prossimo avvio blocca di nuovo il file.",
    .pipe = "una pipe con nome",
    .socket = "un socket",
    .device = "un dispositivo",
    .link = "un collegamento simbolico",
    .fullFolder = "una cartella non vuota",
    .other = "qualcosa che non è un file",
    .endedRun = "il file di blocco di una finestra ormai chiusa",
    .noOwner = "un file di blocco che non indica alcuna finestra",
    .emptyFolder = "una cartella vuota",
};

const Texts kEnglish = {
    .process = " (process %1)",
    .openHere = "The results database (%1) in the folder %2 is open in another window of %3%4, which holds the "
                "lock file %5. This window closes and leaves the file untouched.",
    .openAnyway = "The results database (%1) in the folder %2 is marked open by %3 on the computer \"%4\" (lock "
                  "file %5). If it is no longer open there (a shared or synchronised folder, or a computer since "
                  "renamed), it can be opened here; if it is, the two windows would overwrite each other's "
                  "changes. Open it here anyway?",
    .unseenNamed = "The results database (%1) in the folder %2 is locked: its lock file %3 names process %4, of the "
                   "user %5.",
    .unseenHeld = "The results database (%1) in the folder %2 is locked: its lock file %3, which you may not read, "
                  "is the user %5's and is held by process %4.",
    .unseenRest = " %6 cannot see what another user's process runs: it may be a window of %6 on this file, or another "
                  "program. This window closes and leaves the file untouched. If %5 has no window of %6 open on the "
                  "file, ask them or an administrator to remove %3.",
    .notRemoved = "The lock file %3 of the results database (%1) in the folder %2 could not be removed. This window "
                  "closes and leaves the file untouched.",
    .notLocked = "The results database (%1) in the folder %2 is not locked against other users or other computers: "
                 "%3. Another user or another computer may open the file at the same time as this window; a save asks "
                 "before replacing the file once it has been changed elsewhere.%4",
    .notLockedAtAll = "The results database (%1) in the folder %2 is not locked at all, not even against your own "
                      "other windows: %3, and no runtime folder of yours (XDG_RUNTIME_DIR) could hold the lock "
                      "instead. Another window, yours or another user's, may open the file at the same time as this "
                      "one; a save asks before replacing the file once it has been changed elsewhere.%4",
    .standing = "where its lock file belongs, %1, there is %2, which %3 leaves as it is",
    .notRemovable = "where its lock file belongs, %1, there is %2, which could not be removed (%3)",
    .notMade = "its lock file, %1, could not be made in the folder %2 (%3)",
    .unreadable = "where its lock file belongs, %1, there is a lock file of the user %2 that you may not read and "
                  "that no process of this computer holds (a window that has ended, or one on another computer)",
    .onceRemoved = " Once %1 is removed, the next start locks the file again.",
    .pipe = "a named pipe",
    .socket = "a socket",
    .device = "a device",
    .link = "a symbolic link",
    .fullFolder = "a folder that is not empty",
    .other = "something other than a file",
    .endedRun = "the lock of a window that has ended",
    .noOwner = "a lock that names no window",
    .emptyFolder = "an empty folder",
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
        // What stood there was held by another run a moment ago.
        bool held = false;
        // The other computer's lock the user chose to take over.
        std::optional<QByteArray> agreed;
        for (int look = 0; look < kLooks; ++look) {
            const Found found = Look(lockPath);
            switch (found.kind) {
            case Found::Kind::Nothing: {
                std::unique_ptr<QLockFile> lock = TryLock(lockPath);
                const int error = errno;
                if (lock->isLocked())
                    return lock;
                // Unless another start made its lock meanwhile, the folder
                // takes no new file.
                if (lock->error() != QLockFile::LockFailedError) {
                    noteNotMade(lockPath, error);
                    return nullptr;
                }
                continue;
            }
            case Found::Kind::Changed: continue;
            case Found::Kind::Foreign:
                note({.why = Fallback::Why::Standing, .lockPath = lockPath, .standing = found.info.st_mode});
                return nullptr;
            case Found::Kind::Unknown:
                note({.why = Fallback::Why::NotMade, .lockPath = lockPath, .error = found.error});
                return nullptr;
            case Found::Kind::File:
            case Found::Kind::Folder: break;
            }
            // A lock this user may not read is judged by what every user
            // sees: its owner, and whether a process holds it.
            if (found.kind == Found::Kind::File && !found.readable) {
                if (const std::optional<qint64> holder = core::LockHolder(found.info)) {
                    tellUnseen(lockPath, texts_.unseenHeld, *holder, found.info.st_uid);
                    return nullptr;
                }
                if (AgeMs(found.info) < kFillTimeMs) {
                    tellOpenElsewhere(lockPath, 0);
                    return nullptr;
                }
                note({.why = Fallback::Why::Unreadable, .lockPath = lockPath, .user = found.info.st_uid});
                return nullptr;
            }
            Owner owner;
            const bool named = found.readable && ReadOwner(found.bytes, &owner);
            const bool another = named && !OfThisComputer(owner);
            if (!named && AgeMs(found.info) < kFillTimeMs) {
                tellOpenElsewhere(lockPath, 0);
                return nullptr;
            }
            uid_t user = 0;
            switch (named && !another ? RunsHere(owner, found.info, &user) : core::LockProcess::Ended) {
            case core::LockProcess::Runs: tellOpenElsewhere(lockPath, owner.pid); return nullptr;
            case core::LockProcess::Unseen: tellUnseen(lockPath, texts_.unseenNamed, owner.pid, user); return nullptr;
            case core::LockProcess::Ended: break;
            }
            if (another && agreed != found.bytes) {
                if (!askOpenAnyway(lockPath, owner.host)) {
                    refused_ = true;
                    return nullptr;
                }
                agreed = found.bytes;
            }
            if (held) {
                tellOpenElsewhere(lockPath, 0);
                return nullptr;
            }
            int error = 0;
            switch (RemoveFound(lockPath, found, &error)) {
            case Removal::Removed:
            case Removal::Changed: continue;
            case Removal::Held: held = true; continue;
            case Removal::Refused: break;
            }
            // The user chose to take this lock over, and it stays.
            if (another)
                tellNotRemoved(lockPath);
            // Otherwise the run it names has ended, or it is no lock at
            // all: where it cannot be removed the caller looks elsewhere.
            else if (found.kind == Found::Kind::Folder && (error == ENOTEMPTY || error == EEXIST))
                note({.why = Fallback::Why::Standing, .lockPath = lockPath, .standing = found.info.st_mode});
            else
                note({.why = Fallback::Why::NotRemovable,
                      .lockPath = lockPath,
                      .left = named                               ? Fallback::Left::EndedRun
                              : found.kind == Found::Kind::Folder ? Fallback::Left::EmptyFolder
                                                                  : Fallback::Left::NoOwner,
                      .error = error});
            return nullptr;
        }
        tellOpenElsewhere(lockPath, 0);
        return nullptr;
    }

    // True when the run must end: the user has been told or has declined.
    bool refused() const { return refused_; }

    // Why the first path taken took no lock of ours, where it was no live
    // lock: there the lock keeps off no other user or computer.
    const std::optional<Fallback>& fallback() const { return fallback_; }

    // What start-up tells of a lock kept from beside the file: held in the
    // runtime folder (keptOff), or nowhere.
    QString notLocked(const Fallback& fallback, bool keptOff) const
    {
        const QString lockFile = QDir::toNativeSeparators(fallback.lockPath);
        const QString reason = qt_error_string(fallback.error);
        QString why;
        switch (fallback.why) {
        case Fallback::Why::Standing:
            why = QString::fromUtf8(texts_.standing)
                      .arg(lockFile, QString::fromUtf8(kindOf(fallback.standing)), app_.AppName);
            break;
        case Fallback::Why::NotRemovable:
            why =
                QString::fromUtf8(texts_.notRemovable).arg(lockFile, QString::fromUtf8(leftOf(fallback.left)), reason);
            break;
        case Fallback::Why::NotMade:
            why = QString::fromUtf8(texts_.notMade).arg(lockFile, core::FolderOf(fallback.lockPath), reason);
            break;
        case Fallback::Why::Unreadable:
            why = QString::fromUtf8(texts_.unreadable).arg(lockFile, core::UserName(fallback.user));
            break;
        }
        // Where nothing stands, nothing is to be removed; where the folder
        // takes no new file, no lock is made there once it is.
        const bool again = fallback.why != Fallback::Why::NotMade
                           && fw::FolderRefusal(QFileInfo(fallback.lockPath).absolutePath()) == 0;
        const QString onceRemoved = again ? QString::fromUtf8(texts_.onceRemoved).arg(lockFile) : QString();
        return QString::fromUtf8(keptOff ? texts_.notLocked : texts_.notLockedAtAll)
            .arg(name_, folder_, why, onceRemoved);
    }

private:
    const char* kindOf(mode_t mode) const
    {
        switch (mode & S_IFMT) {
        case S_IFIFO: return texts_.pipe;
        case S_IFSOCK: return texts_.socket;
        case S_IFCHR:
        case S_IFBLK: return texts_.device;
        case S_IFLNK: return texts_.link;
        case S_IFDIR: return texts_.fullFolder;
        default: return texts_.other;
        }
    }

    const char* leftOf(Fallback::Left left) const
    {
        switch (left) {
        case Fallback::Left::EndedRun: return texts_.endedRun;
        case Fallback::Left::NoOwner: return texts_.noOwner;
        case Fallback::Left::EmptyFolder: return texts_.emptyFolder;
        }
        return texts_.other;
    }

    // Only the first path's reason is told: the runtime folder's lock stands
    // in for the one beside the file.
    void note(const Fallback& fallback)
    {
        if (!fallback_)
            fallback_ = fallback;
    }

    // QLockFile keeps its reason to itself: the folder's, as a new file
    // finds it there, else the system's last word.
    void noteNotMade(const QString& lockPath, int lastError)
    {
        const int refusal = fw::FolderRefusal(QFileInfo(lockPath).absolutePath());
        const int error = refusal != 0 ? refusal : lastError != 0 && lastError != EEXIST ? lastError : EIO;
        note({.why = Fallback::Why::NotMade, .lockPath = lockPath, .error = error});
    }

    void tellOpenElsewhere(const QString& lockPath, qint64 pid)
    {
        refused_ = true;
        const QString lockFile = QDir::toNativeSeparators(lockPath);
        const QString process = pid > 0 ? QString::fromUtf8(texts_.process).arg(pid) : QString();
        fw::ShowMessage(QString::fromUtf8(texts_.openHere).arg(name_, folder_, app_.AppName, process, lockFile));
    }

    void tellUnseen(const QString& lockPath, const char* what, qint64 pid, uid_t user)
    {
        refused_ = true;
        const QString lockFile = QDir::toNativeSeparators(lockPath);
        const QString text = QString::fromUtf8(what) + QString::fromUtf8(texts_.unseenRest);
        fw::ShowMessage(text.arg(name_, folder_, lockFile, QString::number(pid), core::UserName(user), app_.AppName));
    }

    void tellNotRemoved(const QString& lockPath)
    {
        refused_ = true;
        const QString lockFile = QDir::toNativeSeparators(lockPath);
        fw::ShowMessage(QString::fromUtf8(texts_.notRemoved).arg(name_, folder_, lockFile));
    }

    bool askOpenAnyway(const QString& lockPath, const QString& named)
    {
        const QString lockFile = QDir::toNativeSeparators(lockPath);
        // A name from a file: shown, never trusted to be short.
        const QString host = named.isEmpty() ? QSysInfo::machineHostName() : named.simplified().left(kLongestHostName);
        // One pass: a host name holding "%1" stays as it is.
        return fw::AskYesNoDefaultNo(
            QString::fromUtf8(texts_.openAnyway).arg(name_, folder_, app_.AppName, host, lockFile));
    }

    const App& app_;
    const Texts& texts_;
    const QString name_;
    const QString folder_;
    bool refused_ = false;
    std::optional<Fallback> fallback_;
};

} // namespace

namespace core {

void SetBeforeLockRemoval(std::function<void()> hook)
{
    BeforeRemoval() = std::move(hook);
}

} // namespace core

bool App::BloccaDatabase()
{
    // Told with what the lock comes to, in one box (PrepareApplicationFolder).
    const QString inPlace = std::exchange(InPlaceNotice, {});
    const QString path = fw::ApplicationFile(NomeDB);
    // A run that can never write the file overwrites no one's changes: it
    // takes no lock, and keeps no one who may save it out.
    if (!MayBeWritten(path)) {
        if (!inPlace.isEmpty())
            fw::ShowMessage(inPlace);
        return true;
    }
    Locking locking(*this, path);
    const QString file = GuardedFile(path);
    std::unique_ptr<QLockFile> lock = locking.take(file + ".lock");
    // A folder that takes no new file, a pipe, a device, a symbolic link or
    // a folder not empty at the lock's path, or what is no live lock there
    // and cannot be removed: the runtime folder holds the lock.
    if (!lock && !locking.refused()) {
        const QString runtimeLock = RuntimeLockPath(file);
        if (!runtimeLock.isEmpty())
            lock = locking.take(runtimeLock);
    }
    if (locking.refused())
        return false;
    // The runtime folder's lock keeps off only this user's windows on this
    // computer: a shared folder is open to every other at once. Told once.
    QStringList told;
    if (!inPlace.isEmpty())
        told << inPlace;
    if (const std::optional<Fallback>& fallback = locking.fallback())
        told << locking.notLocked(*fallback, lock != nullptr);
    if (!told.isEmpty())
        fw::ShowMessage(told.join("\n\n"));
    // Without a place for a lock the run goes on unguarded rather than not at all.
    databaseLock_ = std::move(lock);
    return true;
}
