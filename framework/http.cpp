/*
 * Fetches one web page at a time through Qt's network access manager and reports the outcome to
 * the client's handlers: connected, progress, page received or an error code. Each get first
 * aborts any earlier request. A generation counter, raised by abort, fail and success alike, lets
 * queued timers and late signals see that their request is over. Reply signals pass through
 * replyConnected, replyHeaders, replyData and replyFinished. An idle timer, restarted on headers
 * and on data, fails a server that goes silent, and a byte cap fails an oversized body. release
 * clears all per-request state before any final handler runs, so a handler may start the next get
 * at once.
 */
#include "framework/http.h"

#include "framework/guard.h"
#include "framework/seams.h"
#include "logic/text.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace fw {

namespace {

// Runs a handler on a copy, so a handler that destroys its client does not
// destroy the function it runs in; no exception reaches the event loop.
template <class F, class... Args>
void callHandler(F handler, const Args&... args)
{
    Guarded(handler, args...);
}

// Maps Qt network errors to the program's Http codes; any error not listed becomes
// HttpNetworkFailed.
int codeFor(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError: return HttpConnectionRefused;
    case QNetworkReply::HostNotFoundError: return HttpHostNotFound;
    case QNetworkReply::TimeoutError: return HttpTimeout;
    case QNetworkReply::RemoteHostClosedError: return HttpConnectionClosed;
    case QNetworkReply::SslHandshakeFailedError: return HttpSecureConnectionFailed;
    case QNetworkReply::ProxyConnectionRefusedError: return HttpProxyConnectionRefused;
    case QNetworkReply::ProxyNotFoundError: return HttpProxyNotFound;
    case QNetworkReply::ProxyTimeoutError: return HttpProxyTimeout;
    case QNetworkReply::ProxyConnectionClosedError: return HttpProxyConnectionClosed;
    case QNetworkReply::ProxyAuthenticationRequiredError: return HttpProxyAuthenticationRequired;
    case QNetworkReply::UnknownProxyError: return HttpProxyFailed;
    case QNetworkReply::ProtocolUnknownError: return HttpInvalidAddress;
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProtocolFailure: return HttpProtocolError;
    default: return HttpNetworkFailed;
    }
}

// Failures that come with an HTTP answer of the server: the answer is a page.
bool isAnswerError(QNetworkReply::NetworkError error)
{
    // Uses the numeric ranges Qt gives its content errors and its server errors.
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
           || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

HttpHeaders withoutRepeats(const HttpHeaders& headers)
{
    HttpHeaders result;
    for (const auto& header : headers) {
        // A later header with the same name replaces the earlier one and moves to the end. For
        // example, A:1, B:2, A:3 gives B:2, A:3.
        result.removeIf([&](const auto& earlier) { return TextEqual(earlier.first, header.first); });
        result.append(header);
    }
    return result;
}

} // namespace

bool IsWebAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    // Only absolute http or https addresses with a host pass. Strict parsing rejects malformed
    // text instead of repairing it.
    return url.isValid() && !url.isRelative() && !url.host().isEmpty()
           && (TextEqual(url.scheme(), "http") || TextEqual(url.scheme(), "https"));
}

HttpClient::HttpClient(QObject* parent)
    : QObject(parent), manager_(new QNetworkAccessManager(this)), idle_(new QTimer(this))
{
    manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // No proxy by default, not the system's; each request sets its own proxy in startReply.
    manager_->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    idle_->setSingleShot(true);
    // A server that accepts and never answers, or stops in mid-body, would
    // otherwise keep the request open until the user gives up.
    connect(idle_, &QTimer::timeout, this, [this] {
        // A timeout counts only while a request is open. forwarded_ decides whether the proxy or
        // the server is blamed.
        if (reply_)
            fail(forwarded_ ? HttpProxyTimeout : HttpTimeout);
    });
}

HttpClient::HttpClient(QObject* window, const QString& name) : HttpClient(window)
{
    setObjectName(name);
}

HttpClient::~HttpClient()
{
    // Destruction aborts the open request, so no handler runs for it afterwards.
    abort();
}

bool HttpClient::busy() const
{
    return !reply_.isNull();
}

void HttpClient::abort()
{
    // Raising the generation makes any failLater still queued for the old request do nothing.
    ++generation_;
    release();
}

void HttpClient::release()
{
    idle_->stop();
    if (reply_) {
        QNetworkReply* reply = reply_;
        reply_ = nullptr;
        // The reply is cleared and disconnected before abort, because abort can emit finished at
        // once and no slot should see this reply again. It is deleted later because this call may
        // come from inside one of its own signals.
        QObject::disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
    body_.clear();
    // -1 stands for no known Content-Length.
    announced_ = -1;
    connected_ = false;
    forwarded_ = false;
}

void HttpClient::get(const QString& url, const std::optional<HttpProxy>& proxy)
{
    // A new get ends the one in flight silently, with no onError for it.
    abort();
    url_ = url;
    if (!IsWebAddress(url)) {
        // An invalid address or proxy is reported on a later turn of the event loop, so onError
        // never runs inside get itself.
        failLater(HttpInvalidAddress);
        return;
    }
    // Port 0 is allowed and selects the default port in startReply. An empty host, or a port below
    // 0 or above 65535, is rejected here.
    if (proxy && (proxy->host.isEmpty() || proxy->port < 0 || proxy->port > 65535)) {
        failLater(HttpInvalidProxy);
        return;
    }
    startReply(url, proxy);
}

void HttpClient::failLater(int code)
{
    // The outcome is an event even when nothing could be sent.
    const quint64 generation = generation_;
    QTimer::singleShot(0, this, [this, generation, code] {
        if (generation == generation_)
            fail(code);
    });
}

void HttpClient::startReply(const QString& url, const std::optional<HttpProxy>& proxy)
{
    const QUrl target(url, QUrl::StrictMode);
    QNetworkRequest request(target);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // With caching and cookies off, every get goes to the network with only the headers set here.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // The body's length is then the announced one: no decompression to bound.
    request.setRawHeader("Accept-Encoding", "identity");

    if (proxy) {
        // The range was checked in get, so the port fits in a quint16.
        const qint64 port = proxy->port == 0 ? HttpProxy::DefaultPort : proxy->port;
        QNetworkProxy through(QNetworkProxy::HttpProxy, proxy->host, static_cast<quint16>(port));
        const HttpHeaders headers = withoutRepeats(proxy->headers);
        // An http request goes to the proxy whole; an https one goes through a
        // CONNECT tunnel, and only the CONNECT request is the proxy's to read.
        const bool tunnel = TextEqual(target.scheme(), "https");
        for (const auto& [name, value] : headers) {
            if (tunnel)
                through.setRawHeader(name, value);
            else
                request.setRawHeader(name, value);
        }
        manager_->setProxy(through);
        // forwarded_ marks a plain http request sent through the proxy; failureCode and the idle
        // timer then report proxy errors.
        forwarded_ = !tunnel;
    } else {
        manager_->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    }

    QNetworkReply* reply = manager_->get(request);
    reply_ = reply;
    connect(reply, &QNetworkReply::requestSent, this, &HttpClient::replyConnected);
    connect(reply, &QNetworkReply::metaDataChanged, this, &HttpClient::replyHeaders);
    connect(reply, &QNetworkReply::readyRead, this, &HttpClient::replyData);
    connect(reply, &QNetworkReply::finished, this, &HttpClient::replyFinished);
    // The idle timer starts with the request, so a connection that never answers also times out.
    awaitNextByte();
}

void HttpClient::awaitNextByte()
{
    idle_->start(Period(IdlePeriodName, IdleTimeoutMs));
}

void HttpClient::replyConnected()
{
    // requestSent may arrive more than once, and replyData may call this first; onConnected runs
    // at most once per request.
    if (connected_)
        return;
    connected_ = true;
    callHandler(onConnected);
}

void HttpClient::replyHeaders()
{
    if (!reply_)
        return;
    awaitNextByte();
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    // A missing length leaves -1. An announced length above MaxBodyBytes fails before any body is
    // read.
    announced_ = length.isValid() ? length.toLongLong() : -1;
    if (announced_ > MaxBodyBytes)
        fail(HttpTooLarge);
}

void HttpClient::replyData()
{
    if (!reply_)
        return;
    if (!connected_) {
        // Some replies arrive without a separate request-sent signal.
        const quint64 generation = generation_;
        QPointer<HttpClient> self(this);
        replyConnected();
        // onConnected may abort, restart or destroy the client; the QPointer and the generation
        // show whether this reply still belongs here.
        if (!self || generation != generation_ || !reply_)
            return;
    }
    const QByteArray data = reply_->readAll();
    // An empty read does not restart the idle timer.
    if (data.isEmpty())
        return;
    awaitNextByte();
    // The check comes before the append, so body_ never grows past MaxBodyBytes.
    if (body_.size() + data.size() > MaxBodyBytes) {
        fail(HttpTooLarge);
        return;
    }
    body_.append(data);
    // The total passed is 0 when no length was announced.
    callHandler(onReceiveProgress, qint64(body_.size()), qMax<qint64>(announced_, 0), data);
}

void HttpClient::replyFinished()
{
    if (!reply_)
        return;
    const quint64 generation = generation_;
    QPointer<HttpClient> self(this);
    replyData(); // whatever arrived with the end
    // replyData runs handlers that may end this request, so the state is checked again before the
    // reply is read.
    if (!self || generation != generation_ || !reply_)
        return;

    const QNetworkReply::NetworkError error = reply_->error();
    const QVariant statusValue = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusValue.isValid() ? statusValue.toInt() : 0;
    const bool shortBody = announced_ >= 0 && body_.size() < announced_;
    // Any reply with an HTTP status counts as an answer when its error is none or a content or
    // server error. A 404 with ContentNotFoundError, for example, goes to onPageReceived with
    // status 404.
    const bool answer = status > 0 && (error == QNetworkReply::NoError || isAnswerError(error));

    if (!answer) {
        // Without an answer, a body shorter than announced and closed by the server is reported as
        // cut short; other errors go through failureCode.
        fail(shortBody && error == QNetworkReply::RemoteHostClosedError ? HttpBodyCutShort : failureCode(error));
        return;
    }
    if (shortBody) {
        fail(HttpBodyCutShort);
        return;
    }
    HttpHeaders headers;
    for (const auto& pair : reply_->rawHeaderPairs())
        headers.append({pair.first, pair.second});
    // The body and address are copied before release clears the request. The generation is raised
    // first, so the handler may call get again.
    const QByteArray content = body_;
    const QString url = url_;
    ++generation_;
    release();
    callHandler(onPageReceived, url, status, headers, content);
}

int HttpClient::failureCode(int error) const
{
    const int code = codeFor(static_cast<QNetworkReply::NetworkError>(error));
    if (!forwarded_)
        return code;
    // A request forwarded by a proxy only ever connects to the proxy.
    switch (code) {
    case HttpConnectionRefused: return HttpProxyConnectionRefused;
    case HttpHostNotFound: return HttpProxyNotFound;
    case HttpTimeout: return HttpProxyTimeout;
    case HttpConnectionClosed: return HttpProxyConnectionClosed;
    default: return code;
    }
}

void HttpClient::fail(int code)
{
    // fail ends the request as abort does and then reports it, so onError runs once, with the
    // client already idle.
    ++generation_;
    release();
    callHandler(onError, code);
}

} // namespace fw
