#pragma once
// Text files (UTF-8), the one reader and the one line writer of the program.
// Reading goes line by line and reads no further than the lines asked for.
// Writing replaces the file whole when closed, so a failed write leaves the
// old file intact.
#include <QByteArray>
#include <QString>
#include <memory>

class QFile;
class QFileDevice;

namespace fw {

// A file by name in the application's folder.
QString ApplicationFile(const QString& name);
bool FileExists(const QString& path);

class TextInput {
public:
    // Opens the file; isOpen() tells whether that worked.
    explicit TextInput(const QString& path);
    ~TextInput();
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;
    bool isOpen() const;
    bool atEnd() const;
    // The next line without its line end (LF, CR LF or CR); empty past the end.
    QString readLine();

private:
    bool readMore() const;
    std::unique_ptr<QFile> file_;
    mutable QByteArray buffer_;
    mutable qsizetype next_ = 0;
};

class TextOutput {
public:
    // Creates the file, replacing one of that name when closed successfully.
    // A device or pipe of that name is written in place.
    explicit TextOutput(const QString& path);
    ~TextOutput();
    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;
    bool isOpen() const;
    // Every line, the last one too, ends with one line feed. The text goes
    // as given: a CR or LF inside it is written too.
    void writeLine(const QString& line);
    // Commits the file; false when any write, the flush or the commit
    // failed, and then the old file stays as it was.
    bool close();

private:
    void cancel();
    std::unique_ptr<QFileDevice> file_;
    bool inPlace_ = false;
    bool failed_ = false;
    bool closed_ = false;
};

} // namespace fw
