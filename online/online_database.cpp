/*
 * Reads a page fetched from the online database and offers helpers for version checks. A page is
 * accepted only when it arrived with status 200, is not empty, and names the expected type on its
 * first line. An accepted page is then cut into a fixed number of lines, whatever line ends it
 * uses.
 */
#include "online/online_database.h"

#include "framework/text.h"

namespace online {

QString LineEndOf(const QString& content)
{
    // CRLF is tested first because such text also contains bare LFs. Text with no line end at all
    // gets "\r", which then matches nothing and yields a single line.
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

OnlineDatabasePage ReadOnlineDatabase(int status, const QByteArray& content, const QString& docType)
{
    OnlineDatabasePage page;
    if (status != 200 || content.isEmpty())
        return page;
    const QString text = QString::fromUtf8(content);
    const QString firstLine = FirstLines(text, 1).constFirst();
    // The type is the third "<->"-separated field of the first line. On any other value the page
    // stays unaccepted and has no rows.
    if (!fw::TextEqual(fw::NthField(firstLine, "<->", 3), docType))
        return page;
    page.accepted = true;
    page.rows = FirstLines(text, kOnlineRows);
    return page;
}

bool IsNewerVersion(const QString& localVersion, const QString& onlineVersion)
{
    // The dots are dropped before comparing the numbers, so "1.2.3" against "1.2.4" compares 123
    // with 124 and returns true.
    return fw::Val(fw::Replace(localVersion, ".", "")) < fw::Val(fw::Replace(onlineVersion, ".", ""));
}

QString NewVersionNotice(const QString& noticeTemplate, const QString& version, const QString& address)
{
    // The version marker is matched together with its leading space, so that space goes too.
    return fw::Replace(fw::Replace(noticeTemplate, " *VERSIONNUMBER*", version), "*UPDATEURL*", address);
}

} // namespace online
