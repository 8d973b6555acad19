// Where the proxy password is kept. Inside a private D-Bus session with an
// unlocked gnome-keyring (ctest's core_keyring, through
// tests/support/with_private_keyring.sh) it lives in that real credential
// store and field 5 of the settings row stays empty; every other test
// program has no store to reach, and the password then stays in field 5 of
// a results database file that only its owner may read. The store is never
// waited for: a start-up and a save go on while it is silent (a keyring
// daemon stopped in its tracks), and nothing is lost once it answers.
#include "core/credential_store.h"
#include "framework/base64.h"
#include "framework/textfile.h"
#include "online/finestra_aggiorna_db.h"
#include "online/finestra_proxy.h"
#include "online/online_fetch.h"
#include "support/http_test_server.h"
#include "support/started_app.h"
#include "support/wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <sys/stat.h>

namespace {

using testsupport::waitUntil;

// Longer than the store's own deadline for an answer.
constexpr int kStoreAnswerMs = 70000;

unsigned fileMode(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode & 07777;
}

QString settingsRowOnDisk(const QString& path)
{
    fw::TextInput in(path);
    in.readLine();
    in.readLine();
    return in.readLine();
}

// The store's answers, waited for. A late answer lands in the shared slot,
// never in a finished test's stack.
std::optional<QString> kept(const QString& key)
{
    auto answer = std::make_shared<std::optional<std::optional<QString>>>();
    core::ReadProxyPassword(key, [answer](std::optional<QString> text) { *answer = text; });
    EXPECT_TRUE(waitUntil([&] { return answer->has_value(); }, kStoreAnswerMs)) << key.toStdString();
    return answer->value_or(std::nullopt);
}

bool keep(const QString& key, const QString& password)
{
    auto answer = std::make_shared<std::optional<bool>>();
    core::WriteProxyPassword(key, password, [answer](bool done) { *answer = done; });
    EXPECT_TRUE(waitUntil([&] { return answer->has_value(); }, kStoreAnswerMs)) << key.toStdString();
    return answer->value_or(false);
}

// Environment variables set for one scope, then restored.
class ScopedEnvironment {
public:
    ~ScopedEnvironment()
    {
        for (auto it = saved_.crbegin(); it != saved_.crend(); ++it) {
            if (it->second)
                qputenv(it->first.constData(), *it->second);
            else
                qunsetenv(it->first.constData());
        }
    }
    void set(const QByteArray& name, const std::optional<QByteArray>& value)
    {
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name.constData())
                                      ? std::optional<QByteArray>(qgetenv(name.constData()))
                                      : std::nullopt);
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }

private:
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> saved_;
};

class ProxyPasswordKeeping : public testsupport::StartedApp {
protected:
    void TearDown() override
    {
        StartedApp::TearDown();
        fw::SetServerBase("update", {});
        fw::SetPeriod(online::kRequestDelayName, std::nullopt);
    }
    // Start-up, then the end of the password's lookup.
    Window1& startAndLookUp(const QString& language = "EN")
    {
        Window1& main = start(language);
        EXPECT_TRUE(waitUntil([&] { return !app->ProxyPasswordAwaited(); }, kStoreAnswerMs));
        return main;
    }
    Window1& restartAndLookUp()
    {
        Window1& main = restart();
        EXPECT_TRUE(waitUntil([&] { return !app->ProxyPasswordAwaited(); }, kStoreAnswerMs));
        return main;
    }
    // The settings as the proxy dialog's OK leaves them, then the save command.
    void saveProxy(const QString& server, const QString& user, const QString& password)
    {
        app->ProxyServer = server;
        app->ProxyUserName = user;
        app->ProxyPassword = password;
        app->DatiModificati = true;
        app->ComandoSalva();
        ASSERT_FALSE(app->DatiModificati);
    }
    void expectProxy(const QString& server, const QString& user, const QString& password)
    {
        EXPECT_EQ(app->ProxyServer, server);
        EXPECT_EQ(app->ProxyUserName, user);
        EXPECT_EQ(app->ProxyPassword, password);
    }
    QString key() const { return core::ProxyPasswordKey(app->NomeDB); }
    // The key earlier versions used: the results file's absolute path.
    QString oldKey() const { return QFileInfo(databasePath()).absoluteFilePath(); }
    // Waits until the store keeps the settings' password and the file no
    // longer holds it.
    bool storeTookThePassword(const QString& row)
    {
        return waitUntil([&] { return app->ProxyPasswordInStore() && settingsRowOnDisk(databasePath()) == row; },
                         kStoreAnswerMs);
    }
};

using NoCredentialStore = ProxyPasswordKeeping;

class PrivateKeyring : public ProxyPasswordKeeping {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("BRISKO_TEST_PRIVATE_KEYRING"))
            GTEST_SKIP() << "needs the private D-Bus session and keyring of tests/support/with_private_keyring.sh "
                            "(ctest runs these as core_keyring)";
        ProxyPasswordKeeping::SetUp();
        // One keyring serves every test of the run: each starts without entries.
        for (const char* file : {"Brisko 2008 DB (EN).tdb", "Brisko 2008 DB (ITA).tdb"})
            ASSERT_TRUE(keep(core::ProxyPasswordKey(file), ""));
    }
};

// The keyring daemon stopped in its tracks: it takes every request on the
// bus and answers none until it is let go on.
class PrivateKeyringSilent : public PrivateKeyring {
protected:
    void SetUp() override
    {
        PrivateKeyring::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        daemon_ = qEnvironmentVariableIntValue("BRISKO_TEST_KEYRING_PID");
        ASSERT_GT(daemon_, 0) << "the keyring wrapper names the daemon's process id";
    }
    void TearDown() override
    {
        letTheStoreGoOn();
        // A read queued behind every earlier request: once it is answered,
        // no request of this test is left to reach the next one.
        if (daemon_ > 0)
            kept("drained");
        PrivateKeyring::TearDown();
    }
    void silenceTheStore() { ASSERT_EQ(::kill(daemon_, SIGSTOP), 0); }
    void letTheStoreGoOn()
    {
        if (daemon_ > 0)
            ::kill(daemon_, SIGCONT);
    }

private:
    pid_t daemon_ = 0;
};

} // namespace

// ---------------------------------------------------------------------------
// No credential store.

TEST_F(NoCredentialStore, ThePasswordStaysInFieldFiveOfAnOwnerOnlyFile)
{
    // The user's own store is never reached from here.
    EXPECT_EQ(kept("any"), std::nullopt);
    EXPECT_FALSE(keep("any", "pw"));

    startAndLookUp("EN");
    const QString path = databasePath();
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                | QFileDevice::ReadGroup | QFileDevice::ReadOther));

    // Without a password nothing needs hiding: the file keeps its mode.
    saveProxy("proxy.example:3128", "me", "");
    EXPECT_EQ(settingsRowOnDisk(path), "1<->0<->proxy.example:3128<->me<->");
    EXPECT_EQ(fileMode(path), 0644u);

    saveProxy("proxy.example:3128", "me", "s3cret");
    EXPECT_EQ(settingsRowOnDisk(path), "1<->0<->proxy.example:3128<->me<->" + fw::Base64("s3cret"));
    EXPECT_EQ(fileMode(path), 0600u);
    // The store's refusal changes nothing of that. (The store's answers come
    // in order: this one after the save's own.)
    EXPECT_FALSE(keep("any", "x"));
    EXPECT_FALSE(app->ProxyPasswordInStore());
    EXPECT_EQ(settingsRowOnDisk(path), "1<->0<->proxy.example:3128<->me<->" + fw::Base64("s3cret"));

    restartAndLookUp();
    expectProxy("proxy.example:3128", "me", "s3cret");

    // A file the save itself creates is owner-only as well.
    ASSERT_TRUE(QFile::remove(path));
    app->DatiModificati = true;
    app->ComandoSalva();
    EXPECT_EQ(settingsRowOnDisk(path), "1<->0<->proxy.example:3128<->me<->" + fw::Base64("s3cret"));
    EXPECT_EQ(fileMode(path), 0600u);
}

// Where the session has no bus, asking a store would start one (and with it
// a keyring daemon) that outlives the program: there is no store instead.
TEST_F(NoCredentialStore, WithoutASessionBusNoneIsStarted)
{
    QTemporaryDir place;
    ASSERT_TRUE(place.isValid());
    // What the bus library runs to start a session bus, by its name on PATH:
    // here it only leaves a mark.
    const QString launcher = place.filePath("bin/dbus-launch");
    const QString mark = place.filePath("launched");
    ASSERT_TRUE(QDir().mkpath(place.filePath("bin")));
    {
        QFile script(launcher);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\necho \"$@\" >> '" + mark + "'\nexit 1\n").toUtf8());
    }
    ASSERT_TRUE(QFile::setPermissions(launcher, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    ASSERT_TRUE(QDir().mkpath(place.filePath("runtime")));

    // Requests of earlier tests still queued for the store would read the
    // environment below: one answered now was queued after them all.
    kept("queued last");

    ScopedEnvironment environment;
    environment.set("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    environment.set("XDG_RUNTIME_DIR", QFile::encodeName(place.filePath("runtime")));
    environment.set("DISPLAY", ":97"); // an X display is what lets a bus be started
    environment.set("PATH", QFile::encodeName(place.filePath("bin")) + ":" + qgetenv("PATH"));

    EXPECT_FALSE(core::SessionBusReachable());
    EXPECT_EQ(kept("any"), std::nullopt);
    EXPECT_FALSE(keep("any", "pw"));

    writeDatabase({{3, "1<->0<->proxy.example:3128<->me<->"}});
    startAndLookUp("EN");
    saveProxy("proxy.example:3128", "me", "pw");
    EXPECT_FALSE(keep("any", "x"));
    EXPECT_FALSE(QFile::exists(mark)) << "a session bus was launched";
    EXPECT_EQ(settingsRowOnDisk(databasePath()), "1<->0<->proxy.example:3128<->me<->" + fw::Base64("pw"));

    // A bus at its usual place, or named, is one to ask.
    {
        QFile socket(place.filePath("runtime/bus"));
        ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(core::SessionBusReachable());
    environment.set("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_FALSE(core::SessionBusReachable());
    environment.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    EXPECT_TRUE(core::SessionBusReachable());
    environment.set("DBUS_SESSION_BUS_ADDRESS", "autolaunch:");
    EXPECT_FALSE(core::SessionBusReachable());
}

// A proxy user whose password is nowhere to be found would meet a refusal
// at every request with nothing to say why.
TEST_F(NoCredentialStore, AMissingPasswordIsToldOnce)
{
    struct Case {
        const char* row;
        bool told;
    };
    const Case cases[] = {
        {"1<->0<->proxy.example:3128<->me<->", true},
        {"1<->0<->proxy.example:3128<-><->", false},                 // no user: no password needed
        {"1<->0<-><->me<->", false},                                  // no proxy in use
        {"1<->0<->proxy.example:3128<->me<->cHc", false},            // the password is in the row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        TearDown();
        SetUp();
        writeDatabase({{3, c.row}});
        startAndLookUp("EN");
        if (!c.told) {
            EXPECT_TRUE(fw::ShownMessages().isEmpty());
            continue;
        }
        ASSERT_EQ(fw::ShownMessages().size(), 1);
        EXPECT_EQ(fw::ShownMessages()[0], "No proxy password was found for the proxy user \"me\": if your proxy "
                                          "needs one, enter it again with Set Proxy... (File menu).");

        // Requests go on without it, and nothing is said again.
        testsupport::HttpTestServer proxy;
        proxy.setAnswer({.status = 407, .reason = "Proxy Authentication Required"});
        app->ProxyServer = QString("127.0.0.1:%1").arg(proxy.port());
        fw::SetPeriod(online::kRequestDelayName, 1);
        app->chooseMenuItem("OpzioniAggiornaOnline");
        QPointer<FinestraAggiornaDB> update = fw::Windows::find<FinestraAggiornaDB>();
        ASSERT_TRUE(update);
        update->BottoneOK()->push();
        ASSERT_TRUE(waitUntil([&] { return !update->DownloadIniziato; }));
        EXPECT_EQ(proxy.requests().size(), 1);
        EXPECT_EQ(fw::ShownMessages().size(), 1);
    }
}

// ---------------------------------------------------------------------------
// A real credential store.

TEST_F(PrivateKeyring, KeepsOnePasswordPerKey)
{
    const QString password = QString::fromUtf8("pä€ss<->\t"); // kept whole, whatever it holds

    EXPECT_EQ(kept("first"), QString()); // the store answers: nothing kept
    ASSERT_TRUE(keep("first", password));
    ASSERT_TRUE(keep("second", "other"));
    EXPECT_EQ(kept("first"), password);
    EXPECT_EQ(kept("second"), QString("other"));

    ASSERT_TRUE(keep("first", "changed"));
    EXPECT_EQ(kept("first"), QString("changed"));

    // An empty password forgets the entry, also one never kept.
    EXPECT_TRUE(keep("first", ""));
    EXPECT_EQ(kept("first"), QString());
    EXPECT_TRUE(keep("first", ""));
    EXPECT_EQ(kept("second"), QString("other"));
    EXPECT_TRUE(keep("second", ""));
}

TEST_F(PrivateKeyring, SavingMovesThePasswordIntoTheStoreAndAStartReadsItBack)
{
    // A file written before the store was used holds the password in field 5.
    writeDatabase({{3, "2<->1<->proxy.example:3128<->me<->" + fw::Base64("old")}});
    startAndLookUp("EN");
    expectProxy("proxy.example:3128", "me", "old");
    EXPECT_FALSE(app->ProxyPasswordInStore());

    app->DatiModificati = true;
    app->ComandoSalva();
    ASSERT_TRUE(storeTookThePassword("2<->1<->proxy.example:3128<->me<->"));
    EXPECT_EQ(kept(key()), QString("old"));

    restartAndLookUp();
    expectProxy("proxy.example:3128", "me", "old");
    EXPECT_TRUE(app->ProxyPasswordInStore());
    EXPECT_EQ(app->GruppoAttivo, 2);
    EXPECT_TRUE(fw::ShownMessages().isEmpty());

    // A password beyond 8 bits, which field 5 could not hold, comes back whole.
    const QString password = QString::fromUtf8("€uro-pässword");
    saveProxy("proxy.example:3128", "me", password);
    ASSERT_TRUE(storeTookThePassword("2<->1<->proxy.example:3128<->me<->"));
    const QByteArray file = [&] {
        QFile f(databasePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_FALSE(file.contains(password.toUtf8()));
    EXPECT_FALSE(file.contains(fw::Base64(password).toUtf8()));
    restartAndLookUp();
    expectProxy("proxy.example:3128", "me", password);

    // An unchanged password is not written again; a save after other
    // changes leaves it out of the file all the same.
    app->Riga[8] = "3";
    saveProxy("proxy.example:3128", "me", password);
    EXPECT_EQ(settingsRowOnDisk(databasePath()), "2<->1<->proxy.example:3128<->me<->");

    // Cleared in the settings: cleared in the store.
    saveProxy("", "", "");
    EXPECT_EQ(settingsRowOnDisk(databasePath()), "2<->1<-><-><->");
    ASSERT_TRUE(waitUntil([&] { return app->ProxyPasswordKept == QString(); }, kStoreAnswerMs));
    EXPECT_EQ(kept(key()), QString());
    restartAndLookUp();
    expectProxy("", "", "");
}

TEST_F(PrivateKeyring, ChangesMadeBeforeTheStoreAnswersStayInTheFileUntilTheNextSave)
{
    startAndLookUp("EN");
    saveProxy("proxy.example", "me", "pw");
    // A score typed before the store has answered is not saved behind the
    // user's back: the file keeps the password until the next save.
    app->Riga[8] = "3";
    app->DatiModificati = true;
    ASSERT_TRUE(waitUntil([&] { return app->ProxyPasswordInStore(); }, kStoreAnswerMs));
    EXPECT_EQ(settingsRowOnDisk(databasePath()), "1<->0<->proxy.example<->me<->" + fw::Base64("pw"));
    app->ComandoSalva();
    EXPECT_EQ(settingsRowOnDisk(databasePath()), "1<->0<->proxy.example<->me<->");
}

TEST_F(PrivateKeyring, AGroupSwitchRebuildsTheRowWithoutThePassword)
{
    Window1& main = startAndLookUp("EN");
    saveProxy("proxy.example", "me", "pw");
    ASSERT_TRUE(waitUntil([&] { return app->ProxyPasswordInStore(); }, kStoreAnswerMs));
    QTest::mousePress(main.TastoGruppo(2)->widget(), Qt::LeftButton);
    EXPECT_EQ(app->Riga[3], "3<->0<->proxy.example<->me<->");
}

// A user without a proxy is never sent to the store: a locked keyring would
// otherwise ask to be unlocked at every start and save.
TEST_F(PrivateKeyring, WithoutAProxyNeitherAStartNorASaveReachesTheStore)
{
    startAndLookUp("EN");
    ASSERT_TRUE(keep(key(), "left behind"));

    restart();
    EXPECT_FALSE(app->ProxyPasswordAwaited());
    expectProxy("", "", "");
    app->DatiModificati = true;
    app->ComandoSalva();
    EXPECT_EQ(kept(key()), QString("left behind"));
}

// The entry is found by the results file's name, wherever the file lies.
TEST_F(PrivateKeyring, ThePasswordIsFoundAfterTheFolderHasMoved)
{
    writeDatabase({{3, "1<->0<->proxy.example:3128<->me<->"}});
    startAndLookUp("EN");
    saveProxy("proxy.example:3128", "me", "pw");
    ASSERT_TRUE(storeTookThePassword("1<->0<->proxy.example:3128<->me<->"));

    fw::ShownMessages().clear(); // the first start found no password yet
    // The folder moved (here: renamed) while the program was not running.
    fw::Windows::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.reset();
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    const QString moved = other.filePath("Brisko 2008 moved");
    ASSERT_TRUE(QDir().rename(folder.path(), moved));
    fw::SetApplicationFolder(moved);

    restartAndLookUp();
    expectProxy("proxy.example:3128", "me", "pw");
    EXPECT_TRUE(fw::ShownMessages().isEmpty());
    ASSERT_TRUE(QDir().rename(moved, folder.path()));
    fw::SetApplicationFolder(folder.path());
}

// Earlier versions kept the entry under the file's absolute path: it is
// moved to the key that stays.
TEST_F(PrivateKeyring, AnEntryUnderTheOldKeyIsMovedToTheNewOne)
{
    writeDatabase({{3, "1<->0<->proxy.example:3128<->me<->"}});
    openApp("EN");
    ASSERT_TRUE(keep(oldKey(), "from before"));
    app.reset();

    startAndLookUp("EN");
    expectProxy("proxy.example:3128", "me", "from before");
    EXPECT_TRUE(fw::ShownMessages().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return app->ProxyPasswordInStore(); }, kStoreAnswerMs));
    EXPECT_EQ(kept(key()), QString("from before"));
    ASSERT_TRUE(waitUntil([&] { return kept(oldKey()) == QString(); }, kStoreAnswerMs));

    // An entry under the new key is the one that counts.
    ASSERT_TRUE(keep(oldKey(), "stale"));
    restartAndLookUp();
    expectProxy("proxy.example:3128", "me", "from before");
    EXPECT_EQ(kept(oldKey()), QString("stale"));
    EXPECT_TRUE(keep(oldKey(), ""));
}

TEST_F(PrivateKeyring, AMissingPasswordIsToldOnce)
{
    writeDatabase({{3, "1<->0<->proxy.example:3128<->me<->"}});
    startAndLookUp("EN");
    EXPECT_EQ(app->ProxyPassword, "");
    ASSERT_EQ(fw::ShownMessages().size(), 1);
    EXPECT_TRUE(fw::ShownMessages()[0].contains("\"me\""));
}

// ---------------------------------------------------------------------------
// A store that does not answer.

TEST_F(PrivateKeyringSilent, StartUpGoesOnAndTheFirstRequestWaitsForThePassword)
{
    testsupport::HttpTestServer server;
    testsupport::HttpTestServer proxy;
    fw::SetServerBase("update", server.base());
    fw::SetPeriod(online::kRequestDelayName, 1);
    writeDatabase({{3, QString("1<->0<->127.0.0.1:%1<->me<->").arg(proxy.port())}});
    ASSERT_TRUE(keep(core::ProxyPasswordKey("Brisko 2008 DB (EN).tdb"), "pw"));

    silenceTheStore();
    QElapsedTimer clock;
    clock.start();
    Window1& main = start("EN");
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(main.frameWidget()->isVisible());
    EXPECT_TRUE(app->ProxyPasswordAwaited());
    EXPECT_EQ(app->ProxyPassword, "");

    // The proxy dialog opened meanwhile gets the password when it comes.
    app->chooseMenuItem("SetProxy");
    QPointer<FinestraProxy> proxyDialog = fw::Windows::find<FinestraProxy>();
    ASSERT_TRUE(proxyDialog);
    EXPECT_EQ(proxyDialog->PasswordField()->text(), "");

    // The update waits at "Contacting host ..." with nothing sent.
    QStringList lines;
    for (int i = 1; i <= 165; ++i)
        lines << app->Riga[i];
    lines[0] = "http://www.zuva.example/<->1.0<->brisko2008onlinedb";
    proxy.setAnswer({.body = testsupport::JoinLines(lines, "\n")});
    app->chooseMenuItem("OpzioniAggiornaOnline");
    QPointer<FinestraAggiornaDB> update = fw::Windows::find<FinestraAggiornaDB>();
    ASSERT_TRUE(update);
    update->BottoneOK()->push();
    ASSERT_TRUE(waitUntil([&] { return update->Timer1()->mode() == 0; }));
    EXPECT_EQ(update->TestoProgressione()->text(), "Contacting host ...");
    EXPECT_FALSE(update->HttpSocketUpdate.busy());
    EXPECT_EQ(proxy.connectionsAccepted(), 0);
    EXPECT_TRUE(update->BottoneAnnulla()->enabled());

    letTheStoreGoOn();
    ASSERT_TRUE(waitUntil([&] { return !update; }, kStoreAnswerMs));
    ASSERT_EQ(proxy.requests().size(), 1);
    EXPECT_EQ(proxy.requests()[0].header("Proxy-Authorization"), "Basic " + QByteArray("me:pw").toBase64());
    EXPECT_EQ(app->ProxyPassword, "pw");
    EXPECT_EQ(proxyDialog->PasswordField()->text(), "pw");
    EXPECT_TRUE(fw::ShownMessages().isEmpty());
}

TEST_F(PrivateKeyringSilent, ASaveGoesOnAndNothingIsLost)
{
    writeDatabase({{3, "1<->0<->proxy.example:3128<->me<->"}});
    startAndLookUp("EN");
    fw::ShownMessages().clear();
    silenceTheStore();

    QElapsedTimer clock;
    clock.start();
    saveProxy("proxy.example:3128", "me", "new");
    EXPECT_LT(clock.elapsed(), 5000);
    // Until the store answers, the owner-only file keeps the password.
    EXPECT_EQ(settingsRowOnDisk(databasePath()), "1<->0<->proxy.example:3128<->me<->" + fw::Base64("new"));
    EXPECT_EQ(fileMode(databasePath()), 0600u);
    EXPECT_FALSE(app->ProxyPasswordInStore());
    // A second save while the store is silent asks nothing more of it.
    app->TimeZoneSecondsDiff = 3600;
    app->DatiModificati = true;
    app->ComandoSalva();
    EXPECT_FALSE(app->DatiModificati);

    letTheStoreGoOn();
    ASSERT_TRUE(storeTookThePassword("1<->1<->proxy.example:3128<->me<->"));
    EXPECT_EQ(kept(key()), QString("new"));
    restartAndLookUp();
    expectProxy("proxy.example:3128", "me", "new");
    EXPECT_EQ(app->TimeZoneSecondsDiff, 3600);
}

// A password the user sets while the store is silent is the newer one: the
// stored one arriving afterwards does not replace it, and the next save
// hands the new one to the store.
TEST_F(PrivateKeyringSilent, APasswordTypedMeanwhileWinsOverTheOneThatArrivesLater)
{
    writeDatabase({{3, "1<->0<->proxy.example:3128<->me<->"}});
    ASSERT_TRUE(keep(core::ProxyPasswordKey("Brisko 2008 DB (EN).tdb"), "stored"));
    silenceTheStore();
    start("EN");
    ASSERT_TRUE(app->ProxyPasswordAwaited());

    app->chooseMenuItem("SetProxy");
    QPointer<FinestraProxy> proxyDialog = fw::Windows::find<FinestraProxy>();
    ASSERT_TRUE(proxyDialog);
    QTest::keyClicks(proxyDialog->PasswordField()->lineEdit(), "typed");
    proxyDialog->BottoneSi()->push();
    ASSERT_TRUE(waitUntil([&] { return !proxyDialog; }));
    EXPECT_EQ(app->ProxyPassword, "typed");

    letTheStoreGoOn();
    ASSERT_TRUE(waitUntil([&] { return !app->ProxyPasswordAwaited(); }, kStoreAnswerMs));
    EXPECT_EQ(app->ProxyPassword, "typed");
    EXPECT_TRUE(fw::ShownMessages().isEmpty());
    app->ComandoSalva();
    ASSERT_TRUE(storeTookThePassword("1<->0<->proxy.example:3128<->me<->"));
    EXPECT_EQ(kept(key()), QString("typed"));
}
