// Where the proxy password is kept. Inside a private D-Bus session with an
// unlocked gnome-keyring (ctest's core_keyring, through
// tests/support/with_private_keyring.sh) it lives in that real credential
// store, one entry per proxy and user, and field 5 of the settings row
// stays empty; every other test program has no store to reach, and the
// password then stays in field 5 of a results database file that only its
// owner may read. The store is never waited for: a start-up and a save go
// on while it is silent (a keyring daemon stopped in its tracks), quitting
// waits for it briefly, and nothing is lost once it answers.
#include "core/credential_store.h"
#include "core/finestra_registra.h"
#include "core/proxy_password_state.h"
#include "core/session_bus.h"
#include "framework/textfile.h"
#include "logic/base64.h"
#include "online/finestra_aggiorna_db.h"
#include "online/finestra_proxy.h"
#include "online/online_fetch.h"
#include "support/filesystem.h"
#include "support/folder_spy.h"
#include "support/helper_process.h"
#include "support/http_test_server.h"
#include "support/message_boxes.h"
#include "support/private_keyring.h"
#include "support/started_app.h"
#include "support/wait.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::kStoreAnswerMs;
using testsupport::waitUntil;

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

// The store's answers, waited for.
std::optional<QString> kept(const QString& key)
{
    return testsupport::StoreKept(key);
}

bool keep(const QString& key, const QString& password)
{
    return testsupport::StoreKeep(key, password);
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
    // The entry of the settings' proxy and user.
    QString key() const { return core::ProxyPasswordKey(app->ProxyServer, app->ProxyUserName); }
    // Keys earlier versions used: the results file's absolute path, then
    // its name alone.
    QString pathKey() const { return QFileInfo(databasePath()).absoluteFilePath(); }
    QString nameKey() const { return app->NomeDB; }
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
        QFile::remove(keptEntriesPath());
    }
    // One keyring serves every test of the run: each leaves no entries
    // behind, also none a later test's proxy on a reused port would find.
    void TearDown() override
    {
        if (app)
            used_.insert(key());
        for (const QString& entry : used_)
            if (!entry.isEmpty())
                keep(entry, "");
        used_.clear();
        ProxyPasswordKeeping::TearDown();
        // Nor the note of which entries the program kept.
        QFile::remove(keptEntriesPath());
    }
    // Where the program notes the entries it kept (keys only).
    static QString keptEntriesPath()
    {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
            .filePath("proxy password entries");
    }
    // An entry the test puts in the store itself, forgotten at its end.
    void keepFor(const QString& entry, const QString& password)
    {
        used_.insert(entry);
        ASSERT_TRUE(keep(entry, password));
    }
    QString keyOf(const QString& server, const QString& user)
    {
        const QString entry = core::ProxyPasswordKey(server, user);
        used_.insert(entry);
        return entry;
    }

private:
    std::set<QString> used_;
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
        // Requests wait for the silent store as long as a test needs, unless
        // it is about the wait itself.
        fw::SetPeriod(core::kLookupPatienceName, kStoreAnswerMs);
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

// The program's run in a process of its own, as the helper of the test
// below: started on the folder given (the first argument) while the store
// is silent, a password saved for a proxy, then Ctrl+Q. Writes "quit" once
// the command has run and "ended" once the run's event loop has returned;
// then it ends as the program does, its main returning.
int QuitRightAfterASave(const QStringList& arguments)
{
    fw::SetApplicationFolder(arguments.value(0));
    fw::SetEditionLanguage("EN");
    fw::SetPictureResolver(NamedPicture);
    auto app = std::make_unique<App>();
    app->open();
    BindMenuCommands(*app);
    fw::Windows::get<Dialog1>()->Inizializzazione();
    Window1* main = fw::Windows::find<Window1>();
    if (!main)
        return 1;
    app->ProxyPassword = "pw";
    app->DatiModificati = true;
    app->ComandoSalva();
    if (app->DatiModificati || app->ProxyPasswordStatus().write() == core::ProxyPasswordState::Write::Idle)
        return 1;
    main->_FileQuit_Action();
    std::cout << "quit" << std::endl;
    const int code = app->run();
    std::cout << "ended" << std::endl;
    return code;
}

const bool kQuitterRegistered = testsupport::RegisterHelper("quit-right-after-a-save", QuitRightAfterASave);

} // namespace

// ---------------------------------------------------------------------------
// No credential store.

// The entry's key names the proxy a request goes to and the user: settings
// that reach the same proxy as the same user share it, any other differs.
TEST(ProxyPasswordKey, NamesTheProxyARequestGoesToAndTheUser)
{
    using core::ProxyPasswordKey;
    EXPECT_EQ(ProxyPasswordKey("proxy.example:3128", "me"), "me@proxy.example:3128");
    struct Same {
        const char* server;
        const char* user;
        const char* otherServer;
        const char* otherUser;
    };
    const Same same[] = {
        {"proxy.example", "me", "proxy.example:80", "me"},          // port 80 by default
        {"proxy.example:", "me", "proxy.example:80", "me"},         // ":" alone: the default port
        {"Proxy.Example:3128", "me", "proxy.example:3128", "me"},   // host names ignore letter case
        {"proxy.example:3128:x", "me", "proxy.example:3128", "me"}, // the port ends at the second ":"
    };
    for (const Same& c : same)
        EXPECT_EQ(ProxyPasswordKey(c.server, c.user), ProxyPasswordKey(c.otherServer, c.otherUser)) << c.server;
    const Same different[] = {
        {"proxy.example:3128", "me", "proxy.example:3129", "me"},
        {"proxy.example:3128", "me", "other.example:3128", "me"},
        {"proxy.example:3128", "me", "proxy.example:3128", "Me"}, // user names keep their case
        {"proxy.example:3128", "me", "proxy.example:3128", ""},
        {"c", "a@b", "b@c", "a"}, // no user and host run into each other
        {"c:1", "a", "c", "a:1"},
    };
    for (const Same& c : different)
        EXPECT_NE(ProxyPasswordKey(c.server, c.user), ProxyPasswordKey(c.otherServer, c.otherUser))
            << c.server << " " << c.user;
    // No proxy a request could go to: no entry.
    for (const char* server : {"", ":3128", "proxy.example:70000"})
        EXPECT_EQ(ProxyPasswordKey(server, "me"), "") << server;
}

TEST_F(NoCredentialStore, ThePasswordStaysInFieldFiveOfAnOwnerOnlyFile)
{
    // The user's own store is never reached from here.
    EXPECT_EQ(kept("any"), std::nullopt);
    EXPECT_FALSE(keep("any", "pw"));

    startAndLookUp("EN");
    const QString path = databasePath();
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                | QFileDevice::ReadOther));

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

    // A file the save itself creates (it went missing while the program
    // ran) is owner-only from its first moment: another user watching the
    // folder never gets to open it.
    ASSERT_TRUE(QFile::remove(path));
    QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7755));
    testsupport::FolderSpy spy(folder.path());
    app->DatiModificati = true;
    app->ComandoSalva();
    EXPECT_EQ(settingsRowOnDisk(path), "1<->0<->proxy.example:3128<->me<->" + fw::Base64("s3cret"));
    EXPECT_EQ(fileMode(path), 0600u);
    EXPECT_FALSE(testsupport::OthersMayRead(path));
    if (spy.watching()) {
        EXPECT_EQ(spy.exposed(), QStringList());
        EXPECT_EQ(spy.changedAfterwards(), QStringList());
        EXPECT_FALSE(spy.readByAnotherUser().contains(fw::Base64("s3cret").toUtf8()));
    }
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

    EXPECT_FALSE(SessionBusReachable());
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
    EXPECT_TRUE(SessionBusReachable());
    environment.set("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_FALSE(SessionBusReachable());
    environment.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    EXPECT_TRUE(SessionBusReachable());
    environment.set("DBUS_SESSION_BUS_ADDRESS", "autolaunch:");
    EXPECT_FALSE(SessionBusReachable());
}

// A proxy user may have no password: nothing is said at start-up. Only a
// proxy that asks for one, for a request that went without, is a reason to
// speak, once a run; here the session names a bus that no store answers
// on, so what is said is that the store did not answer, never that no
// password exists.
TEST_F(NoCredentialStore, AProxyUserWithoutAPasswordIsToldOnlyWhenTheProxyAsksForOne)
{
    struct Case {
        const char* language;
        const char* row;
        const char* told; // at the proxy's refusal
    };
    const Case cases[] = {
        {"EN", "1<->0<->proxy.example:3128<->me<->",
         "The credential store did not answer, so the proxy password of the proxy user \"me\" could not be read: "
         "requests go to the proxy without it. Try again later, or enter the password with Set Proxy... (File "
         "menu)."},
        {"IT", "1<->0<->proxy.example:3128<->me<->",
         "L'archivio delle credenziali non ha risposto, quindi non è stato possibile leggere la password del proxy "
         "per l'utente \"me\": le richieste vanno al proxy senza. Riprova più tardi, oppure inserisci la password "
         "con Impostazioni Proxy... (menu File)."},
        {"EN", "1<->0<->proxy.example:3128<-><->", nullptr},      // no user: no password to ask for
        {"EN", "1<->0<->proxy.example:3128<->me<->cHc", nullptr}, // a password went: the refusal says the rest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.row);
        ASSERT_NO_FATAL_FAILURE(startNextCase());
        writeDatabase({{3, c.row}}, c.language);
        startAndLookUp(c.language);
        EXPECT_TRUE(fw::ShownMessages().isEmpty());
        restartAndLookUp();
        EXPECT_TRUE(fw::ShownMessages().isEmpty());

        testsupport::HttpTestServer proxy;
        proxy.setAnswer({.status = 407, .reason = "Proxy Authentication Required"});
        app->ProxyServer = QString("127.0.0.1:%1").arg(proxy.port());
        fw::SetPeriod(online::kRequestDelayName, 1);
        for (int request = 1; request <= 2; ++request) {
            app->chooseMenuItem("OpzioniAggiornaOnline");
            QPointer<FinestraAggiornaDB> update = fw::Windows::find<FinestraAggiornaDB>();
            ASSERT_TRUE(update);
            update->BottoneOK()->push();
            ASSERT_TRUE(waitUntil([&] { return !update->DownloadIniziato; }));
            EXPECT_EQ(proxy.requests().size(), request);
            EXPECT_TRUE(update->TestoProgressione()->text().endsWith(
                QString("(cod. %1)").arg(fw::HttpProxyAuthenticationRequired)))
                << update->TestoProgressione()->text().toStdString();
            update->close();
            // Said once a run.
            EXPECT_EQ(fw::ShownMessages(), c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList());
        }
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

// A password left in field 5 (written where no store answered, or by an
// earlier version) moves to the store at the next start, without a save.
TEST_F(PrivateKeyring, APasswordInTheFileMovesIntoTheStoreAndAStartReadsItBack)
{
    writeDatabase({{3, "2<->1<->proxy.example:3128<->me<->" + fw::Base64("old")}});
    startAndLookUp("EN");
    expectProxy("proxy.example:3128", "me", "old");
    ASSERT_TRUE(storeTookThePassword("2<->1<->proxy.example:3128<->me<->"));
    EXPECT_EQ(kept(key()), QString("old"));
    EXPECT_FALSE(app->DatiModificati);

    restartAndLookUp();
    expectProxy("proxy.example:3128", "me", "old");
    EXPECT_TRUE(app->ProxyPasswordInStore());
    EXPECT_EQ(app->GruppoAttivo, 2);
    EXPECT_TRUE(fw::ShownMessages().isEmpty());

    // A password beyond 8 bits, which field 5 could not hold, comes back whole.
    const QString password = QString::fromUtf8("€uro-pässword");
    saveProxy("proxy.example:3128", "me", password);
    ASSERT_TRUE(storeTookThePassword("2<->1<->proxy.example:3128<->me<->"));
    const QByteArray file = testsupport::ReadBytes(databasePath());
    EXPECT_FALSE(file.contains(password.toUtf8()));
    EXPECT_FALSE(file.contains(fw::Base64(password).toUtf8()));
    restartAndLookUp();
    expectProxy("proxy.example:3128", "me", password);

    // An unchanged password is not written again; a save after other
    // changes leaves it out of the file all the same.
    app->Riga[8] = "3";
    saveProxy("proxy.example:3128", "me", password);
    EXPECT_EQ(settingsRowOnDisk(databasePath()), "2<->1<->proxy.example:3128<->me<->");

    // Cleared for that proxy and user: cleared in the store.
    saveProxy("proxy.example:3128", "me", "");
    EXPECT_EQ(settingsRowOnDisk(databasePath()), "2<->1<->proxy.example:3128<->me<->");
    ASSERT_TRUE(waitUntil([&] { return app->ProxyPasswordKept() == QString(); }, kStoreAnswerMs));
    EXPECT_EQ(kept(key()), QString());
    restartAndLookUp();
    expectProxy("proxy.example:3128", "me", "");
}

// The data folder is a link, and the results file a relative link that
// climbs out of it with "..": the start sheds the password from the file it
// read, where the system's links lead, and never writes the file a textual
// cleaning of ".." would name, which holds the same bytes.
TEST_F(PrivateKeyring, TheFileReadThroughLinkedFoldersIsTheOneThatShedsThePassword)
{
    writeDatabase({{3, "2<->1<->proxy.example:3128<->me<->" + fw::Base64("old")}});
    const QByteArray bytes = testsupport::ReadBytes(folder.filePath("Brisko 2008 DB (EN).tdb"));
    ASSERT_TRUE(bytes.contains(fw::Base64("old").toUtf8()));
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString top = QDir(root.path()).canonicalPath();
    for (const char* made : {"/real/Brisko", "/real/other", "/home/share/other"})
        ASSERT_TRUE(QDir().mkpath(top + made));
    ASSERT_TRUE(QFile::link(top + "/real/Brisko", top + "/home/share/Brisko"));
    const QString real = top + "/real/other/results.tdb";
    const QString decoy = top + "/home/share/other/results.tdb";
    for (const QString& file : {real, decoy}) {
        ASSERT_TRUE(testsupport::WriteBytes(file, bytes));
        ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    ASSERT_TRUE(QFile::link("../other/results.tdb", top + "/real/Brisko/Brisko 2008 DB (EN).tdb"));
    fw::SetApplicationFolder(top + "/home/share/Brisko");

    startAndLookUp("EN");
    expectProxy("proxy.example:3128", "me", "old");
    EXPECT_TRUE(waitUntil(
        [&] { return app->ProxyPasswordInStore() && settingsRowOnDisk(real) == "2<->1<->proxy.example:3128<->me<->"; },
        kStoreAnswerMs));
    EXPECT_EQ(kept(key()), QString("old"));
    EXPECT_EQ(testsupport::ReadBytes(decoy), bytes);
    EXPECT_TRUE(QFileInfo(top + "/real/Brisko/Brisko 2008 DB (EN).tdb").isSymLink());
}

// The file sheds the password once the store has it; changes not saved
// stay unsaved, in memory only.
TEST_F(PrivateKeyring, TheFileShedsThePasswordAndKeepsEverythingElseAsSaved)
{
    Window1& main = startAndLookUp("EN");
    saveProxy("proxy.example", "me", "pw");
    main.Risultato(0)->setText("3"); // the home goals of group A's first match, row 8
    app->TimeZoneSecondsDiff = 7200;
    app->DatiModificati = true;
    ASSERT_TRUE(storeTookThePassword("1<->0<->proxy.example<->me<->"));
    EXPECT_EQ(testsupport::ReadBytes(databasePath()).split('\n').value(8 - 1), "");
    EXPECT_TRUE(app->DatiModificati);
    // The file is still the one this window wrote: saving asks nothing.
    app->ComandoSalva();
    EXPECT_FALSE(app->DatiModificati);
    EXPECT_TRUE(fw::ShownMessages().isEmpty());
    EXPECT_EQ(settingsRowOnDisk(databasePath()), "1<->2<->proxy.example<->me<->");
    EXPECT_EQ(testsupport::ReadBytes(databasePath()).split('\n').value(8 - 1), "3");
}

// Shedding the password at start-up changes field 5 and nothing else: the
// file's line ends, whichever kind, and its last line stay as they were.
TEST_F(PrivateKeyring, TheFileShedsThePasswordWithEveryOtherByteAsItWas)
{
    struct Case {
        const char* name;
        QByteArray lineEnd;
        bool endsWithLineEnd;
    };
    const Case cases[] = {
        {"CR LF", "\r\n", true},
        {"CR", "\r", true},
        {"CR CR LF", "\r\r\n", true},
        {"CR LF, no line end after the last line", "\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startNextCase());
        writeDatabase({{3, "1<->0<->proxy.example:3128<->me<->" + fw::Base64("pw")}});
        const QString path = folder.filePath("Brisko 2008 DB (EN).tdb");
        QList<QByteArray> lines = testsupport::ReadBytes(path).split('\n');
        ASSERT_EQ(lines.takeLast(), QByteArray()); // the writer ends every line
        QByteArray original = lines.join(c.lineEnd);
        if (c.endsWithLineEnd)
            original += c.lineEnd;
        ASSERT_TRUE(testsupport::WriteBytes(path, original));
        QByteArray expected = original;
        const QByteArray field = fw::Base64("pw").toUtf8();
        expected.remove(expected.indexOf("<->me<->" + field) + 8, field.size());

        startAndLookUp("EN");
        keyOf("proxy.example:3128", "me");
        ASSERT_TRUE(waitUntil([&] { return testsupport::ReadBytes(path) == expected; }, kStoreAnswerMs))
            << testsupport::ReadBytes(path).left(200).toStdString();
        EXPECT_EQ(kept(key()), QString("pw"));
        EXPECT_FALSE(app->DatiModificati);
    }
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
    const QString entry = keyOf("proxy.example:3128", "me");
    keepFor(entry, "left behind");

    restart();
    EXPECT_FALSE(app->ProxyPasswordAwaited());
    expectProxy("", "", "");
    app->DatiModificati = true;
    app->ComandoSalva();
    EXPECT_EQ(kept(entry), QString("left behind"));

    // Credentials without a proxy are sent nowhere, so they belong to no
    // entry: they stay in the owner-only file, at a save and at a start.
    saveProxy("", "me", "pw");
    restartAndLookUp();
    expectProxy("", "me", "pw");
    EXPECT_EQ(settingsRowOnDisk(databasePath()), "1<->0<-><->me<->" + fw::Base64("pw"));
    EXPECT_EQ(fileMode(databasePath()), 0600u);
    EXPECT_EQ(kept(entry), QString("left behind"));
}

// The entry belongs to the proxy and user, wherever the file lies.
TEST_F(PrivateKeyring, ThePasswordIsFoundAfterTheFolderHasMoved)
{
    writeDatabase({{3, "1<->0<->proxy.example:3128<->me<->"}});
    startAndLookUp("EN");
    saveProxy("proxy.example:3128", "me", "pw");
    ASSERT_TRUE(storeTookThePassword("1<->0<->proxy.example:3128<->me<->"));

    fw::RecordShownMessages(true); // the first start found no password yet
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

// Two copies of an edition, in two folders, with one file name: the
// password one keeps for its proxy and user reaches no other proxy or user
// that the other names, in its settings or in a request.
TEST_F(PrivateKeyring, AStoredPasswordGoesOnlyToTheProxyAndUserItWasStoredFor)
{
    testsupport::HttpTestServer proxyA;
    testsupport::HttpTestServer proxyB;
    for (testsupport::HttpTestServer* proxy : {&proxyA, &proxyB})
        proxy->setAnswer({.status = 407, .reason = "Proxy Authentication Required"});
    const QString a = QString("127.0.0.1:%1").arg(proxyA.port());
    const QString b = QString("127.0.0.1:%1").arg(proxyB.port());
    fw::SetPeriod(online::kRequestDelayName, 1);

    // Copy 1 keeps alice's password for proxy A.
    startAndLookUp("EN");
    saveProxy(a, "alice", "alice-secret");
    ASSERT_TRUE(storeTookThePassword("1<->0<->" + a + "<->alice<->"));
    const QString alicesEntry = keyOf(a, "alice");
    const QByteArray copy1 = testsupport::ReadBytes(databasePath());

    struct Case {
        QString proxy;
        const char* user;
        testsupport::HttpTestServer* server;
        QString password; // what copy 2 finds and sends
    };
    const Case cases[] = {
        {b, "mallory", &proxyB, ""},
        {a, "mallory", &proxyA, ""},
        {b, "alice", &proxyB, ""},
        {a, "alice", &proxyA, "alice-secret"}, // the same proxy and user: the same entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proxy.toStdString() + " " + c.user);
        keyOf(c.proxy, c.user);
        // Copy 2: another folder, the same file name, no password of its own.
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        QTemporaryDir copy2;
        QList<QByteArray> lines = copy1.split('\n');
        lines[2] = ("1<->0<->" + c.proxy + "<->" + c.user + "<->").toUtf8();
        ASSERT_TRUE(testsupport::WriteBytes(QDir(copy2.path()).filePath("Brisko 2008 DB (EN).tdb"), lines.join('\n')));
        fw::SetApplicationFolder(copy2.path());
        startAndLookUp("EN");
        EXPECT_EQ(app->ProxyPassword, c.password);

        const int before = int(c.server->requests().size());
        app->chooseMenuItem("OpzioniAggiornaOnline");
        QPointer<FinestraAggiornaDB> update = fw::Windows::find<FinestraAggiornaDB>();
        ASSERT_TRUE(update);
        update->BottoneOK()->push();
        ASSERT_TRUE(c.server->waitForRequests(before + 1));
        EXPECT_EQ(c.server->requests().last().header("Proxy-Authorization"),
                  "Basic " + (QString(c.user) + ":" + c.password).toUtf8().toBase64());
    }
    EXPECT_EQ(kept(alicesEntry), QString("alice-secret"));
    fw::SetApplicationFolder(folder.path());
}

// Earlier versions kept one entry per results file. Only one under this
// file's own path is known to be for the proxy and user that this file
// names, and moves to their entry; one under the file's name alone (which
// every copy of the edition shares) or under another file's path stays
// where it is, and the user types the password once.
TEST_F(PrivateKeyring, AnEntryOfAnEarlierVersionMovesOnlyWhereItProvablyBelongs)
{
    struct Case {
        const char* what;
        std::function<QString()> oldKey; // asked once the application object is open
        bool moved;
    };
    const Case cases[] = {
        {"this file's path", [this] { return pathKey(); }, true},
        {"the file's name alone", [this] { return nameKey(); }, false},
        {"the place beside the program",
         [this] { return QDir(QCoreApplication::applicationDirPath()).filePath(nameKey()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(startNextCase());
        writeDatabase({{3, "1<->0<->proxy.example:3128<->me<->"}});
        openApp("EN");
        const QString oldKey = c.oldKey();
        keepFor(oldKey, "from before");
        app.reset();

        startAndLookUp("EN");
        if (!c.moved) {
            expectProxy("proxy.example:3128", "me", "");
            EXPECT_TRUE(fw::ShownMessages().isEmpty());
            EXPECT_EQ(kept(oldKey), QString("from before"));
            EXPECT_EQ(kept(key()), QString());
            continue;
        }
        expectProxy("proxy.example:3128", "me", "from before");
        EXPECT_TRUE(fw::ShownMessages().isEmpty());
        ASSERT_TRUE(waitUntil([&] { return app->ProxyPasswordInStore(); }, kStoreAnswerMs));
        EXPECT_EQ(kept(key()), QString("from before"));
        ASSERT_TRUE(waitUntil([&] { return kept(oldKey) == QString(); }, kStoreAnswerMs));

        // Once moved, the proxy and user's own entry is the one that counts.
        keepFor(oldKey, "stale");
        restartAndLookUp();
        expectProxy("proxy.example:3128", "me", "from before");
        EXPECT_EQ(kept(oldKey), QString("stale"));
    }
}

// An entry the program kept that is gone from the store (removed in a
// keyring manager, say) is told at the next start, once; a user who never
// had one is told nothing.
TEST_F(PrivateKeyring, AnEntryThatIsGoneIsToldOnceAndOneNeverKeptNever)
{
    struct Case {
        const char* language;
        const char* told;
    };
    const Case cases[] = {
        {"EN", "The proxy password of the proxy user \"me\" is no longer in the credential store, where it was kept: "
               "if your proxy needs one, enter it again with Set Proxy... (File menu)."},
        {"IT", "La password del proxy per l'utente \"me\" non è più nell'archivio delle credenziali, dove era stata "
               "conservata: se il proxy la richiede, inseriscila di nuovo con Impostazioni Proxy... (menu File)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_NO_FATAL_FAILURE(startNextCase());
        writeDatabase({{3, "1<->0<->proxy.example:3128<->me<->"}}, c.language);
        startAndLookUp(c.language);
        EXPECT_EQ(app->ProxyPassword, "");
        EXPECT_TRUE(fw::ShownMessages().isEmpty());

        saveProxy("proxy.example:3128", "me", "pw");
        ASSERT_TRUE(storeTookThePassword("1<->0<->proxy.example:3128<->me<->"));
        restartAndLookUp();
        expectProxy("proxy.example:3128", "me", "pw");
        EXPECT_TRUE(fw::ShownMessages().isEmpty());

        ASSERT_TRUE(keep(key(), ""));
        restartAndLookUp();
        expectProxy("proxy.example:3128", "me", "");
        EXPECT_EQ(fw::ShownMessages(), QStringList{QString::fromUtf8(c.told)});
        restartAndLookUp();
        EXPECT_EQ(fw::ShownMessages().size(), 1);
    }
}

// The message that an entry is gone, read for longer than a request waits
// for the store: the store has answered all the same. The next request
// goes at once, and the proxy's refusal says that no password is set,
// never that the store did not answer.
TEST_F(PrivateKeyring, AStartUpMessageReadSlowlyIsNoSilenceOfTheStore)
{
    testsupport::HttpTestServer proxy;
    proxy.setAnswer({.status = 407, .reason = "Proxy Authentication Required"});
    const QString server = QString("127.0.0.1:%1").arg(proxy.port());
    fw::SetPeriod(online::kRequestDelayName, 1);
    fw::SetPeriod(core::kLookupPatienceName, 50);
    startAndLookUp("EN");
    saveProxy(server, "me", "pw");
    ASSERT_TRUE(storeTookThePassword("1<->0<->" + server + "<->me<->"));
    ASSERT_TRUE(keep(key(), "")); // removed in a keyring manager

    testsupport::SlowReader reader(4 * 50);
    restartAndLookUp();
    ASSERT_TRUE(waitUntil([&] { return reader.read == 1; }));
    EXPECT_EQ(app->ProxyPasswordStatus().lookup(), core::ProxyPasswordState::Lookup::Answered);
    EXPECT_FALSE(app->ProxyPasswordHoldsRequests());

    app->chooseMenuItem("OpzioniAggiornaOnline");
    QPointer<FinestraAggiornaDB> update = fw::Windows::find<FinestraAggiornaDB>();
    ASSERT_TRUE(update);
    update->BottoneOK()->push();
    ASSERT_TRUE(proxy.waitForRequests(1));
    EXPECT_EQ(proxy.requests()[0].header("Proxy-Authorization"), "Basic " + QByteArray("me:").toBase64());
    ASSERT_TRUE(waitUntil([&] { return reader.read == 2; }));
    EXPECT_EQ(fw::ShownMessages(),
              (QStringList{"The proxy password of the proxy user \"me\" is no longer in the credential store, where it "
                           "was kept: if your proxy needs one, enter it again with Set Proxy... (File menu).",
                           "The proxy asks for a password for the proxy user \"me\", and none is set: enter it with "
                           "Set Proxy... (File menu)."}));
    update->close();
}

// A keyring locked when the program starts (a screen lock, a keyring
// manager) hides the entry, and the store's unlock prompt is dismissed: the
// entry is still there, so nothing is said at start and its key stays in
// the entries list. A request asks the store again, which prompts again;
// the proxy's refusal of the request sent without the password says the
// store is locked. A password cleared while the keyring is locked is not
// forgotten by the store, nor its key by the list. Once the keyring is
// unlocked, the next start finds the password.
TEST_F(PrivateKeyring, ALockedKeyringKeepsItsEntryAndIsToldOnlyWhenTheProxyAsks)
{
    struct Case {
        const char* language;
        const char* told;
    };
    const Case cases[] = {
        {"EN", "The credential store is locked, so the proxy password of the proxy user \"me\" could not be read: "
               "requests go to the proxy without it. Try again and unlock the store when it asks, or enter the "
               "password with Set Proxy... (File menu)."},
        {"IT", "L'archivio delle credenziali è bloccato, quindi non è stato possibile leggere la password del proxy "
               "per l'utente \"me\": le richieste vanno al proxy senza. Riprova e sblocca l'archivio quando lo "
               "chiede, oppure inserisci la password con Impostazioni Proxy... (menu File)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_NO_FATAL_FAILURE(startNextCase());
        testsupport::HttpTestServer proxy;
        proxy.setAnswer({.status = 407, .reason = "Proxy Authentication Required"});
        const QString server = QString("127.0.0.1:%1").arg(proxy.port());
        fw::SetPeriod(online::kRequestDelayName, 1);
        writeDatabase({{3, "1<->0<->" + server + "<->me<->"}}, c.language);
        startAndLookUp(c.language);
        saveProxy(server, "me", "pw");
        ASSERT_TRUE(storeTookThePassword("1<->0<->" + server + "<->me<->"));
        const QByteArray noted = key().toUtf8() + '\n';
        ASSERT_EQ(testsupport::ReadBytes(keptEntriesPath()), noted);

        {
            testsupport::LockedKeyring locked;
            ASSERT_TRUE(locked.locked());
            restartAndLookUp();
            EXPECT_EQ(app->ProxyPasswordStatus().lookup(), core::ProxyPasswordState::Lookup::Locked);
            expectProxy(server, "me", "");
            EXPECT_EQ(fw::ShownMessages(), QStringList());
            EXPECT_EQ(testsupport::ReadBytes(keptEntriesPath()), noted);
            EXPECT_EQ(settingsRowOnDisk(databasePath()), "1<->0<->" + server + "<->me<->");

            EXPECT_TRUE(app->ProxyPasswordHoldsRequests());
            for (int request = 1; request <= 2; ++request) {
                app->chooseMenuItem("OpzioniAggiornaOnline");
                QPointer<FinestraAggiornaDB> update = fw::Windows::find<FinestraAggiornaDB>();
                ASSERT_TRUE(update);
                update->BottoneOK()->push();
                ASSERT_TRUE(proxy.waitForRequests(request, kStoreAnswerMs));
                EXPECT_EQ(proxy.requests().back().header("Proxy-Authorization"),
                          "Basic " + QByteArray("me:").toBase64());
                ASSERT_TRUE(waitUntil([&] { return !update->DownloadIniziato; }));
                update->close();
            }
            // Once a run.
            EXPECT_EQ(fw::ShownMessages(), QStringList{QString::fromUtf8(c.told)});
        }
        restartAndLookUp();
        expectProxy(server, "me", "pw");
        EXPECT_EQ(fw::ShownMessages().size(), 1);

        {
            testsupport::LockedKeyring locked;
            ASSERT_TRUE(locked.locked());
            saveProxy(server, "me", "");
            ASSERT_TRUE(
                waitUntil([&] { return app->ProxyPasswordStatus().write() == core::ProxyPasswordState::Write::Idle; },
                          kStoreAnswerMs));
            EXPECT_EQ(testsupport::ReadBytes(keptEntriesPath()), noted);
        }
        EXPECT_EQ(kept(key()), QString("pw"));
        ASSERT_TRUE(keep(key(), ""));
    }
}

// The list of the entries kept is the program's own file: a symbolic link
// at its path (left there by whoever could write the data folder) is
// replaced, never written through; the file it points to keeps its bytes
// and mode, and a dangling link's target is never created.
TEST_F(PrivateKeyring, TheListOfEntriesIsNeverWrittenThroughALink)
{
    QTemporaryDir dataHome;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(dataHome.isValid() && elsewhere.isValid());
    ScopedEnvironment environment;
    environment.set("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    const QString list = keptEntriesPath();
    ASSERT_TRUE(list.startsWith(dataHome.path()));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(list).path()));
    const QString target = elsewhere.filePath("someone's file");
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "a dangling link" : "a link to another file");
        ASSERT_NO_FATAL_FAILURE(startNextCase());
        QFile::remove(list);
        QFile::remove(target);
        if (!dangling) {
            ASSERT_TRUE(testsupport::WriteBytes(target, "mine\n"));
            ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::Permissions(0x6644)));
        }
        ASSERT_TRUE(QFile::link(target, list));

        startAndLookUp("EN");
        saveProxy("proxy.example:3128", "me", "pw");
        ASSERT_TRUE(storeTookThePassword("1<->0<->proxy.example:3128<->me<->"));
        EXPECT_FALSE(QFileInfo(list).isSymLink());
        EXPECT_EQ(testsupport::ReadBytes(list), (key() + "\n").toUtf8());
        EXPECT_EQ(fileMode(list), 0600u);
        if (dangling) {
            EXPECT_FALSE(QFileInfo::exists(target)) << "the link's target was created";
        } else {
            EXPECT_EQ(testsupport::ReadBytes(target), "mine\n");
            EXPECT_EQ(fileMode(target), 0644u);
        }
        ASSERT_TRUE(keep(key(), ""));
    }
}

// Quitting right after a save, by either way, waits for the store's answer
// (the event loop runs on meanwhile): the password ends in the store and
// out of the file.
TEST_F(PrivateKeyring, QuittingRightAfterASaveStillMovesThePasswordOutOfTheFile)
{
    for (const bool throughThePrompt : {true, false}) {
        SCOPED_TRACE(throughThePrompt ? "Quit, then Save in the save prompt" : "Save, then Quit");
        ASSERT_NO_FATAL_FAILURE(startNextCase());
        Window1& main = startAndLookUp("EN");
        const QString entry = keyOf("proxy.example:3128", "me");
        app->ProxyServer = "proxy.example:3128";
        app->ProxyUserName = "me";
        app->ProxyPassword = "pw";
        app->DatiModificati = true;
        if (throughThePrompt) {
            QTimer::singleShot(0, [] {
                if (FinestraRegistra* prompt = fw::Windows::find<FinestraRegistra>())
                    prompt->find<fw::PushButton>("BottoneSi")->push();
            });
        } else {
            app->ComandoSalva();
        }
        main._FileQuit_Action();
        EXPECT_FALSE(fw::Windows::find<Window1>());
        EXPECT_FALSE(app->quitRequested());
        ASSERT_TRUE(waitUntil([&] { return app->quitRequested(); }, kStoreAnswerMs));
        // The run ends here.
        app.reset();
        EXPECT_EQ(settingsRowOnDisk(folder.filePath("Brisko 2008 DB (EN).tdb")), "1<->0<->proxy.example:3128<->me<->");
        EXPECT_EQ(kept(entry), QString("pw"));
    }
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
    keepFor(keyOf(QString("127.0.0.1:%1").arg(proxy.port()), "me"), "pw");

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
    EXPECT_EQ(update->TestoProgressione()->text(), "Waiting for the credential store ...");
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

// A store that does not answer holds a request up a few seconds, with the
// dialog saying what it waits for; the request then goes without the
// password, and the user learns that the store did not answer (not that
// there is no password). A password the store gives later serves the next
// request.
TEST_F(PrivateKeyringSilent, ARequestWaitsForASilentStoreBrieflyAndSaysWhy)
{
    struct Case {
        const char* language;
        const char* waiting;
        const char* told;
    };
    const Case cases[] = {
        {"EN", "Waiting for the credential store ...",
         "The credential store did not answer, so the proxy password of the proxy user \"me\" could not be read: "
         "requests go to the proxy without it. Try again later, or enter the password with Set Proxy... (File "
         "menu)."},
        {"IT", "In attesa dell'archivio delle credenziali ...",
         "L'archivio delle credenziali non ha risposto, quindi non è stato possibile leggere la password del proxy "
         "per l'utente \"me\": le richieste vanno al proxy senza. Riprova più tardi, oppure inserisci la password "
         "con Impostazioni Proxy... (menu File)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_NO_FATAL_FAILURE(startNextCase());
        fw::SetPeriod(core::kLookupPatienceName, std::nullopt); // the program's own
        fw::SetPeriod(online::kRequestDelayName, 1);
        testsupport::HttpTestServer proxy;
        proxy.setAnswer({.status = 407, .reason = "Proxy Authentication Required"});
        const QString server = QString("127.0.0.1:%1").arg(proxy.port());
        writeDatabase({{3, "1<->0<->" + server + "<->me<->"}}, c.language);
        keepFor(keyOf(server, "me"), "pw");

        silenceTheStore();
        start(c.language);
        // The proxy dialog, opened meanwhile, waits for the store's answer
        // however long it takes: its OK would otherwise put an empty
        // password over the one the store keeps.
        app->chooseMenuItem("SetProxy");
        QPointer<FinestraProxy> proxyDialog = fw::Windows::find<FinestraProxy>();
        ASSERT_TRUE(proxyDialog);
        app->chooseMenuItem("OpzioniAggiornaOnline");
        QPointer<FinestraAggiornaDB> update = fw::Windows::find<FinestraAggiornaDB>();
        ASSERT_TRUE(update);
        update->BottoneOK()->push();
        ASSERT_TRUE(waitUntil([&] { return update->Timer1()->mode() == 0; }));
        ASSERT_TRUE(app->ProxyPasswordHoldsRequests());
        EXPECT_EQ(update->TestoProgressione()->text(), QString::fromUtf8(c.waiting));
        EXPECT_EQ(proxy.connectionsAccepted(), 0);
        // Well before the bus itself gives up on the store.
        ASSERT_TRUE(proxy.waitForRequests(1, 15000));
        EXPECT_EQ(proxy.requests()[0].header("Proxy-Authorization"), "Basic " + QByteArray("me:").toBase64());
        ASSERT_TRUE(waitUntil([&] { return !update->DownloadIniziato; }));
        EXPECT_EQ(fw::ShownMessages(), QStringList{QString::fromUtf8(c.told)});
        // The proxy's refusal says nothing more.
        update->close();

        EXPECT_TRUE(app->ProxyPasswordAwaited());
        EXPECT_EQ(proxyDialog->PasswordField()->text(), "");

        letTheStoreGoOn();
        ASSERT_TRUE(waitUntil([&] { return app->ProxyPassword == "pw"; }, kStoreAnswerMs));
        EXPECT_EQ(proxyDialog->PasswordField()->text(), "pw");
        proxyDialog->BottoneAnnulla()->push();
        app->chooseMenuItem("OpzioniAggiornaOnline");
        update = fw::Windows::find<FinestraAggiornaDB>();
        ASSERT_TRUE(update);
        update->BottoneOK()->push();
        ASSERT_TRUE(proxy.waitForRequests(2));
        EXPECT_EQ(proxy.requests()[1].header("Proxy-Authorization"), "Basic " + QByteArray("me:pw").toBase64());
        ASSERT_TRUE(waitUntil([&] { return !update->DownloadIniziato; }));
        EXPECT_EQ(fw::ShownMessages().size(), 1);
    }
}

TEST_F(PrivateKeyringSilent, ASaveGoesOnAndNothingIsLost)
{
    writeDatabase({{3, "1<->0<->proxy.example:3128<->me<->"}});
    startAndLookUp("EN");
    fw::RecordShownMessages(true);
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
    keepFor(keyOf("proxy.example:3128", "me"), "stored");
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

// A save while the start-up lookup waits on the store: what the save kept
// stands. No answer the lookup gets afterwards (here, an entry of an
// earlier version it would move) replaces it, in the store or in what the
// window believes the store keeps.
TEST_F(PrivateKeyringSilent, ASaveWhileTheLookupWaitsKeepsItsPassword)
{
    writeDatabase({{3, "1<->0<->proxy.example:3128<->me<->"}});
    keyOf("proxy.example:3128", "me");
    const QString oldKey = QFileInfo(folder.filePath("Brisko 2008 DB (EN).tdb")).absoluteFilePath();
    keepFor(oldKey, "old");
    silenceTheStore();
    start("EN");
    ASSERT_TRUE(app->ProxyPasswordAwaited());
    saveProxy("proxy.example:3128", "me", "typed");

    letTheStoreGoOn();
    ASSERT_TRUE(waitUntil([&] { return !app->ProxyPasswordAwaited(); }, kStoreAnswerMs));
    ASSERT_TRUE(storeTookThePassword("1<->0<->proxy.example:3128<->me<->"));
    EXPECT_EQ(kept("drained"), QString()); // behind every request of the window
    EXPECT_EQ(kept(key()), QString("typed"));
    EXPECT_EQ(kept(oldKey), QString("old"));
    expectProxy("proxy.example:3128", "me", "typed");
    EXPECT_TRUE(app->ProxyPasswordInStore());
}

// A password that arrives after the proxy was changed belongs to the proxy
// it was looked up for: it fills neither the settings nor the dialog that
// names another.
TEST_F(PrivateKeyringSilent, APasswordArrivingLateGoesOnlyToTheProxyItWasKeptFor)
{
    for (const bool confirmedFirst : {false, true}) {
        SCOPED_TRACE(confirmedFirst ? "another proxy confirmed" : "another proxy typed, not yet confirmed");
        ASSERT_NO_FATAL_FAILURE(startNextCase());
        writeDatabase({{3, "1<->0<->proxy.example:3128<->me<->"}});
        keepFor(keyOf("proxy.example:3128", "me"), "pw");
        keyOf("other.example:8080", "me");
        silenceTheStore();
        start("EN");
        ASSERT_TRUE(app->ProxyPasswordAwaited());

        app->chooseMenuItem("SetProxy");
        QPointer<FinestraProxy> proxyDialog = fw::Windows::find<FinestraProxy>();
        ASSERT_TRUE(proxyDialog);
        proxyDialog->ProxyField()->lineEdit()->clear();
        QTest::keyClicks(proxyDialog->ProxyField()->lineEdit(), "other.example:8080");
        if (confirmedFirst) {
            proxyDialog->BottoneSi()->push();
            ASSERT_TRUE(waitUntil([&] { return !proxyDialog; }));
        }

        letTheStoreGoOn();
        ASSERT_TRUE(waitUntil([&] { return !app->ProxyPasswordAwaited(); }, kStoreAnswerMs));
        if (confirmedFirst) {
            expectProxy("other.example:8080", "me", "");
            continue;
        }
        EXPECT_EQ(app->ProxyPassword, "pw"); // the settings still name its proxy
        EXPECT_EQ(proxyDialog->PasswordField()->text(), "");
        proxyDialog->BottoneSi()->push();
        expectProxy("other.example:8080", "me", "");
    }
}

// A store that does not answer holds quitting up briefly; the password
// stays in the owner-only file, and the next start hands it over.
TEST_F(PrivateKeyringSilent, AStoreThatDoesNotAnswerHoldsUpQuittingOnlyBriefly)
{
    Window1& main = startAndLookUp("EN");
    const QString entry = keyOf("proxy.example:3128", "me");
    silenceTheStore();
    saveProxy("proxy.example:3128", "me", "pw");
    main._FileQuit_Action();
    EXPECT_FALSE(app->quitRequested());
    ASSERT_TRUE(waitUntil([&] { return app->quitRequested(); }, 10000));
    // The run ends here, the store still silent.
    fw::Windows::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.reset();
    const QString path = folder.filePath("Brisko 2008 DB (EN).tdb");
    EXPECT_EQ(settingsRowOnDisk(path), "1<->0<->proxy.example:3128<->me<->" + fw::Base64("pw"));
    EXPECT_EQ(fileMode(path), 0600u);

    letTheStoreGoOn();
    startAndLookUp("EN");
    ASSERT_TRUE(storeTookThePassword("1<->0<->proxy.example:3128<->me<->"));
    EXPECT_EQ(kept(entry), QString("pw"));
}

// After the store's limit for an answer, the lookup counts as unanswered,
// yet the store is asked again for a later request: while it stays silent
// the request waits briefly and goes without the password (said once);
// once it answers again, the request carries the password it keeps.
TEST_F(PrivateKeyringSilent, AfterTheStoresAnswerLimitALaterRequestAsksItAgain)
{
    testsupport::HttpTestServer proxy;
    proxy.setAnswer({.status = 407, .reason = "Proxy Authentication Required"});
    const QString server = QString("127.0.0.1:%1").arg(proxy.port());
    fw::SetPeriod(online::kRequestDelayName, 1);
    fw::SetPeriod(core::kAnswerLimitName, 300);
    fw::SetPeriod(core::kLookupPatienceName, 100);
    writeDatabase({{3, "1<->0<->" + server + "<->me<->"}});
    keepFor(keyOf(server, "me"), "pw");

    silenceTheStore();
    startAndLookUp("EN");
    EXPECT_EQ(app->ProxyPasswordStatus().lookup(), core::ProxyPasswordState::Lookup::Unanswered);
    EXPECT_TRUE(fw::ShownMessages().isEmpty());

    const auto update = [&](int requests) {
        app->chooseMenuItem("OpzioniAggiornaOnline");
        QPointer<FinestraAggiornaDB> dialog = fw::Windows::find<FinestraAggiornaDB>();
        ASSERT_TRUE(dialog);
        dialog->BottoneOK()->push();
        ASSERT_TRUE(waitUntil([&] { return dialog->Timer1()->mode() == 0; }));
        EXPECT_EQ(dialog->TestoProgressione()->text(), "Waiting for the credential store ...");
        ASSERT_TRUE(proxy.waitForRequests(requests, kStoreAnswerMs));
        ASSERT_TRUE(waitUntil([&] { return !dialog->DownloadIniziato; }));
        dialog->close();
    };
    ASSERT_NO_FATAL_FAILURE(update(1));
    EXPECT_EQ(proxy.requests()[0].header("Proxy-Authorization"), "Basic " + QByteArray("me:").toBase64());
    EXPECT_EQ(fw::ShownMessages(),
              QStringList{"The credential store did not answer, so the proxy password of the proxy user \"me\" could "
                          "not be read: requests go to the proxy without it. Try again later, or enter the password "
                          "with Set Proxy... (File menu)."});

    // The lookup that request asked for has reached the limit too.
    ASSERT_TRUE(waitUntil([&] { return !app->ProxyPasswordAwaited(); }, kStoreAnswerMs));
    EXPECT_EQ(app->ProxyPasswordStatus().lookup(), core::ProxyPasswordState::Lookup::Unanswered);
    letTheStoreGoOn();
    fw::SetPeriod(core::kAnswerLimitName, kStoreAnswerMs);
    fw::SetPeriod(core::kLookupPatienceName, kStoreAnswerMs);
    ASSERT_NO_FATAL_FAILURE(update(2));
    EXPECT_EQ(proxy.requests()[1].header("Proxy-Authorization"), "Basic " + QByteArray("me:pw").toBase64());
    EXPECT_EQ(app->ProxyPassword, "pw");
    EXPECT_EQ(fw::ShownMessages().size(), 1);
}

// A password saved out of a results file that others may read (the
// install's own, which the user may write but not restrict) is on its way
// to a store that does not answer when the user quits: it is kept nowhere
// else, and the user is told before the run ends, not left to find it gone.
TEST_F(PrivateKeyringSilent, QuittingBeforeTheStoreTakesAPasswordKeptNowhereElseSaysSo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to write as a user the install's file does not belong to";
    struct Case {
        const char* language;
        const char* file;
        const char* told;
    };
    const Case cases[] = {
        {"EN", "Brisko 2008 DB (EN).tdb",
         "The proxy password may be lost: the credential store has not taken it yet, and the results database "
         "(Brisko 2008 DB (EN).tdb) can be read by other users, so it is not written there. If Set Proxy... (File "
         "menu) shows no password at the next start, enter it again."},
        {"IT", "Brisko 2008 DB (ITA).tdb",
         "La password del proxy potrebbe andare persa: l'archivio delle credenziali non l'ha ancora presa, e il "
         "database dei risultati (Brisko 2008 DB (ITA).tdb) è leggibile da altri utenti, quindi non vi viene "
         "scritta. Se al prossimo avvio Impostazioni Proxy... (menu File) non mostra alcuna password, inseriscila "
         "di nuovo."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_NO_FATAL_FAILURE(startNextCase());
        fw::SetPeriod(core::kQuitPatienceName, 100);
        // The copy kept before a write in place goes to a data folder the
        // user may write.
        QTemporaryDir dataHome;
        ASSERT_TRUE(dataHome.isValid());
        QFile::setPermissions(dataHome.path(), QFileDevice::Permissions(0x7777));
        ScopedEnvironment environment;
        environment.set("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
        writeDatabase({}, c.language);
        const QString file = folder.filePath(c.file);
        QFile::setPermissions(file, QFileDevice::Permissions(0x6666));
        QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7555));
        keyOf("proxy.example:3128", "me");
        kept("the bus reached before the user changes"); // the connection is made as root

        silenceTheStore();
        testsupport::WithoutRootFileAccess([&] {
            Window1& main = start(c.language);
            // The folder takes no new file: start-up says once that the
            // lock cannot stand beside the file.
            ASSERT_EQ(fw::ShownMessages().size(), 1);
            EXPECT_TRUE(fw::ShownMessages()[0].contains(file + ".lock")) << qPrintable(fw::ShownMessages()[0]);
            fw::RecordShownMessages(true);
            saveProxy("proxy.example:3128", "me", "pw");
            EXPECT_TRUE(fw::ShownMessages().isEmpty());
            main._FileQuit_Action();
            EXPECT_FALSE(app->quitRequested());
            ASSERT_TRUE(waitUntil([&] { return app->quitRequested(); }));
            EXPECT_EQ(fw::ShownMessages(), QStringList{QString::fromUtf8(c.told)});
            // The run ends here.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            app.reset();
        });
        QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7700));
        EXPECT_EQ(settingsRowOnDisk(file), "1<->0<->proxy.example:3128<->me<->");
        letTheStoreGoOn();
        kept("drained");
    }
}

// Quitting right after a save, the store silent: the program waits for it
// briefly, then ends as a process, nothing at its end waiting for the store
// (a call on the bus would hold it 25 s, a wait for the write a minute).
// The bound, from the quit command to the process's end, is far above the
// wait itself and far below either.
TEST_F(PrivateKeyringSilent, QuittingRightAfterASaveEndsTheProcessWithTheStoreSilent)
{
    writeDatabase({{3, "1<->0<->proxy.example:3128<->me<->"}});
    silenceTheStore();
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationFilePath(),
                  testsupport::HelperArguments("quit-right-after-a-save", {folder.path()}));
    QByteArray output;
    const QDeadlineTimer started(60000);
    while (!output.contains("quit\n") && program.waitForReadyRead(int(started.remainingTime())))
        output += program.readAllStandardOutput();
    ASSERT_TRUE(output.contains("quit\n")) << output.toStdString();
    QElapsedTimer sinceQuit;
    sinceQuit.start();
    ASSERT_TRUE(program.waitForFinished(kStoreAnswerMs));
    const qint64 ended = sinceQuit.elapsed();
    output += program.readAllStandardOutput();
    EXPECT_EQ(output, "quit\nended\n");
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_LT(ended, 12000);
    // The owner-only file keeps the password for the next start.
    EXPECT_EQ(settingsRowOnDisk(folder.filePath("Brisko 2008 DB (EN).tdb")),
              "1<->0<->proxy.example:3128<->me<->" + fw::Base64("pw"));
}
