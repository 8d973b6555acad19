#pragma once
// Real file-system conditions for tests: a full disk, a file the program may
// not read, who else may read a file, and how many bytes the process has
// read.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

// A 64 KiB tmpfs mounted on a temp folder for the test's lifetime. Mounting
// needs the right to (root on CI); reason() says why it failed.
class SmallFileSystem {
public:
    SmallFileSystem()
    {
        if (!folder_.isValid()) {
            reason_ = "no temp folder";
            return;
        }
        const QByteArray path = QFile::encodeName(folder_.path());
        if (::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0) {
            reason_ = QString("mounting a tmpfs is not permitted here (%1)").arg(std::strerror(errno));
            return;
        }
        mounted_ = true;
    }
    ~SmallFileSystem()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    QString reason() const { return reason_; }
    QString path() const { return folder_.path(); }
    QString filePath(const QString& name) const { return folder_.filePath(name); }

    // Takes every free byte with a file of its own.
    void fill() const
    {
        QFile filler(filePath(".filler"));
        if (!filler.open(QIODevice::WriteOnly))
            return;
        for (qint64 block : {4096, 1}) {
            const QByteArray bytes(block, 'x');
            while (filler.write(bytes) == block && filler.flush()) {}
        }
    }
    // Names in the folder other than the filler.
    QStringList files() const
    {
        QStringList names = QDir(path()).entryList(QDir::Files | QDir::Hidden);
        names.removeAll(".filler");
        return names;
    }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    QString reason_;
};

// Runs code with an ordinary user's file access: as root through setfsuid
// and setfsgid (user and group nobody), which change this thread's
// permission checks only. Qt, finding no runtime folder that user may use,
// would make /tmp/runtime-root as nobody, which refuses root's own runs on
// this machine ever after, or find the one an earlier run made: the
// temporary folder is one of the call's own that nobody may write in, so
// root playing another user has no runtime folder, on every machine alike.
inline void WithoutRootFileAccess(const std::function<void()>& code)
{
    if (::geteuid() != 0) {
        code();
        return;
    }
    QTemporaryDir temporary;
    const QByteArray savedTemporary = qgetenv("TMPDIR");
    const bool hadTemporary = qEnvironmentVariableIsSet("TMPDIR");
    if (temporary.isValid())
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    ::setfsgid(65534);
    ::setfsuid(65534);
    code();
    ::setfsuid(0);
    ::setfsgid(0);
    if (hadTemporary)
        qputenv("TMPDIR", savedTemporary);
    else
        qunsetenv("TMPDIR");
}

// Whether someone other than the file's owner may read it: its mode lets
// group or others read, or, where the test runs as root, user `other` (not
// the owner) opens it. The folders on the way must let others through, as
// a home folder's do on a shared machine, for the open to tell anything.
inline bool OthersMayRead(const QString& path, uid_t other = 65533)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    if (info.st_mode & (S_IRGRP | S_IROTH))
        return true;
    if (::geteuid() != 0 || info.st_uid == other)
        return false;
    ::setfsgid(other);
    ::setfsuid(other);
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ::setfsuid(0);
    ::setfsgid(0);
    if (handle >= 0)
        ::close(handle);
    return handle >= 0;
}

// The permission bits of what is at the path; 0 when nothing is.
inline unsigned FileMode(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A file of `lines` lines "line 1", "line 2", ... followed by zeros up to
// `size` bytes, stored sparse: huge, yet it takes no room on the disk.
// A file's whole content; empty when it cannot be read.
inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes exactly these bytes, replacing the file; false when that failed.
inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline bool WriteHugeFile(const QString& path, int lines, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (int i = 1; i <= lines; ++i)
        file.write(QString("line %1\n").arg(i).toUtf8());
    return file.resize(size);
}

// Bytes this process has read through read() and friends so far.
inline qint64 BytesReadSoFar()
{
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

} // namespace testsupport
