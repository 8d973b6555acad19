// The proxy password's state on its own: settings of the test's, a real
// credential store where one is reached (the private keyring of ctest's
// core_keyring, stopped in its tracks to play a store that does not
// answer), and the messages the user would see. The same cases through the
// main window are in credential_store_test.cpp.
#include "core/credential_store.h"
#include "core/proxy_password_state.h"
#include "framework/seams.h"
#include "framework/textfile.h"
#include "support/filesystem.h"
#include "support/message_boxes.h"
#include "support/private_keyring.h"
#include "support/wait.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

using core::ProxyPasswordState;
using Lookup = core::ProxyPasswordState::Lookup;
using Write = core::ProxyPasswordState::Write;
using testsupport::kStoreAnswerMs;
using testsupport::waitUntil;

// The messages, as the user reads them, for the user "me" and the file
// "Brisko 2008 DB (EN).tdb".
const QString kStoreSilent =
    "The credential store did not answer, so the proxy password of the proxy user \"me\" could not be read: "
    "requests go to the proxy without it. Try again later, or enter the password with Set Proxy... (File menu).";
const QString kNoneSet = "The proxy asks for a password for the proxy user \"me\", and none is set: enter it with Set "
                         "Proxy... (File menu).";
const QString kEntryGone = "The proxy password of the proxy user \"me\" is no longer in the credential store, where "
                           "it was kept: if your proxy needs one, enter it again with Set Proxy... (File menu).";
const QString kNotKept = "The proxy password was not kept: the results database (Brisko 2008 DB (EN).tdb) can be read "
                         "by other users, so it is not written there, and no credential store took it. It is used "
                         "until the program ends; after that, enter it again with Set Proxy... (File menu).";

// The owner's side: the settings, what the file was asked to shed, and the
// end of the run.
class PasswordStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        fw::SetApplicationFolder(folder.path());
        fw::RecordShownMessages(true);
    }
    void TearDown() override { state.reset(); }

    ProxyPasswordState& make()
    {
        state = std::make_unique<ProxyPasswordState>(ProxyPasswordState::Owner{
            .server = server,
            .user = user,
            .password = password,
            .language = language,
            .fileName = fileName,
            .shedFromFile = [this](const QString& key, const QString& shed) { sheds.emplace_back(key, shed); },
            .quit = [this] { ++quits; },
        });
        return *state;
    }
    // A request, as the online dialogs make one: what it would send.
    void request(std::vector<QString>* sent)
    {
        state->request([this, sent] { sent->push_back(password); });
    }

    QTemporaryDir folder;
    QString server = "proxy.example:3128";
    QString user = "me";
    QString password;
    QString language = "EN";
    QString fileName = "Brisko 2008 DB (EN).tdb";
    std::vector<std::pair<QString, QString>> sheds;
    int quits = 0;
    std::unique_ptr<ProxyPasswordState> state;
};

// ---------------------------------------------------------------------------
// No store answers: the test programs' session names a bus nobody listens on.

// The store that did not answer is asked again by each later request,
// which waits for it. A lookup that fails at once (no store on the bus) is
// no reason to speak: the proxy may need no password. Its refusal of a
// request sent with the user name and no password is told once a run, as
// the store not answering. Without a proxy nothing is asked, and a refusal
// means that no password is set.
TEST_F(PasswordStateTest, WhereNoStoreAnswersEachRequestAsksAgainAndOnlyARefusalIsTold)
{
    struct Case {
        const char* name;
        QString server;
        QString user;
        Lookup afterStart;
        QStringList toldAtRefusal;
    };
    const Case cases[] = {
        {"a proxy user", "proxy.example:3128", "me", Lookup::Unanswered, {kStoreSilent}},
        {"no user name", "proxy.example:3128", "", Lookup::Unanswered, {}},
        {"no proxy", "", "me", Lookup::NotAsked, {kNoneSet}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fw::RecordShownMessages(true);
        server = c.server;
        user = c.user;
        password.clear();
        make().lookUp(false);
        ASSERT_TRUE(waitUntil([&] { return !state->awaited(); }));
        EXPECT_EQ(state->lookup(), c.afterStart);
        EXPECT_EQ(fw::ShownMessages(), QStringList()); // nothing at start-up

        std::vector<QString> sent;
        for (int made = 1; made <= 2; ++made) {
            const bool held = state->holdsRequests();
            EXPECT_EQ(held, c.afterStart == Lookup::Unanswered);
            request(&sent);
            if (held) {
                EXPECT_EQ(state->lookup(), Lookup::Asking); // asked again
                EXPECT_TRUE(sent.size() < std::size_t(made));
            }
            ASSERT_TRUE(waitUntil([&] { return sent.size() == std::size_t(made); }));
            EXPECT_EQ(sent.back(), "");
            EXPECT_EQ(state->lookup(), c.afterStart);
        }
        EXPECT_EQ(fw::ShownMessages(), QStringList());
        // The proxy's refusal of a request sent with the user name and no
        // password, which is all the online dialogs pass on.
        if (!user.isEmpty()) {
            state->proxyAskedForPassword();
            state->proxyAskedForPassword();
        }
        EXPECT_EQ(fw::ShownMessages(), c.toldAtRefusal);
    }
}

// A password a save left out of a file others may read, refused at once
// (no store on the bus): it is kept nowhere, and the save says so.
TEST_F(PasswordStateTest, APasswordNoStoreTookIsToldKeptNowhere)
{
    password = "pw";
    make().save();
    state->leftOutOfFile();
    ASSERT_TRUE(waitUntil([&] { return state->write() == Write::Idle; }));
    EXPECT_EQ(fw::ShownMessages(), QStringList{kNotKept});
    EXPECT_FALSE(state->inStore());
}

// ---------------------------------------------------------------------------
// A real store.

class PrivateKeyringPasswordState : public PasswordStateTest {
protected:
    void SetUp() override
    {
        if (!testsupport::InPrivateKeyring())
            GTEST_SKIP() << "needs the private D-Bus session and keyring of tests/support/with_private_keyring.sh "
                            "(ctest runs these as core_keyring)";
        PasswordStateTest::SetUp();
        QFile::remove(entriesPath());
        used_.insert(core::ProxyPasswordKey(server, user));
    }
    // Each test leaves the keyring and the list of entries as it found them.
    void TearDown() override
    {
        PasswordStateTest::TearDown();
        for (const QString& entry : used_)
            testsupport::StoreKeep(entry, "");
        QFile::remove(entriesPath());
    }
    static QString entriesPath()
    {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
            .filePath("proxy password entries");
    }
    // The keys the entries list notes.
    static QList<QByteArray> entriesNoted() { return testsupport::ReadBytes(entriesPath()).split('\n'); }
    QString key() const { return core::ProxyPasswordKey(server, user); }
    std::set<QString> used_;
};

// The keyring daemon stopped in its tracks.
class PrivateKeyringPasswordStateFrozen : public PrivateKeyringPasswordState {
protected:
    void SetUp() override
    {
        PrivateKeyringPasswordState::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(daemon.known()) << "the keyring wrapper names the daemon's process id";
    }
    void TearDown() override
    {
        state.reset();
        daemon.letGoOn();
        testsupport::StoreKept("drained");
        PrivateKeyringPasswordState::TearDown();
    }
    testsupport::KeyringDaemon daemon;
};

TEST_F(PrivateKeyringPasswordState, ARequestWaitsForTheLookupAndGoesWithWhatItFound)
{
    ASSERT_TRUE(testsupport::StoreKeep(key(), "pw"));
    make().lookUp(false);
    EXPECT_EQ(state->lookup(), Lookup::Asking);
    EXPECT_TRUE(state->holdsRequests());
    std::vector<QString> sent;
    request(&sent);
    EXPECT_TRUE(sent.empty());
    ASSERT_TRUE(waitUntil([&] { return !sent.empty(); }, kStoreAnswerMs));
    EXPECT_EQ(sent, std::vector<QString>{"pw"});
    EXPECT_EQ(state->lookup(), Lookup::Answered);
    EXPECT_EQ(state->kept(), QString("pw"));
    EXPECT_TRUE(state->inStore());
    EXPECT_FALSE(state->holdsRequests());
    EXPECT_EQ(fw::ShownMessages(), QStringList());

    // Settings that name another user own nothing the store said.
    user = "other";
    used_.insert(key());
    EXPECT_EQ(state->kept(), std::nullopt);
    EXPECT_FALSE(state->holdsRequests());
}

// The store answered that an entry the program kept is gone, and the user
// reads that message longer than a request would wait for the store: the
// store answered all the same, and the lookup has ended before the message
// opens. A request goes at once, whether it is made after the message, while
// it is open, or was waiting for the lookup when it opened; the proxy's
// refusal is told as no password set, never as a store that was silent.
// A request waiting before the answer waits its patience from then on: a
// store that answers later than that (a busy machine) has rightly been told
// silent, and the case is tried again with more patience.
TEST_F(PrivateKeyringPasswordState, AnAnswerThatCameIsNeverSilence)
{
    enum class Request { AfterReading, WhileOpen, WaitingBefore };
    struct Case {
        const char* name;
        Request made;
    };
    const Case cases[] = {
        {"a request after the message was read", Request::AfterReading},
        {"a request made while the message is open", Request::WhileOpen},
        {"a request waiting for the lookup when the message opens", Request::WaitingBefore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int patience = 50;; patience *= 4) {
            SCOPED_TRACE(patience);
            fw::SetPeriod(core::kLookupPatienceName, patience);
            fw::RecordShownMessages(true);
            // An entry kept, then removed in a keyring manager.
            password = "pw";
            make().save();
            ASSERT_TRUE(waitUntil([&] { return state->inStore(); }, kStoreAnswerMs));
            ASSERT_TRUE(testsupport::StoreKeep(key(), ""));
            password.clear();

            std::vector<QString> sent;
            QElapsedTimer sinceRequest;
            qint64 answeredAfter = 0;
            std::function<void()> whileOpen;
            if (c.made == Request::WhileOpen)
                whileOpen = [&] { request(&sent); };
            else if (c.made == Request::WaitingBefore)
                whileOpen = [&] { answeredAfter = sinceRequest.elapsed(); };
            testsupport::SlowReader reader(4 * patience, whileOpen);
            make().lookUp(false);
            if (c.made == Request::WaitingBefore) {
                ASSERT_TRUE(state->holdsRequests());
                sinceRequest.start();
                request(&sent);
            }
            ASSERT_TRUE(waitUntil([&] { return !state->awaited(); }, kStoreAnswerMs));
            ASSERT_TRUE(waitUntil([&] { return reader.read >= 1 && !QApplication::activeModalWidget(); }));
            if (c.made == Request::WaitingBefore && answeredAfter >= patience / 2 && patience < 3200)
                continue;
            EXPECT_EQ(fw::ShownMessages(), QStringList{kEntryGone});
            EXPECT_EQ(state->lookup(), Lookup::Answered);
            EXPECT_EQ(state->kept(), QString());

            EXPECT_FALSE(state->holdsRequests());
            if (c.made == Request::AfterReading)
                request(&sent);
            EXPECT_EQ(reader.actedWhileOpen, c.made != Request::AfterReading);
            EXPECT_EQ(sent, std::vector<QString>{""});
            const int read = reader.read;
            state->proxyAskedForPassword();
            ASSERT_TRUE(waitUntil([&] { return reader.read == read + 1; }));
            EXPECT_EQ(fw::ShownMessages(), (QStringList{kEntryGone, kNoneSet}));
            break;
        }
    }
}

// An entry the store keeps was kept by a copy of the program, perhaps by a
// write whose answer never came (the store took it late): it is noted once
// found, so that the next start that misses it says it is gone.
TEST_F(PrivateKeyringPasswordState, AnEntryFoundIsNotedSoThatItsLossIsTold)
{
    ASSERT_TRUE(testsupport::StoreKeep(key(), "pw"));
    make().lookUp(false);
    ASSERT_TRUE(waitUntil([&] { return !state->awaited(); }, kStoreAnswerMs));
    EXPECT_EQ(password, "pw");
    EXPECT_TRUE(entriesNoted().contains(key().toUtf8()));

    ASSERT_TRUE(testsupport::StoreKeep(key(), "")); // removed in a keyring manager
    password.clear();
    make().lookUp(false);
    ASSERT_TRUE(waitUntil([&] { return !state->awaited(); }, kStoreAnswerMs));
    EXPECT_EQ(fw::ShownMessages(), QStringList{kEntryGone});
}

// A lookup the store did not answer within its limit is no reason never to
// ask again: a later request asks, and waits its own while for the answer.
// One the store answers goes with the password; one it does not goes
// without, and the user hears why, once a run.
TEST_F(PrivateKeyringPasswordStateFrozen, AfterTheAnswerLimitALaterRequestAsksTheStoreAgain)
{
    for (const bool storeBack : {true, false}) {
        SCOPED_TRACE(storeBack ? "the store answers again" : "the store still silent");
        fw::RecordShownMessages(true);
        password.clear();
        ASSERT_TRUE(testsupport::StoreKeep(key(), "pw"));
        fw::SetPeriod(core::kAnswerLimitName, 300);
        fw::SetPeriod(core::kLookupPatienceName, storeBack ? kStoreAnswerMs : 100);
        ASSERT_TRUE(daemon.stop());
        make().lookUp(false);
        ASSERT_TRUE(waitUntil([&] { return !state->awaited(); }, kStoreAnswerMs));
        EXPECT_EQ(state->lookup(), Lookup::Unanswered);
        EXPECT_EQ(password, "");
        EXPECT_EQ(fw::ShownMessages(), QStringList());

        if (storeBack) {
            daemon.letGoOn();
            fw::SetPeriod(core::kAnswerLimitName, kStoreAnswerMs);
        }
        ASSERT_TRUE(state->holdsRequests());
        std::vector<QString> sent;
        request(&sent);
        EXPECT_EQ(state->lookup(), Lookup::Asking);
        EXPECT_TRUE(sent.empty());
        ASSERT_TRUE(waitUntil([&] { return !sent.empty(); }, kStoreAnswerMs));
        EXPECT_EQ(sent.back(), storeBack ? "pw" : "");
        EXPECT_EQ(fw::ShownMessages(), storeBack ? QStringList() : QStringList{kStoreSilent});
        if (storeBack)
            continue;
        // A second request, the store still silent: it waits as long, and
        // nothing more is said.
        request(&sent);
        ASSERT_TRUE(waitUntil([&] { return sent.size() == 2; }, kStoreAnswerMs));
        EXPECT_EQ(sent.back(), "");
        EXPECT_EQ(fw::ShownMessages(), QStringList{kStoreSilent});
        state.reset();
        daemon.letGoOn();
        fw::SetPeriod(core::kAnswerLimitName, std::nullopt);
        testsupport::StoreKept("drained");
    }
}

// One write at a time: a save while the store is busy is written once the
// write under way has ended, and the file sheds each password the store
// took.
TEST_F(PrivateKeyringPasswordStateFrozen, ASaveWhileAWriteIsUnderWayFollowsIt)
{
    make();
    ASSERT_TRUE(daemon.stop());
    password = "one";
    state->save();
    EXPECT_EQ(state->write(), Write::UnderWay);
    password = "two";
    state->save();
    EXPECT_EQ(state->write(), Write::UnderWayThenAgain);
    state->save();
    EXPECT_EQ(state->write(), Write::UnderWayThenAgain);
    EXPECT_FALSE(state->inStore());

    daemon.letGoOn();
    ASSERT_TRUE(waitUntil([&] { return state->write() == Write::Idle; }, kStoreAnswerMs));
    EXPECT_TRUE(state->inStore());
    EXPECT_EQ(testsupport::StoreKept(key()), QString("two"));
    const std::vector<std::pair<QString, QString>> shed = {{key(), "one"}, {key(), "two"}};
    EXPECT_EQ(sheds, shed);
    EXPECT_EQ(fw::ShownMessages(), QStringList());
}

// A write the store does not answer (frozen past the bus's own limit for a
// call, or past the store's answer limit) is not refused: a frozen keyring
// that runs again carries it out, though its answer is lost. The save says
// what is known, that the store has not taken the password yet; once a read
// shows the entry, it counts as written: the entries list notes its key and
// the file sheds the password.
TEST_F(PrivateKeyringPasswordStateFrozen, AWriteTheStoreTakesLateCountsOnceAReadShowsIt)
{
    struct Case {
        const char* name;
        const char* language;
        int answerLimitMs; // the bus gives up on a call after 25 s
        const char* told;
    };
    const Case cases[] = {
        {"past the bus's limit", "EN", kStoreAnswerMs,
         "The proxy password may not be kept: the results database (Brisko 2008 DB (EN).tdb) can be read by other "
         "users, so it is not written there, and the credential store has not taken it yet. It is used until the "
         "program ends; if Set Proxy... (File menu) shows no password at the next start, enter it again."},
        {"past the answer limit", "IT", 300,
         "La password del proxy potrebbe non essere conservata: il database dei risultati (Brisko 2008 DB (EN).tdb) "
         "è leggibile da altri utenti, quindi non vi viene scritta, e l'archivio delle credenziali non l'ha ancora "
         "presa. Resta in uso fino alla chiusura del programma; se al prossimo avvio Impostazioni Proxy... (menu "
         "File) non mostra alcuna password, inseriscila di nuovo."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fw::RecordShownMessages(true);
        QFile::remove(entriesPath());
        sheds.clear();
        language = c.language;
        // The store reached before it freezes: the write is then one call,
        // which the store takes and carries out once it runs again.
        ASSERT_EQ(testsupport::StoreKept(key()), QString());
        fw::SetPeriod(core::kAnswerLimitName, c.answerLimitMs);

        ASSERT_TRUE(daemon.stop());
        password = "pw";
        make().save();
        state->leftOutOfFile();
        ASSERT_TRUE(waitUntil([&] { return state->write() == Write::Idle; }, kStoreAnswerMs));
        EXPECT_EQ(fw::ShownMessages(), QStringList{QString::fromUtf8(c.told)});
        EXPECT_FALSE(state->inStore());
        EXPECT_FALSE(entriesNoted().contains(key().toUtf8()));
        EXPECT_TRUE(sheds.empty());

        daemon.letGoOn();
        ASSERT_TRUE(waitUntil([&] { return state->inStore(); }, kStoreAnswerMs));
        EXPECT_TRUE(entriesNoted().contains(key().toUtf8()));
        EXPECT_EQ(sheds, (std::vector<std::pair<QString, QString>>{{key(), "pw"}}));
        EXPECT_EQ(fw::ShownMessages().size(), 1);
        // The test's own look into the store waits as long as the store may
        // take: a busy machine answers later than the short limit above.
        fw::SetPeriod(core::kAnswerLimitName, std::nullopt);
        EXPECT_EQ(testsupport::StoreKept(key()), QString("pw"));
        state.reset();
        ASSERT_TRUE(testsupport::StoreKeep(key(), ""));
    }
}

// Quitting while the store has not yet taken a password waits briefly. A
// password saved out of a file others may read is kept nowhere else: the
// user is told before the run ends. One the owner-only file holds is
// handed over again at the next start: nothing to say. A store that
// answers in time ends the wait at once.
TEST_F(PrivateKeyringPasswordStateFrozen, QuittingBeforeTheStoreTookAPasswordKeptNowhereElseSaysSo)
{
    struct Case {
        const char* name;
        const char* language;
        bool storeSilent;
        bool leftOutOfFile;
        const char* told;
    };
    const Case cases[] = {
        {"kept nowhere else", "EN", true, true,
         "The proxy password may be lost: the credential store has not taken it yet, and the results database "
         "(Brisko 2008 DB (EN).tdb) can be read by other users, so it is not written there. If Set Proxy... (File "
         "menu) shows no password at the next start, enter it again."},
        {"kept nowhere else", "IT", true, true,
         "La password del proxy potrebbe andare persa: l'archivio delle credenziali non l'ha ancora presa, e il "
         "database dei risultati (Brisko 2008 DB (EN).tdb) è leggibile da altri utenti, quindi non vi viene scritta. "
         "Se al prossimo avvio Impostazioni Proxy... (menu File) non mostra alcuna password, inseriscila di nuovo."},
        {"in the owner-only file", "EN", true, false, nullptr},
        {"the store answers in time", "EN", false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.language);
        fw::RecordShownMessages(true);
        fw::SetPeriod(core::kQuitPatienceName, c.storeSilent ? 100 : kStoreAnswerMs);
        language = c.language;
        quits = 0;
        password = "pw";
        make();
        if (c.storeSilent) {
            ASSERT_TRUE(daemon.stop());
        }
        state->save();
        if (c.leftOutOfFile)
            state->leftOutOfFile();
        state->quit();
        EXPECT_EQ(quits, 0);
        ASSERT_TRUE(waitUntil([&] { return quits == 1; }, kStoreAnswerMs));
        EXPECT_EQ(fw::ShownMessages(), c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList());

        // The store taking it afterwards says nothing more.
        daemon.letGoOn();
        ASSERT_TRUE(waitUntil([&] { return state->write() == Write::Idle; }, kStoreAnswerMs));
        EXPECT_EQ(quits, 1);
        EXPECT_EQ(fw::ShownMessages().size(), c.told ? 1 : 0);
        ASSERT_TRUE(testsupport::StoreKeep(key(), ""));
    }
}

// A password whose save already said that the store has not taken it yet
// is not told again when the user quits before the store takes it.
TEST_F(PrivateKeyringPasswordStateFrozen, QuittingSaysNothingMoreOfAPasswordItsSaveTold)
{
    fw::SetPeriod(core::kAnswerLimitName, 300);
    fw::SetPeriod(core::kQuitPatienceName, 100);
    ASSERT_TRUE(daemon.stop());
    password = "pw";
    make().save();
    state->leftOutOfFile();
    ASSERT_TRUE(waitUntil([&] { return state->write() == Write::Idle; }, kStoreAnswerMs));
    ASSERT_EQ(fw::ShownMessages().size(), 1);

    // Saved again, the store still silent, then quit.
    state->save();
    state->leftOutOfFile();
    EXPECT_EQ(state->write(), Write::UnderWay);
    state->quit();
    ASSERT_TRUE(waitUntil([&] { return quits == 1; }, kStoreAnswerMs));
    EXPECT_EQ(fw::ShownMessages().size(), 1);
}

} // namespace
