#pragma once
// Whether the process a lock names on this computer may still be the run
// that wrote it, judged from what the system shows in /proc.
#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>

namespace core {

// What this user can tell of a live process a lock names.
enum class LockProcess {
    Ended,  // gone, or another program by now: the lock is a dead run's
    Runs,   // it runs the program the lock names, or may
    Unseen, // another user's, whose program this user cannot see
};

// A number no process of this system has never runs here, whatever it
// would come to cut down to a pid_t.
bool ProcessRunsHere(qint64 pid);

// Judges the live process of a lock's number (QLockFile's own test: the
// process runs the program the lock names, or it is another program that
// has come by the number since the run ended), as far as this user can see
// it. `lock` is the lock file as found; `user` is set to the process's user
// where it is seen.
LockProcess JudgeLockProcess(qint64 pid, const QByteArray& program, const struct stat& lock, uid_t* user);

// The process that holds a lock (flock or fcntl, as QLockFile takes one)
// on the file, as /proc/locks shows it to every user; nothing when none
// does.
std::optional<qint64> LockHolder(const struct stat& file);

// A user's login name, or the number where the system names none.
QString UserName(uid_t user);

} // namespace core
