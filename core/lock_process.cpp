// The /proc reading behind the lock's judgement of a process.
#include "core/lock_process.h"

#include <QFile>
#include <cerrno>
#include <limits>
#include <pwd.h>
#include <signal.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace core {

namespace {

QByteArray ProcPath(qint64 pid, const char* entry)
{
    return "/proc/" + QByteArray::number(pid) + entry;
}

// The last part of a path.
QByteArray FileNameOf(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The file name of the program a process runs, as QLockFile writes it into
// a lock: the program may have been replaced on disk since it started.
// Sets error and gives nothing when the system does not tell.
std::optional<QByteArray> ProgramOf(qint64 pid, int* error)
{
    QByteArray target(4096, '\0');
    const ssize_t length = ::readlink(ProcPath(pid, "/exe").constData(), target.data(), size_t(target.size()));
    if (length < 0 || length >= target.size()) {
        *error = length < 0 ? errno : ENAMETOOLONG;
        return std::nullopt;
    }
    target.resize(length);
    const QByteArray replaced = " (deleted)";
    if (target.endsWith(replaced))
        target.chop(replaced.size());
    return FileNameOf(target);
}

// The name the system gives a process to every user: the first 15 bytes of
// the name of the file it was started by.
std::optional<QByteArray> ShortNameOf(qint64 pid)
{
    QFile comm(QString::fromLatin1(ProcPath(pid, "/comm")));
    if (!comm.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    QByteArray name = comm.read(64);
    if (name.endsWith('\n'))
        name.chop(1);
    return name;
}

} // namespace

bool ProcessRunsHere(qint64 pid)
{
    return pid > 0 && pid <= std::numeric_limits<pid_t>::max() && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// Where the program is hidden, what every user may read is the process's
// short name. A process of this user's own hides its program only once it
// has made itself non-dumpable (ssh-agent, gpg-agent): it is another
// program when its name differs. Another user's process hides it always:
// it is another program when both its name and its user differ from the
// lock's; else this user cannot tell, since any user may name a program of
// theirs as this one is named, or write a lock naming any process of theirs.
LockProcess JudgeLockProcess(qint64 pid, const QByteArray& program, const struct stat& lock, uid_t* user)
{
    const QByteArray named = FileNameOf(program);
    int error = 0;
    if (const std::optional<QByteArray> running = ProgramOf(pid, &error))
        return named.isEmpty() || *running == named ? LockProcess::Runs : LockProcess::Ended;
    struct stat process {};
    const bool seen = ::stat(ProcPath(pid, "").constData(), &process) == 0;
    // A process without a program has ended (a zombie) or is the system's.
    if (error == ENOENT)
        return !seen && ProcessRunsHere(pid) ? LockProcess::Runs : LockProcess::Ended;
    if ((error != EACCES && error != EPERM) || !seen || named.isEmpty())
        return LockProcess::Runs;
    // The folder of a process belongs to the user it runs as, dumpable or not.
    *user = process.st_uid;
    const bool own = process.st_uid == ::geteuid();
    const std::optional<QByteArray> shortName = ShortNameOf(pid);
    constexpr qsizetype kShortName = 15;
    if (!shortName || *shortName == named.left(kShortName))
        return own ? LockProcess::Runs : LockProcess::Unseen;
    if (own || process.st_uid != lock.st_uid)
        return LockProcess::Ended;
    return LockProcess::Unseen;
}

std::optional<qint64> LockHolder(const struct stat& file)
{
    QFile locks("/proc/locks");
    if (!locks.open(QIODevice::ReadOnly))
        return std::nullopt;
    // "1: FLOCK  ADVISORY  WRITE 1234 fe:00:5358023 0 EOF": the holder's
    // number, then the file's device (major and minor, in hex) and inode.
    // A line with "->" is a lock waited for, not held.
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields.contains("->"))
            continue;
        const QList<QByteArray> where = fields[5].split(':');
        bool ok = false;
        if (where.size() != 3)
            continue;
        const unsigned major = where[0].toUInt(&ok, 16);
        if (!ok || major != ::major(file.st_dev))
            continue;
        const unsigned minor = where[1].toUInt(&ok, 16);
        if (!ok || minor != ::minor(file.st_dev))
            continue;
        const qulonglong inode = where[2].toULongLong(&ok);
        if (!ok || inode != qulonglong(file.st_ino))
            continue;
        const qint64 holder = fields[4].toLongLong(&ok);
        return ok ? holder : 0;
    }
    return std::nullopt;
}

QString UserName(uid_t user)
{
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(user);
}

} // namespace core
