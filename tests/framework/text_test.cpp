/*
 * Checks the text and number helpers from logic/text.h against tables of inputs and expected
 * results. The helpers cover field splitting, Val's reading of a leading number, Str's
 * round-tripping output, clamped conversion to int, one-based positions, case-blind replacement,
 * edition codes and spoken ordinals. Most tests loop over a local Case array and stream the
 * failing input with each expectation. The locale test switches the C library's numeric locale
 * through NumericLocale, whose destructor puts the saved one back when that test returns, even by
 * a skip.
 */
#include "logic/text.h"
#include "support/qt_print.h"

#include <QtGlobal>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace fw;

// Fields count from one. Field 0, a field past the last, and the empty field after a trailing
// separator all give an empty string. The last case shows the separator matching "X" as well as
// "x", so "aXbxc" splits into a, b and c.
TEST(TextHelpers, NthField)
{
    struct Case {
        const char* text;
        const char* separator;
        int n;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {"a<->b<->c", "<->", 1, "a"},
        {"a<->b<->c", "<->", 3, "c"},
        {"a<->b<->c", "<->", 4, ""},   // missing field
        {"a<->b<->c", "<->", 0, ""},
        {"1<->0<->", "<->", 3, ""},    // empty last field
        {"", "<->", 1, ""},
        {"Sabato 7 Giugno 2008", " ", 3, "Giugno"},
        {"aXbxc", "x", 3, "c"},        // separators ignore letter case
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(NthField(c.text, c.separator, c.n), QString::fromUtf8(c.expected)) << c.text << " field " << c.n;
}

// Val reads the longest leading number and ignores the rest, giving 0 where none starts. Leading
// spaces are skipped, so "  -2x" is -2. "&b" or "&B" starts binary digits, which stop at the first
// other digit, so "&b102" reads 10, which is 2. An exponent with no digits is dropped ("2e" is 2).
// Out of range gives plus or minus HUGE_VAL, and too small gives 0.
TEST(TextHelpers, Val)
{
    struct Case {
        const char* text;
        double expected;
    };
    // clang-format off
    const Case cases[] = {
        {"12", 12}, {"  -2x", -2}, {"&b101", 5}, {"&B11", 3}, {"x", 0}, {"", 0},
        {"-1.5", -1.5}, {"3.25abc", 3.25}, {"+4", 4}, {".5", 0.5}, {"1e3", 1000},
        {"2e", 2}, {"-", 0}, {"&b", 0}, {"&b102", 2}, {"1e400", HUGE_VAL}, {"-1e400", -HUGE_VAL},
        {"1e-400", 0}, {"5.", 5},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Val(c.text), c.expected) << c.text;
}

// Str writes whole numbers without a point and writes negative zero as "0". It switches to
// exponent form at 1e20 and prints fractions with only the digits needed: 1/3 gives sixteen
// threes, while 0.1 stays "0.1".
TEST(TextHelpers, Str)
{
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {2, "2"},
        {-0.0, "0"},
        {0, "0"},
        {-1.5, "-1.5"},
        {12345678, "12345678"},
        {0.25, "0.25"},
        {-3, "-3"},
        {1.0 / 3.0, "0.3333333333333333"},
        {0.1, "0.1"},
        {1200.0 / 3600.0, "0.3333333333333333"},
        {-5400.0 / 3600.0, "-1.5"},
        {1e20, "1e+20"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Str(c.value), QString(c.expected)) << c.value;
}

// Covers the largest finite double, the smallest subnormal, integers near 2^53 and one past
// double's exact integer range. Str must give enough digits for Val to return exactly the same
// double.
TEST(TextHelpers, StrReadsBackToTheSameNumber)
{
    // A time-zone difference goes through Str and Val on every save and start.
    const double values[] = {1200.0 / 3600.0,
                             -1200.0 / 3600.0,
                             2.0 / 3.0,
                             0.1,
                             5.45,
                             -9.75,
                             1e-7,
                             123456.789,
                             9007199254740993.0,
                             1e15 + 0.5,
                             1.7976931348623157e308,
                             4.9406564584124654e-324,
                             12345678901234567890.0};
    for (double value : values)
        EXPECT_EQ(Val(Str(value)), value) << qPrintable(Str(value));
}

// Restores the C library's numeric locale, which QApplication set from the
// environment, after a test switched it.
class NumericLocale {
public:
    // The name is copied into a string because the pointer setlocale returns may be overwritten by
    // the next setlocale call.
    NumericLocale() : saved_(std::setlocale(LC_NUMERIC, nullptr)) {}
    // Also runs when the test returns early through GTEST_SKIP or a failed ASSERT.
    ~NumericLocale() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    // setlocale returns null for a locale that is not installed and then leaves the current one
    // unchanged.
    bool use(const char* name) { return std::setlocale(LC_NUMERIC, name) != nullptr; }

private:
    std::string saved_;
};

// Under the Italian locale the C library's decimal separator is a comma, yet Val still takes only
// a point and Str still writes one. A field separator after the number ("<->proxy") ends it like
// any other text.
TEST(TextHelpers, NumbersIgnoreTheUsersLocale)
{
    NumericLocale locale;
    if (!locale.use("it_IT.UTF-8"))
        GTEST_SKIP() << "the it_IT.UTF-8 locale is not installed (tools/setup.sh installs it)";
    EXPECT_EQ(Val("1.5"), 1.5);
    EXPECT_EQ(Val("-1.5<->proxy"), -1.5);
    EXPECT_EQ(Val("2,5"), 2); // a comma is no decimal point
    EXPECT_EQ(Val("1.5e1"), 15);
    EXPECT_EQ(Str(-1.5), "-1.5");
    EXPECT_EQ(Str(1200.0 / 3600.0), "0.3333333333333333");
}

// ToInt drops the fraction toward zero and clamps to int's range. 1e30 and infinity give INT_MAX,
// -1e30 gives INT_MIN and NaN gives 0. 2147483647.5 and -2147483648.5 truncate to the limits
// instead of overflowing.
TEST(TextHelpers, ToIntTruncatesWithinTheRangeOfInt)
{
    struct Case {
        double value;
        int expected;
    };
    const Case cases[] = {
        {3.9, 3},
        {-3.9, -3},
        {0, 0},
        {1e30, std::numeric_limits<int>::max()},
        {-1e30, std::numeric_limits<int>::min()},
        {std::nan(""), 0},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max()},
        {2147483647.5, 2147483647},
        {-2147483648.5, -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToInt(c.value), c.expected) << c.value;
    // The clamp also holds for a value that Val parsed from text.
    EXPECT_EQ(ToInt(Val("1e30")), std::numeric_limits<int>::max());
}

// InStr gives a one-based position, or 0 when not found, and matches case-blind, so "C" is found
// at 3. The start form searches from that position, so from 5 no "a" remains. Mid, Left and Right
// clamp to the string and give empty for a start past the end or a negative count. Len counts the
// degree sign as one character: "1° Turno" is 8.
TEST(TextHelpers, PositionsCountFromOne)
{
    EXPECT_EQ(InStr("abcabc", "c"), 3);
    EXPECT_EQ(InStr("abcabc", "C"), 3);
    EXPECT_EQ(InStr("abcabc", "z"), 0);
    EXPECT_EQ(InStr(4, "abcabc", "a"), 4);
    EXPECT_EQ(InStr(5, "abcabc", "a"), 0);
    EXPECT_EQ(Mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(Mid("abcdef", 5), "ef");
    EXPECT_EQ(Mid("abc", 9), "");
    EXPECT_EQ(Left("abc", 2), "ab");
    EXPECT_EQ(Left("abc", -1), "");
    EXPECT_EQ(Right("abc", 2), "bc");
    EXPECT_EQ(Right("abc", 5), "abc");
    EXPECT_EQ(Len(QString::fromUtf8("1° Turno")), 8);
}

// Replace changes only the first match and matches case-blind. ReplaceAll changes every match,
// also case-blind, so "aAa" becomes "bbb". TextEqual ignores case but not a trailing space.
TEST(TextHelpers, ReplaceAndEquality)
{
    EXPECT_EQ(Replace("a-b-c", "-", "+"), "a+b-c"); // first occurrence only
    EXPECT_EQ(Replace("2008 2008", "2008", "08"), "08 2008");
    EXPECT_EQ(Replace("Abc", "a", "x"), "xbc"); // ignores case
    EXPECT_EQ(Replace("abc", "z", "x"), "abc");
    EXPECT_EQ(ReplaceAll("a,b,c", ",", " "), "a b c");
    EXPECT_EQ(ReplaceAll("aAa", "a", "b"), "bbb");
    EXPECT_TRUE(TextEqual("Italy", "ITALY"));
    EXPECT_FALSE(TextEqual("Italy", "Italy "));
    EXPECT_EQ(Chr(9), "\t");
    EXPECT_EQ(Chr(13), "\r");
}

// An edition's code in any capitals; anything else, a longer or a padded
// code included, is neither edition.
TEST(TextHelpers, EditionsAreToldFromTheirCodes)
{
    struct Case {
        const char* language;
        bool italian;
        bool english;
    };
    const Case cases[] = {
        {"IT", true, false},  {"it", true, false}, {"En", false, true},   {"EN", false, true},
        {"FR", false, false}, {"", false, false},  {"ITA", false, false}, {" EN", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsItalianEdition(c.language), c.italian) << c.language;
        EXPECT_EQ(IsEnglishEdition(c.language), c.english) << c.language;
    }
}

// A place written with the degree sign is said as an ordinal in the
// edition's words; a sign after no number, and what Italian has no word
// for, stay as they stand.
TEST(TextHelpers, PlacesAreSpokenAsOrdinals)
{
    // English suffixes follow the last digit, except 11 to 13, which take "th" as 100 does.
    // Italian spells places only up to "decimo", so "11°" is left as it is. A degree sign with no
    // number right before it, as in "20 °C", stays.
    struct Case {
        const char* language;
        const char* shown;
        const char* spoken;
    };
    const Case cases[] = {
        {"EN", "1° Stage - Groups", "1st Stage - Groups"},
        {"EN", "Final rank: 1° Spain, 2° Germany", "Final rank: 1st Spain, 2nd Germany"},
        {"EN", "3° Place: 4° Place:", "3rd Place: 4th Place:"},
        {"EN", "11° 12° 13° 21° 22° 100°", "11th 12th 13th 21st 22nd 100th"},
        {"IT", "Incontri 1° Turno ", "Incontri primo Turno "},
        {"IT", "2°: Germania", "secondo: Germania"},
        {"IT", "4° classificato, gruppo A", "quarto classificato, gruppo A"},
        {"IT", "10° 11°", "decimo 11°"},
        {"FR", "3°", "3rd"}, // a code of neither edition reads English
        {"EN", "° and 20 °C", "° and 20 °C"},
        {"EN", "no place", "no place"},
        {"EN", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpokenPlaces(QString::fromUtf8(c.shown), c.language), QString::fromUtf8(c.spoken))
            << c.language << " " << c.shown;
}
