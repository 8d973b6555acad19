#pragma once
// A scripted HTTP server on 127.0.0.1 for tests. It listens on a free port,
// records every request (its request line and headers) and answers each with
// a scripted answer: status, headers and body, announced or not, sent whole,
// dripped, held or cut short. Every connection serves one request and is
// then closed by the server. It also serves as a stand-in proxy: a request
// to it through a proxy setting arrives with the whole address as its target.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class QTcpServer;
class QTcpSocket;

namespace testsupport {

struct RecordedRequest {
    QByteArray requestLine; // "GET /path HTTP/1.1", without its line end
    QList<QPair<QByteArray, QByteArray>> headers;

    QByteArray method() const;
    QByteArray target() const;
    bool hasHeader(const QByteArray& name) const;    // name compared without case
    QByteArray header(const QByteArray& name) const; // empty when absent
    int headerCount(const QByteArray& name) const;
};

struct ScriptedAnswer {
    enum class Delivery {
        Whole,    // head and body at once, then close
        Drip,     // head, then dripBytes of body every dripIntervalMs, then close
        HoldBody, // head only; the body never comes and the connection stays open
        Stall,    // head and the first dripBytes of the body; then nothing, the connection open
        Hang,     // nothing at all; the connection stays open
    };

    int status = 200;
    QByteArray reason = "OK";
    QList<QPair<QByteArray, QByteArray>> headers{};
    QByteArray body{};
    bool announceLength = true;  // send Content-Length (else the close ends the body)
    qint64 announcedLength = -1; // -1: the body's size; more than that cuts the body short
    Delivery delivery = Delivery::Whole;
    int dripBytes = 64;
    int dripIntervalMs = 15;
};

class HttpTestServer : public QObject {
public:
    HttpTestServer();
    ~HttpTestServer() override;

    bool isListening() const;
    quint16 port() const;
    // "http://127.0.0.1:<port>" and that base followed by path.
    QString base() const;
    QString url(const QString& path) const;

    // Every request gets this answer until another is set.
    void setAnswer(const ScriptedAnswer& answer);
    // Or an answer chosen by the request.
    void setResponder(std::function<ScriptedAnswer(const RecordedRequest&)> responder);

    const QList<RecordedRequest>& requests() const { return requests_; }
    int connectionsAccepted() const { return accepted_; }
    // Connections neither side has closed yet.
    int openConnections() const { return open_; }
    // Processes events until count requests have arrived.
    bool waitForRequests(int count, int timeoutMs = 10000) const;

private:
    void accept();
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const ScriptedAnswer& answer);

    QTcpServer* server_;
    std::function<ScriptedAnswer(const RecordedRequest&)> responder_;
    QList<RecordedRequest> requests_;
    int accepted_ = 0;
    int open_ = 0;
};

// The lines joined by a line end and ended by it, as a body.
QByteArray JoinLines(const QStringList& lines, const QByteArray& lineEnd);

// A port on 127.0.0.1 that refuses every connection for the rest of the
// test program: a socket bound to it without listening holds it, so no other
// test, here or in a test program running beside this one, can take it.
quint16 FreePort();

// A port on 127.0.0.1 that nothing held a moment ago, for a server started
// as another process; it may be taken before that server binds it, so the
// server's start must be tried again on another port when it fails.
quint16 UnheldPort();

} // namespace testsupport
