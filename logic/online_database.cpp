/*
 * Checks a downloaded database page before it is kept. The bytes are decoded as UTF-8, then
 * counted and split into lines using the one line end LineEndOf picks. The first line's marker
 * field, the fixed captions and the results file's byte limits must all pass before
 * ReadOnlineDatabase marks the page accepted. The version helpers then compare the local and
 * online versions and fill in the update notice.
 */
#include "online_database.h"

#include "text.h"

namespace online {

QString LineEndOf(const QString& content)
{
    // CR LF is tested first: a CR LF text also holds a lone LF, and splitting it at LF would leave
    // a CR at the end of every line.
    if (content.contains(QLatin1String("\r\n")))
        return QStringLiteral("\r\n");
    if (content.contains(QLatin1Char('\n')))
        return QStringLiteral("\n");
    return QStringLiteral("\r");
}

QStringList FirstLines(const QString& content, int count)
{
    const QString lineEnd = LineEndOf(content);
    QStringList lines;
    lines.reserve(count);
    qsizetype from = 0;
    // Past the last line end the rest of the content is the last line, then
    // every further line is empty.
    while (lines.size() < count && from <= content.size()) {
        // Example with LF in "a\nb": the first search finds 1, giving "a", and from becomes 2; the
        // next search finds nothing, so "b" is taken as the last line.
        const qsizetype end = content.indexOf(lineEnd, from);
        if (end < 0) {
            lines.append(content.mid(from));
            break;
        }
        lines.append(content.mid(from, end - from));
        from = end + lineEnd.size();
    }
    while (lines.size() < count)
        lines.append(QString());
    return lines;
}

qsizetype LineCount(const QString& content)
{
    const QString lineEnd = LineEndOf(content);
    const qsizetype ends = content.count(lineEnd);
    // "a\nb\n" has two ends and ends with one, so it counts 2 lines; "a\nb" has one end and also
    // counts 2; the empty text counts 0.
    return content.endsWith(lineEnd) || content.isEmpty() ? ends : ends + 1;
}

bool FitsTheResultsFile(const QStringList& rows)
{
    qint64 fileBytes = 0;
    for (int i = 0; i < kRequiredRows && i < rows.size(); ++i) {
        // As the file will hold it: what did not decode stands there as U+FFFD.
        const qint64 rowBytes = rows[i].toUtf8().size();
        if (rowBytes > core::kLongestRowBytes)
            return false;
        // The added byte stands for each row's line end in the file.
        fileBytes += rowBytes + 1;
    }
    return fileBytes <= core::kLargestDatabaseBytes;
}

OnlineDatabasePage ReadOnlineDatabase(int status, const QByteArray& content, const QString& docType,
                                      const QList<core::RowCaption>& captions)
{
    OnlineDatabasePage page;
    if (status != 200 || content.isEmpty())
        return page;
    const QString text = QString::fromUtf8(content);
    // Checked on the whole text before splitting, because FirstLines pads with empty lines and
    // would hide a page cut short.
    if (LineCount(text) < kRequiredRows)
        return page;
    const QStringList rows = FirstLines(text, kOnlineRows);
    // rows[0] is row 1.
    if (!fw::TextEqual(fw::NthField(rows[db::kAddressRow - 1], db::kFieldSeparator, db::kDocumentMarkerField), docType))
        return page;
    if (core::MisplacedCaption(rows.mid(0, kRequiredRows), captions) || !FitsTheResultsFile(rows))
        return page;
    page.accepted = true;
    page.rows = rows;
    return page;
}

bool IsNewerVersion(const QString& localVersion, const QString& onlineVersion)
{
    return fw::Val(fw::Replace(localVersion, ".", "")) < fw::Val(fw::Replace(onlineVersion, ".", ""));
}

QString NewVersionNotice(const QString& noticeTemplate, const QString& version, const QString& address)
{
    return fw::Replace(fw::Replace(noticeTemplate, " *VERSIONNUMBER*", version), "*UPDATEURL*", address);
}

} // namespace online
