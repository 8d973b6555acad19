/*
 * Names a results file's place: its folder for messages, a SHA-1 digest of its resolved folder and
 * name, and its backup path in the user's data folder built from that digest.
 */
#include "core/results_place.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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

QString InPlaceCopy(const QString& path)
{
    constexpr int kDigestLength = 16;
    // Keeps 16 of the 40 hex digits, giving names like "x.tdb.<16 digits>.backup".
    const QString digest = QString::fromLatin1(PlaceDigest(path).left(kDigestLength));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QFileInfo(path).fileName() + "." + digest + ".backup");
}

} // namespace core
