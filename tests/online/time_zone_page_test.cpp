// Reading the time-zone conversion page and the zone rows the dialog offers:
// pure functions, by tables.
#include "logic/text.h"
#include "logic/time_zone_page.h"
#include "online/time_zone_rows.h"
#include "time_zone_site.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

namespace {

// The reference zone name: ZonePage writes "in Europe/Zurich" after the reference reading, and the
// reader is told to look for it.
const QString kZurich = "Europe/Zurich";

using testsupport::ZonePage;

// 20:30 JST against 13:30 CEST on the same day, a difference of 7 hours.
QByteArray samplePage()
{
    return testsupport::TokyoPage();
}

struct PageCase {
    const char* name;
    QByteArray content;
    // Compared with the difference in hours as fw::Str writes it, e.g. "4.5" or "-3.75".
    const char* field; // the field's text, or nullptr: the page is refused
    // Defaults to 200, so only the refused-status cases set it.
    int status = 200;
};

// GoogleTest finds this through the case's namespace, so a failing case prints its name instead of
// the bytes of its page.
void PrintTo(const PageCase& c, std::ostream* out)
{
    *out << c.name;
}

// The readings are plain calendar times: a local zone with daylight saving
// must not move them.
class TimeZonePages : public ::testing::TestWithParam<PageCase> {
protected:
    void SetUp() override
    {
        const char* zone = std::getenv("TZ");
        // An unset TZ is kept as nullopt, so TearDown unsets it again rather than setting it to an
        // empty string.
        savedZone_ = zone ? std::optional<std::string>(zone) : std::nullopt;
        // A POSIX rule with daylight saving starting and ending on the last Sundays of March and
        // October. Those are the days, 30 March and 26 October 2008, of the skipped-hour and
        // repeated-hour cases, which must still read 1 hour.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // tzset makes the C library read TZ again; without it the new zone might not take effect.
        tzset();
    }
    void TearDown() override
    {
        if (savedZone_)
            setenv("TZ", savedZone_->c_str(), 1);
        else
            unsetenv("TZ");
        // Rereads the restored zone so later tests see the local time they started with.
        tzset();
    }

private:
    std::optional<std::string> savedZone_;
};

TEST_P(TimeZonePages, GiveTheFieldTextOrAreRefused)
{
    const PageCase& c = GetParam();
    const std::optional<double> seconds = online::ReadTimeZoneDifference(c.status, c.content, kZurich);
    if (!c.field) {
        // GoogleTest only evaluates the streamed message when the expectation fails, that is when
        // seconds holds a value, so *seconds is only read then.
        EXPECT_FALSE(seconds) << fw::Str(*seconds / 3600).toStdString();
        return;
    }
    ASSERT_TRUE(seconds);
    // Seconds are turned into hours before formatting: 36 seconds gives 0.01 and 16200 gives 4.5.
    EXPECT_EQ(fw::Str(*seconds / 3600).toStdString(), c.field);
}

// The difference is the chosen reading minus the reference, dates included. 23:30 on 1 June
// against 01:30 on 2 June gives -2. Up to 15 hours either way is taken, and 09:30:01 Monday
// against 18:30 Sunday, 15 hours and 1 second, is refused. Month names match in any case and in
// Italian, and impossible dates such as 29 February 2007 or hour 24 refuse the page.
INSTANTIATE_TEST_SUITE_P(
    Pages, TimeZonePages,
    ::testing::Values(
        PageCase{"Sample", samplePage(), "7"},
        PageCase{"TwoHoursAhead", ZonePage("20:30:00 Sun Jun 1, 2008 X", "18:30:00 Sun Jun 1, 2008 Y"), "2"},
        PageCase{"TwoHoursBehind", ZonePage("18:30:00 Sun Jun 1, 2008 X", "20:30:00 Sun Jun 1, 2008 Y"), "-2"},
        PageCase{"AcrossMidnight", ZonePage("23:30:00 Sun Jun 1, 2008 EDT", "01:30:00 Mon Jun 2, 2008 CEST"), "-2"},
        PageCase{"AcrossTheYear", ZonePage("00:30:00 Thu Jan 1, 2009 X", "14:30:00 Wed Dec 31, 2008 Y"), "10"},
        PageCase{"IntoTheTwentyNinthOfFebruary",
                 ZonePage("00:15:00 Fri Feb 29, 2008 IST", "19:45:00 Thu Feb 28, 2008 CET"), "4.5"},
        PageCase{"OutOfTheTwentyNinthOfFebruary", ZonePage("20:00:00 Fri Feb 29, 2008 X", "09:00:00 Sat Mar 1, 2008 Y"),
                 "-13"},
        PageCase{"HalfHour", ZonePage("17:00:00 Sun Jun 1, 2008 X", "12:30:00 Sun Jun 1, 2008 Y"), "4.5"},
        PageCase{"QuarterHour", ZonePage("19:15:00 Sun Jun 1, 2008 NPT", "15:30:00 Sun Jun 1, 2008 CEST"), "3.75"},
        PageCase{"NegativeQuarterHour", ZonePage("11:45:00 Sun Jun 1, 2008 X", "15:30:00 Sun Jun 1, 2008 Y"), "-3.75"},
        PageCase{"Seconds", ZonePage("18:30:36 Sun Jun 1, 2008 X", "18:30:00 Sun Jun 1, 2008 Y"), "0.01"},
        PageCase{"SameTime", ZonePage("18:30:00 Sun Jun 1, 2008 X", "18:30:00 Sun Jun 1, 2008 Y"), "0"},
        PageCase{"Giugno", ZonePage("20:30:00 Dom Giugno 1, 2008 JST", "13:30:00 Dom Giugno 1, 2008 CEST"), "7"},
        PageCase{"LongAndLowerCaseMonths", ZonePage("20:30:00 Sun june 1, 2008 X", "13:30:00 Sun JUNE 1, 2008 Y"), "7"},
        PageCase{"HourSkippedByDaylightSaving", ZonePage("02:30:00 Sun Mar 30, 2008 X", "01:30:00 Sun Mar 30, 2008 Y"),
                 "1"},
        PageCase{"HourRepeatedByDaylightSaving", ZonePage("02:30:00 Sun Oct 26, 2008 X", "01:30:00 Sun Oct 26, 2008 Y"),
                 "1"},
        PageCase{"CrLfTabsAndLowerCaseTitle",
                 ZonePage("\t20:30:00 Sun\t Jun 1, \t2008 JST\t", "13:30:00\t Sun Jun 1, 2008 CEST", "\r\n\t\t",
                          "<title>time zone converter</title>"),
                 "7"},
        PageCase{"LoneCrs", ZonePage("20:30:00 Sun Jun 1, 2008 JST", "13:30:00 Sun Jun 1, 2008 CEST", "\r"), "7"},
        // The widest difference taken: no real zone is 15 hours from the venues.
        PageCase{"FifteenHoursAhead", ZonePage("09:30:00 Mon Jun 2, 2008 X", "18:30:00 Sun Jun 1, 2008 Y"), "15"},
        PageCase{"FifteenHoursBehind", ZonePage("03:30:00 Sun Jun 1, 2008 X", "18:30:00 Sun Jun 1, 2008 Y"), "-15"},
        PageCase{"JustBeyondFifteenHours", ZonePage("09:30:01 Mon Jun 2, 2008 X", "18:30:00 Sun Jun 1, 2008 Y"),
                 nullptr},
        PageCase{"ADayApart", ZonePage("18:30:00 Mon Jun 2, 2008 X", "18:30:00 Sun Jun 1, 2008 Y"), nullptr},
        PageCase{"YearsApart", ZonePage("12:00:00 Fri Dec 31, 9999 X", "12:00:00 Mon Jan 1, 0001 Y"), nullptr},
        // Refused pages.
        PageCase{"NotFound", samplePage(), nullptr, 404}, PageCase{"ServerError", samplePage(), nullptr, 500},
        PageCase{"Empty", "", nullptr},
        PageCase{"NoTitle",
                 ZonePage("20:30:00 Sun Jun 1, 2008 X", "13:30:00 Sun Jun 1, 2008 Y", "\n", "<TITLE>Converter</TITLE>"),
                 nullptr},
        // Pages whose shape the reading does not fit.
        PageCase{"NoBlockMarker", QByteArray(samplePage()).replace("converterTop", "converter"), nullptr},
        PageCase{"NoReferenceZone", QByteArray(samplePage()).replace("Europe/Zurich", "Zurich"), nullptr},
        PageCase{"ReferenceZoneBeforeTheBlock",
                 QByteArray(samplePage()).replace("<h1>", "<input value=\"Europe/Zurich\"><h1>"), nullptr},
        PageCase{"NoSplitMarker", QByteArray(samplePage()).replace("converts to", "is"), nullptr},
        PageCase{"SplitMarkerFirst",
                 "<TITLE>Time Zone Converter</TITLE><div class=\"converterTop\"><b>converts to "
                 "13:30:00 Sun Jun 1, 2008 CEST Europe/Zurich",
                 nullptr},
        PageCase{"UnknownMonth", ZonePage("20:30:00 Sun Jux 1, 2008 X", "13:30:00 Sun Jun 1, 2008 Y"), nullptr},
        PageCase{"ReferenceMonthUnknown", ZonePage("20:30:00 Sun Jun 1, 2008 X", "13:30:00 Jun 1, 2008 Y"), nullptr},
        PageCase{"ShortReading", ZonePage("20:30:00 Sun Jun", "13:30:00 Sun Jun 1, 2008 Y"), nullptr},
        PageCase{"ThirtiethOfFebruary", ZonePage("20:30:00 Sun Feb 30, 2008 X", "13:30:00 Sun Feb 1, 2008 Y"), nullptr},
        PageCase{"TwentyNinthOfFebruaryOfACommonYear",
                 ZonePage("20:30:00 Sun Feb 29, 2007 X", "13:30:00 Sun Feb 28, 2007 Y"), nullptr},
        PageCase{"DayZero", ZonePage("20:30:00 Sun Jun 0, 2008 X", "13:30:00 Sun Jun 1, 2008 Y"), nullptr},
        PageCase{"Hour24", ZonePage("24:00:00 Sun Jun 1, 2008 X", "13:30:00 Sun Jun 1, 2008 Y"), nullptr},
        PageCase{"Minute60", ZonePage("20:60:00 Sun Jun 1, 2008 X", "13:30:00 Sun Jun 1, 2008 Y"), nullptr},
        PageCase{"Second60", ZonePage("20:30:60 Sun Jun 1, 2008 X", "13:30:00 Sun Jun 1, 2008 Y"), nullptr},
        PageCase{"YearZero", ZonePage("20:30:00 Sun Jun 1, 0 X", "13:30:00 Sun Jun 1, 2008 Y"), nullptr},
        PageCase{"HugeYear", ZonePage("20:30:00 Sun Jun 1, 99999999999 X", "13:30:00 Sun Jun 1, 2008 Y"), nullptr},
        PageCase{"NegativeHour", ZonePage("-1:30:00 Sun Jun 1, 2008 X", "13:30:00 Sun Jun 1, 2008 Y"), nullptr},
        PageCase{"HourWithoutDigits", ZonePage("xx:30:00 Sun Jun 1, 2008 X", "13:30:00 Sun Jun 1, 2008 Y"), nullptr},
        PageCase{"NothingAfterTheSplitMarker",
                 "<TITLE>Time Zone Converter</TITLE><div class=\"converterTop\"><b>20:30:00 Sun Jun 1, 2008 X "
                 "converts toEurope/Zurich",
                 nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimeZoneCut, TakesThirteenCharactersOfTheZoneNameWhateverTheSetting)
{
    // One line, with the zone name right after "</b> " and no title, so only the cut is being
    // tested.
    const QString page = "<div class=\"converterTop\"><b>20:30:00 Sun Jun 1, 2008 X</b> converts to<br>"
                         "<b>13:30:00 Sun Jun 1, 2008 Y</b> Europe/Rome</div>";
    const std::optional<online::TimeZoneReadings> readings = online::CutReadings(page, "Europe/Rome");
    ASSERT_TRUE(readings);
    // The chosen reading keeps its fields, with each blank turned into a colon.
    EXPECT_EQ(readings->chosen, "20:30:00:Sun:Jun:1:2008:X");
    // "Europe/Rome" and two characters more: the "<" of "</div>" and the "/".
    EXPECT_EQ(readings->reference, "13:30:00:Sun:Jun:1:2008:Y:Europe/Rome</");

    // A cut that would run past the end of the text does not fit.
    EXPECT_FALSE(online::CutReadings(page.left(page.indexOf("</div>")), "Europe/Rome"));
    // An empty zone name leaves nothing to find, so no readings are cut.
    EXPECT_FALSE(online::CutReadings(page, QString()));
}

TEST(TimeZoneReading, IsBuiltFromAllItsFieldsAtOnce)
{
    // Fields are split at colons, in the order hour, minute, second, weekday, month, day, year.
    // The weekday and any fields after the year are ignored.
    const std::optional<fw::Date> date = online::ReadingDate("23:59:58:Sun:Feb:29:2008:CET:more");
    ASSERT_TRUE(date);
    EXPECT_EQ(date->sqlDateTime(), "2008-02-29 23:59:58");
    // Val of each field: a number may be followed by other text.
    const std::optional<fw::Date> loose = online::ReadingDate("7h:05:09s:x:dic:31st:2008");
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->sqlDateTime(), "2008-12-31 07:05:09");
}

// ---------------------------------------------------------------------------
// The zone popup's rows.

TEST(TimeZoneRows, AreTheFixedListInCharacterCodeOrder)
{
    // Row 0 "-" and row 1 "GMT" head the list; rows 2 to 540 follow.
    const auto rows = online::TimeZoneRows();
    ASSERT_EQ(rows.size(), 541u);
    const struct {
        int row;
        const char* text;
    } expected[] = {
        {0, "-"},
        {1, "GMT"},
        {2, "Africa/Abidjan"},
        {54, "America/Adak"},
        {107, "America/Indiana/Indianapolis"},
        {148, "America/Port-au-Prince"},
        {254, "Asia/Riyadh87"},
        {316, "CET"},
        {318, "Canada/Atlantic"},
        {332, "EST5EDT"},
        {333, "Egypt"},
        {337, "Etc/GMT+1"},
        {355, "Etc/GMT-14"},
        {402, "Europe/Rome"},
        {421, "Europe/Zurich"},
        {459, "NZ-CHAT"},
        {460, "Navajo"},
        {463, "Pacific/Apia"},
        {534, "US/Pacific-New"},
        {536, "UTC"},
        {540, "Zulu"},
    };
    for (const auto& e : expected)
        EXPECT_STREQ(rows[e.row], e.text) << "row " << e.row;

    // Rows 2 to 540: no duplicates, sorted by character code.
    QSet<QString> seen;
    // Starts at row 2, so the two head rows are left out of the order check.
    for (size_t row = 2; row < rows.size(); ++row) {
        // Stops before strcmp could be handed a null row.
        ASSERT_NE(rows[row], nullptr) << row;
        EXPECT_FALSE(seen.contains(rows[row])) << rows[row];
        seen.insert(rows[row]);
        if (row > 2) {
            // A strict strcmp order puts capitals before small letters, so "NZ-CHAT" comes before
            // "Navajo" and "EST5EDT" before "Egypt". Two equal neighbours would fail here too.
            EXPECT_LT(std::strcmp(rows[row - 1], rows[row]), 0) << rows[row - 1] << " / " << rows[row];
        }
    }
}

} // namespace
