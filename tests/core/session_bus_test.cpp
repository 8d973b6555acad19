// The built program on an X display of its own (Xvfb), where a screen
// reader's bridge (Qt's AT-SPI, through libdbus) and the credential store
// (through GLib) reach for the session bus. Where the session has none, the
// program starts none: the D-Bus libraries would run dbus-launch, whose bus
// outlives the program. Where the session has one, the program uses it.
#include "support/app_fixture.h"
#include "support/filesystem.h"
#include "support/wait.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <map>
#include <set>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Processes by id and name: every one that descends from this process,
// except those under the roots given.
std::map<pid_t, QString> Descendants(const std::set<pid_t>& except)
{
    std::map<pid_t, std::pair<pid_t, QString>> all; // pid to parent and name
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t pid = entry.toInt(&number);
        QFile stat("/proc/" + entry + "/stat");
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state parent ...": the name may hold blanks and parentheses.
        const QByteArray line = stat.readAll();
        const qsizetype open = line.indexOf('('), close = line.lastIndexOf(')');
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (open < 0 || close < open || fields.size() < 2)
            continue;
        all[pid] = {pid_t(fields[1].toInt()), QString::fromUtf8(line.mid(open + 1, close - open - 1))};
    }
    std::map<pid_t, QString> found;
    for (const auto& [pid, process] : all) {
        if (except.count(pid))
            continue;
        for (pid_t up = process.first; up > 1; up = all.count(up) ? all[up].first : 0) {
            if (except.count(up))
                break;
            if (up == ::getpid()) {
                found[pid] = process.second;
                break;
            }
        }
    }
    return found;
}

class SessionBus : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        if (QStandardPaths::findExecutable("Xvfb").isEmpty())
            GTEST_SKIP() << "Xvfb is not installed (tools/setup.sh installs it)";
        // The D-Bus library runs this one, by this path, to start a bus.
        if (!QFileInfo("/usr/bin/dbus-launch").isExecutable())
            GTEST_SKIP() << "dbus-launch (dbus-x11) is not installed (tools/setup.sh installs it)";
        ASSERT_TRUE(home.isValid());
        // Whatever the program leaves running is adopted by this process,
        // not by init, so it is found below.
        ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        subreaper = true;

        display.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        ASSERT_TRUE(testsupport::waitUntil(
            [this] { return display.canReadLine() || display.state() == QProcess::NotRunning; }, 30000));
        ASSERT_TRUE(display.canReadLine()) << "Xvfb did not start";
        const QByteArray number = display.readLine().trimmed();
        ASSERT_FALSE(number.isEmpty());
        environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY", "XDG_DATA_HOME",
                                 "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            environment.remove(name);
        environment.insert("DISPLAY", ":" + QString::fromLatin1(number));
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("HOME", home.path());
        environment.insert("XDG_RUNTIME_DIR", runtimeFolder());
        ASSERT_TRUE(QDir().mkpath(runtimeFolder()));
        QFile::setPermissions(runtimeFolder(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        // GLib finds dbus-launch on the PATH: this one only leaves a mark.
        ASSERT_TRUE(QDir().mkpath(home.filePath("bin")));
        ASSERT_TRUE(testsupport::WriteBytes(home.filePath("bin/dbus-launch"),
                                            ("#!/bin/sh\necho \"$@\" >> '" + launched() + "'\nexit 1\n").toUtf8()));
        QFile::setPermissions(home.filePath("bin/dbus-launch"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        environment.insert("PATH", home.filePath("bin") + ":" + environment.value("PATH"));

        // A proxy without a password in the file: the program asks the
        // credential store at start-up.
        fw::SetApplicationFolder(dataFolder());
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        openApp("EN").CreaNuovoDatabase();
        QList<QByteArray> lines = testsupport::ReadBytes(resultsFile()).split('\n');
        ASSERT_EQ(lines.size(), 166);
        lines[3 - 1] = "1<->0<->proxy.example:3128<->me<->";
        ASSERT_TRUE(testsupport::WriteBytes(resultsFile(), lines.join('\n')));
        app.reset();
    }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
        for (QProcess* process : {&bus, &display}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(10000)) {
                    process->kill();
                    process->waitForFinished();
                }
            }
        }
        endLeftovers();
        if (subreaper)
            ::prctl(PR_SET_CHILD_SUBREAPER, 0);
        AppFixture::TearDown();
    }

    QString runtimeFolder() const { return home.filePath("runtime"); }
    QString dataFolder() const { return home.filePath(".local/share/Brisko/Brisko 2008"); }
    QString launched() const { return home.filePath("launched"); }
    QString resultsFile() const { return QDir(dataFolder()).filePath("Brisko 2008 DB (EN).tdb"); }

    // Starts the program and waits until it has taken its results file,
    // after the splash, whose accessible window reaches for the bus.
    void startProgram()
    {
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(home.path());
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(BRISKO_PROGRAM, {});
        ASSERT_TRUE(program.waitForStarted());
        ASSERT_TRUE(testsupport::waitUntil(
            [this] { return QFileInfo::exists(resultsFile() + ".lock") || program.state() == QProcess::NotRunning; },
            60000));
        ASSERT_EQ(program.state(), QProcess::Running) << "the program ended at start-up";
    }
    void endProgram()
    {
        program.terminate();
        ASSERT_TRUE(program.waitForFinished(30000));
    }

    // What still runs below this process (the X server and the test's own
    // bus aside), ended by its process id.
    std::map<pid_t, QString> endLeftovers()
    {
        std::set<pid_t> ours;
        for (QProcess* process : {&display, &bus})
            if (process->processId() > 0)
                ours.insert(pid_t(process->processId()));
        const std::map<pid_t, QString> left = Descendants(ours);
        for (const auto& [pid, name] : left) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        return left;
    }

    QTemporaryDir home;
    QProcessEnvironment environment;
    QProcess display;
    QProcess bus;
    QProcess program;
    bool subreaper = false;
};

TEST_F(SessionBus, WithoutOneNoneIsStarted)
{
    startProgram();
    endProgram();
    std::map<pid_t, QString> left = endLeftovers();
    QStringList names;
    for (const auto& [pid, name] : left)
        names << QString("%1 (%2)").arg(name).arg(pid);
    EXPECT_TRUE(left.empty()) << "left running: " << names.join(", ").toStdString();
    EXPECT_FALSE(QFileInfo::exists(launched())) << "GLib ran dbus-launch";
    EXPECT_FALSE(QFileInfo::exists(home.filePath(".dbus/session-bus"))) << "dbus-launch kept a bus address";
}

TEST_F(SessionBus, OneThereIsUsed)
{
    // The bus at its usual place in the runtime folder, named nowhere else.
    // It starts no service: one it started on the program's request (the
    // credential store, asked for at start-up) would leave the bus on its
    // own, as gnome-keyring does, and stay behind as though the program
    // had left it.
    ASSERT_TRUE(QDir().mkpath(home.filePath("no-services")));
    const QString config = home.filePath("session.conf");
    ASSERT_TRUE(testsupport::WriteBytes(config, R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN" "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <servicedir>)" + home.filePath("no-services").toUtf8()
                                                    + R"(</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)"));
    bus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A D-Bus address escapes every byte but these.
    const QByteArray socket = QUrl::toPercentEncoding(QFile::encodeName(runtimeFolder() + "/bus"), "/*", "~");
    bus.start("dbus-daemon",
              {"--config-file=" + config, "--nofork", "--print-address=1", "--address=unix:path=" + socket});
    ASSERT_TRUE(
        testsupport::waitUntil([this] { return bus.canReadLine() || bus.state() == QProcess::NotRunning; }, 30000));
    ASSERT_TRUE(bus.canReadLine()) << "dbus-daemon did not start";
    const QString address = QString::fromUtf8(bus.readLine().trimmed());
    startProgram();

    QDBusConnection probe = QDBusConnection::connectToBus(address, "session-bus-test-probe");
    ASSERT_TRUE(probe.isConnected());
    auto programOnTheBus = [&] {
        const QDBusReply<QStringList> names = probe.interface()->registeredServiceNames();
        for (const QString& name : names.value())
            if (name.startsWith(':') && probe.interface()->servicePid(name).value() == uint(program.processId()))
                return true;
        return false;
    };
    EXPECT_TRUE(testsupport::waitUntil(programOnTheBus, 30000));
    QDBusConnection::disconnectFromBus("session-bus-test-probe");
    endProgram();
    EXPECT_TRUE(endLeftovers().empty());
    EXPECT_FALSE(QFileInfo::exists(launched()));
}

} // namespace
