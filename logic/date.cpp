#include "date.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace fw {

namespace {
// Seconds from 1904-01-01, the epoch of the original clock.
const QDateTime& epoch()
{
    static const QDateTime e(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC);
    return e;
}
} // namespace

Date::Date(int year, int month, int day, int hour, int minute, int second)
{
    normalise(year, month, day, hour, minute, second);
}

int Date::year() const
{
    return value_.date().year();
}
int Date::month() const
{
    return value_.date().month();
}
int Date::day() const
{
    return value_.date().day();
}
int Date::minute() const
{
    return value_.time().minute();
}
int Date::second() const
{
    return value_.time().second();
}

void Date::normalise(int year, int month, int day, int hour, int minute, int second)
{
    // Months roll into years; days, hours, minutes and seconds are counted on.
    int monthIndex = month - 1;
    year += monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    monthIndex = ((monthIndex % 12) + 12) % 12;
    QDateTime start(QDate(year, monthIndex + 1, 1), QTime(0, 0), Qt::UTC);
    qint64 offset = (qint64(day) - 1) * 86400 + qint64(hour) * 3600 + qint64(minute) * 60 + second;
    value_ = start.addSecs(offset);
}

double Date::totalSeconds() const
{
    return double(epoch().secsTo(value_));
}

void Date::setTotalSeconds(double seconds)
{
    // 2^53 seconds (some 285 million years) each way: every whole second is
    // exact there, and the clock holds it without overflow.
    constexpr double limit = 9007199254740992.0;
    if (std::isnan(seconds))
        seconds = 0;
    value_ = epoch().addSecs(qint64(std::clamp(std::floor(seconds), -limit, limit)));
}

QString Date::shortDate() const
{
    return QLocale().toString(value_.date(), QLocale::ShortFormat);
}

QString Date::shortTime() const
{
    return QLocale().toString(value_.time(), QLocale::ShortFormat);
}

QString Date::sqlDateTime() const
{
    return value_.toString("yyyy-MM-dd HH:mm:ss");
}

} // namespace fw
