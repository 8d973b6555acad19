#pragma once
// A real HTTP proxy for tests: Debian's tinyproxy, started on 127.0.0.1 on a
// free port with its own configuration file and Basic authorization, and
// stopped by its process id.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class TinyProxy {
public:
    TinyProxy() = default;
    ~TinyProxy();
    TinyProxy(const TinyProxy&) = delete;
    TinyProxy& operator=(const TinyProxy&) = delete;

    // The tinyproxy program, or an empty text when it is not installed.
    static QString program();

    // Starts it with one user allowed; true once it accepts connections.
    bool start(const QString& user, const QString& password);
    void stop();

    quint16 port() const { return port_; }
    qint64 pid() const;
    // Its log so far, for failure messages.
    QString log() const;

private:
    bool startOn(quint16 port, const QString& user, const QString& password);

    QTemporaryDir folder_;
    QProcess process_;
    quint16 port_ = 0;
};

} // namespace testsupport
