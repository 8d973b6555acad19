#pragma once
// The platform's HTTP client: one asynchronous GET at a time, its outcome
// delivered as events on the user-interface thread.
//
// - The proxy is explicit on every request: the one given, or none. The
//   system's and the environment's proxy settings are never used.
// - Headers are built afresh for every request. Proxy headers go only to the
//   proxy: on the request itself for an http address (the proxy receives the
//   whole address as its target), on the CONNECT request for an https one.
// - Redirects are not followed: a 3xx answer is a page like any other.
// - Every HTTP answer, 404 included, is a page (onPageReceived). A transport
//   failure is an error (onError) with one of the codes below.
// - A request that receives nothing for IdleTimeoutMs (no answer at all, or
//   a body that stops coming) fails with HttpTimeout, or HttpProxyTimeout
//   when it went whole to a proxy.
// - A new GET, abort() or destroying the client abandons the running request:
//   none of its events is delivered afterwards.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace fw {

// Error codes of onError. Each transport failure has its own number, the same
// on every run; numbers stay below 100 so a code never reads as an HTTP status.
//
// | code | failure |
// |---|---|
// |  1 | the server refused the connection (nothing listens at its port) |
// |  2 | the server's host name could not be resolved |
// |  3 | the connection to the server timed out, or it sent nothing for IdleTimeoutMs |
// |  4 | the server closed the connection before the whole reply |
// |  5 | the body ended before the length the reply announced |
// |  6 | the reply is larger than HttpClient::MaxBodyBytes |
// |  7 | the secure (TLS) connection failed |
// |  8 | the reply is not HTTP the client can read |
// |  9 | the address is not an absolute http or https address (nothing sent) |
// | 10 | the proxy has no host name or a port outside 0-65535 (nothing sent) |
// | 11 | the proxy refused the connection |
// | 12 | the proxy's host name could not be resolved |
// | 13 | the connection to the proxy timed out, or it sent nothing for IdleTimeoutMs |
// | 14 | the proxy closed the connection |
// | 15 | the proxy refused the credentials (407) |
// | 16 | any other failure reported by the proxy |
// | 99 | any other transport failure |
enum HttpError : int {
    HttpConnectionRefused = 1,
    HttpHostNotFound = 2,
    HttpTimeout = 3,
    HttpConnectionClosed = 4,
    HttpBodyCutShort = 5,
    HttpTooLarge = 6,
    HttpSecureConnectionFailed = 7,
    HttpProtocolError = 8,
    HttpInvalidAddress = 9,
    HttpInvalidProxy = 10,
    HttpProxyConnectionRefused = 11,
    HttpProxyNotFound = 12,
    HttpProxyTimeout = 13,
    HttpProxyConnectionClosed = 14,
    HttpProxyAuthenticationRequired = 15,
    HttpProxyFailed = 16,
    HttpNetworkFailed = 99,
};

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpProxy {
    QString host{};  // must not be empty
    qint64 port = 0; // 0 for HTTP's default port (DefaultPort); outside 0-65535 refused
    static constexpr qint64 DefaultPort = 80;
    HttpHeaders headers{}; // sent to the proxy only; a later name replaces an earlier one
};

// True for an absolute http or https address with a host.
bool IsWebAddress(const QString& address);

class HttpClient : public QObject {
public:
    // Replies larger than this are abandoned with HttpTooLarge.
    static constexpr qint64 MaxBodyBytes = qint64{4} * 1024 * 1024;
    // A request that receives no byte for this long has failed; tests may
    // shorten it with fw::SetPeriod(IdlePeriodName, ...).
    static constexpr int IdleTimeoutMs = 30000;
    static constexpr const char* IdlePeriodName = "http idle";

    explicit HttpClient(QObject* parent = nullptr);
    // A window's client: its events are bound to the window's handlers
    // <name>_<Event>, as a control's are.
    HttpClient(QObject* window, const QString& name);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET of an absolute http or https address, directly when proxy
    // is empty, otherwise through it. Returns at once; a running request is
    // abandoned first. The address is sent as given.
    void get(const QString& url, const std::optional<HttpProxy>& proxy);
    // Abandons the running request, if any.
    void abort();
    bool busy() const;

    // The connection to the server, or to the proxy, is open and the request sent.
    std::function<void()> onConnected;
    // Body bytes received so far, the length the reply announces (0 when it
    // announces none), and the bytes just received.
    std::function<void(qint64 received, qint64 total, const QByteArray& data)> onReceiveProgress;
    // A transport failure, with its HttpError code.
    std::function<void(int code)> onError;
    // The whole reply: the address asked for, the HTTP status, the headers and the body.
    std::function<void(const QString& url, int status, const HttpHeaders& headers, const QByteArray& content)>
        onPageReceived;

private:
    void startReply(const QString& url, const std::optional<HttpProxy>& proxy);
    void failLater(int code);
    void replyConnected();
    void replyHeaders();
    void replyData();
    void replyFinished();
    int failureCode(int networkError) const;
    void fail(int code);
    void release();
    void awaitNextByte();

    QNetworkAccessManager* manager_;
    QTimer* idle_; // runs while a request waits for its next byte
    QPointer<QNetworkReply> reply_;
    QString url_;
    QByteArray body_;
    qint64 announced_ = -1; // Content-Length, -1 when the reply gives none
    bool connected_ = false;
    bool forwarded_ = false; // sent whole to a proxy: every connection is the proxy's
    quint64 generation_ = 0; // bumped by every get and abort
};

} // namespace fw
