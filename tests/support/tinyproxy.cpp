/*
 * Runs tinyproxy as a child process for tests. Each start attempt writes a config file into the
 * temporary folder with the port, one Basic user, and the log and pid paths, then launches the
 * program in the foreground and polls until the port accepts a connection or the process exits.
 * start makes up to five attempts, each on a port from UnheldPort, and calls stop after each
 * failed one. stop sends SIGTERM, then SIGKILL if needed, and the destructor calls stop.
 */
#include "support/tinyproxy.h"

#include "support/http_test_server.h"
#include "support/wait.h"

#include <QFile>
#include <QHostAddress>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTextStream>

#include <csignal>

namespace testsupport {

TinyProxy::~TinyProxy()
{
    // Stopping here keeps a running proxy from outliving the test object.
    stop();
}

QString TinyProxy::program()
{
    QString found = QStandardPaths::findExecutable("tinyproxy");
    // The PATH lookup comes first; the fallback covers sbin folders that a user's PATH may leave
    // out.
    if (found.isEmpty())
        found = QStandardPaths::findExecutable("tinyproxy", {"/usr/bin", "/usr/sbin"});
    return found;
}

bool TinyProxy::start(const QString& user, const QString& password)
{
    if (program().isEmpty() || !folder_.isValid())
        return false;
    // The free port is chosen before tinyproxy binds it, so a program beside
    // this one can take it first: tinyproxy then ends, and another port is tried.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (startOn(UnheldPort(), user, password))
            return true;
        stop();
    }
    return false;
}

bool TinyProxy::startOn(quint16 port, const QString& user, const QString& password)
{
    port_ = port;
    QFile config(folder_.filePath("tinyproxy.conf"));
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&config);
    out << "Port " << port_ << "\n"
        << "Listen 127.0.0.1\n"
        << "Timeout 30\n"
        << "MaxClients 20\n"
        << "Allow 127.0.0.1\n"
        << "BasicAuth " << user << " " << password << "\n"
        << "LogLevel Info\n"
        << "LogFile \"" << folder_.filePath("tinyproxy.log") << "\"\n"
        << "PidFile \"" << folder_.filePath("tinyproxy.pid") << "\"\n";
    config.close();

    // In the foreground, so its process id is the one we stop.
    process_.setProgram(program());
    process_.setArguments({"-d", "-c", config.fileName()});
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start();
    if (!process_.waitForStarted(5000))
        return false;
    // The condition also returns true once the process has exited, so the wait ends early; the
    // state check after it turns that case into failure.
    return waitUntil([this] {
               if (process_.state() != QProcess::Running)
                   return true;
               QTcpSocket probe;
               probe.connectToHost(QHostAddress::LocalHost, port_);
               // Each probe waits at most 200 ms, and waitUntil gives up after its default 10 s.
               return probe.waitForConnected(200);
           })
           && process_.state() == QProcess::Running;
}

void TinyProxy::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    ::kill(static_cast<pid_t>(process_.processId()), SIGTERM);
    if (!process_.waitForFinished(5000)) {
        ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
        process_.waitForFinished(5000);
    }
}

qint64 TinyProxy::pid() const
{
    return process_.processId();
}

QString TinyProxy::log() const
{
    QFile file(folder_.filePath("tinyproxy.log"));
    // Gives an empty text when no log has been written yet, as before the first start.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace testsupport
