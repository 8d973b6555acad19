// Reading a downloaded online database, the version check, the progress
// share and the proxy taken from the settings: pure functions, by tables.
#include "framework/text.h"
#include "online/online_database.h"
#include "online/online_fetch.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <limits>

namespace {

const QString kDocType = "brisko2008onlinedb";
const QString kFirstLine = "http://www.zuva.example/brisko2008/<->1.0<->brisko2008onlinedb";

QStringList numberedLines(int count)
{
    QStringList lines{kFirstLine};
    for (int i = 2; i <= count; ++i)
        lines << QString("line %1").arg(i);
    return lines;
}

// ---------------------------------------------------------------------------
// Pages: accepted or refused, and the rows of an accepted one.

struct PageCase {
    const char* name;
    int status;
    QByteArray content;
    bool accepted;
    // Rows expected (1-based) when accepted; others are checked by the test.
    std::vector<std::pair<int, QString>> rows{};
};

class OnlinePages : public ::testing::TestWithParam<PageCase> {};

TEST_P(OnlinePages, AreAcceptedOrRefused)
{
    const PageCase& c = GetParam();
    const online::OnlineDatabasePage page = online::ReadOnlineDatabase(c.status, c.content, kDocType);
    EXPECT_EQ(page.accepted, c.accepted);
    if (!c.accepted) {
        EXPECT_TRUE(page.rows.isEmpty());
        return;
    }
    ASSERT_EQ(page.rows.size(), online::kOnlineRows);
    for (const auto& [row, text] : c.rows)
        EXPECT_EQ(page.rows[row - 1], text) << "row " << row;
}

QByteArray joined(const QStringList& lines, const char* lineEnd)
{
    return lines.join(QString::fromLatin1(lineEnd)).toUtf8();
}

INSTANTIATE_TEST_SUITE_P(
    Pages, OnlinePages,
    ::testing::Values(
        PageCase{"NotFoundWithABody", 404, joined(numberedLines(165), "\n"), false},
        PageCase{"ServerError", 500, joined(numberedLines(165), "\n"), false},
        PageCase{"Redirect", 301, joined(numberedLines(165), "\n"), false},
        PageCase{"EmptyBody", 200, "", false},
        PageCase{"NoMarker", 200, "<html><body>Not here</body></html>\n", false},
        PageCase{"MarkerInTheWrongField", 200, "brisko2008onlinedb<->1.0<->x\nrow 2\n", false},
        PageCase{"MarkerOnLineTwo", 200, "a<->b<->c\nx<->1.0<->brisko2008onlinedb\n", false},
        PageCase{"MarkerWithTrailingBlank", 200, "a<->1.0<->brisko2008onlinedb \nrow\n", false},
        PageCase{"MarkerInCapitals", 200, "a<->1.1<->BRISKO2008ONLINEDB\nrow 2", true,
                 {{1, "a<->1.1<->BRISKO2008ONLINEDB"}, {2, "row 2"}, {3, ""}}},
        PageCase{"CrLf", 200, joined(numberedLines(165), "\r\n"), true,
                 {{1, kFirstLine}, {2, "line 2"}, {165, "line 165"}, {166, ""}, {329, ""}}},
        PageCase{"Lf", 200, joined(numberedLines(165), "\n"), true, {{2, "line 2"}, {165, "line 165"}}},
        PageCase{"Cr", 200, joined(numberedLines(165), "\r"), true, {{2, "line 2"}, {165, "line 165"}}},
        // One CR LF anywhere splits the whole text at CR LF only.
        PageCase{"OneCrLfAmongLoneLfs", 200, (kFirstLine + "\r\nsecond\nthird\nfourth").toUtf8(), true,
                 {{1, kFirstLine}, {2, "second\nthird\nfourth"}, {3, ""}}},
        // LF wins over CR when there is no CR LF; the CRs stay in the rows.
        PageCase{"LfAmongLoneCrs", 200, (kFirstLine + "\nx\ry\nz").toUtf8(), true,
                 {{1, kFirstLine}, {2, "x\ry"}, {3, "z"}}},
        PageCase{"NoLineBreak", 200, kFirstLine.toUtf8(), true, {{1, kFirstLine}, {2, ""}, {329, ""}}},
        PageCase{"EndsWithALineEnd", 200, (kFirstLine + "\nlast\n").toUtf8(), true,
                 {{2, "last"}, {3, ""}}},
        PageCase{"FourHundredLines", 200, joined(numberedLines(400), "\n"), true,
                 {{329, "line 329"}}},
        PageCase{"HundredLines", 200, joined(numberedLines(100), "\r\n"), true,
                 {{100, "line 100"}, {101, ""}, {329, ""}}},
        PageCase{"Utf8TeamNames", 200, (kFirstLine + "\nTürkei\nČesko").toUtf8(), true,
                 {{2, QString::fromUtf8("Türkei")}, {3, QString::fromUtf8("Česko")}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OnlineLineEnds, AreChosenByPriority)
{
    EXPECT_EQ(online::LineEndOf("a\rb\nc\r\nd"), "\r\n");
    EXPECT_EQ(online::LineEndOf("a\rb\nc"), "\n");
    EXPECT_EQ(online::LineEndOf("a\rb"), "\r");
    EXPECT_EQ(online::LineEndOf("ab"), "\r");
    EXPECT_EQ(online::FirstLines("a\r\nb", 4), (QStringList{"a", "b", "", ""}));
    EXPECT_EQ(online::FirstLines("", 2), (QStringList{"", ""}));
}

// ---------------------------------------------------------------------------
// Version check and notice, under the C and an Italian locale.

class VersionCheck : public ::testing::TestWithParam<QLocale::Language> {
protected:
    void SetUp() override
    {
        saved = QLocale();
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
    const Case cases[] = {
        {"1.1", true}, {"1.0", false}, {"0.9", false}, {"1.0.1", true}, // 10.1 above 10
        {"1.10", true},                                                   // 110
        {"2", false},                                                     // 2 below 10
        {"", false},         {"abc", false}, {"2.0 beta", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(online::IsNewerVersion("1.0", c.online), c.newer) << c.online;
}

INSTANTIATE_TEST_SUITE_P(Locales, VersionCheck, ::testing::Values(QLocale::C, QLocale::Italian));

TEST(VersionNotice, PutsTheVersionRightAfterTheVAndTheAddressInPlace)
{
    const QString cr = fw::Chr(13);
    const QString english = "A new version (v *VERSIONNUMBER*) of this application in available at: *UPDATEURL*"
        + cr + cr + "Do you want to download it?";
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
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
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
    const Case cases[] = {
        {"proxy.example", "user", "pw", "proxy.example", 0, "Basic dXNlcjpwdw=="},
        {"proxy.example:81", "user", "pw", "proxy.example", 81, "Basic dXNlcjpwdw=="},
        {"proxy.example:", "", "", "proxy.example", 0, "Basic Og=="},
        {"proxy.example:abc", "", "pw", "proxy.example", 0, "Basic OnB3"},
        {"proxy.example:8080:99", "u", "", "proxy.example", 8080, "Basic dTo="},
        {"proxy.example:65535", "u", "p", "proxy.example", 65535, "Basic dTpw"},
        {"proxy.example:65536", "u", "p", "proxy.example", -1, "Basic dTpw"},   // refused, not wrapped
        {"proxy.example:-1", "u", "p", "proxy.example", -1, "Basic dTpw"},
        {"proxy.example:1e30", "u", "p", "proxy.example", -1, "Basic dTpw"},
        {"proxy.example:8080.9", "u", "p", "proxy.example", 8080, "Basic dTpw"},
        {":3128", "u", "p", "", 3128, "Basic dTpw"},                            // no host: refused
    };
    for (const Case& c : cases) {
        const auto proxy = online::ProxyForSettings(c.server, c.user, c.password);
        ASSERT_TRUE(proxy) << c.server;
        EXPECT_EQ(proxy->host, c.host) << c.server;
        EXPECT_EQ(proxy->port, c.port) << c.server;
        ASSERT_EQ(proxy->headers.size(), 1);
        EXPECT_EQ(proxy->headers[0].first, "Proxy-Authorization");
        EXPECT_EQ(proxy->headers[0].second, c.authorization) << c.server;
    }
    EXPECT_FALSE(online::ProxyForSettings("", "user", "pw"));
}

} // namespace
