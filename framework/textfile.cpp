#include "framework/textfile.h"

#include "framework/seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace fw {

namespace {
constexpr qint64 kReadBlock = 64 * 1024;
}

QString ApplicationFile(const QString& name)
{
    return QDir(ApplicationFolder()).filePath(name);
}

bool FileExists(const QString& path)
{
    return QFileInfo(path).isFile();
}

// ---------------------------------------------------------------- TextInput

TextInput::TextInput(const QString& path) : file_(std::make_unique<QFile>(path))
{
    if (!file_->open(QIODevice::ReadOnly))
        file_.reset();
}

TextInput::~TextInput() = default;

bool TextInput::isOpen() const
{
    return file_ != nullptr;
}

bool TextInput::readMore() const
{
    if (!file_)
        return false;
    buffer_ = file_->read(kReadBlock);
    next_ = 0;
    return !buffer_.isEmpty();
}

bool TextInput::atEnd() const
{
    return next_ >= buffer_.size() && !readMore();
}

QString TextInput::readLine()
{
    QByteArray line;
    while (!atEnd()) {
        qsizetype end = next_;
        while (end < buffer_.size() && buffer_[end] != '\n' && buffer_[end] != '\r')
            ++end;
        line += buffer_.mid(next_, end - next_);
        next_ = end;
        if (end == buffer_.size())
            continue; // the line goes on in the next block
        const char lineEnd = buffer_[next_++];
        if (lineEnd == '\r' && !atEnd() && buffer_[next_] == '\n')
            ++next_;
        break;
    }
    return QString::fromUtf8(line);
}

// ---------------------------------------------------------------- TextOutput

TextOutput::TextOutput(const QString& path)
{
    // Renaming a new file over a device would replace the device itself.
    const QFileInfo existing(path);
    inPlace_ = existing.exists() && !existing.isFile() && !existing.isDir();
    if (inPlace_)
        file_ = std::make_unique<QFile>(path);
    else
        file_ = std::make_unique<QSaveFile>(path);
    failed_ = !file_->open(QIODevice::WriteOnly);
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

void TextOutput::writeLine(const QString& line)
{
    if (failed_ || closed_)
        return;
    QByteArray bytes = line.toUtf8();
    bytes.append('\n');
    if (file_->write(bytes) != bytes.size())
        failed_ = true;
}

bool TextOutput::close()
{
    if (closed_)
        return !failed_;
    closed_ = true;
    // A full disk shows only when the buffered lines are flushed: a commit
    // after a failed flush would rename a short file over the old one.
    if (!failed_ && (!file_->flush() || file_->error() != QFileDevice::NoError))
        failed_ = true;
    if (failed_) {
        cancel();
        return false;
    }
    if (inPlace_) {
        file_->close();
        failed_ = file_->error() != QFileDevice::NoError;
    } else {
        failed_ = !static_cast<QSaveFile*>(file_.get())->commit();
    }
    return !failed_;
}

void TextOutput::cancel()
{
    if (auto* save = dynamic_cast<QSaveFile*>(file_.get()))
        save->cancelWriting();
    else
        file_->close();
}

} // namespace fw
