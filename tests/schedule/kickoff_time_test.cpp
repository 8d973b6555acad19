// Reading fixture texts and shifting kick-offs: the rules every display uses.
#include "logic/kickoff_time.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

// In the kick-off's own namespace, where GoogleTest looks for it: a failing
// case prints the date, not the struct's bytes.
namespace kickoff {
static void PrintTo(const KickOff& k, std::ostream* out)
{
    *out << k.day << "/" << k.month << "/" << k.year << " " << k.hour << ":" << k.minute;
}
} // namespace kickoff

namespace {

using kickoff::KickOff;

TEST(KickOffTime, FailuresPrintTheDate)
{
    EXPECT_EQ(testing::PrintToString(KickOff{7, 6, 2008, 18, 5}), "7/6/2008 18:5");
}

struct ParseCase {
    const char* text;
    KickOff want;
    const char* venue;
};

TEST(KickOffTime, GroupRowForm)
{
    const ParseCase cases[] = {
        {"Sabato 7 Giugno 2008 - Ore 18,00 - Basilea", {7, 6, 2008, 18, 0}, " - Basilea"},
        {"Saturday 7 June 2008 - Time 20,45 - Basel", {7, 6, 2008, 20, 45}, " - Basel"},
        {"Sab 7 jun 2008 - Ore 18,05 - Basilea", {7, 6, 2008, 18, 5}, " - Basilea"},
        {"Sabato 7 Pluvioso 2008 - Ore 18,00 - Basilea", {7, -1, 2008, 18, 0}, " - Basilea"},
        // Missing fields read as empty: 0, or -1 for the month name.
        {"Sabato 7", {7, -1, 0, 0, 0}, "bato 7"},
        {"", {0, -1, 0, 0, 0}, ""},
        // No comma: the hour stops at the point, the minute is the "-" after it.
        {"Sabato 7 Giugno 2008 - Ore 18.30 - Basilea", {7, 6, 2008, 18, 0}, "bato 7 Giugno 2008 - Ore 18.30 - Basilea"},
        // A number far out of range is kept in a range the date arithmetic holds.
        {"Sabato 1e300 Giugno 2008 - Ore 18,00 - Basilea", {1000000, 6, 2008, 18, 0}, " - Basilea"},
        {"Sabato -1e300 Giugno 2008 - Ore 18,00", {-1000000, 6, 2008, 18, 0}, ""},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(kickoff::ParseGroupRow(c.text), c.want) << c.text;
        EXPECT_EQ(kickoff::VenuePart(c.text), c.venue) << c.text;
    }
}

TEST(KickOffTime, KnockoutLabelForm)
{
    const ParseCase cases[] = {
        {"19/6/2008 - Ore 20,45 - Basilea", {19, 6, 2008, 20, 45}, " - Basilea"},
        {"29/6/2008 - Ore 20,45 - Vienna", {29, 6, 2008, 20, 45}, " - Vienna"},
        {"19/6", {19, 6, 0, 0, 0}, "/6"},
        {"", {0, 0, 0, 0, 0}, ""},
        {"1/13/2008 - Ore 7,5 - X", {1, 13, 2008, 7, 5}, "- X"}, // one-digit minute: the cut is by position
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(kickoff::ParseKnockoutLabel(c.text), c.want) << c.text;
        EXPECT_EQ(kickoff::VenuePart(c.text), c.venue) << c.text;
    }
}

// The date is built from all its fields at once, whatever today's date is,
// then moved by the difference.
TEST(KickOffTime, ShiftedKickOff)
{
    const double hour = 3600;
    struct Case {
        KickOff at;
        double diff;
        const char* want;
    };
    // clang-format off
    const Case cases[] = {
        {{7, 6, 2008, 18, 0}, 0, "2008-06-07 18:00:00"},
        {{19, 6, 2008, 20, 45}, 4 * hour, "2008-06-20 00:45:00"},   // past midnight
        {{7, 6, 2008, 18, 0}, -21 * hour, "2008-06-06 21:00:00"},    // the day before
        {{7, 6, 2008, 18, 0}, 1.5 * hour, "2008-06-07 19:30:00"},
        {{7, 6, 2008, 18, 0}, 1200, "2008-06-07 18:20:00"},
        {{30, 6, 2008, 23, 0}, 2 * hour, "2008-07-01 01:00:00"},     // month end
        {{31, 12, 2008, 23, 30}, 1 * hour, "2009-01-01 00:30:00"},   // year end
        {{1, 1, 2009, 5, 0}, -10 * hour, "2008-12-31 19:00:00"},
        {{29, 6, 2008, 20, 45}, 0, "2008-06-29 20:45:00"},           // never carried into July
        {{31, 5, 2008, 12, 0}, 0, "2008-05-31 12:00:00"},
        {{29, 2, 2008, 12, 0}, 0, "2008-02-29 12:00:00"},
        {{29, 2, 2009, 12, 0}, 0, "2009-03-01 12:00:00"},            // no such day: counted on
        {{7, -1, 2008, 18, 0}, 0, "2007-11-07 18:00:00"},            // an unknown month name
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(kickoff::Shifted(c.at, c.diff).sqlDateTime(), c.want);
    }
}

// A difference far too large is clamped; one that is not finite moves
// nothing, as it is saved (0 hours); a label is still written.
TEST(KickOffTime, UnboundedDifferences)
{
    const double inf = std::numeric_limits<double>::infinity();
    const KickOff at{7, 6, 2008, 18, 0};
    const QString row = "Saturday 7 June 2008 - Time 18,00 - Basel";
    for (double diff : {std::nan(""), inf, -inf})
        EXPECT_EQ(kickoff::Shifted(at, diff).sqlDateTime(), "2008-06-07 18:00:00") << diff;
    EXPECT_EQ(kickoff::Shifted(at, 1e300 * 3600).sqlDateTime(), kickoff::Shifted(at, 1e299).sqlDateTime());
    EXPECT_EQ(kickoff::Shifted(at, -1e300).sqlDateTime(), kickoff::Shifted(at, -1e299).sqlDateTime());
    EXPECT_GT(kickoff::Shifted(at, 1e300).year(), 10000);
    EXPECT_LT(kickoff::Shifted(at, -1e300).year(), -10000);
    for (double diff : {1e300, -1e300, inf, -inf, std::nan("")}) {
        EXPECT_TRUE(kickoff::GroupLabel(row, diff).endsWith(" - Basel")) << diff;
        EXPECT_TRUE(kickoff::KnockoutLabel("19/6/2008 - Ore 20,45 - Basel", diff).endsWith(" - Basel")) << diff;
    }
    // Texts that name no date still give a label.
    EXPECT_TRUE(kickoff::GroupLabel("", 0).contains(" - "));
    EXPECT_TRUE(kickoff::KnockoutLabel("0/0/0", 7200).endsWith("0/0")); // no comma: no " - " before it
}

// Labels take the user's short date and time forms; only the knockout
// labels shorten "2008", and only where the short date holds it.
struct LocaleCase {
    QLocale locale;
    const char* groupLabel;    // 7 June 2008 18:00, no shift
    const char* knockoutLabel; // 19 June 2008 20:45, 4 hours later
};

class KickOffLabels : public testing::TestWithParam<LocaleCase> {
protected:
    void SetUp() override { QLocale::setDefault(GetParam().locale); }
    void TearDown() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
};

TEST_P(KickOffLabels, ShortFormsAndTheVenuePart)
{
    EXPECT_EQ(kickoff::GroupLabel("Saturday 7 June 2008 - Time 18,00 - Basel", 0), GetParam().groupLabel);
    EXPECT_EQ(kickoff::KnockoutLabel("19/6/2008 - Ore 20,45 - Basel", 4 * 3600), GetParam().knockoutLabel);
}

INSTANTIATE_TEST_SUITE_P(Locales, KickOffLabels,
                         testing::Values(LocaleCase{QLocale::c(), "7 Jun 2008 - 18:00:00 - Basel",
                                                    "20 Jun 08 - 00:45:00 - Basel"},
                                         LocaleCase{QLocale(QLocale::English, QLocale::UnitedKingdom),
                                                    "07/06/2008 - 18:00 - Basel", "20/06/08 - 00:45 - Basel"},
                                         LocaleCase{QLocale(QLocale::Italian, QLocale::Italy),
                                                    "07/06/08 - 18:00 - Basel", "20/06/08 - 00:45 - Basel"}),
                         [](const testing::TestParamInfo<LocaleCase>& info) {
                             return info.param.locale.name() == "C" ? std::string("C")
                                                                    : info.param.locale.name().toStdString();
                         });

} // namespace
