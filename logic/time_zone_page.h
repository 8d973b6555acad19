#pragma once
// Reading the outside time-zone conversion page: pure functions of the
// received page, so they can be tested and fuzzed without windows.
//
// The page names the present time in the chosen zone and in the reference
// zone. Line breaks and TABs go; the text is cut from the block marker
// through the 13th character of the reference zone's name; tags and commas
// go; blanks become ":"; the split marker "converts:to" then divides the two
// readings, each "hour:minute:second:-:month name:day:year[:...]".
#include "date.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace online {

struct TimeZoneReadings {
    QString chosen;    // the chosen zone's date and time
    QString reference; // the reference zone's
};

// The two readings of a page's text; none when the text lacks the block
// marker, the reference zone's name after it, or the split marker.
std::optional<TimeZoneReadings> CutReadings(const QString& text, const QString& referenceZone);

// A reading's date and time, built once from all its fields; none unless
// hour, minute, second, day and year are numbers, the month a known month
// name, and together they name a valid date and time of the years 1 to 9999.
std::optional<fw::Date> ReadingDate(const QString& reading);

// The widest difference a page may give, in hours. No real zone's clock is
// more than 14 hours from the venues' (UTC-12 against summer's UTC+2); an
// hour more leaves room for an odd offset. The lookup is plain HTTP: a page
// beyond it is someone's mistake or mischief, not a zone.
constexpr double kWidestDifferenceHours = 15;

// The chosen zone's clock minus the reference zone's, in seconds, both
// counted as plain calendar times (no zones, no daylight saving); none when
// the page is refused (a status other than 200, no title marker), does not
// have the shape above, or gives a difference wider than any real zone's.
// The content is taken as UTF-8.
std::optional<double> ReadTimeZoneDifference(int status, const QByteArray& content, const QString& referenceZone);

} // namespace online
