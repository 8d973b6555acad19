// Reading a downloaded online database, the version check, the progress
// share and the proxy taken from the settings: pure functions, by tables.
#include "logic/builtin_data.h"
#include "logic/online_database.h"
#include "logic/text.h"
#include "online/online_fetch.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

// The marker a page must carry as the third "<->" field of its first line; the same text is passed
// as docType both when the built-in rows are made and when a page is read.
const QString kDocType = "brisko2008onlinedb";
// Three fields joined by "<->": an address, the version "1.0" and the marker. The cases show the
// marker is matched as the whole third field, ignoring case, and a trailing blank makes it fail.
const QString kFirstLine = "http://www.zuva.example/brisko2008/<->1.0<->brisko2008onlinedb";

// The English results file's rows with the given first line, then count
// further lines.
QStringList databaseLines(int count = 165, const QString& firstLine = kFirstLine)
{
    // Built with the same version and marker the reader is given, so only what a case changes can
    // make a page refused.
    QStringList lines = core::BuiltInDatabaseRows({.appLanguage = "EN",
                                                   .daStabilireTxt = "(not fixed)",
                                                   .webSiteURL = {},
                                                   .appVersion = "1.0",
                                                   .docType = kDocType});
    // Row 1 is always overwritten, so each case decides the first line and its marker, whatever
    // the built-in rows hold there.
    lines[0] = firstLine;
    for (int i = 166; i <= count; ++i)
        lines << QString("line %1").arg(i);
    // For counts under 165 the list is cut instead, as in the 100-, 163- and 164-line cases.
    return lines.mid(0, count);
}

// The list is taken by value, so the caller's list is untouched, and the row is 1-based like the
// rows of the cases.
QStringList with(QStringList lines, int row, const QString& text)
{
    lines[row - 1] = text;
    return lines;
}

// ---------------------------------------------------------------------------
// Pages: accepted or refused, and the rows of an accepted one.

struct PageCase {
    // Becomes the test's name through the generator lambda at the end of the suite, so each name
    // must be unique and usable as a test name.
    const char* name;
    // The HTTP status handed to the reader. In the cases, only 200 ever leads to an accepted page.
    int status;
    // The raw bytes of the body as they would arrive, line ends and encoding included.
    QByteArray content;
    bool accepted;
    // Rows expected (1-based) when accepted; others are checked by the test.
    std::vector<std::pair<int, QString>> rows{};
};

class OnlinePages : public ::testing::TestWithParam<PageCase> {};

// A page is accepted only with status 200, the marker in the first line's third field, every row
// of the results file present, and the captions of the given language on their rows, whatever the
// case of their letters. The line end is CR LF if any appears, else LF if any appears, else CR.
TEST_P(OnlinePages, AreAcceptedOrRefused)
{
    const PageCase& c = GetParam();
    const online::OnlineDatabasePage page =
        online::ReadOnlineDatabase(c.status, c.content, kDocType, core::FixedCaptions("EN"));
    // Each case checks both outcomes: a wrongly accepted page fails here, and so does a wrongly
    // refused one.
    EXPECT_EQ(page.accepted, c.accepted);
    if (!c.accepted) {
        // A refused page yields no rows at all, not a partial list.
        EXPECT_TRUE(page.rows.isEmpty());
        return;
    }
    // An accepted page always has kOnlineRows rows, whatever its line count. The CrLf case reads
    // rows 166 to 329 as empty, and the FourHundredLines case has its extra lines cut.
    ASSERT_EQ(page.rows.size(), online::kOnlineRows);
    // Only the rows a case lists are compared; the rest go unchecked.
    for (const auto& [row, text] : c.rows)
        EXPECT_EQ(page.rows[row - 1], text) << "row " << row;
}

// The lines, each ended by the line end, or the last one not when unended.
QByteArray joined(const QStringList& lines, const char* lineEnd, bool ended = true)
{
    const QString end = QString::fromLatin1(lineEnd);
    // For example, {"a","b"} with "\r\n" gives "a\r\nb\r\n", and "a\r\nb" when unended. The UTF-8
    // step turns non-ASCII names such as "Česko" into several bytes each.
    return (lines.join(end) + (ended ? end : QString())).toUtf8();
}

// An accepted page with LF line ends, shared by the status cases so that only the status differs
// from the Lf case.
const QByteArray kDatabase = joined(databaseLines(), "\n");

// The database with every row of the results file but its captions and
// first line filled to the given length.
QStringList filledLines(qsizetype length)
{
    // Every line other than the first and the caption rows is filled, so the captions still match
    // and only the file's total size can cause a refusal. 164 rows of 30000 characters are refused
    // while 20000 are accepted, although each row is under the 65536 per-row bound.
    QStringList lines = databaseLines();
    const QList<core::RowCaption> captions = core::FixedCaptions("EN");
    for (int row = 2; row <= 165; ++row)
        if (std::none_of(captions.begin(), captions.end(), [row](const auto& c) { return c.row == row; }))
            lines[row - 1] = QString(length, 'x');
    return lines;
}

// The database as bytes, with row 6 replaced by the given bytes.
QByteArray withRawRow6(const QByteArray& bytes)
{
    // Built as bytes, not through QString, so row 6 can hold bytes that are not valid UTF-8. Raw,
    // the 30000 bytes are under the 65536-byte row bound.
    QList<QByteArray> rows;
    for (const QString& line : databaseLines())
        rows << line.toUtf8();
    rows[6 - 1] = bytes;
    // The last line is ended with LF, as joined does by default.
    return rows.join('\n') + '\n';
}

// Row bounds are measured in UTF-8 bytes: 64 << 10 is 65536, so one more character is refused.
// 21846 euro signs are 21846 characters but take 3 bytes each, 65538 in all, and are refused. Row
// 200 of 100000 characters lies past the results file's rows and is accepted.
INSTANTIATE_TEST_SUITE_P(
    Pages, OnlinePages,
    ::testing::Values(
        PageCase{"NotFoundWithABody", 404, kDatabase, false}, PageCase{"ServerError", 500, kDatabase, false},
        PageCase{"Redirect", 301, kDatabase, false}, PageCase{"EmptyBody", 200, "", false},
        PageCase{"NoMarker", 200, "<html><body>Not here</body></html>\n", false},
        PageCase{"MarkerInTheWrongField", 200, joined(databaseLines(165, "brisko2008onlinedb<->1.0<->x"), "\n"), false},
        PageCase{"MarkerOnLineTwo", 200, joined(with(databaseLines(165, "a<->b<->c"), 2, kFirstLine), "\n"), false},
        PageCase{"MarkerWithTrailingBlank", 200, joined(databaseLines(165, kFirstLine + " "), "\n"), false},
        PageCase{"MarkerInCapitals",
                 200,
                 joined(databaseLines(165, "a<->1.1<->BRISKO2008ONLINEDB"), "\n"),
                 true,
                 {{1, "a<->1.1<->BRISKO2008ONLINEDB"}, {2, "Active group:"}}},
        PageCase{"CrLf",
                 200,
                 joined(databaseLines(), "\r\n"),
                 true,
                 {{1, kFirstLine}, {2, "Active group:"}, {163, "Finals Results:"}, {165, ""}, {166, ""}, {329, ""}}},
        PageCase{"Lf", 200, kDatabase, true, {{2, "Active group:"}, {128, "CLASSIFICATION"}}},
        PageCase{
            "Cr", 200, joined(databaseLines(), "\r"), true, {{2, "Active group:"}, {149, "Quarter Finals Results:"}}},
        // The last line need not be ended, so long as it is there.
        PageCase{"LastLineUnended", 200, joined(with(databaseLines(), 165, "2"), "\n", false), true, {{165, "2"}}},
        PageCase{"CaptionsInOtherCapitals",
                 200,
                 joined(with(databaseLines(), 128, "Classification"), "\n"),
                 true,
                 {{128, "Classification"}}},
        // One CR LF anywhere splits the whole text at CR LF only.
        PageCase{"LoneLfsAmongCrLfs",
                 200,
                 joined(with(databaseLines(), 6, "Switzer\nland"), "\r\n"),
                 true,
                 {{6, "Switzer\nland"}, {7, "Czech Republic"}}},
        PageCase{"OneCrLfAmongLoneLfs", 200, (kFirstLine + "\r\n").toUtf8() + joined(databaseLines().mid(1), "\n"),
                 false},
        // LF wins over CR when there is no CR LF; the CRs stay in the rows.
        PageCase{"LoneCrsAmongLfs",
                 200,
                 joined(with(databaseLines(), 6, "Switzer\rland"), "\n"),
                 true,
                 {{6, "Switzer\rland"}}},
        PageCase{"FourHundredLines",
                 200,
                 joined(databaseLines(400), "\n"),
                 true,
                 {{165, ""}, {166, "line 166"}, {329, "line 329"}}},
        PageCase{"Utf8TeamNames",
                 200,
                 joined(with(with(databaseLines(), 6, "Türkei"), 7, "Česko"), "\n"),
                 true,
                 {{6, QString::fromUtf8("Türkei")}, {7, QString::fromUtf8("Česko")}}},
        // Pages that do not hold every row of the results file: a transfer
        // cut short that no length told apart, or a file of another kind.
        PageCase{"NoLineBreak", 200, kFirstLine.toUtf8(), false},
        PageCase{"HundredLines", 200, joined(databaseLines(100), "\r\n"), false},
        PageCase{"CutInTheMiddle", 200, kDatabase.left(kDatabase.size() / 2), false},
        PageCase{"CutAfterLine164", 200, joined(databaseLines(164), "\n"), false},
        PageCase{"CutInsideACaption", 200, joined(databaseLines(163), "\n").chopped(5), false},
        PageCase{"CaptionMissing", 200, joined(with(databaseLines(), 128, ""), "\n"), false},
        PageCase{"CaptionOnAnotherRow", 200,
                 joined(with(with(databaseLines(), 158, ""), 159, "Semifinals Results:"), "\n"), false},
        PageCase{"CaptionsOfTheOtherLanguage", 200, joined(with(databaseLines(), 2, "Gruppo attivo:"), "\n"), false},
        // The results file's bounds, in the bytes it would hold: a row its
        // reader refuses is never taken.
        PageCase{"RowAtTheBound",
                 200,
                 joined(with(databaseLines(), 6, QString(64 << 10, 'x')), "\n"),
                 true,
                 {{6, QString(64 << 10, 'x')}}},
        PageCase{"RowOverTheBound", 200, joined(with(databaseLines(), 6, QString((64 << 10) + 1, 'x')), "\n"), false},
        PageCase{"TeamNameOf100000Characters", 200, joined(with(databaseLines(), 6, QString(100000, 'x')), "\n"),
                 false},
        PageCase{"RowOverTheBoundInUtf8", 200, joined(with(databaseLines(), 6, QString(21846, QChar(0x20AC))), "\n"),
                 false},
        PageCase{"RowOverTheBoundOnceUndecodableBytesAreWritten", 200, withRawRow6(QByteArray(30000, '\xFF')), false},
        PageCase{"RowsOverTheFilesBoundTogether", 200, joined(filledLines(30000), "\n"), false},
        PageCase{"RowsWithinTheFilesBoundTogether",
                 200,
                 joined(filledLines(20000), "\n"),
                 true,
                 {{165, QString(20000, 'x')}}},
        // Rows past the results file's are never written.
        PageCase{"LongRowPastTheFile",
                 200,
                 joined(with(databaseLines(200), 200, QString(100000, 'x')), "\n"),
                 true,
                 {{200, QString(100000, 'x')}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Captions are checked in the language passed to the reader, not the language the rows were built
// in.
TEST(OnlinePages, CaptionsAreThoseOfTheLanguage)
{
    // Same version and marker as databaseLines, and row 1 replaced the same way, so only the
    // language differs from kDatabase.
    const QStringList italian = with(core::BuiltInDatabaseRows({.appLanguage = "IT",
                                                                .daStabilireTxt = "(da stabilire)",
                                                                .webSiteURL = {},
                                                                .appVersion = "1.0",
                                                                .docType = kDocType}),
                                     1, kFirstLine);
    // Italian rows with Italian captions are accepted; each mismatch of language below is refused.
    EXPECT_TRUE(online::ReadOnlineDatabase(200, joined(italian, "\n"), kDocType, core::FixedCaptions("IT")).accepted);
    EXPECT_FALSE(online::ReadOnlineDatabase(200, joined(italian, "\n"), kDocType, core::FixedCaptions("EN")).accepted);
    EXPECT_FALSE(online::ReadOnlineDatabase(200, kDatabase, kDocType, core::FixedCaptions("IT")).accepted);
    // FixedCaptions lists each caption with its row and text. A language with no captions, such as
    // "FR", gives an empty list.
    EXPECT_EQ(core::FixedCaptions("IT").size(), 13);
    EXPECT_EQ(core::FixedCaptions("EN").constFirst().row, 2);
    EXPECT_EQ(core::FixedCaptions("EN").constLast().text, "Finals Results:");
    EXPECT_TRUE(core::FixedCaptions("FR").isEmpty());
}

TEST(OnlineLineEnds, CountTheLinesAPageHolds)
{
    // A trailing line end adds no line: "a\n" is one line, while "a\r\n\r\n" is "a" and one empty
    // line.
    EXPECT_EQ(online::LineCount(""), 0);
    EXPECT_EQ(online::LineCount("a"), 1);
    EXPECT_EQ(online::LineCount("a\n"), 1);
    EXPECT_EQ(online::LineCount("a\nb"), 2);
    EXPECT_EQ(online::LineCount("a\r\n\r\n"), 2);
    // CR LF is present, so the lone LF stays inside the second line.
    EXPECT_EQ(online::LineCount("a\r\nb\nc"), 2); // split at CR LF only
    // Two lone CRs with no LF make two empty lines.
    EXPECT_EQ(online::LineCount("\r\r"), 2);
}

TEST(OnlineLineEnds, AreChosenByPriority)
{
    // Priority is CR LF over LF over CR. Text with no line end at all still reports CR.
    EXPECT_EQ(online::LineEndOf("a\rb\nc\r\nd"), "\r\n");
    EXPECT_EQ(online::LineEndOf("a\rb\nc"), "\n");
    EXPECT_EQ(online::LineEndOf("a\rb"), "\r");
    EXPECT_EQ(online::LineEndOf("ab"), "\r");
    // FirstLines pads with empty strings up to the count, so even empty text gives exactly that
    // many lines.
    EXPECT_EQ(online::FirstLines("a\r\nb", 4), (QStringList{"a", "b", "", ""}));
    EXPECT_EQ(online::FirstLines("", 2), (QStringList{"", ""}));
}

// ---------------------------------------------------------------------------
// Version check and notice, under the C and an Italian locale.

class VersionCheck : public ::testing::TestWithParam<QLocale::Language> {
protected:
    void SetUp() override
    {
        // A default-built QLocale is the current default, kept so that TearDown can restore it for
        // later tests.
        saved = QLocale();
        // Makes the parameter's language the default locale, the one locale-aware number parsing
        // would follow.
        QLocale::setDefault(QLocale(GetParam()));
    }
    void TearDown() override { QLocale::setDefault(saved); }
    QLocale saved;
};

TEST_P(VersionCheck, ComparesNumbersWithTheFirstPointRemoved)
{
    struct Case {
        const char* online;
        bool newer;
    };
    // clang-format off
    const Case cases[] = {
        {"1.1", true}, {"1.0", false}, {"0.9", false}, {"1.0.1", true}, // 10.1 above 10
        {"1.10", true},                                                   // 110
        {"2", false},                                                     // 2 below 10
        {"", false},         {"abc", false}, {"2.0 beta", true},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(online::IsNewerVersion("1.0", c.online), c.newer) << c.online;
}

// Italian writes a decimal comma and C a point, so a comparison that followed the locale would
// read "10.1" differently under the two.
INSTANTIATE_TEST_SUITE_P(Locales, VersionCheck, ::testing::Values(QLocale::C, QLocale::Italian));

// The blank before *VERSIONNUMBER* goes along with it, leaving "v1.1", while the rest of the text
// is kept as it stands, including both line breaks.
TEST(VersionNotice, PutsTheVersionRightAfterTheVAndTheAddressInPlace)
{
    const QString cr = fw::Chr(13);
    const QString english = "A new version (v *VERSIONNUMBER*) of this application in available at: *UPDATEURL*" + cr
                            + cr + "Do you want to download it?";
    EXPECT_EQ(online::NewVersionNotice(english, "1.1", "http://www.zuva.example/new"),
              "A new version (v1.1) of this application in available at: http://www.zuva.example/new" + cr + cr
                  + "Do you want to download it?");
}

// ---------------------------------------------------------------------------
// Progress share.

TEST(Progress, IsAWholePercentCappedAtAHundred)
{
    struct Case {
        qint64 received, total;
        std::optional<int> percent;
    };
    // kMax checks that the share is found without overflowing 64 bits; received times 100 would
    // already overflow for kMax / 2.
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    // clang-format off
    const Case cases[] = {
        {50, 200, 25},
        {500, 2000, 25},
        {0, 200, 0},
        {199, 200, 99},
        {200, 200, 100},
        {300, 200, 100},        // more than announced: full, never above
        {50, 0, std::nullopt},  // no length announced
        {50, -1, std::nullopt},
        {kMax / 2, kMax, 49},   // no overflow in 64 bits
        {kMax - 1, kMax, 99},
        {kMax, kMax, 100},
        {3'000'000'000LL, 6'000'000'000LL, 50},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(online::ProgressPercent(c.received, c.total), c.percent) << c.received << " of " << c.total;
}

// ---------------------------------------------------------------------------
// The proxy of the settings.

TEST(ProxySettings, SplitHostAndPortAndCarryTheCredentials)
{
    struct Case {
        const char* server;
        const char* user;
        const char* password;
        const char* host;
        qint64 port;
        const char* authorization;
    };
    // The host is the text before the first colon, and the port is read from the text after it. An
    // empty, non-numeric or zero port gives 80, a fraction is dropped, text after a second colon
    // is ignored, and 65536, negatives and 1e30 give -1. The authorization header is present even
    // when user and password are empty.
    const Case cases[] = {
        {"proxy.example", "user", "pw", "proxy.example", 80, "Basic dXNlcjpwdw=="},
        {"proxy.example:81", "user", "pw", "proxy.example", 81, "Basic dXNlcjpwdw=="},
        {"proxy.example:", "", "", "proxy.example", 80, "Basic Og=="},
        {"proxy.example:abc", "", "pw", "proxy.example", 80, "Basic OnB3"},
        {"proxy.example:0", "", "pw", "proxy.example", 80, "Basic OnB3"},
        {"proxy.example:8080:99", "u", "", "proxy.example", 8080, "Basic dTo="},
        {"proxy.example:65535", "u", "p", "proxy.example", 65535, "Basic dTpw"},
        {"proxy.example:65536", "u", "p", "proxy.example", -1, "Basic dTpw"}, // refused, not wrapped
        {"proxy.example:-1", "u", "p", "proxy.example", -1, "Basic dTpw"},
        {"proxy.example:1e30", "u", "p", "proxy.example", -1, "Basic dTpw"},
        {"proxy.example:8080.9", "u", "p", "proxy.example", 8080, "Basic dTpw"},
        {":3128", "u", "p", "", 3128, "Basic dTpw"}, // no host: refused
    };
    for (const Case& c : cases) {
        const auto proxy = online::ProxyForSettings(c.server, c.user, c.password);
        // A server text with an empty host such as ":3128" still gives a proxy; only an empty
        // server text gives none.
        ASSERT_TRUE(proxy) << c.server;
        EXPECT_EQ(proxy->host, c.host) << c.server;
        EXPECT_EQ(proxy->port, c.port) << c.server;
        // Exactly one header is added, and it carries the credentials.
        ASSERT_EQ(proxy->headers.size(), 1);
        EXPECT_EQ(proxy->headers[0].first, "Proxy-Authorization");
        EXPECT_EQ(proxy->headers[0].second, c.authorization) << c.server;
    }
    EXPECT_FALSE(online::ProxyForSettings("", "user", "pw"));
}

} // namespace
