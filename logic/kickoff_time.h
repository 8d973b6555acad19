#pragma once
// Reading the fixture texts and moving a kick-off by the user's time-zone
// difference. The fixture texts hold venue-local times and are never
// rewritten: every display parses them by these rules, one each for the
// whole program.
#include "date.h"

#include <QString>

namespace kickoff {

// The date and time fields of a fixture text; the second is always 0.
struct KickOff {
    int day = 0;
    int month = 0;
    int year = 0;
    int hour = 0;
    int minute = 0;
    bool operator==(const KickOff&) const = default;
};

// A group match row, "Sabato 7 Giugno 2008 - Ore 18,00 - Basilea": commas
// become blanks; blank-separated fields 2, 3, 4, 7 and 8 are the day, the
// month name (-1 when it is none), the year, the hour and the minute.
KickOff ParseGroupRow(const QString& text);

// A knockout date text, "19/6/2008 - Ore 20,45 - Basilea": commas and
// slashes become blanks; fields 1, 2, 3, 6 and 7 are the day, the month
// number, the year, the hour and the minute.
KickOff ParseKnockoutLabel(const QString& text);

// The text from the third character after the first comma on (" - Basilea");
// a text without a comma gives the text from its third character on.
QString VenuePart(const QString& text);

// The kick-off moved by the difference in seconds. The date is built from
// all its fields at once; a huge difference is clamped, a non-finite one
// moves nothing.
fw::Date Shifted(const KickOff& kickOff, double secondsDiff);

// Label texts in the user's short date and time forms, followed by the
// venue text. The knockout label shortens the first "2008" of the date.
QString GroupLabel(const QString& row, double secondsDiff);
QString KnockoutLabel(const QString& text, double secondsDiff);

} // namespace kickoff
