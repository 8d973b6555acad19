#pragma once
// Text files (UTF-8). Reading goes line by line; writing collects the lines
// and replaces the file whole when closed, so a failed write leaves the old
// file intact.
#include <QString>
#include <QStringList>

class QSaveFile;

namespace fw {

// A file by name in the application's folder.
QString ApplicationFile(const QString& name);
bool FileExists(const QString& path);

class TextInput {
public:
    // Opens the file; isOpen() tells whether that worked.
    explicit TextInput(const QString& path);
    bool isOpen() const { return open_; }
    bool atEnd() const { return next_ >= lines_.size(); }
    // The next line without its line end; empty past the end.
    QString readLine();

private:
    QStringList lines_;
    qsizetype next_ = 0;
    bool open_ = false;
};

class TextOutput {
public:
    // Creates the file, replacing one of that name when closed successfully.
    explicit TextOutput(const QString& path);
    ~TextOutput();
    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;
    bool isOpen() const;
    // Every line, the last one too, ends with one line feed.
    void writeLine(const QString& line);
    // Commits the file; false when it could not be written.
    bool close();

private:
    QSaveFile* file_;
    bool failed_ = false;
    bool closed_ = false;
};

} // namespace fw
