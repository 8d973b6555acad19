/*
 * Runs a loopback HTTP server for tests that records each connection's request head and answers it
 * with whatever the current responder returns. The constructor installs a default answer and
 * listens on a port the system picks. accept gives each new socket a buffer and a flag, shared
 * with its readyRead handler, so the request is parsed once its head is complete. answer writes
 * the status line and headers, then sends the body whole, in timed pieces, in part or not at all,
 * depending on the delivery mode. FreePort and UnheldPort supply ports for tests of refused
 * connections and of servers started as other processes.
 */
#include "support/http_test_server.h"

#include "support/wait.h"

#include <QHostAddress>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

QByteArray RecordedRequest::method() const
{
    return requestLine.split(' ').value(0);
}

QByteArray RecordedRequest::target() const
{
    // value(1) yields an empty array when the request line has no space, so a malformed line gives
    // no target rather than failing.
    return requestLine.split(' ').value(1);
}

bool RecordedRequest::hasHeader(const QByteArray& name) const
{
    return headerCount(name) > 0;
}

QByteArray RecordedRequest::header(const QByteArray& name) const
{
    // When a name repeats, the first occurrence wins; headerCount counts them all.
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

int RecordedRequest::headerCount(const QByteArray& name) const
{
    int count = 0;
    for (const auto& pair : headers)
        count += pair.first.compare(name, Qt::CaseInsensitive) == 0;
    return count;
}

HttpTestServer::HttpTestServer() : server_(new QTcpServer(this))
{
    // A default ScriptedAnswer: 200 OK with an empty body announced as Content-Length 0, sent
    // whole.
    setAnswer({});
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_, &QTcpServer::newConnection, this, &HttpTestServer::accept);
}

HttpTestServer::~HttpTestServer() = default;

bool HttpTestServer::isListening() const
{
    return server_->isListening();
}

quint16 HttpTestServer::port() const
{
    return server_->serverPort();
}

QString HttpTestServer::base() const
{
    return QString("http://127.0.0.1:%1").arg(port());
}

QString HttpTestServer::url(const QString& path) const
{
    return base() + path;
}

void HttpTestServer::setAnswer(const ScriptedAnswer& answer)
{
    // The answer is captured by value, so later changes to the caller's object do not alter what
    // is sent.
    responder_ = [answer](const RecordedRequest&) { return answer; };
}

void HttpTestServer::setResponder(std::function<ScriptedAnswer(const RecordedRequest&)> responder)
{
    responder_ = std::move(responder);
}

bool HttpTestServer::waitForRequests(int count, int timeoutMs) const
{
    // waitUntil processes events, which lets readyRead handlers run and append to requests_ while
    // waiting.
    return waitUntil([&] { return requests_.size() >= count; }, timeoutMs);
}

void HttpTestServer::accept()
{
    // Loops until no connection is pending, since one newConnection signal may stand for several.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        socket->setParent(this);
        ++accepted_;
        ++open_;
        // Shared so the lambdas of one connection see the same buffer and flag after accept
        // returns.
        auto received = std::make_shared<QByteArray>();
        auto answered = std::make_shared<bool>(false);
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            --open_;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, received, answered] {
            received->append(socket->readAll());
            // Bytes after the head are still drained, but each connection answers only its first
            // request.
            if (*answered)
                return;
            // The head ends at the first empty line.
            qsizetype end = received->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            *answered = true;
            RecordedRequest request;
            // Splitting on '\n' and then trimming drops the '\r' of each CRLF line end.
            const QList<QByteArray> lines = received->left(end).split('\n');
            request.requestLine = lines.value(0).trimmed();
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines[i].trimmed();
                const qsizetype colon = line.indexOf(':');
                // colon > 0 skips lines without a colon and lines that begin with one.
                if (colon > 0)
                    request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
            }
            requests_.append(request);
            answer(socket, responder_(request));
        });
    }
}

void HttpTestServer::answer(QTcpSocket* socket, const ScriptedAnswer& answer)
{
    using Delivery = ScriptedAnswer::Delivery;
    if (answer.delivery == Delivery::Hang)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " " + answer.reason + "\r\n";
    for (const auto& [name, value] : answer.headers)
        head += name + ": " + value + "\r\n";
    if (answer.announceLength)
        head += "Content-Length: "
                + QByteArray::number(answer.announcedLength >= 0 ? answer.announcedLength : answer.body.size())
                + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (answer.delivery == Delivery::HoldBody)
        return;
    if (answer.delivery == Delivery::Stall) {
        // left() with a count past the end returns the whole body.
        socket->write(answer.body.left(answer.dripBytes));
        return;
    }
    if (answer.delivery == Delivery::Whole) {
        socket->write(answer.body);
        socket->disconnectFromHost();
        return;
    }
    // Drip: a piece of the body at a time, then the close.
    auto sent = std::make_shared<qsizetype>(0);
    // Parented to the socket, the timer dies with it; the QPointer covers a socket deleted through
    // deleteLater between ticks.
    auto* timer = new QTimer(socket);
    QPointer<QTcpSocket> guarded(socket);
    connect(timer, &QTimer::timeout, socket, [guarded, timer, sent, answer] {
        if (!guarded || guarded->state() != QAbstractSocket::ConnectedState) {
            timer->stop();
            return;
        }
        guarded->write(answer.body.mid(*sent, answer.dripBytes));
        *sent += answer.dripBytes;
        if (*sent >= answer.body.size()) {
            timer->stop();
            guarded->disconnectFromHost();
        }
    });
    timer->start(answer.dripIntervalMs);
}

QByteArray JoinLines(const QStringList& lines, const QByteArray& lineEnd)
{
    QByteArray body;
    // Every line, the last included, ends with lineEnd; an empty list gives an empty body.
    for (const QString& line : lines)
        body += line.toUtf8() + lineEnd;
    return body;
}

quint16 FreePort()
{
    // No SO_REUSEADDR: Linux lets no other socket bind the port then, and a
    // connection to a port bound but not listening is refused.
    const int held = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (held < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(held, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::getsockname(held, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(held);
        return 0;
    }
    // Kept open until the test program ends.
    return ntohs(address.sin_port);
}

quint16 UnheldPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // The probe closes on return, so the port is free again but not reserved.
    return probe.serverPort();
}

} // namespace testsupport
