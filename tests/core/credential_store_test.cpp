// Where the proxy password is kept. Inside a private D-Bus session with an
// unlocked gnome-keyring (ctest's core_keyring, through
// tests/support/with_private_keyring.sh) it lives in that real credential
// store and field 5 of the settings row stays empty; every other test
// program has no store to reach, and the password then stays in field 5 of
// a results database file that only its owner may read.
#include "core/credential_store.h"
#include "framework/textfile.h"
#include "framework/base64.h"
#include "support/started_app.h"

#include <QFile>
#include <QTest>
#include <sys/stat.h>

namespace {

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

class ProxyPasswordKeeping : public testsupport::StartedApp {
protected:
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
    }
};

} // namespace

// ---------------------------------------------------------------------------
// No credential store.

TEST_F(NoCredentialStore, ThePasswordStaysInFieldFiveOfAnOwnerOnlyFile)
{
    // The user's own store is never reached from here.
    EXPECT_EQ(core::ReadProxyPassword(folder.filePath("any.tdb")), std::nullopt);
    EXPECT_FALSE(core::WriteProxyPassword(folder.filePath("any.tdb"), "pw"));

    start("EN");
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
    EXPECT_FALSE(app->ProxyPasswordInStore);

    restart();
    expectProxy("proxy.example:3128", "me", "s3cret");

    // A file the save itself creates is owner-only as well.
    ASSERT_TRUE(QFile::remove(path));
    app->DatiModificati = true;
    app->ComandoSalva();
    EXPECT_EQ(settingsRowOnDisk(path), "1<->0<->proxy.example:3128<->me<->" + fw::Base64("s3cret"));
    EXPECT_EQ(fileMode(path), 0600u);
}

// ---------------------------------------------------------------------------
// A real credential store.

TEST_F(PrivateKeyring, KeepsOnePasswordPerResultsDatabaseFile)
{
    const QString first = folder.filePath("first.tdb");
    const QString second = folder.filePath("second.tdb");
    const QString password = QString::fromUtf8("pä€ss<->\t"); // kept whole, whatever it holds

    EXPECT_EQ(core::ReadProxyPassword(first), QString()); // the store answers: nothing kept
    ASSERT_TRUE(core::WriteProxyPassword(first, password));
    ASSERT_TRUE(core::WriteProxyPassword(second, "other"));
    EXPECT_EQ(core::ReadProxyPassword(first), password);
    EXPECT_EQ(core::ReadProxyPassword(second), QString("other"));

    ASSERT_TRUE(core::WriteProxyPassword(first, "changed"));
    EXPECT_EQ(core::ReadProxyPassword(first), QString("changed"));

    // An empty password forgets the entry, also one never kept.
    EXPECT_TRUE(core::WriteProxyPassword(first, ""));
    EXPECT_EQ(core::ReadProxyPassword(first), QString());
    EXPECT_TRUE(core::WriteProxyPassword(first, ""));
    EXPECT_EQ(core::ReadProxyPassword(second), QString("other"));
}

TEST_F(PrivateKeyring, SavingMovesThePasswordIntoTheStoreAndAStartReadsItBack)
{
    // A file written before the store was used holds the password in field 5.
    writeDatabase({{3, "2<->1<->proxy.example:3128<->me<->" + fw::Base64("old")}});
    start("EN");
    expectProxy("proxy.example:3128", "me", "old");
    EXPECT_FALSE(app->ProxyPasswordInStore);

    app->DatiModificati = true;
    app->ComandoSalva();
    const QString path = databasePath();
    EXPECT_EQ(settingsRowOnDisk(path), "2<->1<->proxy.example:3128<->me<->");
    EXPECT_EQ(core::ReadProxyPassword(path), QString("old"));

    restart();
    expectProxy("proxy.example:3128", "me", "old");
    EXPECT_TRUE(app->ProxyPasswordInStore);
    EXPECT_EQ(app->GruppoAttivo, 2);

    // A password beyond 8 bits, which field 5 could not hold, comes back whole.
    const QString password = QString::fromUtf8("€uro-pässword");
    saveProxy("proxy.example:3128", "me", password);
    EXPECT_EQ(settingsRowOnDisk(path), "2<->1<->proxy.example:3128<->me<->");
    const QByteArray file = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_FALSE(file.contains(password.toUtf8()));
    EXPECT_FALSE(file.contains(fw::Base64(password).toUtf8()));
    restart();
    expectProxy("proxy.example:3128", "me", password);

    // Cleared in the settings: cleared in the store.
    saveProxy("", "", "");
    EXPECT_EQ(settingsRowOnDisk(path), "2<->1<-><-><->");
    EXPECT_EQ(core::ReadProxyPassword(path), QString());
    restart();
    expectProxy("", "", "");
}

TEST_F(PrivateKeyring, AGroupSwitchRebuildsTheRowWithoutThePassword)
{
    Window1& main = start("EN");
    saveProxy("proxy.example", "me", "pw");
    QTest::mousePress(main.TastoGruppo(2)->widget(), Qt::LeftButton);
    EXPECT_EQ(app->Riga[3], "3<->0<->proxy.example<->me<->");
}

// A user without a proxy is never sent to the store: a locked keyring would
// otherwise ask to be unlocked at every start and save.
TEST_F(PrivateKeyring, WithoutAProxyNeitherAStartNorASaveReachesTheStore)
{
    start("EN");
    const QString path = databasePath();
    ASSERT_TRUE(core::WriteProxyPassword(path, "left behind"));

    restart();
    expectProxy("", "", "");
    app->DatiModificati = true;
    app->ComandoSalva();
    EXPECT_EQ(core::ReadProxyPassword(path), QString("left behind"));
}
