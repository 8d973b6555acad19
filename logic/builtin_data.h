#pragma once
// Built-in tournament data: the lines of a new results database.
#include <QString>
#include <QStringList>
#include <optional>

namespace core {

// The App values that a new results database carries.
struct BuiltInContext {
    QString appLanguage;            // App.AppLanguage: "IT" or "EN" picks the lines
    QString daStabilireTxt;         // App.DaStabilireTxt: the group-order rows
    QString webSiteURL;             // App.WebSiteURL: row 1, field 1
    QString appVersion;             // App.AppVersion: row 1, field 2
    QString docType;                // App.DocType: row 1, field 3
    double timeZoneSecondsDiff = 0; // App.TimeZoneSecondsDiff: row 3, field 2 (in hours)
};

// The lines of a new results database, element i - 1 holding row i: 165 lines
// in Italian when appLanguage is "IT", in English when it is "EN". Any other
// language gives no lines at all (an empty file is created then, which
// reads back as 165 empty rows).
QStringList BuiltInDatabaseRows(const BuiltInContext& context);

// The text of an undecided place of a group order (App.DaStabilireTxt):
// "(da stabilire)" for "IT", "(not fixed)" for "EN", empty for any other
// language.
QString PlaceholderText(const QString& appLanguage);

// Bounds of a results database, in bytes as its file holds them (UTF-8, one
// line feed after each row): far beyond any real one (some 5 KB, rows of a
// few dozen bytes). The file's reader refuses what goes past them, and the
// online update refuses a page whose rows would, so that every file the
// program writes reads back.
constexpr qint64 kLargestDatabaseBytes = qint64{4} << 20;
constexpr qint64 kLongestRowBytes = qint64{64} << 10;

// A fixed caption of the results database and the row it stands in.
struct RowCaption {
    int row;
    QString text;
};

// The captions that stand in their rows of every results database in the
// language ("Active group:" in row 2, ...): Italian for "IT", English for
// "EN", none for any other language.
QList<RowCaption> FixedCaptions(const QString& appLanguage);

// The first of the captions (in row order) that does not stand in its row
// of rows, rows[0] being row 1, compared without case: a text whose lines
// were split or cut elsewhere than the results database's own. None when
// every caption stands in its row.
std::optional<RowCaption> MisplacedCaption(const QStringList& rows, const QList<RowCaption>& captions);

} // namespace core
