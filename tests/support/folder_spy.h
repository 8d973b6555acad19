#pragma once
// Another user of the machine watching a folder while a test writes into
// it: every name that appears there is looked at at once, its mode noted,
// and, where the test runs as root, opened as user nobody. Whatever such an
// open let that user read is read at the end, when the writes are done. A
// later change of an entry's mode is noted too: a file that is restricted
// only after it got its name was open to others in between.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/fsuid.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testsupport {

// Mode bits that let others than the owner read a file.
inline bool ReadableByOthersMode(mode_t mode)
{
    return (mode & (S_IRGRP | S_IROTH)) != 0;
}

class FolderSpy {
public:
    explicit FolderSpy(const QString& folder) : folder_(folder)
    {
        watch_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (watch_ < 0 || ::pipe2(stop_, O_CLOEXEC) != 0)
            return;
        if (::inotify_add_watch(watch_, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO | IN_ATTRIB) < 0)
            return;
        asAnotherUser_ = ::geteuid() == 0;
        thread_ = std::thread([this] { run(); });
        started_ = true;
    }
    ~FolderSpy()
    {
        stop();
        for (int handle : opened_)
            ::close(handle);
        for (int handle : {watch_, stop_[0], stop_[1]})
            if (handle >= 0)
                ::close(handle);
    }
    FolderSpy(const FolderSpy&) = delete;
    FolderSpy& operator=(const FolderSpy&) = delete;

    // False where inotify is not available: nothing was watched.
    bool watching() const { return started_; }
    // True when names were opened as user nobody (the test runs as root).
    bool asAnotherUser() const { return asAnotherUser_; }

    // Stops watching once the events of what was done so far are in.
    void stop()
    {
        if (!started_ || stopped_)
            return;
        stopped_ = true;
        const char byte = 0;
        (void)!::write(stop_[1], &byte, 1);
        thread_.join();
    }
    // Names seen readable by others when they appeared.
    QStringList exposed()
    {
        stop();
        return exposed_;
    }
    // Names whose mode or other attributes changed after they appeared.
    QStringList changedAfterwards()
    {
        stop();
        return changed_;
    }
    // What user nobody could read through the files it managed to open,
    // read now that the writes are done.
    QByteArray readByAnotherUser()
    {
        stop();
        QByteArray all;
        for (int handle : opened_) {
            char block[4096];
            for (off_t at = 0;;) {
                const ssize_t got = ::pread(handle, block, sizeof block, at);
                if (got <= 0)
                    break;
                all.append(block, got);
                at += got;
            }
        }
        return all;
    }

private:
    void run()
    {
        // Only this thread's file access becomes nobody's.
        if (asAnotherUser_) {
            ::setfsgid(65534);
            ::setfsuid(65534);
        }
        alignas(struct inotify_event) char buffer[8192];
        bool stopping = false;
        for (;;) {
            pollfd waits[2] = {{watch_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            // Once asked to stop, the events already queued are still read.
            if (::poll(waits, 2, stopping ? 0 : -1) < 0 && errno != EINTR)
                return;
            if (waits[1].revents & POLLIN)
                stopping = true;
            const ssize_t got = ::read(watch_, buffer, sizeof buffer);
            if (got <= 0) {
                if (stopping)
                    return;
                continue;
            }
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const struct inotify_event*>(at);
                at += sizeof(struct inotify_event) + event->len;
                if (event->len == 0)
                    continue;
                const QString name = QString::fromLocal8Bit(event->name);
                const QByteArray path = QFile::encodeName(QDir(folder_).filePath(name));
                struct stat info;
                // A file not yet linked into the folder is reported by a
                // name no one can open: only names that stand count.
                if (event->mask & IN_ATTRIB) {
                    if (::lstat(path.constData(), &info) == 0)
                        changed_ << name;
                    continue;
                }
                const int handle = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                if (handle >= 0 && asAnotherUser_)
                    opened_.push_back(handle);
                else if (handle >= 0)
                    ::close(handle);
                if (::stat(path.constData(), &info) == 0 && ReadableByOthersMode(info.st_mode))
                    exposed_ << name;
            }
        }
    }

    QString folder_;
    int watch_ = -1;
    int stop_[2] = {-1, -1};
    bool asAnotherUser_ = false;
    bool started_ = false;
    bool stopped_ = false;
    std::thread thread_;
    std::vector<int> opened_;
    QStringList exposed_;
    QStringList changed_;
};

} // namespace testsupport
