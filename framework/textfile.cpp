#include "framework/textfile.h"

#include "framework/seams.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fw {

namespace {

constexpr qint64 kReadBlock = qint64{64} * 1024;
constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

FileProblem Problem(FileProblem::Kind kind, const QString& systemReason = {})
{
    return {.kind = kind, .systemReason = systemReason};
}

FileProblem SystemProblem(int error)
{
    return Problem(FileProblem::Kind::System, qt_error_string(error));
}

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// Opens without waiting on a pipe or a device: the caller checks the kind
// with fstat before any read or write. -1 with errno set on failure.
int OpenNoWait(const QString& path, int access)
{
    return ::open(Native(path).constData(), access | O_NONBLOCK | O_CLOEXEC);
}

bool IsRegular(int handle, struct stat* info)
{
    return ::fstat(handle, info) == 0 && S_ISREG(info->st_mode);
}

QString& probePrefix()
{
    static QString prefix = ".probe-";
    return prefix;
}

// What FolderRefusal says of a folder that takes no new file for this user
// (as against one that is missing or full).
bool RefusesNewFiles(int refusal)
{
    return refusal == EACCES || refusal == EPERM || refusal == EROFS;
}

// The handle of the file opened for reading and writing, when it is a
// regular file; -1 otherwise.
int OpenRegularForWriting(const QString& path)
{
    const int handle = OpenNoWait(path, O_RDWR);
    struct stat info;
    if (handle >= 0 && !IsRegular(handle, &info)) {
        ::close(handle);
        return -1;
    }
    return handle;
}

// Reads a whole open regular file from its start.
bool ReadAll(int handle, QByteArray* bytes)
{
    bytes->clear();
    char block[kReadBlock];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(handle, block, sizeof block, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        bytes->append(block, got);
        at += got;
    }
}

// Writes the bytes at the handle's position. 0 on success, else the
// system's error code.
int WriteAll(int handle, const QByteArray& bytes)
{
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t put = ::write(handle, bytes.constData() + at, size_t(bytes.size() - at));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return put < 0 ? errno : ENOSPC;
        at += put;
    }
    return 0;
}

// Writes the bytes from the file's start and cuts the file to their length.
// 0 on success, else the system's error code.
int PutAll(int handle, const QByteArray& bytes)
{
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t put = ::pwrite(handle, bytes.constData() + at, size_t(bytes.size() - at), off_t(at));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return put < 0 ? errno : ENOSPC;
        at += put;
    }
    if (::ftruncate(handle, off_t(bytes.size())) != 0 || ::fsync(handle) != 0)
        return errno;
    return 0;
}

// No one but the owner may open the file.
bool PrivateToOwner(int handle)
{
    struct stat info;
    return ::fstat(handle, &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// Readies the path for an owner-only replacement through QSaveFile, which
// gives a replacement the mode of the file it replaces, and a file it
// creates 0666 less the umask (on a file system without unnamed temporary
// files, under a name of its own while it is written). So an existing file
// is restricted first, and a missing one is first created empty and
// owner-only: its path is returned, for removal if nothing replaces it.
QString PrepareOwnerOnly(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return path;
    struct stat info;
    if (::stat(Native(path).constData(), &info) == 0 && S_ISREG(info.st_mode))
        ::chmod(Native(path).constData(), kOwnerOnly);
    return {};
}

// Removes the empty file PrepareOwnerOnly created, unless something has
// been put in its place since.
void RemoveIfStillEmpty(const QString& path)
{
    struct stat info;
    if (!path.isEmpty() && ::lstat(Native(path).constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0)
        ::unlink(Native(path).constData());
}

// Writes bytes whole to a file readable by its owner only from the start.
// Empty on success, else why not.
QString WriteOwnerOnlyFile(const QString& path, const QByteArray& bytes)
{
    const QString created = PrepareOwnerOnly(path);
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && ::fchmod(file.handle(), kOwnerOnly) == 0 && PrivateToOwner(file.handle())
        && file.write(bytes) == bytes.size() && file.commit())
        return {};
    const QString reason = file.error() != QFileDevice::NoError ? file.errorString() : qt_error_string(errno);
    file.cancelWriting();
    RemoveIfStillEmpty(created);
    return reason;
}

// The length of the line end that starts with the byte peek(0), given the
// bytes after it (-1 past the end): 0 when that byte ends no line. CR CR LF
// is what a copy that turns every LF into CR LF leaves of a file whose lines
// already ended in CR LF: one line end, as it was.
template <class Peek>
qsizetype LineEndLength(const Peek& peek)
{
    const int first = peek(0);
    if (first == '\n')
        return 1;
    if (first != '\r')
        return 0;
    const int second = peek(1);
    if (second == '\n')
        return 2;
    return second == '\r' && peek(2) == '\n' ? 3 : 1;
}

} // namespace

qsizetype NextLineStart(const QByteArray& bytes, qsizetype from)
{
    qsizetype at = from;
    while (at < bytes.size() && bytes[at] != '\n' && bytes[at] != '\r')
        ++at;
    return at + LineEndLength([&bytes, at](qsizetype ahead) {
               return at + ahead < bytes.size() ? int(static_cast<unsigned char>(bytes[at + ahead])) : -1;
           });
}

int FolderRefusal(const QString& folder)
{
    QByteArray name = Native(QDir(folder).filePath(probePrefix() + "XXXXXX"));
    const int handle = ::mkstemp(name.data());
    if (handle < 0)
        return errno;
    ::close(handle);
    ::unlink(name.constData());
    return 0;
}

void SetProbeFilePrefix(const QString& prefix)
{
    probePrefix() = prefix;
}

namespace {

// The folder part of a path as it stands, ".." and links left for the
// system to follow (QFileInfo would clean ".." away as text).
QByteArray FolderPart(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

// The real path of a folder, as the system reaches it; empty, with errno
// set, when it cannot be reached.
QByteArray RealFolder(const QByteArray& folder)
{
    char* real = ::realpath(folder.constData(), nullptr);
    if (real == nullptr)
        return {};
    QByteArray path(real);
    ::free(real); // NOLINT(cppcoreguidelines-no-malloc): realpath's own buffer
    return path;
}

} // namespace

QString WrittenPath(const QString& path, int* error)
{
    int ignored = 0;
    int& why = error != nullptr ? *error : ignored;
    why = 0;
    // The system follows no more links in a row than this.
    constexpr int kMostLinks = 40;
    QByteArray at = Native(path);
    for (int links = 0;; ++links) {
        struct stat info {};
        const bool standing = ::lstat(at.constData(), &info) == 0;
        if (!standing && errno != ENOENT) {
            why = errno;
            return {};
        }
        if (!standing || !S_ISLNK(info.st_mode)) {
            if (links == 0)
                return path;
            // Named by its folder's real path, so that no one cleans a ".."
            // in it away as text.
            const QByteArray folder = RealFolder(FolderPart(at));
            if (folder.isEmpty()) {
                why = errno;
                return {};
            }
            const QByteArray name = at.mid(at.lastIndexOf('/') + 1);
            return QFile::decodeName(folder == "/" ? "/" + name : folder + "/" + name);
        }
        if (links == kMostLinks) {
            why = ELOOP;
            return {};
        }
        QByteArray target(4096, '\0');
        const ssize_t length = ::readlink(at.constData(), target.data(), size_t(target.size()));
        if (length < 0 || length >= target.size()) {
            why = length < 0 ? errno : ENAMETOOLONG;
            return {};
        }
        target.resize(length);
        if (target.startsWith('/')) {
            at = target;
            continue;
        }
        // A relative target starts from where the link really stands.
        const QByteArray folder = RealFolder(FolderPart(at));
        if (folder.isEmpty()) {
            why = errno;
            return {};
        }
        at = (folder == "/" ? QByteArray() : folder) + "/" + target;
    }
}

namespace {

// The file a read opens: the one a write of the path replaces. Where the
// links cannot be followed, the path itself, for the system to say why.
QString Reached(const QString& path)
{
    const QString written = WrittenPath(path);
    return written.isEmpty() ? path : written;
}

} // namespace

int MakeFolders(const QString& folder)
{
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QByteArray native = Native(absolute);
    struct stat info;
    if (::stat(native.constData(), &info) == 0)
        return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT)
        return errno;
    const QString parent = QFileInfo(absolute).absolutePath();
    if (parent != absolute)
        if (const int error = MakeFolders(parent))
            return error;
    if (::mkdir(native.constData(), 0777) == 0)
        return 0;
    const int error = errno;
    return error == EEXIST && ::stat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode) ? 0 : error;
}

bool MayWriteFile(const QString& path)
{
    struct stat info {};
    const QByteArray native = Native(path);
    return ::stat(native.constData(), &info) == 0 && S_ISREG(info.st_mode)
           && ::faccessat(AT_FDCWD, native.constData(), W_OK, AT_EACCESS) == 0;
}

bool WouldWriteInPlace(const QString& path, const QString& inPlaceBackup)
{
    if (inPlaceBackup.isEmpty())
        return false;
    const QString written = WrittenPath(path);
    if (written.isEmpty() || !RefusesNewFiles(FolderRefusal(QFileInfo(written).absolutePath()))
        || !MayWriteFile(written))
        return false;
    // The copy goes first: its folder, or the one it would be made in.
    QString folder = QDir::cleanPath(QFileInfo(inPlaceBackup).absolutePath());
    while (!PathTaken(folder)) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            return false;
        folder = parent;
    }
    return QFileInfo(folder).isDir() && FolderRefusal(folder) == 0;
}

QString ApplicationFile(const QString& name)
{
    return QDir(ApplicationFolder()).filePath(name);
}

bool FileExists(const QString& path)
{
    return QFileInfo(path).isFile();
}

bool PathTaken(const QString& path)
{
    struct stat info;
    return ::lstat(Native(path).constData(), &info) == 0;
}

QByteArray FileFingerprint(const QString& path, qint64 maxBytes)
{
    const int handle = OpenNoWait(Reached(path), O_RDONLY);
    if (handle < 0)
        return errno == ENOENT ? QByteArray() : "unreadable";
    struct stat info;
    QByteArray fingerprint;
    if (!IsRegular(handle, &info)) {
        fingerprint = "not a regular file";
    } else if (info.st_size > maxBytes) {
        fingerprint = "size " + QByteArray::number(qint64(info.st_size));
    } else {
        QByteArray bytes;
        fingerprint = ReadAll(handle, &bytes) ? BytesFingerprint(bytes) : QByteArray("unreadable");
    }
    ::close(handle);
    return fingerprint;
}

QByteArray BytesFingerprint(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256) + QByteArray::number(bytes.size());
}

namespace {

// ReadFileBytes with the open's own flags. A symbolic link that O_NOFOLLOW
// refuses is no regular file.
FileProblem ReadBytesOpenedWith(const QString& path, int flags, qint64 maxBytes, QByteArray* bytes)
{
    bytes->clear();
    const int handle = OpenNoWait(path, flags);
    if (handle < 0) {
        const int error = errno;
        if (error == ELOOP && (flags & O_NOFOLLOW) != 0)
            return Problem(FileProblem::Kind::NotRegular);
        return error == ENOENT ? Problem(FileProblem::Kind::Missing, qt_error_string(error)) : SystemProblem(error);
    }
    struct stat info;
    FileProblem problem;
    if (!IsRegular(handle, &info))
        problem = Problem(FileProblem::Kind::NotRegular);
    else if (info.st_size <= maxBytes && !ReadAll(handle, bytes))
        problem = SystemProblem(errno);
    else if (info.st_size > maxBytes || bytes->size() > maxBytes) // or grown while it was read
        problem = Problem(FileProblem::Kind::TooLarge);
    ::close(handle);
    if (problem)
        bytes->clear();
    return problem;
}

} // namespace

FileProblem ReadFileBytes(const QString& path, qint64 maxBytes, QByteArray* bytes)
{
    return ReadBytesOpenedWith(Reached(path), O_RDONLY, maxBytes, bytes);
}

FileProblem ReadOwnFile(const QString& path, qint64 maxBytes, QByteArray* bytes)
{
    return ReadBytesOpenedWith(path, O_RDONLY | O_NOFOLLOW, maxBytes, bytes);
}

FileProblem ReplaceOwnFile(const QString& path, const QByteArray& bytes)
{
    // mkstemp makes the new file owner-only, and never through a link.
    QByteArray replacement = Native(path + ".XXXXXX");
    const int handle = ::mkostemp(replacement.data(), O_CLOEXEC);
    if (handle < 0)
        return SystemProblem(errno);
    int error = ::fchmod(handle, kOwnerOnly) == 0 ? WriteAll(handle, bytes) : errno;
    if (!error && ::fsync(handle) != 0)
        error = errno;
    if (::close(handle) != 0 && !error)
        error = errno;
    // rename replaces the name at the path, whatever it is, never its target.
    if (!error && ::rename(replacement.constData(), Native(path).constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(replacement.constData());
        return SystemProblem(error);
    }
    return {};
}

// ---------------------------------------------------------------- TextInput

TextInput::TextInput(const QString& path, ReadLimits limits) : limits_(limits)
{
    const int handle = OpenNoWait(Reached(path), O_RDONLY);
    if (handle < 0) {
        const int error = errno;
        fail(error == ENOENT ? Problem(FileProblem::Kind::Missing, qt_error_string(error)) : SystemProblem(error));
        return;
    }
    struct stat info;
    if (!IsRegular(handle, &info)) {
        ::close(handle);
        fail(Problem(FileProblem::Kind::NotRegular));
        return;
    }
    if (limits_.fileBytes > 0 && info.st_size > limits_.fileBytes) {
        ::close(handle);
        fail(Problem(FileProblem::Kind::TooLarge));
        return;
    }
    // A regular file never makes a read wait: back to ordinary reads.
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    file_ = std::make_unique<QFile>();
    if (!file_->open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        fail(SystemProblem(EIO));
    }
}

TextInput::~TextInput() = default;

bool TextInput::isOpen() const
{
    return file_ != nullptr;
}

const FileProblem& TextInput::problem() const
{
    return problem_;
}

void TextInput::fail(FileProblem problem) const
{
    if (!problem_)
        problem_ = std::move(problem);
    file_.reset();
    buffer_.clear();
    next_ = 0;
}

bool TextInput::readMore() const
{
    if (!file_)
        return false;
    const QByteArray more = file_->read(kReadBlock);
    if (more.isEmpty() && file_->error() != QFileDevice::NoError) {
        fail(Problem(FileProblem::Kind::System, file_->errorString()));
        return false;
    }
    consumed_ += more.size();
    // A file that grows while it is read is held to the same bound.
    if (limits_.fileBytes > 0 && consumed_ > limits_.fileBytes) {
        fail(Problem(FileProblem::Kind::TooLarge));
        return false;
    }
    // The bytes not taken yet stay ahead of the new ones.
    buffer_.remove(0, next_);
    next_ = 0;
    buffer_ += more;
    return !more.isEmpty();
}

bool TextInput::atEnd() const
{
    return next_ >= buffer_.size() && !readMore();
}

int TextInput::peek(qsizetype ahead) const
{
    while (next_ + ahead >= buffer_.size())
        if (!readMore())
            return -1;
    return static_cast<unsigned char>(buffer_[next_ + ahead]);
}

QByteArray TextInput::readLineBytes()
{
    QByteArray line;
    lastLineEnded_ = false;
    while (!atEnd()) {
        qsizetype end = next_;
        while (end < buffer_.size() && buffer_[end] != '\n' && buffer_[end] != '\r')
            ++end;
        line += buffer_.mid(next_, end - next_);
        next_ = end;
        if (limits_.lineBytes > 0 && line.size() > limits_.lineBytes) {
            overlongLineStart_ = line;
            fail(Problem(FileProblem::Kind::LineTooLong));
            return {};
        }
        if (end == buffer_.size())
            continue; // the line goes on in the next block
        const qsizetype lineEnd = LineEndLength([this](qsizetype ahead) { return peek(ahead); });
        next_ += lineEnd;
        lastLineEnded_ = true;
        break;
    }
    return line;
}

bool TextInput::lastLineEnded() const
{
    return lastLineEnded_;
}

const QByteArray& TextInput::overlongLineStart() const
{
    return overlongLineStart_;
}

QString TextInput::readLine()
{
    return QString::fromUtf8(readLineBytes());
}

// ---------------------------------------------------------------- TextOutput

TextOutput::TextOutput(const QString& path, WriteOptions options) : options_(std::move(options))
{
    // QSaveFile would follow a link itself, joining its target to the link's
    // folder as text: it is handed the file the system reaches instead.
    int unreached = 0;
    const QString written = WrittenPath(path, &unreached);
    if (written.isEmpty()) {
        fail(SystemProblem(unreached));
        return;
    }
    // Renaming a new file over a device would replace the device itself, and
    // writing into it in place reaches whatever it stands for.
    struct stat info;
    if (::stat(Native(written).constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        fail(Problem(FileProblem::Kind::NotRegular));
        return;
    }
    if (options_.ownerOnly)
        emptyCreated_ = PrepareOwnerOnly(written);
    file_ = std::make_unique<QSaveFile>(written);
    if (file_->open(QIODevice::WriteOnly)) {
        // Made owner-only from the start (PrepareOwnerOnly) and empty yet:
        // this makes sure of its mode before the first byte goes in.
        if (options_.ownerOnly) {
            ::fchmod(file_->handle(), kOwnerOnly);
            ownerOnly_ = PrivateToOwner(file_->handle());
        }
        return;
    }
    const QString reason = file_->errorString();
    file_.reset();

    // The replacement is made beside the file: a folder that takes no new
    // file leaves only the file itself to write, when it may be written.
    const QString folder = QFileInfo(written).absolutePath();
    if (folder != QFileInfo(path).absolutePath())
        otherFolder_ = folder;
    const int refusal = FolderRefusal(folder);
    if (!options_.inPlaceBackup.isEmpty() && RefusesNewFiles(refusal)) {
        const int handle = OpenRegularForWriting(written);
        if (handle >= 0) {
            ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
            inPlaceHandle_ = handle;
            inPlace_ = true;
            // Only the file's owner may restrict it.
            if (options_.ownerOnly) {
                ::fchmod(handle, kOwnerOnly);
                ownerOnly_ = PrivateToOwner(handle);
            }
            return;
        }
    }
    if (refusal != 0) {
        fail(SystemProblem(refusal));
        return;
    }
    // The folder would take it: the file itself refuses, in the system's words.
    if (::faccessat(AT_FDCWD, Native(written).constData(), W_OK, AT_EACCESS) != 0 && errno != ENOENT) {
        fail(SystemProblem(errno));
        return;
    }
    fail(Problem(FileProblem::Kind::System, reason));
}

TextOutput::~TextOutput()
{
    if (!closed_)
        cancel();
}

bool TextOutput::isOpen() const
{
    return !failed_;
}

bool TextOutput::inPlace() const
{
    return inPlace_;
}

bool TextOutput::ownerOnly() const
{
    return ownerOnly_;
}

const FileProblem& TextOutput::problem() const
{
    return problem_;
}

void TextOutput::fail(FileProblem problem)
{
    if (!failed_) {
        problem_ = std::move(problem);
        if (problem_.folder.isEmpty())
            problem_.folder = otherFolder_;
    }
    failed_ = true;
}

void TextOutput::writeLine(const QString& line)
{
    writeLineBytes(line.toUtf8());
}

void TextOutput::writeLineBytes(const QByteArray& bytes)
{
    if (failed_ || closed_)
        return;
    content_ += bytes;
    content_ += '\n';
}

void TextOutput::writeBytes(const QByteArray& bytes)
{
    if (failed_ || closed_)
        return;
    content_ += bytes;
}

bool TextOutput::close()
{
    if (closed_)
        return !failed_;
    closed_ = true;
    if (failed_) {
        cancel();
        return false;
    }
    if (inPlaceHandle_ >= 0)
        return closeInPlace();
    // Written straight to the new file's handle, so a failure keeps the
    // system's reason; a commit after a failed write or sync would rename a
    // short file over the old one.
    const int handle = file_->handle();
    int error = WriteAll(handle, content_);
    if (error == 0 && ::fsync(handle) != 0)
        error = errno;
    if (error != 0) {
        fail(SystemProblem(error));
        cancel();
        return false;
    }
    if (!file_->commit()) {
        fail(Problem(FileProblem::Kind::System, file_->errorString()));
        cancel();
        return false;
    }
    emptyCreated_.clear();
    return true;
}

// The old content is read and kept at the backup path before a byte of the
// file changes; a write that fails part way puts the old content back, in
// the room it took before.
bool TextOutput::closeInPlace()
{
    const int handle = inPlaceHandle_;
    inPlaceHandle_ = -1;
    QByteArray old;
    if (!ReadAll(handle, &old)) {
        fail(SystemProblem(errno));
        ::close(handle);
        return false;
    }
    // The copy is the user's alone, whoever may read the file itself. When
    // it cannot be written, the folder it goes to is the one to name.
    const QFileInfo backup(options_.inPlaceBackup);
    QString refused;
    if (const int error = MakeFolders(backup.absolutePath()))
        refused = qt_error_string(error);
    else
        refused =
            WriteOwnerOnlyFile(backup.absoluteFilePath(), options_.backupContent ? options_.backupContent(old) : old);
    if (!refused.isEmpty()) {
        // In the system's words why its folder takes no file, where that is why.
        if (const int refusal = FolderRefusal(backup.absolutePath()); RefusesNewFiles(refusal))
            refused = qt_error_string(refusal);
        FileProblem problem = Problem(FileProblem::Kind::CopyNotKept, refused);
        problem.folder = backup.absolutePath();
        fail(std::move(problem));
        ::close(handle);
        return false;
    }
    if (const int error = PutAll(handle, content_)) {
        PutAll(handle, old);
        fail(SystemProblem(error));
    }
    ::close(handle);
    return !failed_;
}

void TextOutput::cancel()
{
    if (file_)
        file_->cancelWriting();
    if (inPlaceHandle_ >= 0) {
        ::close(inPlaceHandle_);
        inPlaceHandle_ = -1;
    }
    RemoveIfStillEmpty(std::exchange(emptyCreated_, {}));
}

} // namespace fw
