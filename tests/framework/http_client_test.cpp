// The platform's HTTP client against a real server on 127.0.0.1: pages for
// every HTTP answer, numbered errors for transport failures, the explicit
// proxy, headers that go only to a proxy, bounded bodies, and requests that
// are abandoned without a trace.
#include "framework/guard.h"
#include "framework/http.h"
#include "framework/seams.h"
#include "support/http_test_server.h"
#include "support/wait.h"

#include <QNetworkProxyFactory>
#include <QTcpServer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using testsupport::HttpTestServer;
using testsupport::ScriptedAnswer;
using Delivery = ScriptedAnswer::Delivery;

// Everything a client reported, in order.
struct Recorder {
    struct Event {
        // The code is filled in only for 'E' events; the counts are filled in only for 'R' events.
        char kind; // 'C' connected, 'R' progress, 'E' error, 'P' page
        qint64 received = 0, total = 0;
        int code = 0;
    };
    std::vector<Event> events;
    QString url;
    int status = 0;
    fw::HttpHeaders headers;
    QByteArray content;
    // Joins the data of every progress call, so it can be compared with the body to show the
    // chunks add up to it.
    QByteArray progressData;

    // Sets all four of the client's handlers to ones that write into this recorder. Each handler
    // captures this, so the recorder must outlive the client's last callback.
    void attach(fw::HttpClient& client)
    {
        client.onConnected = [this] { events.push_back({'C'}); };
        client.onReceiveProgress = [this](qint64 received, qint64 total, const QByteArray& data) {
            events.push_back({'R', received, total});
            progressData += data;
        };
        client.onError = [this](int code) { events.push_back({'E', 0, 0, code}); };
        client.onPageReceived = [this](const QString& u, int s, const fw::HttpHeaders& h, const QByteArray& c) {
            events.push_back({'P'});
            url = u;
            status = s;
            headers = h;
            content = c;
        };
    }
    // A request has ended once the last event is an error or a page, the two events that finish
    // it.
    bool ended() const { return !events.empty() && (events.back().kind == 'E' || events.back().kind == 'P'); }
    int count(char kind) const
    {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.kind == kind; }));
    }
    // Returns 0 both while running and when the request ended with a page, so 0 reads as "no
    // error" once it has ended.
    int errorCode() const { return ended() && events.back().kind == 'E' ? events.back().code : 0; }
};

// Compares names without regard to case and returns the first match, or an empty array when the
// name is absent.
QByteArray headerOf(const fw::HttpHeaders& headers, const QByteArray& name)
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

// A proxy on loopback at the given port, with one Proxy-Authorization header. The default value is
// used unless a case passes its own.
fw::HttpProxy proxyAt(quint16 port, QByteArray authorization = "Basic dXNlcjpwdw==")
{
    return {.host = "127.0.0.1", .port = port, .headers = {{"Proxy-Authorization", authorization}}};
}

// ---------------------------------------------------------------------------
// Every HTTP answer is a page.

struct PageCase {
    const char* name;
    ScriptedAnswer answer;
};

class HttpPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(HttpPages, AreDeliveredWithStatusHeadersAndBody)
{
    HttpTestServer server;
    ScriptedAnswer answer = GetParam().answer;
    // Every scripted answer gets an extra header, so each status must carry the server's headers
    // through to the page.
    answer.headers.append(qMakePair(QByteArray("X-Marker"), QByteArray("kept")));
    server.setAnswer(answer);
    fw::HttpClient client;
    Recorder recorder;
    recorder.attach(client);

    const QString url = server.url("/brisko2008/onlineupdate/db_brisko2008_en.txt");
    client.get(url, std::nullopt);
    // Waits until the recorder has seen an error or a page; the assertion fails if neither comes.
    ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.ended(); }));

    // 404, 500, 401 and 301 all end in a page, not an error: an HTTP status of any kind counts as
    // an answer.
    ASSERT_EQ(recorder.events.back().kind, 'P');
    EXPECT_EQ(recorder.count('P'), 1);
    EXPECT_EQ(recorder.events.front().kind, 'C');
    EXPECT_EQ(recorder.count('C'), 1);
    EXPECT_EQ(recorder.url, url);
    EXPECT_EQ(recorder.status, answer.status);
    EXPECT_EQ(recorder.content, answer.body);
    // The progress chunks, joined, must equal the body the page delivers.
    EXPECT_EQ(recorder.progressData, answer.body);
    EXPECT_EQ(headerOf(recorder.headers, "X-Marker"), "kept");
    // Received must rise with each progress event. Total is the body size when a length was
    // announced and 0 otherwise; for NoLength, received climbs to 1000 while total stays 0.
    qint64 last = 0;
    for (const auto& event : recorder.events) {
        if (event.kind != 'R')
            continue;
        EXPECT_GT(event.received, last);
        last = event.received;
        EXPECT_EQ(event.total, answer.announceLength ? answer.body.size() : 0);
    }
    // The last progress reaches the full size. For EmptyOk the body is empty, so last stays 0.
    EXPECT_EQ(last, answer.body.size());
    EXPECT_FALSE(client.busy());

    // Redirects are not followed: every request went to the one address, in
    // origin form. (Qt's own transport may send a request again when the
    // server's close overtakes the answer on a busy machine.)
    ASSERT_FALSE(server.requests().isEmpty());
    // Each request line is in origin form for this one path, so the 301's Location was not
    // requested.
    for (const auto& request : server.requests()) {
        EXPECT_EQ(request.requestLine, "GET /brisko2008/onlineupdate/db_brisko2008_en.txt HTTP/1.1");
        EXPECT_FALSE(request.hasHeader("Proxy-Authorization"));
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Answers, HttpPages,
    ::testing::Values(
        PageCase{"Ok", {.status = 200, .body = "line one\r\nline two\r\n"}},
        PageCase{"EmptyOk", {.status = 200, .body = ""}},
        PageCase{"NotFound", {.status = 404, .reason = "Not Found", .body = "<html>no such file</html>"}},
        PageCase{"ServerError", {.status = 500, .reason = "Internal Server Error", .body = "oops"}},
        PageCase{"Unauthorized", {.status = 401, .reason = "Unauthorized",
                                  .headers = {{"WWW-Authenticate", "Basic realm=\"x\""}}, .body = "denied"}},
        PageCase{"Redirect", {.status = 301, .reason = "Moved Permanently",
                              .headers = {{"Location", "/elsewhere.txt"}}, .body = "moved"}},
        PageCase{"NoLength", {.status = 200, .body = QByteArray(1000, 'x'), .announceLength = false}},
        PageCase{"Dripped", {.status = 200, .body = QByteArray(640, 'd'), .delivery = Delivery::Drip}},
        PageCase{"DrippedNoLength", {.status = 200, .body = QByteArray(640, 'n'), .announceLength = false,
                                     .delivery = Delivery::Drip}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// ---------------------------------------------------------------------------
// Transport failures: one error with the client's own code, the same on
// every run, and nothing else afterwards.

struct FailureCase {
    const char* name;
    int code;
    // Whether the server should have logged a request. Failures found before any connection, such
    // as a bad address or proxy, must not reach it.
    bool reachesServer;
    std::function<void(HttpTestServer& server, fw::HttpClient& client)> start;
};

class HttpFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(HttpFailures, GiveOneErrorWithTheSameCodeOnEveryRun)
{
    const FailureCase& failure = GetParam();
    // Two runs, each with a fresh server and client, show the error code does not vary from one
    // run to the next.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        HttpTestServer server;
        fw::HttpClient client;
        Recorder recorder;
        recorder.attach(client);
        failure.start(server, client);
        ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.ended(); }));
        EXPECT_EQ(recorder.errorCode(), failure.code);
        EXPECT_EQ(recorder.count('E'), 1);
        EXPECT_EQ(recorder.count('P'), 0);
        // The request log is empty exactly when the case says the server is not reached.
        EXPECT_EQ(server.requests().isEmpty(), !failure.reachesServer);
        EXPECT_FALSE(client.busy());
        // The connection is let go.
        EXPECT_TRUE(testsupport::waitUntil([&] { return server.openConnections() == 0; }));
    }
}

const QString kPath = "/brisko2008/onlineupdate/db_brisko2008_en.txt";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Transport, HttpFailures,
    ::testing::Values(
        FailureCase{"NothingListening", fw::HttpConnectionRefused, false,
                    [](HttpTestServer&, fw::HttpClient& client) {
                        // FreePort gives a port with nothing listening on it, so the connection is
                        // refused.
                        client.get(QString("http://127.0.0.1:%1/x").arg(testsupport::FreePort()), std::nullopt);
                    }},
        FailureCase{"ProxyPortClosed", fw::HttpProxyConnectionRefused, false,
                    [](HttpTestServer& server, fw::HttpClient& client) {
                        // The proxy's port is the closed one, so the refusal gets the proxy's own
                        // code and not the plain one.
                        client.get(server.url(kPath), proxyAt(testsupport::FreePort()));
                    }},
        FailureCase{"BodyCutShort", fw::HttpBodyCutShort, true,
                    [](HttpTestServer& server, fw::HttpClient& client) {
                        // The server announces 5000 bytes but sends only the short piece, so the
                        // body ends before its announced length.
                        server.setAnswer({.body = "only a piece", .announcedLength = 5000});
                        client.get(server.url(kPath), std::nullopt);
                    }},
        FailureCase{"AnnouncedTooLarge", fw::HttpTooLarge, true,
                    [](HttpTestServer& server, fw::HttpClient& client) {
                        // The announced length is one over the limit and the body is held back, so
                        // the client must refuse from the head alone.
                        server.setAnswer({.body = "x", .announcedLength = fw::HttpClient::MaxBodyBytes + 1,
                                          .delivery = Delivery::HoldBody});
                        client.get(server.url(kPath), std::nullopt);
                    }},
        FailureCase{"UnannouncedTooLarge", fw::HttpTooLarge, true,
                    [](HttpTestServer& server, fw::HttpClient& client) {
                        // With no length announced, the body runs one byte over the limit, so the
                        // limit must be checked while bytes are counted.
                        server.setAnswer({.body = QByteArray(fw::HttpClient::MaxBodyBytes + 1, 'z'),
                                          .announceLength = false});
                        client.get(server.url(kPath), std::nullopt);
                    }},
        FailureCase{"ProxyPortAboveRange", fw::HttpInvalidProxy, false,
                    [](HttpTestServer& server, fw::HttpClient& client) {
                        // Wrapped round, 65536 + the port would reach this server.
                        client.get(server.url(kPath), fw::HttpProxy{.host = "127.0.0.1", .port = 65536 + server.port()});
                    }},
        FailureCase{"ProxyPortNegative", fw::HttpInvalidProxy, false,
                    [](HttpTestServer& server, fw::HttpClient& client) {
                        // A negative port is refused before any connection is tried.
                        client.get(server.url(kPath), fw::HttpProxy{.host = "127.0.0.1", .port = -1});
                    }},
        FailureCase{"ProxyWithoutHost", fw::HttpInvalidProxy, false,
                    [](HttpTestServer& server, fw::HttpClient& client) {
                        // An empty proxy host is refused, even with a good port.
                        client.get(server.url(kPath), fw::HttpProxy{.host = "", .port = server.port()});
                    }},
        FailureCase{"LocalFile", fw::HttpInvalidAddress, false,
                    [](HttpTestServer&, fw::HttpClient& client) { client.get("file:///etc/passwd", std::nullopt); }},
        FailureCase{"RelativeAddress", fw::HttpInvalidAddress, false,
                    [](HttpTestServer&, fw::HttpClient& client) { client.get(kPath, std::nullopt); }},
        FailureCase{"OtherScheme", fw::HttpInvalidAddress, false,
                    [](HttpTestServer& server, fw::HttpClient& client) {
                        // Only http and https are accepted, even for a server that is listening.
                        client.get(QString("ftp://127.0.0.1:%1/x").arg(server.port()), std::nullopt);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// ---------------------------------------------------------------------------
// A server that goes silent.

// The idle period shortened for the test (the real one is 30 s).
class HttpIdle : public ::testing::Test {
protected:
    static constexpr int kIdleMs = 300;
    // The period is set by name before each case, so every client made in the case body waits 300
    // ms.
    void SetUp() override { fw::SetPeriod(fw::HttpClient::IdlePeriodName, kIdleMs); }
};

TEST_F(HttpIdle, ARequestThatHearsNothingFailsWithTheTimeoutCode)
{
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        bool viaProxy;
        int code;
    };
    // clang-format off
    const Case cases[] = {
        {"NoAnswerAtAll", {.delivery = Delivery::Hang}, false, fw::HttpTimeout},
        {"HeadButNoBody", {.body = QByteArray(500, 'x'), .delivery = Delivery::HoldBody}, false, fw::HttpTimeout},
        {"BodyStopsHalfway", {.body = QByteArray(500, 'x'), .delivery = Delivery::Stall, .dripBytes = 200}, false,
         fw::HttpTimeout},
        {"BodyWithoutALengthStops",
         {.body = QByteArray(500, 'x'), .announceLength = false, .delivery = Delivery::Stall, .dripBytes = 200}, false,
         fw::HttpTimeout},
        {"ProxyAnswersNothing", {.delivery = Delivery::Hang}, true, fw::HttpProxyTimeout},
    };
    // clang-format on
    for (const Case& c : cases) {
        // HoldBody sends the head only, and Stall sends 200 bytes and then stops. Hang sends
        // nothing at all.
        SCOPED_TRACE(c.name);
        HttpTestServer server;
        server.setAnswer(c.answer);
        fw::HttpClient client;
        Recorder recorder;
        recorder.attach(client);
        // In the proxy case the named host is never contacted: the request goes to the test server
        // acting as proxy, which stays silent, so the proxy's own timeout code is expected.
        client.get(c.viaProxy ? "http://www.zuva.example" + kPath : server.url(kPath),
                   c.viaProxy ? std::optional(proxyAt(server.port())) : std::nullopt);
        ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.ended(); }));
        EXPECT_EQ(recorder.errorCode(), c.code);
        EXPECT_EQ(recorder.count('E'), 1);
        EXPECT_EQ(recorder.count('P'), 0);
        EXPECT_FALSE(client.busy());
        // The connection is given up, not left open.
        EXPECT_TRUE(testsupport::waitUntil([&] { return server.openConnections() == 0; }));
    }
}

// The period counts from the last byte, not from the start: a slow body
// that keeps coming arrives whole, however long it takes.
TEST_F(HttpIdle, ABodyThatKeepsComingIsNeverCutOff)
{
    HttpTestServer server;
    const QByteArray body(24, 'y');
    // Four chunks of 6 bytes, each a third of the idle period apart. The whole transfer takes
    // about as long as one period, but no gap between chunks comes near it.
    server.setAnswer({.body = body,
                      .announceLength = false,
                      .delivery = Delivery::Drip,
                      .dripBytes = 6,
                      .dripIntervalMs = kIdleMs / 3});
    fw::HttpClient client;
    Recorder recorder;
    recorder.attach(client);
    client.get(server.url(kPath), std::nullopt);
    ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.ended(); }));
    // Code 0 here means the request ended with a page, not an error.
    EXPECT_EQ(recorder.errorCode(), 0);
    EXPECT_EQ(recorder.content, body);
}

// ---------------------------------------------------------------------------
// The proxy.

TEST(HttpProxy, GetsTheWholeAddressAndTheHeadersMeantForIt)
{
    HttpTestServer origin;
    HttpTestServer proxy;
    proxy.setAnswer({.body = "via proxy"});
    fw::HttpClient client;
    Recorder recorder;
    recorder.attach(client);

    // The first value is replaced by the appended lower-case header of the same name. Exactly one
    // header must reach the proxy, carrying the later value.
    fw::HttpProxy through = proxyAt(proxy.port(), "Basic first");
    through.headers.append(
        qMakePair(QByteArray("proxy-authorization"), QByteArray("Basic dXNlcjpwdw=="))); // replaces the first
    client.get(origin.url(kPath), through);
    ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.ended(); }));

    EXPECT_EQ(recorder.content, "via proxy");
    // The origin gets nothing: the whole request went to the proxy.
    EXPECT_TRUE(origin.requests().isEmpty());
    ASSERT_EQ(proxy.requests().size(), 1);
    const auto& request = proxy.requests()[0];
    // The proxy sees the full address in the request line, not just the path.
    EXPECT_EQ(request.requestLine, ("GET " + origin.url(kPath) + " HTTP/1.1").toUtf8());
    EXPECT_EQ(request.headerCount("Proxy-Authorization"), 1);
    EXPECT_EQ(request.header("Proxy-Authorization"), "Basic dXNlcjpwdw==");

    // The next request on the same client, without a proxy, carries none of it.
    recorder = {};
    recorder.attach(client);
    client.get(origin.url(kPath), std::nullopt);
    ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.ended(); }));
    // The proxy count is unchanged, so nothing of the first request's proxy setting is kept.
    EXPECT_EQ(proxy.requests().size(), 1);
    ASSERT_EQ(origin.requests().size(), 1);
    EXPECT_EQ(origin.requests()[0].target(), kPath.toUtf8());
    EXPECT_FALSE(origin.requests()[0].hasHeader("Proxy-Authorization"));
}

// Port 80 is one for the whole machine: ctest runs this test alone, in an
// entry of its own (tests/CMakeLists.txt), and the port is taken once, with
// no gap between a check and the listening.
TEST(HttpProxy, PortZeroMeansEighty)
{
    QTcpServer eighty;
    // Port 80 is taken before anything else runs; the case is skipped when it cannot be.
    if (!eighty.listen(QHostAddress::LocalHost, 80))
        GTEST_SKIP() << "port 80 on 127.0.0.1 is not free to listen on here: " << eighty.errorString().toStdString();
    HttpTestServer origin;
    fw::HttpClient client;
    Recorder recorder;
    recorder.attach(client);
    // Port 0 in the proxy must send the connection to port 80, where it shows up as a pending
    // connection.
    client.get(origin.url(kPath), proxyAt(0));
    EXPECT_TRUE(testsupport::waitUntil([&] { return eighty.hasPendingConnections(); }));
    // Nothing ever answers on port 80, so the request is abandoned by hand.
    client.abort();
}

TEST(HttpProxy, SecureAddressesTunnelWithTheHeaderOnTheConnectRequestOnly)
{
    HttpTestServer proxy;
    // The proxy refuses the tunnel with 403, so the secure connection never opens and the request
    // ends in an error.
    proxy.setAnswer({.status = 403, .reason = "Forbidden"});
    fw::HttpClient client;
    Recorder recorder;
    recorder.attach(client);
    client.get("https://127.0.0.1:1/secret.txt", proxyAt(proxy.port()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.ended(); }));
    EXPECT_EQ(recorder.events.back().kind, 'E');
    ASSERT_FALSE(proxy.requests().isEmpty());
    // Each request the proxy saw is a CONNECT to host and port. The path is never sent to it in
    // plain text, yet the proxy header travels on the CONNECT.
    for (const auto& request : proxy.requests()) {
        EXPECT_EQ(request.method(), "CONNECT");
        EXPECT_EQ(request.target(), "127.0.0.1:1");
        EXPECT_EQ(request.header("Proxy-Authorization"), "Basic dXNlcjpwdw==");
    }
}

TEST(HttpProxy, TheEnvironmentsProxyIsNeverUsed)
{
    HttpTestServer origin;
    HttpTestServer environmentProxy;
    const QByteArray saved = qgetenv("http_proxy");
    // Points the environment's http_proxy at a second server, and tells Qt to take the system's
    // proxy settings.
    qputenv("http_proxy", environmentProxy.base().toUtf8());
    QNetworkProxyFactory::setUseSystemConfiguration(true);

    fw::HttpClient client;
    Recorder recorder;
    recorder.attach(client);
    client.get(origin.url(kPath), std::nullopt);
    // The result is stored rather than asserted at once. The environment and Qt's setting are then
    // restored even on failure, since a failed ASSERT would return early.
    const bool ended = testsupport::waitUntil([&] { return recorder.ended(); });

    QNetworkProxyFactory::setUseSystemConfiguration(false);
    if (saved.isNull())
        qunsetenv("http_proxy");
    else
        qputenv("http_proxy", saved);
    ASSERT_TRUE(ended);
    EXPECT_EQ(origin.requests().size(), 1);
    EXPECT_TRUE(environmentProxy.requests().isEmpty());
}

// ---------------------------------------------------------------------------
// Abandoned requests.

TEST(HttpAbandon, ANewGetReplacesTheRunningOne)
{
    HttpTestServer held;
    held.setAnswer({.body = "never", .delivery = Delivery::HoldBody});
    HttpTestServer answering;
    answering.setAnswer({.body = "second"});
    fw::HttpClient client;
    Recorder recorder;
    recorder.attach(client);

    client.get(held.url("/first"), std::nullopt);
    // The first request must have reached its server, so the second get replaces one that is
    // really running.
    ASSERT_TRUE(held.waitForRequests(1));
    client.get(answering.url("/second"), std::nullopt);
    ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.ended(); }));

    EXPECT_EQ(recorder.url, answering.url("/second"));
    EXPECT_EQ(recorder.content, "second");
    EXPECT_EQ(recorder.count('P'), 1);
    // The replaced request reports nothing, not even an error.
    EXPECT_EQ(recorder.count('E'), 0);
    // The held server sees its connection closed once the first request is replaced.
    EXPECT_TRUE(testsupport::waitUntil([&] { return held.openConnections() == 0; }));
}

TEST(HttpAbandon, AbortAndDestructionLeaveNoEventBehind)
{
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "aborted");
        HttpTestServer server;
        // 4000 bytes dripped with 5 ms gaps, so the transfer is still running when the first
        // progress arrives.
        server.setAnswer({.body = QByteArray(4000, 'd'), .delivery = Delivery::Drip, .dripIntervalMs = 5});
        auto client = std::make_unique<fw::HttpClient>();
        Recorder recorder;
        recorder.attach(*client);
        client->get(server.url(kPath), std::nullopt);
        ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.count('R') > 0; }));
        // The number of events seen before abandoning; not one more may come after the abort or
        // the destruction.
        const size_t seen = recorder.events.size();
        if (destroy)
            client.reset();
        else
            client->abort();
        ASSERT_TRUE(testsupport::waitUntil([&] { return server.openConnections() == 0; }));
        EXPECT_EQ(recorder.events.size(), seen);
    }
}

TEST(HttpAbandon, AHandlerMayDestroyItsClient)
{
    HttpTestServer server;
    server.setAnswer({.body = QByteArray(640, 'd'), .delivery = Delivery::Drip});
    auto client = std::make_unique<fw::HttpClient>();
    int progress = 0;
    client->onReceiveProgress = [&](qint64, qint64, const QByteArray&) {
        ++progress;
        // The handler destroys the client that is calling it, while the transfer is still running.
        client.reset();
    };
    client->get(server.url(kPath), std::nullopt);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !client; }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.openConnections() == 0; }));
    // Exactly one progress call came: once the client is gone, its handlers are not called again.
    EXPECT_EQ(progress, 1);
}

TEST(HttpAbandon, AThrowingHandlerIsReportedAndTheTransferGoesOn)
{
    HttpTestServer server;
    server.setAnswer({.body = QByteArray(640, 'd'), .delivery = Delivery::Drip});
    QStringList reported;
    fw::SetExceptionReporter([&](const QString& what) { reported << what; });
    fw::HttpClient client;
    Recorder recorder;
    recorder.attach(client);
    // Replaces the recorder's progress handler, so progress is not recorded, while connected and
    // page still are.
    client.onReceiveProgress = [](qint64, qint64, const QByteArray&) { throw std::runtime_error("progress"); };
    client.get(server.url(kPath), std::nullopt);
    // The reporter is cleared before any assertion can return early, so the lambda holding
    // reported cannot outlive it.
    const bool ended = testsupport::waitUntil([&] { return recorder.ended(); });
    fw::SetExceptionReporter({});
    ASSERT_TRUE(ended);
    EXPECT_EQ(recorder.count('P'), 1);
    // The full 640 bytes arrive, even though every progress call threw.
    EXPECT_EQ(recorder.content.size(), 640);
    ASSERT_FALSE(reported.isEmpty());
    // Every report carries the handler's message; reports of any other kind would fail the check.
    EXPECT_EQ(reported.count("progress"), reported.size());
}

// ---------------------------------------------------------------------------

TEST(HttpAddress, OnlyAbsoluteWebAddressesCount)
{
    struct Case {
        const char* address;
        bool web;
    };
    // Only http and https with a host count, and the scheme matches without regard to case.
    // Addresses without a scheme, relative paths, other schemes, a bare scheme and the empty
    // string do not count.
    const Case cases[] = {
        {"http://www.zuva.example/brisko2008/", true},
        {"HTTPS://www.zuva.example/x?y=1", true},
        {"http://127.0.0.1:8080/db.txt", true},
        {"www.zuva.example/brisko2008/", false},
        {"/brisko2008/", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://www.zuva.example/", false},
        {"http://", false},
        {"mailto:someone@zuva.example", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::IsWebAddress(c.address), c.web) << c.address;
}

} // namespace
