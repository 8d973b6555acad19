#include "framework/textfile.h"

#include "framework/seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace fw {

QString ApplicationFile(const QString& name)
{
    return QDir(ApplicationFolder()).filePath(name);
}

bool FileExists(const QString& path)
{
    return QFileInfo(path).isFile();
}

TextInput::TextInput(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    open_ = true;
    QString text = QString::fromUtf8(file.readAll());
    // Lines end in LF, CR LF or CR.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    lines_ = text.split('\n');
    if (!lines_.isEmpty() && lines_.last().isEmpty())
        lines_.removeLast(); // the end of the last line
}

QString TextInput::readLine()
{
    if (atEnd())
        return {};
    return lines_[next_++];
}

TextOutput::TextOutput(const QString& path) : file_(new QSaveFile(path))
{
    failed_ = !file_->open(QIODevice::WriteOnly);
}

TextOutput::~TextOutput()
{
    if (!closed_)
        file_->cancelWriting();
    delete file_;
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
    if (failed_) {
        file_->cancelWriting();
        return false;
    }
    failed_ = !file_->commit();
    return !failed_;
}

} // namespace fw
