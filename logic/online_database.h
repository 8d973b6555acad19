#pragma once
// Reading the online database the update downloads: pure functions of the
// received page, so they can be tested and fuzzed without windows.
#include "builtin_data.h"
#include "database_rows.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace online {

// Rows 1 to 329 are taken from the online database.
constexpr int kOnlineRows = 329;
// A page must hold at least the rows of the results file.
constexpr int kRequiredRows = db::kFileRows;

// The one line end that splits a downloaded text: CR LF when it holds one
// anywhere, otherwise LF when it holds one, otherwise CR.
QString LineEndOf(const QString& content);

// The first count lines of content split at its line end; line i is the
// text between the (i - 1)-th and the i-th line end, and lines past the end
// of the content are empty.
QStringList FirstLines(const QString& content, int count);

// How many lines content holds: one per line end, and one more for text
// after the last line end.
qsizetype LineCount(const QString& content);

// True when rows 1 to 165 (rows[0] being row 1), written as the results
// file, stay within the bounds its reader keeps to.
bool FitsTheResultsFile(const QStringList& rows);

struct OnlineDatabasePage {
    bool accepted = false;
    QStringList rows; // when accepted: rows 1 to 329, rows[0] being row 1
};

// A page is accepted when its status is 200, field 3 of its first line
// (fields joined by "<->") is the document marker, and it holds every row of
// the results file with each fixed caption in its row (compared without
// case), and those rows fit the results file (FitsTheResultsFile): a page
// cut short by a dropped connection, which no length told apart, would
// otherwise empty every row from the cut on, and a row the file's reader
// refuses would be saved and then refused at the next start. The content
// is UTF-8, taken as it arrived.
OnlineDatabasePage ReadOnlineDatabase(int status, const QByteArray& content, const QString& docType,
                                      const QList<core::RowCaption>& captions);

// True when the online version is newer than the local one: each is read as
// the number at its start once its first "." is removed, so "1.0" counts as
// 10 and "1.0.1" as 10.1.
bool IsNewerVersion(const QString& localVersion, const QString& onlineVersion);

// The new-version notice: the template with its first " *VERSIONNUMBER*"
// (blank included) replaced by the version and its first "*UPDATEURL*" by
// the address.
QString NewVersionNotice(const QString& noticeTemplate, const QString& version, const QString& address);

} // namespace online
