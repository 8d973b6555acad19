#include "core/results_place.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace core {

QString FolderOf(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

QByteArray PlaceDigest(const QString& path)
{
    const QFileInfo file(path);
    const QString folder = QDir(file.absolutePath()).canonicalPath();
    const QString where = (folder.isEmpty() ? file.absolutePath() : folder) + "/" + file.fileName();
    return QCryptographicHash::hash(where.toUtf8(), QCryptographicHash::Sha1).toHex();
}

} // namespace core
