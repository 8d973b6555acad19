#pragma once
// Text files (UTF-8), the one reader and the one line writer of the program.
// Reading goes line by line and reads no further than the lines asked for.
// Writing replaces the file whole when closed, so a failed write leaves the
// old file intact. Only a regular file is read or written (and, for writing,
// a missing one created): a pipe, a device or a folder at the path is
// refused at once, never waited on or written.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QFile;
class QSaveFile;

namespace fw {

// A file by name in the application's folder.
QString ApplicationFile(const QString& name);
// True for a regular file (through symbolic links).
bool FileExists(const QString& path);
// True when anything at all is at the path, a dangling symbolic link too.
bool PathTaken(const QString& path);

// Whether the folder takes a new file: 0 when it does (one was made and
// removed again), else the system's error code. Trying is the only test
// that also holds for read-only mounts, access lists and the like.
int FolderRefusal(const QString& folder);
// The file that test makes is named "<prefix>XXXXXX": the program sets its
// own prefix at start-up, so that one a crash leaves behind says whose it
// is. Until then ".probe-".
void SetProbeFilePrefix(const QString& prefix);

// Why a file could not be read or written.
struct FileProblem {
    enum class Kind {
        None,
        Missing,     // nothing at the path
        NotRegular,  // a folder, a pipe, a device
        TooLarge,    // over the reader's bound on the file
        LineTooLong, // a line over the reader's bound on a line
        System,      // the system refused: systemReason says why
        CopyNotKept, // the copy kept before a write in place could not be
                     // written (nor the file then): systemReason says why
    };
    Kind kind = Kind::None;
    QString systemReason; // the system's own words ("Permission denied", ...)
    // The folder where it failed, when that is not the folder the path
    // names: the one a symbolic link's target stands in, or the one the
    // copy kept before a write in place goes to. Empty otherwise.
    QString folder{};
    explicit operator bool() const { return kind != Kind::None; }
};

// The content of the file at the path in a few bytes: two files give the
// same fingerprint only with the same content. Empty when nothing is at the
// path; a file over maxBytes, or anything but a regular file, is told by its
// size and kind alone.
QByteArray FileFingerprint(const QString& path, qint64 maxBytes);
// The fingerprint of a regular file holding these bytes, for bytes read
// once and then both checked and used.
QByteArray BytesFingerprint(const QByteArray& bytes);

// Where the line holding the byte at `from` ends, by the reader's own rule
// (LF, CR LF, CR CR LF or CR is one line end): the start of the next line,
// or the size when there is none.
qsizetype NextLineStart(const QByteArray& bytes, qsizetype from);

// The file the path reaches, as the system follows it: the end of its
// chain of symbolic links, each relative target taken from where its link
// really stands (the link's folder's real path: a ".." climbs out of the
// folder a link to a folder points to), one link at a time. There even
// while missing: a save creates it there. Named by its folder's real path;
// the path itself when it is no link. Every read and write of a file by a
// name the user gave goes there. Empty when the chain cannot be followed
// (a loop, a folder on the way missing or closed), with error set to the
// system's reason.
QString WrittenPath(const QString& path, int* error = nullptr);

// Makes the folder and every missing folder above it: 0 when it stands,
// else the system's error code for the first that could not be made.
int MakeFolders(const QString& folder);

// Whether this user may write the regular file at the path (through
// symbolic links), asked of the system without opening the file: an open
// for writing tells whatever watches it (a sync tool) that it was written.
bool MayWriteFile(const QString& path);

// Whether TextOutput, given that inPlaceBackup, would rewrite the file in
// place: the folder it is written in takes no new file, the file itself is
// a regular file that may be written, and the copy's folder takes a new
// file (or the nearest folder above it that stands does, to make it in).
bool WouldWriteInPlace(const QString& path, const QString& inPlaceBackup);

// Reads a regular file whole, when it holds no more than maxBytes; else,
// or when the read fails, says why and leaves the bytes empty.
FileProblem ReadFileBytes(const QString& path, qint64 maxBytes, QByteArray* bytes);

// The program's own files, which no user names (the list of the credential
// store's entries in the data folder): never reached through a symbolic
// link. Reading one that is a link reads nothing and says NotRegular.
FileProblem ReadOwnFile(const QString& path, qint64 maxBytes, QByteArray* bytes);
// Replaces one whole: a new file, readable by its owner only from its
// creation, is written beside it and renamed over the path, so a link there
// is itself replaced and what it points to (or would point to, dangling)
// is never touched, nor created. A crash leaves the old file or the new.
FileProblem ReplaceOwnFile(const QString& path, const QByteArray& bytes);

// Bounds of a read that no real file of the caller reaches; 0 is no bound.
struct ReadLimits {
    qint64 fileBytes = 0;
    qint64 lineBytes = 0;
};

class TextInput {
public:
    // Opens the file; isOpen() tells whether that worked, problem() why not.
    explicit TextInput(const QString& path, ReadLimits limits = {});
    ~TextInput();
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;
    bool isOpen() const;
    bool atEnd() const;
    // The next line without its line end (LF, CR LF, CR CR LF or CR);
    // empty past the end. A line over the bound ends the reading: it and every later line
    // read as empty, and problem() says so.
    QString readLine();
    // The same line as the bytes that stand in the file.
    QByteArray readLineBytes();
    // Whether the line last read ended with a line end: false for a last
    // line that the file ends inside, and past the end.
    bool lastLineEnded() const;
    // The start of a line that went past the bound, as far as it was read
    // (for a message to quote); empty while no line has.
    const QByteArray& overlongLineStart() const;
    // Set when the file could not be opened or a read failed or went past a
    // bound.
    const FileProblem& problem() const;

private:
    // Reads the next block behind the bytes not taken yet; false at the end.
    bool readMore() const;
    // The byte `ahead` places after the next one, reading on when needed;
    // -1 past the end.
    int peek(qsizetype ahead) const;
    void fail(FileProblem problem) const;
    mutable std::unique_ptr<QFile> file_; // closed by a failed read
    ReadLimits limits_;
    mutable QByteArray buffer_;
    mutable qsizetype next_ = 0;
    mutable qint64 consumed_ = 0;
    mutable FileProblem problem_;
    bool lastLineEnded_ = false;
    QByteArray overlongLineStart_;
};

// How TextOutput writes a file.
struct WriteOptions {
    // When the folder takes no new file but the file itself may be written,
    // the file is rewritten in place, after a copy of its old content has
    // been kept here (readable by its owner only). Empty: never in place.
    // For a symbolic link, the folder is its target's (WrittenPath).
    QString inPlaceBackup{};
    // What of the old content that copy keeps; all of it when unset.
    std::function<QByteArray(const QByteArray& old)> backupContent{};
    // The file is readable by its owner only from the moment it has a name:
    // a missing one is created so, never restricted once written, and an
    // existing one is restricted before its replacement is made.
    bool ownerOnly = false;
};

class TextOutput {
public:
    // Creates the file, replacing one of that name when closed
    // successfully, or rewrites it in place (see WriteOptions).
    explicit TextOutput(const QString& path, WriteOptions options = {});
    ~TextOutput();
    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;
    bool isOpen() const;
    // With ownerOnly: whether the file as written is readable by its owner
    // only. Only a file rewritten in place that others may read, and whose
    // mode this user may not change, is not.
    bool ownerOnly() const;
    // Every line, the last one too, ends with one line feed. The text goes
    // as given: a CR or LF inside it is written too.
    void writeLine(const QString& line);
    // A line of bytes as given, then its line feed.
    void writeLineBytes(const QByteArray& bytes);
    // Bytes as given, line ends included: nothing is added.
    void writeBytes(const QByteArray& bytes);
    // Commits the file; false when any write, the flush or the commit
    // failed, and then the old file stays as it was.
    bool close();
    // Why opening, a write or the commit failed.
    const FileProblem& problem() const;
    // True when the file was (or is being) rewritten in place.
    bool inPlace() const;

private:
    void fail(FileProblem problem);
    bool closeInPlace();
    void cancel();
    QString otherFolder_; // where a symbolic link's target stands, when not beside it
    std::unique_ptr<QSaveFile> file_;
    QByteArray content_; // written whole on close
    int inPlaceHandle_ = -1;
    WriteOptions options_;
    bool inPlace_ = false;
    bool ownerOnly_ = false;
    QString emptyCreated_; // made empty and owner-only here, removed if nothing replaces it
    FileProblem problem_;
    bool failed_ = false;
    bool closed_ = false;
};

} // namespace fw
