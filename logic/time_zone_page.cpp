/*
 * Builds a signed clock difference in seconds from an HTTP response of a time-zone conversion
 * page. ReadTimeZoneDifference refuses the page on its status, an empty body or a missing title
 * marker. It then calls CutReadings, which flattens the text and cuts out two colon-separated
 * readings. ReadingDate turns each reading into a date, and the difference between the two dates
 * is bounded by kWidestDifferenceHours. Every function is a pure function of its arguments,
 * sharing only the constant markers and one compiled pattern.
 */
#include "time_zone_page.h"

#include "lookups.h"
#include "text.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

namespace online {

namespace {

// Searched in the whole decoded text; when it is absent, the page is refused before any cutting is
// tried.
const QString kTitleMarker = "<TITLE>Time Zone Converter";
const QString kBlockMarker = "<div class=\"converterTop\"><b>";
const QString kSplitMarker = "converts:to";
// The cut ends this many characters into the reference zone's name: the
// length of "Europe/Zurich", whatever the setting holds.
constexpr int kCutIntoZone = 13;

// A numeric field: Val of its text, as long as the text starts with a digit.
std::optional<int> numberField(const QString& field)
{
    // Only the first character is checked for a digit, so an empty field, or one starting with a
    // sign, blank or letter, gives none before Val is reached.
    if (field.isEmpty() || field.at(0) < QChar('0') || field.at(0) > QChar('9'))
        return std::nullopt;
    return fw::ToInt(fw::Val(field));
}

} // namespace

std::optional<TimeZoneReadings> CutReadings(const QString& text, const QString& referenceZone)
{
    if (referenceZone.isEmpty())
        return std::nullopt;
    // Line feeds, carriage returns and TABs go first, so the markers and the zone's name are found
    // even where the page breaks its lines, and no field keeps them.
    QString cut = fw::ReplaceAll(text, fw::Chr(10), "");
    cut = fw::ReplaceAll(cut, fw::Chr(13), "");
    cut = fw::ReplaceAll(cut, fw::Chr(9), "");

    const int a = fw::InStr(cut, kBlockMarker);
    const int z = fw::InStr(cut, referenceZone);
    // Worked example: with the block marker at a = 40 and the zone's name at z = 300, end is 300 +
    // 13 - 1 = 312, and the cut keeps the 273 characters from 40 to 312.
    const int end = z + kCutIntoZone - 1; // the cut's last position
    // A position of 0 counts as absent. The zone's name must follow the block marker, and the cut
    // must not run past the text's end.
    if (a == 0 || z <= a || end > fw::Len(cut))
        return std::nullopt;
    cut = fw::Mid(cut, a, end - a + 1);

    // Compiled once and reused by every call. Removing each tag leaves only the visible text of
    // the cut, including the block marker, which is itself a tag.
    static const QRegularExpression tag("<[^>]+>");
    cut.remove(tag);
    cut = fw::ReplaceAll(cut, ",", "");
    cut = fw::ReplaceAll(cut, " ", ":");

    // The character before the split marker (a blank once) belongs to neither reading.
    const int k = fw::InStr(cut, kSplitMarker);
    // Below 2, the marker is either absent or at the very start, where no character precedes it.
    if (k < 2)
        return std::nullopt;
    // Worked example: with the marker at k = 30, chosen is the first 28 characters and reference
    // starts at 41, just past the marker's 11 characters.
    return TimeZoneReadings{fw::Left(cut, k - 2), fw::Mid(cut, k + fw::Len(kSplitMarker))};
}

std::optional<fw::Date> ReadingDate(const QString& reading)
{
    // Fields are split on ':'. Field 4, the '-' between time and date, is never read, and fields
    // past 7 are ignored.
    const auto field = [&](int n) { return fw::NthField(reading, ":", n); };
    const std::optional<int> hour = numberField(field(1));
    const std::optional<int> minute = numberField(field(2));
    const std::optional<int> second = numberField(field(3));
    const int month = core::MonthNumber(field(5));
    const std::optional<int> day = numberField(field(6));
    const std::optional<int> year = numberField(field(7));
    if (!hour || !minute || !second || month < 1 || !day || !year)
        return std::nullopt;
    // QDate::isValid checks the day against the month's length and leap years, which the field
    // checks alone would let through.
    if (*hour > 23 || *minute > 59 || *second > 59 || *year < 1 || *year > 9999 || !QDate::isValid(*year, month, *day))
        return std::nullopt;
    return fw::Date(*year, month, *day, *hour, *minute, *second);
}

std::optional<double> ReadTimeZoneDifference(int status, const QByteArray& content, const QString& referenceZone)
{
    if (status != 200 || content.isEmpty())
        return std::nullopt;
    const QString text = QString::fromUtf8(content);
    if (fw::InStr(text, kTitleMarker) == 0)
        return std::nullopt;
    const std::optional<TimeZoneReadings> readings = CutReadings(text, referenceZone);
    if (!readings)
        return std::nullopt;
    const std::optional<fw::Date> chosen = ReadingDate(readings->chosen);
    const std::optional<fw::Date> reference = ReadingDate(readings->reference);
    if (!chosen || !reference)
        return std::nullopt;
    // Worked example: a chosen zone one hour ahead of the reference gives 3600.
    const double seconds = chosen->totalSeconds() - reference->totalSeconds();
    // The bound is 15 × 3600 = 54000 seconds either way; a difference of exactly 54000 is still
    // accepted.
    if (std::fabs(seconds) > kWidestDifferenceHours * 3600)
        return std::nullopt;
    return seconds;
}

} // namespace online
