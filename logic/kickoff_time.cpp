#include "kickoff_time.h"

#include "lookups.h"
#include "text.h"

#include <algorithm>
#include <cmath>

namespace kickoff {

namespace {

// Far beyond any real field or difference, small enough that the date
// arithmetic stays defined.
constexpr double kLargestField = 1e6;
constexpr double kLargestShift = 1e12; // seconds, some 31,000 years

double Clamped(double value, double limit)
{
    if (std::isnan(value))
        return 0;
    return std::clamp(value, -limit, limit);
}

// A parsed number used as a whole number.
int Whole(double value)
{
    return static_cast<int>(std::trunc(Clamped(value, kLargestField)));
}

QString Field(const QString& text, int n)
{
    return fw::NthField(text, " ", n);
}

} // namespace

KickOff ParseGroupRow(const QString& text)
{
    const QString w = fw::ReplaceAll(text, ",", " ");
    return {.day = Whole(fw::Val(Field(w, 2))),
            .month = core::MonthNumber(Field(w, 3)),
            .year = Whole(fw::Val(Field(w, 4))),
            .hour = Whole(fw::Val(Field(w, 7))),
            .minute = Whole(fw::Val(Field(w, 8)))};
}

KickOff ParseKnockoutLabel(const QString& text)
{
    const QString w = fw::ReplaceAll(fw::ReplaceAll(text, ",", " "), "/", " ");
    return {.day = Whole(fw::Val(Field(w, 1))),
            .month = Whole(fw::Val(Field(w, 2))),
            .year = Whole(fw::Val(Field(w, 3))),
            .hour = Whole(fw::Val(Field(w, 6))),
            .minute = Whole(fw::Val(Field(w, 7)))};
}

QString VenuePart(const QString& text)
{
    return fw::Mid(text, fw::InStr(text, ",") + 3);
}

fw::Date Shifted(const KickOff& k, double secondsDiff)
{
    const fw::Date local(k.year, k.month, k.day, k.hour, k.minute, 0);
    // Copied rather than made new: a new date reads the clock and the zone.
    fw::Date shifted = local;
    // A difference no number holds counts as none, as the settings row saves it.
    const double shift = std::isfinite(secondsDiff) ? Clamped(secondsDiff, kLargestShift) : 0;
    shifted.setTotalSeconds(local.totalSeconds() + shift);
    return shifted;
}

QString GroupLabel(const QString& row, double secondsDiff)
{
    const fw::Date at = Shifted(ParseGroupRow(row), secondsDiff);
    return at.shortDate() + " - " + at.shortTime() + VenuePart(row);
}

QString KnockoutLabel(const QString& text, double secondsDiff)
{
    const fw::Date at = Shifted(ParseKnockoutLabel(text), secondsDiff);
    return fw::Replace(at.shortDate(), "2008", "08") + " - " + at.shortTime() + VenuePart(text);
}

} // namespace kickoff
