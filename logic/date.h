#pragma once
// A date and time without time zones: built from all its fields at once,
// total seconds, the user's short date and time texts, and a sortable SQL
// date-time text. Arithmetic is plain (UTC), so no daylight saving applies.
#include <QDateTime>
#include <QString>

namespace fw {

class Date {
public:
    // Fields may run over (day 32, hour -1): they are counted on like a clock.
    Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    int year() const;
    int month() const;
    int day() const;
    int minute() const;
    int second() const;

    double totalSeconds() const;
    // Beyond 2^53 seconds from the epoch (1904-01-01) either way the date
    // stops there; NaN gives the epoch.
    void setTotalSeconds(double seconds);

    QString shortDate() const;   // the user's locale
    QString shortTime() const;   // the user's locale
    QString sqlDateTime() const; // "YYYY-MM-DD HH:MM:SS"

private:
    void normalise(int year, int month, int day, int hour, int minute, int second);
    QDateTime value_;
};

} // namespace fw
