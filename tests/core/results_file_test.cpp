// The results file is never lost: a file start-up could not read, anything
// but a regular file at its path, a file without results, a file that ends
// early, the other edition's file, lines past the last row, a second window
// on the same file, a hand edit while the program runs, bytes that are not
// UTF-8, and a shared install whose folder takes no new file.
#include "core/app.h"
#include "core/credential_store.h"
#include "core/database_lock.h"
#include "core/finestra_registra.h"
#include "framework/menu.h"
#include "framework/seams.h"
#include "framework/textfile.h"
#include "logic/base64.h"
#include "logic/builtin_data.h"
#include "logic/database_rows.h"
#include "logic/kickoff_time.h"
#include "logic/text.h"
#include "main_window/window1.h"
#include "support/filesystem.h"
#include "support/helper_process.h"
#include "support/started_app.h"
#include "support/wait.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <iostream>
#include <map>
#include <memory>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

using testsupport::ReadBytes;
using testsupport::StartedApp;

class ResultsFile : public StartedApp {
protected:
    // The lines of a new results file of the edition.
    QStringList newFileLines(const QString& language)
    {
        App& probe = openApp(language);
        const QStringList lines = core::BuiltInDatabaseRows({.appLanguage = probe.AppLanguage,
                                                             .daStabilireTxt = probe.DaStabilireTxt,
                                                             .webSiteURL = probe.WebSiteURL,
                                                             .appVersion = probe.AppVersion,
                                                             .docType = probe.DocType});
        app.reset();
        return lines;
    }
    // The built-in file's lines as bytes, with some lines replaced.
    QByteArray builtInBytes(const std::map<int, QByteArray>& rows)
    {
        const QStringList builtIn = newFileLines("EN");
        QByteArray bytes;
        for (int i = 1; i <= builtIn.size(); ++i) {
            const auto row = rows.find(i);
            bytes += (row != rows.end() ? row->second : builtIn[i - 1].toUtf8()) + "\n";
        }
        return bytes;
    }
    QString path() const { return folder.filePath("Brisko 2008 DB (EN).tdb"); }
    // The digest in the names of what runs keep for the results file of a
    // folder (its lock in the runtime folder, the copy kept before a write in
    // place): a later run finds what an earlier one left by these names.
    static QString placeDigest(const QString& install)
    {
        const QString where = QDir(install).canonicalPath() + "/Brisko 2008 DB (EN).tdb";
        return QString::fromLatin1(QCryptographicHash::hash(where.toUtf8(), QCryptographicHash::Sha1).toHex());
    }

    // An ordinary change of the user's: a click on a group button.
    void clickGroupButton(Window1& window, int index = 1)
    {
        window.TastoGruppo_MouseDown(index, 0, 0);
        ASSERT_TRUE(app->DatiModificati);
    }
    // Answers the save prompt with Save once its own event loop runs.
    void answerSavePromptWithSave()
    {
        QTimer::singleShot(0, [] {
            if (FinestraRegistra* prompt = fw::Windows::find<FinestraRegistra>())
                prompt->find<fw::PushButton>("BottoneSi")->push();
        });
    }
};

// ---------------------------------------------------------------------------
// A file start-up could not read.

TEST_F(ResultsFile, AnUnreadFileIsReplacedOnlyAfterAYesToAQuestionThatSaysSo)
{
    const QByteArray users = builtInBytes({{8, "3"}, {9, "1"}});
    ASSERT_TRUE(testsupport::WriteBytes(path(), users));
    QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7755));
    QFile::setPermissions(path(), QFileDevice::WriteOwner); // mode 200
    Window1* window = nullptr;
    testsupport::WithoutRootFileAccess([&] { window = &start(); });
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(fw::ShownMessages().size(), 1);
    EXPECT_TRUE(fw::ShownMessages()[0].contains("could not be read"));
    EXPECT_EQ(window->Risultato(0)->text(), ""); // the built-in data, not the user's 3 - 1
    clickGroupButton(*window);

    // The save command asks, and No keeps the file and the unsaved mark.
    fw::RecordShownMessages(true);
    fw::SetNextYesNoAnswer(false);
    app->_SaveDatabase_Action();
    EXPECT_EQ(ReadBytes(path()), users);
    EXPECT_TRUE(app->DatiModificati);
    ASSERT_EQ(fw::ShownMessages().size(), 1);
    EXPECT_EQ(fw::ShownMessages()[0], "The results database (Brisko 2008 DB (EN).tdb) in the folder " + folder.path()
                                          + " could not be read when the program started. Saving replaces it with "
                                            "the data shown, and what it holds is lost. Replace the unread file?");

    // So does quitting through the save prompt's default button: the window
    // stays open with its changes.
    fw::SetNextYesNoAnswer(false);
    answerSavePromptWithSave();
    window->_FileQuit_Action();
    EXPECT_NE(fw::Windows::find<Window1>(), nullptr);
    EXPECT_FALSE(app->quitRequested());
    EXPECT_EQ(ReadBytes(path()), users);
    EXPECT_TRUE(app->DatiModificati);

    // Yes replaces it; from then on the file is this window's own.
    fw::SetNextYesNoAnswer(true);
    app->_SaveDatabase_Action();
    EXPECT_FALSE(app->DatiModificati);
    EXPECT_EQ(ReadBytes(path()).split('\n').value(2), "2<->0<-><-><->");
    clickGroupButton(*window, 0);
    app->_SaveDatabase_Action(); // asks nothing
    EXPECT_FALSE(app->DatiModificati);
}

TEST_F(ResultsFile, AnythingButARegularFileIsReportedAndNeverWritten)
{
    struct Case {
        const char* what;
        std::function<bool(const QString&)> make;
    };
    const Case cases[] = {
        {"a pipe", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
        {"a folder", [](const QString& p) { return QDir().mkdir(p); }},
        {"a link to /dev/zero", [](const QString& p) { return QFile::link("/dev/zero", p); }},
        {"a link to /dev/full", [](const QString& p) { return QFile::link("/dev/full", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::RecordShownMessages(true);
        ASSERT_TRUE(c.make(path()));
        Window1& window = restart();
        EXPECT_EQ(window.Testo(1)->text(), "Switzerland");
        ASSERT_EQ(fw::ShownMessages().size(), 1);
        EXPECT_TRUE(fw::ShownMessages()[0].contains(" could not be read: it is not a regular file."))
            << qPrintable(fw::ShownMessages()[0]);

        // No question: it is never written whatever the answer.
        clickGroupButton(window);
        app->_SaveDatabase_Action();
        EXPECT_TRUE(app->DatiModificati);
        ASSERT_EQ(fw::ShownMessages().size(), 2);
        EXPECT_EQ(fw::ShownMessages()[1], "The results database (Brisko 2008 DB (EN).tdb) could not be saved in the "
                                          "folder "
                                              + folder.path() + ": it is not a regular file.");
        const QFileInfo after(path());
        EXPECT_TRUE(after.exists() && !after.isFile());

        app->DatiModificati = false;
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        if (after.isDir() && !after.isSymLink())
            QDir().rmdir(path());
        else
            QFile::remove(path());
    }
}

// A file that reaches the first stage without a match in it; one that
// ends before it is a short file (AShortFileTakesTheRestFromTheBuiltInDataOfItsEdition).
TEST_F(ResultsFile, AFileWithoutResultsSaysSoAndShowsTheBuiltInData)
{
    QStringList noMatches = newFileLines("EN");
    for (int g = 1; g <= 4; ++g)
        for (int k = 0; k <= 5; ++k)
            noMatches[db::MatchInfoRow(g, k) - 1].clear();
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"165 empty lines", QByteArray(165, '\n')},
        {"no match line, cut inside group B", (noMatches.mid(0, 40).join('\n') + '\n').toUtf8()},
        {"no match line but the first, and that one empty", QByteArray(4, '\n') + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::RecordShownMessages(true);
        ASSERT_TRUE(testsupport::WriteBytes(path(), c.bytes));
        Window1& window = restart();
        EXPECT_EQ(window.Testo(1)->text(), "Switzerland");
        EXPECT_FALSE(window.Testo(0)->text().contains("-1")); // no blank tournament's dates
        EXPECT_EQ(app->GruppoAttivo, 1);
        ASSERT_EQ(fw::ShownMessages().size(), 1);
        EXPECT_EQ(fw::ShownMessages()[0], "The results database (Brisko 2008 DB (EN).tdb) in the folder "
                                              + folder.path()
                                              + " holds no results. The built-in tournament data is shown instead; "
                                                "the file stays as it is unless you confirm replacing it.");
        clickGroupButton(window);
        fw::SetNextYesNoAnswer(false);
        app->_SaveDatabase_Action();
        EXPECT_EQ(ReadBytes(path()), c.bytes);
        app->DatiModificati = false;
    }
}

// A file that ends early is the file this window read: its results are
// shown, the first save writes it whole without asking, and a change made
// to it outside the window is still caught.
TEST_F(ResultsFile, AFileThatEndsEarlyShowsItsResultsAndIsSavedWhole)
{
    const QList<QByteArray> full = builtInBytes({{8, "3"}, {9, "1"}, {101, "2"}}).split('\n');
    const QByteArray early = full.mid(0, 110).join('\n') + '\n';
    ASSERT_TRUE(testsupport::WriteBytes(path(), early));
    Window1& window = start();
    ASSERT_EQ(fw::ShownMessages().size(), 1);
    EXPECT_EQ(fw::ShownMessages()[0], "The results database (Brisko 2008 DB (EN).tdb) in the folder " + folder.path()
                                          + " ends after line 110: the rest of it is read from the tournament's "
                                            "built-in data, with no results. Saving writes the file whole.");
    EXPECT_EQ(window.Risultato(0)->text(), "3");
    EXPECT_EQ(window.Risultato(1)->text(), "1");
    EXPECT_EQ(app->Riga[101], "2");
    EXPECT_EQ(app->Riga[150], "");
    EXPECT_TRUE(app->DatiModificati);

    // Changed outside the window since: asked about, and kept on No.
    fw::RecordShownMessages(true);
    QByteArray edited = early;
    edited.replace("Czech Republic", "Czechia");
    ASSERT_TRUE(testsupport::WriteBytes(path(), edited));
    window.Risultato(2)->setText("4");
    clickGroupButton(window, 0);
    fw::SetNextYesNoAnswer(false);
    app->_SaveDatabase_Action();
    EXPECT_TRUE(app->DatiModificati);
    EXPECT_EQ(ReadBytes(path()), edited);
    ASSERT_EQ(fw::ShownMessages().size(), 1);
    EXPECT_TRUE(fw::ShownMessages()[0].endsWith("Replace the file?"));

    // As read: saved at once, whole.
    ASSERT_TRUE(testsupport::WriteBytes(path(), early));
    fw::RecordShownMessages(true);
    app->_SaveDatabase_Action();
    EXPECT_FALSE(app->DatiModificati);
    EXPECT_TRUE(fw::ShownMessages().isEmpty());
    const QList<QByteArray> lines = ReadBytes(path()).split('\n');
    ASSERT_EQ(lines.size(), 166);
    EXPECT_EQ(lines[13 - 1], "4");
    EXPECT_EQ(lines[101 - 1], "2");
    EXPECT_EQ(lines[128 - 1], "CLASSIFICATION");
    EXPECT_EQ(lines[163 - 1], "Finals Results:");
    EXPECT_EQ(lines[150 - 1], "");

    Window1& next = restart();
    EXPECT_TRUE(fw::ShownMessages().isEmpty());
    EXPECT_EQ(next.Risultato(0)->text(), "3");
    EXPECT_EQ(next.Risultato(2)->text(), "4");
}

// A copy tool that turned each LF of a CR LF file into CR LF leaves lines
// ended in CR CR LF: they read as written, and the first save keeps every
// row (written with LF).
TEST_F(ResultsFile, DoubledLineEndsReadAsOneAndTheFirstSaveKeepsEveryRow)
{
    const std::map<int, QByteArray> scores = {{8, "3"}, {9, "1"}, {101, "2"}, {150, "2"}, {151, "1"}, {165, "4"}};
    QByteArray doubled = builtInBytes(scores);
    doubled.replace("\n", "\r\r\n");
    ASSERT_TRUE(testsupport::WriteBytes(path(), doubled));
    Window1& window = start();
    EXPECT_TRUE(fw::ShownMessages().isEmpty());
    EXPECT_EQ(window.Risultato(0)->text(), "3");
    clickGroupButton(window);
    app->_SaveDatabase_Action();
    EXPECT_FALSE(app->DatiModificati);
    EXPECT_TRUE(fw::ShownMessages().isEmpty());
    const QList<QByteArray> lines = ReadBytes(path()).split('\n');
    ASSERT_EQ(lines.size(), 166);
    for (const auto& [row, text] : scores)
        EXPECT_EQ(lines[row - 1], text) << row;
    EXPECT_EQ(lines[163 - 1], "Finals Results:");
}

// ---------------------------------------------------------------------------
// A short file, the other edition's file, and lines past the last row.

// The lines the tables below start from: a group A match played and its
// winner picked, a group D score and a quarter-final score.
QStringList WithResults(QStringList lines)
{
    lines[8 - 1] = "3";
    lines[9 - 1] = "1";
    lines[101 - 1] = "2";
    lines[130 - 1] = lines[6 - 1];
    lines[150 - 1] = "1";
    return lines;
}

// The lines as a file holds them, each with its line end.
QByteArray Joined(const QStringList& lines, const char* lineEnd = "\n")
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + lineEnd;
    return bytes;
}

QString FileName(const QString& language)
{
    return language == "IT" ? "Brisko 2008 DB (ITA).tdb" : "Brisko 2008 DB (EN).tdb";
}

// A file that ends early keeps every row it holds; the rows past them are
// those a new file of its edition holds (fixtures, captions, placeholders,
// no results), so every page shows the whole tournament. A last line that
// the file ends inside and that starts what a new file holds in its row is
// a row cut short, taken whole from the built-in data. The user is told
// once: the file is marked changed, the save writes it whole without a
// question, and the next start reads it without a word.
TEST_F(ResultsFile, AShortFileTakesTheRestFromTheBuiltInDataOfItsEdition)
{
    struct Case {
        const char* what;
        const char* language;                          // the edition started
        const char* fileLanguage;                      // whose lines the file holds
        std::function<QStringList(QStringList)> lines; // the file's, from that edition's with results
        bool lastEnded;                                // whether its last line has its line end
        int whole;                                     // the rows it holds whole
        int group;                                     // the active group its settings row gives
        const char* told;                              // %1 the folder
    };
    const auto first = [](int count) { return [count](const QStringList& l) { return l.mid(0, count); }; };
    const auto firstThen = [](int count, const char* last) {
        return [count, last](const QStringList& l) { return l.mid(0, count) << last; };
    };
    const Case cases[] = {
        {"cut inside group D", "EN", "EN", first(110), true, 110, 1,
         "The results database (Brisko 2008 DB (EN).tdb) in the folder %1 ends after line 110: the rest of it is "
         "read from the tournament's built-in data, with no results. Saving writes the file whole."},
        {"cut inside group D, Italian", "IT", "IT", first(110), true, 110, 1,
         "Il database dei risultati (Brisko 2008 DB (ITA).tdb) nella cartella %1 termina dopo la riga 110: il resto "
         "è letto dai dati del torneo incorporati nel programma, senza risultati. Registrando, il file viene scritto "
         "per intero."},
        {"cut before the first group: its settings row is read", "EN", "EN",
         [](const QStringList& l) { return l.mid(0, 2) << "3<->2<->"; }, true, 3, 3,
         "The results database (Brisko 2008 DB (EN).tdb) in the folder %1 ends after line 3: the rest of it is read "
         "from the tournament's built-in data, with no results. Saving writes the file whole."},
        {"0 bytes", "EN", "EN", first(0), false, 0, 1,
         "The results database (Brisko 2008 DB (EN).tdb) in the folder %1 is empty: it is read from the "
         "tournament's built-in data, with no results. Saving writes the file whole."},
        {"0 bytes, Italian", "IT", "IT", first(0), false, 0, 1,
         "Il database dei risultati (Brisko 2008 DB (ITA).tdb) nella cartella %1 è vuoto: è letto dai dati del "
         "torneo incorporati nel programma, senza risultati. Registrando, il file viene scritto per intero."},
        {"cut inside a caption", "EN", "EN", firstThen(65, "Grou"), false, 65, 1,
         "The results database (Brisko 2008 DB (EN).tdb) in the folder %1 ends partway through line 66 (\"Grou\"): "
         "that line and the rest are read from the tournament's built-in data, with no results. Saving writes the "
         "file whole."},
        {"cut inside a team name, Italian", "IT", "IT", firstThen(5, "Svi"), false, 5, 1,
         "Il database dei risultati (Brisko 2008 DB (ITA).tdb) nella cartella %1 termina a metà della riga 6 "
         "(\"Svi\"): quella riga e il resto sono letti dai dati del torneo incorporati nel programma, senza "
         "risultati. Registrando, il file viene scritto per intero."},
        {"cut inside a match line", "EN", "EN", firstThen(97, "Tuesday 10 Ju"), false, 97, 1,
         "The results database (Brisko 2008 DB (EN).tdb) in the folder %1 ends partway through line 98 (\"Tuesday "
         "10 Ju\"): that line and the rest are read from the tournament's built-in data, with no results. Saving "
         "writes the file whole."},
        {"a team name cut short, then its line end: kept as read", "EN", "EN", firstThen(5, "Swit"), true, 6, 1,
         "The results database (Brisko 2008 DB (EN).tdb) in the folder %1 ends after line 6: the rest of it is read "
         "from the tournament's built-in data, with no results. Saving writes the file whole."},
        {"a whole last line without its line end", "EN", "EN", first(101), false, 101, 1,
         "The results database (Brisko 2008 DB (EN).tdb) in the folder %1 ends after line 101: the rest of it is "
         "read from the tournament's built-in data, with no results. Saving writes the file whole."},
        {"the other edition's file, cut", "EN", "IT", first(100), true, 100, 1,
         "The results database (Brisko 2008 DB (EN).tdb) in the folder %1 ends after line 100: the rest of it is "
         "read from the tournament's built-in data, with no results. Saving writes the file whole."},
        {"the other edition's file, cut inside a caption", "IT", "EN", firstThen(65, "Grou"), false, 65, 1,
         "Il database dei risultati (Brisko 2008 DB (ITA).tdb) nella cartella %1 termina a metà della riga 66 "
         "(\"Grou\"): quella riga e il resto sono letti dai dati del torneo incorporati nel programma, senza "
         "risultati. Registrando, il file viene scritto per intero."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(startNextCase());
        const QStringList fileLines = c.lines(WithResults(newFileLines(c.fileLanguage)));
        QByteArray bytes = Joined(fileLines);
        if (!c.lastEnded)
            bytes.chop(1);
        const QString file = folder.filePath(FileName(c.language));
        ASSERT_TRUE(testsupport::WriteBytes(file, bytes));
        // Every row the file holds whole, then a new file's of its edition.
        QStringList expected = newFileLines(c.fileLanguage);
        for (int i = 0; i < c.whole; ++i)
            expected[i] = fileLines[i];
        // The rows hold the other edition's placeholder as this edition's.
        const auto expectRows = [&](const QStringList& rows) {
            for (int i = 1; i <= 165; ++i) {
                const bool placeholder = rows[i - 1] == core::PlaceholderText(c.fileLanguage);
                EXPECT_EQ(app->Riga[i], placeholder ? app->DaStabilireTxt : rows[i - 1]) << i;
            }
        };

        Window1& window = start(c.language);
        EXPECT_EQ(fw::ShownMessages(), QStringList{QString::fromUtf8(c.told).arg(folder.path())});
        EXPECT_FALSE(app->DatabaseUnread);
        expectRows(expected);
        EXPECT_EQ(app->GruppoAttivo, c.group);
        // A change to save, told once.
        EXPECT_TRUE(app->DatiModificati);
        app->enableMenuItems();
        EXPECT_TRUE(app->Menu()->item("SaveDatabase")->enabled());

        // Group D has its matches, and the bracket its places.
        window.TastoGruppo_MouseDown(3, 0, 0);
        EXPECT_EQ(window.Testo(1)->text(), expected[db::HomeTeamRow(4, 0) - 1]);
        EXPECT_EQ(window.Testo(0)->text(),
                  kickoff::GroupLabel(expected[db::MatchInfoRow(4, 0) - 1], app->TimeZoneSecondsDiff));
        EXPECT_FALSE(window.Testo(0)->text().contains("-1"));
        EXPECT_EQ(window.MenuClassifica(0)->listCount(), 5);
        window.TabPanel1()->setValue(1);
        EXPECT_EQ(window.QuartiSquadra(6)->text(), app->DaStabilireTxt); // D1
        window.TabPanel1()->setValue(0);

        // Saved without a question: the file whole, in its own edition's
        // words, every row it held as it was but the settings row.
        fw::RecordShownMessages(true);
        app->_SaveDatabase_Action();
        EXPECT_FALSE(app->DatiModificati);
        EXPECT_TRUE(fw::ShownMessages().isEmpty());
        QStringList written = expected;
        written[3 - 1] = "4<->" + fw::Str(app->TimeZoneSecondsDiff / 3600) + "<-><-><->";
        EXPECT_EQ(QString::fromUtf8(ReadBytes(file)), QString::fromUtf8(Joined(written)));

        // The next start reads it as written, without a word.
        restart();
        EXPECT_TRUE(fw::ShownMessages().isEmpty());
        EXPECT_FALSE(app->DatiModificati);
        expectRows(written);
    }
}

// The other edition's file under this edition's name is read as it stands:
// teams, dates and venues in its words, on every page, with their flags;
// its placeholder is this edition's wherever the program reads one; nothing
// is marked changed; a save writes back every row the user left alone as it
// was. A file whose captions mix the two editions, or whose rows are out of
// place, is still refused.
TEST_F(ResultsFile, AnotherEditionsFileIsReadAndSavedInItsOwnWords)
{
    for (const auto& [language, fileLanguage] : {std::pair{"EN", "IT"}, std::pair{"IT", "EN"}}) {
        SCOPED_TRACE(language);
        ASSERT_NO_FATAL_FAILURE(startNextCase());
        QStringList lines = WithResults(newFileLines(fileLanguage));
        lines[151 - 1] = "0"; // A1 beats B2, who is not known yet
        const QString file = folder.filePath(FileName(language));
        ASSERT_TRUE(testsupport::WriteBytes(file, Joined(lines)));
        const QString team = lines[6 - 1];

        Window1& window = start(language);
        EXPECT_TRUE(fw::ShownMessages().isEmpty());
        EXPECT_FALSE(app->DatabaseUnread);
        EXPECT_FALSE(app->DatiModificati);
        EXPECT_EQ(app->DatabaseLanguage(), fileLanguage);
        // The groups page.
        EXPECT_EQ(window.Testo(1)->text(), team);
        EXPECT_EQ(window.Risultato(0)->text(), "3");
        EXPECT_EQ(window.Testo(0)->text(), kickoff::GroupLabel(lines[5 - 1], 0));
        EXPECT_FALSE(window.Testo(0)->text().contains("-1"));
        EXPECT_NE(app->AssegnaBandiera(team), nullptr);
        EXPECT_NE(app->AssegnaBandiera(lines[db::HomeTeamRow(4, 5) - 1]), nullptr);
        EXPECT_EQ(window.MenuClassifica(0)->text(), team);
        EXPECT_EQ(window.MenuClassifica(1)->listIndex(), 0);
        EXPECT_EQ(window.MenuClassifica(1)->text(), app->DaStabilireTxt);
        // The bracket: an undecided place sends no winner on.
        window.TabPanel1()->setValue(1);
        EXPECT_EQ(window.QuartiSquadra(0)->text(), team);
        EXPECT_EQ(window.QuartiSquadra(1)->text(), app->DaStabilireTxt);
        EXPECT_EQ(window.SemifinaleSquadra(0)->text(), "");
        // The schedule reads every date.
        window.TabPanel1()->setValue(3);
        const fw::ListBox* list = window.ListBoxCalendario();
        ASSERT_EQ(list->listCount(), 31);
        for (int row = 0; row < list->listCount(); ++row)
            EXPECT_FALSE(list->cell(row, 1).contains("-1")) << row;
        // The statistics: the first stage, while a quarter-final team is
        // undecided.
        window.TabPanel1()->setValue(2);
        EXPECT_EQ(window.MenuTipoStat()->listIndex(), 0);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !window.FrecceRotanti()->visible(); }));
        EXPECT_EQ(window.TestoSquadraStat(0)->text(), team);
        EXPECT_EQ(window.TestoVittorieStat(0)->text(), "1");

        // A score typed and saved: every other row as it was, the settings
        // row rebuilt.
        window.TabPanel1()->setValue(0);
        window.Risultato(2)->setText("4");
        clickGroupButton(window);
        app->_SaveDatabase_Action();
        EXPECT_FALSE(app->DatiModificati);
        QStringList written = lines;
        written[3 - 1] = "2<->0<-><-><->";
        written[13 - 1] = "4";
        EXPECT_EQ(QString::fromUtf8(ReadBytes(file)), QString::fromUtf8(Joined(written)));

        restart();
        EXPECT_TRUE(fw::ShownMessages().isEmpty());
        EXPECT_FALSE(app->DatiModificati);
        EXPECT_EQ(app->Riga[13], "4");
        EXPECT_EQ(app->Riga[131], app->DaStabilireTxt);
    }

    struct Refused {
        const char* what;
        std::function<QStringList(QStringList)> lines; // from the Italian file's
        const char* reason;
    };
    const Refused refused[] = {
        {"a caption of each edition",
         [](QStringList l) {
             l[35 - 1] = "GroupB:";
             return l;
         },
         "row 35 holds \"GroupB:\" where \"GruppoB:\" belongs, so its rows are out of place"},
        {"a line lost",
         [](QStringList l) {
             l.removeAt(50 - 1);
             return l;
         },
         "row 66 holds \"Lunedi 9 Giugno 2008 - Ore 18,00 - Zurig…\" where \"GruppoC:\" belongs, so its rows are "
         "out of place"},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(startNextCase());
        const QByteArray bytes = Joined(c.lines(WithResults(newFileLines("IT"))));
        ASSERT_TRUE(testsupport::WriteBytes(path(), bytes));
        Window1& window = start();
        EXPECT_TRUE(app->DatabaseUnread);
        EXPECT_EQ(window.Testo(1)->text(), "Switzerland");
        EXPECT_EQ(fw::ShownMessages(),
                  QStringList{"The results database (Brisko 2008 DB (EN).tdb) in the folder " + folder.path()
                              + " could not be read: " + c.reason
                              + ". The built-in tournament data is shown instead; the file stays as it is unless "
                                "you confirm replacing it."});
        clickGroupButton(window);
        fw::SetNextYesNoAnswer(false);
        app->_SaveDatabase_Action();
        EXPECT_EQ(ReadBytes(path()), bytes);
        app->DatiModificati = false;
    }
}

// Lines past row 165 are not read. The user is told once, with the first
// of them that is not empty quoted (a line of spaces is not empty: it may be
// a row typed in the wrong place) and a word on the final, which a line
// added higher up moves (the only lines that can be added above without
// misplacing a caption are the final's), the file is marked changed, and
// the save, here through the quit prompt, writes its 165 rows alone.
TEST_F(ResultsFile, LinesPastTheLastRowAreToldOnceAndLeftOutBySaving)
{
    struct Case {
        const char* what;
        const char* language;
        std::function<QStringList(QStringList)> lines; // from the edition's with results
        const char* lineEnd;
        QString told; // %1 the folder
    };
    const QString english = "The results database (Brisko 2008 DB (EN).tdb) in the folder %1 has lines past its last "
                            "row (line 165), which are not read, starting with %2: saving leaves them out. If a line "
                            "was added higher up, every row below it has moved down by one and the final's score is "
                            "not where it belongs: check the final (2° Stage - Table) before saving.";
    const Case cases[] = {
        {"one line more", "EN", [](QStringList l) { return l << "one more"; }, "\n", english.arg("%1", "\"one more\"")},
        {"a line inserted after row 163", "EN",
         [](QStringList l) {
             l[164 - 1] = "2";
             l[165 - 1] = "1";
             l.insert(163, "0");
             return l;
         },
         "\n", english.arg("%1", "\"1\"")},
        {"a line of spaces more", "EN", [](QStringList l) { return l << "  "; }, "\n", english.arg("%1", "\"  \"")},
        {"empty lines, then one that is not", "EN",
         [](QStringList l) {
             return l << ""
                      << ""
                      << "more";
         },
         "\r\n", english.arg("%1", "\"more\"")},
        {"a line longer than any row, then more", "EN",
         [](QStringList l) { return l << QString(70 * 1024, 'x') << "more"; }, "\n",
         english.arg("%1", "\"" + QString(40, 'x') + QChar(0x2026) + "\"")},
        {"35 lines more, Italian, CR LF", "IT",
         [](QStringList l) {
             for (int i = 166; i <= 200; ++i)
                 l << QString("riga %1").arg(i);
             return l;
         },
         "\r\n",
         "Il database dei risultati (Brisko 2008 DB (ITA).tdb) nella cartella %1 ha righe oltre l'ultima (la riga "
         "165), che non vengono lette, a partire da \"riga 166\": registrando, vengono tralasciate. Se è stata "
         "aggiunta una riga più in alto, tutte quelle che la seguono sono scese di una e il risultato della finale "
         "non è al suo posto: prima di registrare, controlla la finale (2° Turno - Tabellone)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(startNextCase());
        const QStringList lines = c.lines(WithResults(newFileLines(c.language)));
        const QString file = folder.filePath(FileName(c.language));
        ASSERT_TRUE(testsupport::WriteBytes(file, Joined(lines, c.lineEnd)));

        Window1& window = start(c.language);
        EXPECT_EQ(fw::ShownMessages(), QStringList{c.told.arg(folder.path())});
        for (int i = 1; i <= 165; ++i)
            EXPECT_EQ(app->Riga[i], lines[i - 1]) << i;
        EXPECT_TRUE(app->DatiModificati);
        app->enableMenuItems();
        EXPECT_TRUE(app->Menu()->item("SaveDatabase")->enabled());

        answerSavePromptWithSave();
        window._FileQuit_Action();
        EXPECT_TRUE(app->quitRequested());
        QStringList written = lines.mid(0, 165);
        written[3 - 1] = "1<->0<-><-><->";
        EXPECT_EQ(QString::fromUtf8(ReadBytes(file)), QString::fromUtf8(Joined(written)));

        fw::RecordShownMessages(true);
        restart();
        EXPECT_TRUE(fw::ShownMessages().isEmpty());
        EXPECT_FALSE(app->DatiModificati);
        for (int i = 1; i <= 165; ++i)
            EXPECT_EQ(app->Riga[i], written[i - 1]) << i;
    }
}

// Empty lines lose nothing: a whole file followed by empty lines only (an
// editor's or a copy tool's trailing line ends, in any of the line ends the
// reader takes) is read silently and is not marked changed, as a file that
// lacks only the empty rows at its end is.
TEST_F(ResultsFile, EmptyLinesPastTheLastRowAndEmptyRowsMissingAtTheEndReadSilently)
{
    struct Case {
        const char* what;
        const char* language;
        bool results;    // the edition's lines with results, or a new file's
        int rows;        // how many of them the file holds
        QByteArray tail; // the bytes after the last row's line end
    };
    const Case cases[] = {
        {"one empty line more", "EN", true, 165, "\n"},
        {"empty lines with CR LF, Italian", "IT", true, 165, "\r\n\r\n\r\n"},
        {"empty lines with CR CR LF", "EN", true, 165, "\r\r\n\r\r\n"},
        {"a lone CR", "EN", true, 165, "\r"},
        {"the final's empty score rows missing", "EN", false, 163, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(startNextCase());
        const QStringList all = newFileLines(c.language);
        const QStringList lines = (c.results ? WithResults(all) : all).mid(0, c.rows);
        const QString file = folder.filePath(FileName(c.language));
        const QByteArray bytes = Joined(lines) + c.tail;
        ASSERT_TRUE(testsupport::WriteBytes(file, bytes));

        Window1& window = start(c.language);
        EXPECT_TRUE(fw::ShownMessages().isEmpty());
        EXPECT_FALSE(app->DatiModificati);
        EXPECT_FALSE(app->DatabaseUnread);
        const QStringList expected = c.results ? WithResults(all) : all;
        for (int i = 1; i <= 165; ++i)
            EXPECT_EQ(app->Riga[i], expected[i - 1]) << i;
        app->enableMenuItems();
        EXPECT_FALSE(app->Menu()->item("SaveDatabase")->enabled());
        // Quitting asks nothing and leaves the file as it is.
        window._FileQuit_Action();
        EXPECT_TRUE(app->quitRequested());
        EXPECT_EQ(ReadBytes(file), bytes);
    }
}

// ---------------------------------------------------------------------------
// Two windows on one file, and a hand edit.

// Where the tests run as root, makes this process user nobody for good: an
// ordinary user, who may not look into another user's process, nor into a
// process of its own that hides its program. Elsewhere it is one already.
// False when it could not.
bool BecomeAnOrdinaryUser()
{
    if (::geteuid() != 0)
        return true;
    return ::setgroups(0, nullptr) == 0 && ::setresgid(65534, 65534, 65534) == 0
           && ::setresuid(65534, 65534, 65534) == 0;
}

// The second process of the tests below: the program started on the folder
// given (the first argument), as the splash starts it. Says so, and holds the
// file until its input closes, or dies at once when told to crash. Told to
// start as an ordinary user, it does, and prints what start-up told first,
// "told: " and a message a line, and "refused" where it opened no window.
int HoldTheResultsFile(const QStringList& arguments)
{
    if (arguments.contains("as-an-ordinary-user")) {
        if (!BecomeAnOrdinaryUser())
            return 3;
        // LeakSanitizer looks into the process's own threads as it ends.
        ::prctl(PR_SET_DUMPABLE, 1);
    }
    fw::SetApplicationFolder(arguments.value(0));
    fw::SetEditionLanguage("EN");
    fw::SetPictureResolver(NamedPicture);
    fw::RecordShownMessages(true);
    auto app = std::make_unique<App>();
    app->open();
    BindMenuCommands(*app);
    fw::Windows::get<Dialog1>()->Inizializzazione();
    for (const QString& message : fw::ShownMessages())
        std::cout << "told: " << message.toStdString() << std::endl;
    if (!fw::Windows::find<Window1>()) {
        std::cout << "refused" << std::endl;
        return 1;
    }
    std::cout << "started" << std::endl;
    if (arguments.contains("crash"))
        ::raise(SIGKILL);
    char byte;
    while (::read(0, &byte, 1) > 0) {}
    fw::Windows::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

const bool kHolderRegistered = testsupport::RegisterHelper("hold-results-file", HoldTheResultsFile);

class SecondProcess {
public:
    explicit SecondProcess(const QString& folder, bool crash = false)
        : SecondProcess(folder, crash ? QStringList{"crash"} : QStringList{})
    {
    }
    // Started with the helper's options, in an environment of its own.
    SecondProcess(const QString& folder, const QStringList& options,
                  const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.setProcessEnvironment(environment);
        process_.start(QCoreApplication::applicationFilePath(),
                       testsupport::HelperArguments("hold-results-file", QStringList{folder} + options));
    }
    ~SecondProcess()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(30000))
            process_.kill();
    }
    // True once it has started on the file.
    bool started()
    {
        const QDeadlineTimer deadline(60000);
        while (!output_.contains("started\n") && process_.waitForReadyRead(int(deadline.remainingTime())))
            output_ += process_.readAllStandardOutput();
        return output_.contains("started\n");
    }
    // Closes its input; true once it has ended cleanly (under the
    // sanitizers: without a leak either).
    bool letGo()
    {
        process_.closeWriteChannel();
        return process_.waitForFinished(30000) && process_.exitStatus() == QProcess::NormalExit
               && process_.exitCode() == 0;
    }
    bool finished() { return process_.waitForFinished(30000); }
    qint64 pid() const { return process_.processId(); }
    // What it has printed, once started or ended: its lines.
    QList<QByteArray> lines()
    {
        output_ += process_.readAllStandardOutput();
        return output_.split('\n');
    }

private:
    QProcess process_;
    QByteArray output_;
};

TEST_F(ResultsFile, ASecondStartOnTheSameFileSaysSoAndQuitsWithoutTouchingIt)
{
    writeDatabase({{8, "3"}});
    const QByteArray before = ReadBytes(path());
    SecondProcess other(folder.path());
    ASSERT_TRUE(other.started());
    const QDateTime modified = QFileInfo(path()).lastModified();
    const QStringList names = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);

    EXPECT_EQ(startUp(), nullptr);
    EXPECT_TRUE(app->quitRequested());
    ASSERT_EQ(fw::ShownMessages().size(), 1);
    EXPECT_EQ(fw::ShownMessages()[0], "The results database (Brisko 2008 DB (EN).tdb) in the folder " + folder.path()
                                          + " is open in another window of Brisko 2008 (process "
                                          + QString::number(other.pid()) + "), which holds the lock file " + path()
                                          + ".lock. This window closes and leaves the file untouched.");
    EXPECT_EQ(ReadBytes(path()), before);
    EXPECT_EQ(QFileInfo(path()).lastModified(), modified);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), names);

    // Once the other window has ended, the next start takes the file.
    EXPECT_TRUE(other.letGo());
    fw::RecordShownMessages(true);
    Window1& window = restart();
    EXPECT_TRUE(fw::ShownMessages().isEmpty());
    EXPECT_EQ(window.Risultato(0)->text(), "3");
}

TEST_F(ResultsFile, ALockLeftByACrashedRunIsTakenOver)
{
    writeDatabase({{8, "3"}});
    {
        SecondProcess crashed(folder.path(), true);
        ASSERT_TRUE(crashed.started());
        ASSERT_TRUE(crashed.finished());
    }
    EXPECT_TRUE(QFileInfo::exists(path() + ".lock")); // left behind
    Window1& window = start();
    EXPECT_TRUE(fw::ShownMessages().isEmpty());
    EXPECT_EQ(window.Risultato(0)->text(), "3");
}

TEST_F(ResultsFile, TwoApplicationObjectsOnOneFile)
{
    App& first = openApp("EN");
    ASSERT_TRUE(first.BloccaDatabase());
    {
        App second;
        second.open();
        EXPECT_FALSE(second.BloccaDatabase());
        // Another edition's file is another file.
        fw::SetEditionLanguage("IT");
        App italian;
        italian.open();
        EXPECT_TRUE(italian.BloccaDatabase());
    }
    ASSERT_EQ(fw::ShownMessages().size(), 1);
    EXPECT_TRUE(fw::ShownMessages()[0].contains("is open in another window"));
    app.reset(); // the first ends
    App third;
    third.open();
    EXPECT_TRUE(third.BloccaDatabase());
}

// Sets what stands at the path to a minute old.
bool MakeAMinuteOld(const QString& path)
{
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = ::time(nullptr) - 60;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// The message of a start whose lock went to the runtime folder, in the
// edition's words: the results file as the start names it, why the lock is
// not in its place, and, where something stands there, what removing
// brings the lock back.
// Where no runtime folder of the user's held the lock either (root playing
// another user has none), the file is not locked at all.
QString NotLockedMessageIn(const QString& language, const QString& file, const QString& why,
                           const QString& removable = {}, bool keptOff = true)
{
    const QFileInfo named(file);
    if (language == "IT")
        return "Il database dei risultati (" + named.fileName() + ") nella cartella " + named.absolutePath()
               + (keptOff ? " non è bloccato contro altri utenti o altri computer: " + why
                                + ". Un altro utente o un altro computer può aprire il file insieme a questa finestra"
                          : " non è bloccato affatto, neppure contro le tue altre finestre: " + why
                                + ", e nessuna tua cartella di runtime (XDG_RUNTIME_DIR) ha potuto tenere il blocco al "
                                  "suo posto. Un'altra finestra, tua o di un altro utente, può aprire il file insieme "
                                  "a questa")
               + "; se il file viene modificato altrove, la registrazione chiede conferma prima di sostituirlo."
               + (removable.isEmpty() ? QString()
                                      : " Rimosso " + removable + ", il prossimo avvio blocca di nuovo il file.");
    return "The results database (" + named.fileName() + ") in the folder " + named.absolutePath()
           + (keptOff ? " is not locked against other users or other computers: " + why
                            + ". Another user or another computer may open the file at the same time as this window"
                      : " is not locked at all, not even against your own other windows: " + why
                            + ", and no runtime folder of yours (XDG_RUNTIME_DIR) could hold the lock instead. Another "
                              "window, yours or another user's, may open the file at the same time as this one")
           + "; a save asks before replacing the file once it has been changed elsewhere."
           + (removable.isEmpty() ? QString()
                                  : " Once " + removable + " is removed, the next start locks the file again.");
}

// Whether a start under testsupport::WithoutRootFileAccess finds a runtime
// folder of its user's to lock in: root playing another user has none.
bool RuntimeFolderAsAnotherUser()
{
    return ::geteuid() != 0;
}

// The same, where something else stands at the lock's path, named.
QString NotLockedMessage(const QString& folder, const QString& lockPath, const QString& standing)
{
    return NotLockedMessageIn("EN", QDir(folder).filePath("Brisko 2008 DB (EN).tdb"),
                              "where its lock file belongs, " + lockPath + ", there is " + standing
                                  + ", which Brisko 2008 leaves as it is",
                              lockPath);
}

// The same, where the lock file could not be made: its folder takes no new
// file from this user.
QString NotMadeMessage(const QString& language, const QString& file, const QString& lockPath, bool keptOff = true)
{
    const QString lockFolder = QFileInfo(lockPath).absolutePath();
    const QString reason = qt_error_string(EACCES);
    return NotLockedMessageIn(language, file,
                              language == "IT" ? "non è stato possibile creare il suo file di blocco, " + lockPath
                                                     + ", nella cartella " + lockFolder + " (" + reason + ")"
                                               : "its lock file, " + lockPath + ", could not be made in the folder "
                                                     + lockFolder + " (" + reason + ")",
                              {}, keptOff);
}

// What stands at the lock's path without naming an owner (a run that ended
// between creating its lock and writing it, a garbled file, a folder) is
// taken over once it is older than a run takes to fill its lock; what
// cannot be removed leaves the lock to the runtime folder, and the start
// says so. Either way the file stays one window's.
TEST_F(ResultsFile, ALockNamingNoOwnerIsTakenOverOnceAFewSecondsOld)
{
    struct Case {
        const char* what;
        std::function<bool(const QString&)> make;
        bool removable;
    };
    const Case cases[] = {
        {"an empty file", [](const QString& p) { return testsupport::WriteBytes(p, {}); }, true},
        {"a garbled file", [](const QString& p) { return testsupport::WriteBytes(p, QByteArray("\0\xFF\n#", 4)); },
         true},
        {"an empty folder", [](const QString& p) { return QDir().mkdir(p); }, true},
        {"a folder holding a file",
         [](const QString& p) { return QDir().mkdir(p) && testsupport::WriteBytes(p + "/kept", "x"); }, false},
    };
    writeDatabase({{8, "3"}});
    const QString lockPath = path() + ".lock";
    const QString ourProcess = "(process " + QString::number(QCoreApplication::applicationPid()) + ")";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make(lockPath));
        ASSERT_TRUE(MakeAMinuteOld(lockPath));
        fw::RecordShownMessages(true);
        Window1& window = restart();
        EXPECT_EQ(fw::ShownMessages(),
                  c.removable ? QStringList()
                              : QStringList{NotLockedMessage(folder.path(), lockPath, "a folder that is not empty")});
        EXPECT_EQ(window.Risultato(0)->text(), "3");
        EXPECT_EQ(QFileInfo(lockPath).isFile(), c.removable);
        const QString runtimeLock = QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
                                        .filePath("brisko2008-" + placeDigest(folder.path()) + ".lock");
        EXPECT_EQ(QFileInfo(runtimeLock).isFile(), !c.removable);

        // The file is held: another start on it is refused, and told which
        // lock holds it.
        fw::RecordShownMessages(true);
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        {
            App second;
            second.open();
            EXPECT_FALSE(second.BloccaDatabase());
        }
        ASSERT_EQ(fw::ShownMessages().size(), 1);
        EXPECT_TRUE(fw::ShownMessages()[0].contains(ourProcess)) << qPrintable(fw::ShownMessages()[0]);
        EXPECT_EQ(fw::ShownMessages()[0].contains("lock file " + lockPath + "."), c.removable);
        app.reset();
        EXPECT_FALSE(QFileInfo(lockPath).isFile()); // let go at the end of the run
        QDir(lockPath).removeRecursively();
    }
}

// A lock just created that names no owner yet is a start under way.
TEST_F(ResultsFile, AFreshLockNamingNoOwnerIsAnotherWindowStarting)
{
    writeDatabase({{8, "3"}});
    const QString lockPath = path() + ".lock";
    ASSERT_TRUE(testsupport::WriteBytes(lockPath, {}));
    EXPECT_EQ(startUp(), nullptr);
    EXPECT_TRUE(app->quitRequested());
    ASSERT_EQ(fw::ShownMessages().size(), 1);
    EXPECT_EQ(fw::ShownMessages()[0], "The results database (Brisko 2008 DB (EN).tdb) in the folder " + folder.path()
                                          + " is open in another window of Brisko 2008, which holds the lock file "
                                          + lockPath + ". This window closes and leaves the file untouched.");
    EXPECT_TRUE(QFileInfo(lockPath).isFile());
    EXPECT_EQ(QFileInfo(lockPath).size(), 0);
}

// A lock as QLockFile writes it for this process (its number, the
// program, the host name, the machine id and the boot id), with its process
// number and machine id replaced, and its boot id when one is given.
QByteArray LockOf(const QByteArray& pid, const QByteArray& machineId, const QByteArray& bootId = {})
{
    QTemporaryDir probeFolder;
    QLockFile probe(probeFolder.filePath("probe.lock"));
    if (!probeFolder.isValid() || !probe.tryLock(0))
        return {};
    QList<QByteArray> lines = ReadBytes(probeFolder.filePath("probe.lock")).split('\n');
    probe.unlock();
    if (lines.size() < 4)
        return {};
    lines[0] = pid;
    lines[3] = machineId;
    if (!bootId.isEmpty() && lines.size() > 4)
        lines[4] = bootId;
    return lines.join('\n');
}

// A lock of this computer holds the file while its run runs; a process
// number no process here can have (past any pid_t, however it would be cut
// down) names a run that has ended.
TEST_F(ResultsFile, ALockOfThisComputerHoldsTheFileOnlyWhileItsRunRuns)
{
    const QByteArray ourId = QSysInfo::machineUniqueId();
    const QString running = QString::number(QCoreApplication::applicationPid());
    writeDatabase({{8, "3"}});
    const QString lockPath = path() + ".lock";
    ASSERT_TRUE(testsupport::WriteBytes(lockPath, LockOf(running.toUtf8(), ourId)));
    EXPECT_EQ(startUp(), nullptr);
    EXPECT_TRUE(app->quitRequested());
    ASSERT_EQ(fw::ShownMessages().size(), 1);
    EXPECT_EQ(fw::ShownMessages()[0], "The results database (Brisko 2008 DB (EN).tdb) in the folder " + folder.path()
                                          + " is open in another window of Brisko 2008 (process " + running
                                          + "), which holds the lock file " + lockPath
                                          + ". This window closes and leaves the file untouched.");

    // A run of an earlier boot has ended, whatever runs now by its number.
    std::vector<std::pair<const char*, QByteArray>> ended = {
        {"4294967297", LockOf("4294967297", ourId)}, {"9223372036854775807", LockOf("9223372036854775807", ourId)}};
    if (!QSysInfo::bootUniqueId().isEmpty())
        ended.emplace_back("an earlier boot", LockOf(running.toUtf8(), ourId, "0123456789abcdef0123456789abcdef"));
    for (const auto& [what, lock] : ended) {
        SCOPED_TRACE(what);
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        ASSERT_TRUE(testsupport::WriteBytes(lockPath, lock));
        fw::RecordShownMessages(true);
        fw::SetNextYesNoAnswer(false);
        Window1& window = start();
        EXPECT_TRUE(fw::ShownMessages().isEmpty());
        EXPECT_EQ(window.Risultato(0)->text(), "3");
    }
}

// LockOf, with the program the lock names replaced.
QByteArray LockNaming(const QByteArray& pid, const QByteArray& program)
{
    QList<QByteArray> lines = LockOf(pid, QSysInfo::machineUniqueId()).split('\n');
    if (lines.size() > 1)
        lines[1] = program;
    return lines.join('\n');
}

// A process that runs until the test ends: `sleep`, or a copy of it under
// another name.
class Sleeper {
public:
    explicit Sleeper(const QString& program) { process_.start(program, {"600"}); }
    ~Sleeper()
    {
        process_.kill();
        process_.waitForFinished();
    }
    Sleeper(const Sleeper&) = delete;
    Sleeper& operator=(const Sleeper&) = delete;
    bool started() { return process_.waitForStarted(); }
    QByteArray pid() const { return QByteArray::number(process_.processId()); }

private:
    QProcess process_;
};

// A child that has ended and that this process has not collected: its
// number still stands, with no program behind it.
class EndedChild {
public:
    EndedChild() : pid_(::fork())
    {
        if (pid_ == 0)
            ::_exit(0);
    }
    ~EndedChild()
    {
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }
    EndedChild(const EndedChild&) = delete;
    EndedChild& operator=(const EndedChild&) = delete;
    // True once it has ended, still uncollected.
    bool ended() const
    {
        siginfo_t info{};
        return pid_ > 0 && ::waitid(P_PID, id_t(pid_), &info, WEXITED | WNOWAIT) == 0;
    }
    QByteArray pid() const { return QByteArray::number(pid_); }

private:
    pid_t pid_;
};

// A copy of a program under another name, executable.
bool CopyProgram(const QString& from, const QString& to)
{
    return QDir().mkpath(QFileInfo(to).path()) && QFile::copy(from, to)
           && QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
}

// Process numbers come round within a boot: after a crash, the number in
// the lock may belong to another program. Judged as QLockFile judges it,
// by the name of the program the process runs, such a lock is a dead run's
// and is taken over; a process running the program the lock names still
// holds the file, also once its program file has been replaced on disk.
TEST_F(ResultsFile, ALockWhoseProcessNumberNowRunsAnotherProgramIsTakenOver)
{
    const QString sleep = QStandardPaths::findExecutable("sleep");
    ASSERT_FALSE(sleep.isEmpty());
    QTemporaryDir programs;
    ASSERT_TRUE(programs.isValid());
    const QString program = programs.filePath("brisko2008");
    const QString replaced = programs.filePath("replaced/brisko2008");
    ASSERT_TRUE(CopyProgram(sleep, program));
    ASSERT_TRUE(CopyProgram(sleep, replaced));
    Sleeper another(sleep);
    Sleeper ours(program);
    Sleeper oursReplaced(replaced);
    ASSERT_TRUE(another.started() && ours.started() && oursReplaced.started());
    ASSERT_TRUE(QFile::remove(replaced));
    EndedChild ended;
    ASSERT_TRUE(ended.ended());

    struct Case {
        const char* what;
        QByteArray pid;
        bool holds;
    };
    const Case cases[] = {
        {"another program", another.pid(), false},
        {"a run that has ended, not yet collected", ended.pid(), false},
        {"the program the lock names", ours.pid(), true},
        {"the program the lock names, its file replaced since", oursReplaced.pid(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(startNextCase());
        writeDatabase({{8, "3"}});
        const QString lockPath = path() + ".lock";
        const QByteArray lock = LockNaming(c.pid, "brisko2008");
        ASSERT_TRUE(testsupport::WriteBytes(lockPath, lock));
        if (c.holds) {
            EXPECT_EQ(startUp(), nullptr);
            EXPECT_TRUE(app->quitRequested());
            ASSERT_EQ(fw::ShownMessages().size(), 1);
            EXPECT_EQ(fw::ShownMessages()[0], "The results database (Brisko 2008 DB (EN).tdb) in the folder "
                                                  + folder.path() + " is open in another window of Brisko 2008 "
                                                  + "(process " + QString::fromLatin1(c.pid)
                                                  + "), which holds the lock file " + lockPath
                                                  + ". This window closes and leaves the file untouched.");
            EXPECT_EQ(ReadBytes(lockPath), lock);
            continue;
        }
        Window1& window = start();
        EXPECT_TRUE(fw::ShownMessages().isEmpty());
        EXPECT_EQ(window.Risultato(0)->text(), "3");
        qint64 pid = 0;
        ASSERT_TRUE(QLockFile(lockPath).getLockInfo(&pid, nullptr, nullptr));
        EXPECT_EQ(pid, QCoreApplication::applicationPid());
    }
}

// The helper process of the tests below: takes the lock of the results
// file in a folder (the first argument) as an ordinary user, and prints
// "taken" or "refused", then each message shown.
int TakeTheLockAsAnOrdinaryUser(const QStringList& arguments)
{
    if (!BecomeAnOrdinaryUser())
        return 3;
    // LeakSanitizer looks into the process's own threads as it ends.
    ::prctl(PR_SET_DUMPABLE, 1);
    fw::SetApplicationFolder(arguments.value(0));
    fw::SetEditionLanguage("EN");
    fw::RecordShownMessages(true);
    bool taken = false;
    {
        App app;
        app.open();
        taken = app.BloccaDatabase();
    }
    std::cout << (taken ? "taken" : "refused") << std::endl;
    for (const QString& message : fw::ShownMessages())
        std::cout << message.toStdString() << std::endl;
    return 0;
}

const bool kTakerRegistered =
    testsupport::RegisterHelper("take-the-lock-as-an-ordinary-user", TakeTheLockAsAnOrdinaryUser);

// What that helper prints for the folder, a line each; empty when it failed.
QList<QByteArray> TakeTheLockAsAnOrdinaryUser(const QString& folder)
{
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QCoreApplication::applicationFilePath(),
                 testsupport::HelperArguments("take-the-lock-as-an-ordinary-user", {folder}));
    if (!helper.waitForFinished(60000) || helper.exitStatus() != QProcess::NormalExit || helper.exitCode() != 0)
        return {};
    return helper.readAllStandardOutput().split('\n');
}

// Whether that helper took the lock (and let it go as it ended) or was
// refused it, told that the window of the lock's process holds the file,
// the lock left as it stood.
void ExpectTakenOrRefused(const QList<QByteArray>& lines, bool taken, const QString& lockPath, const QByteArray& lock)
{
    ASSERT_FALSE(lines.isEmpty());
    if (taken) {
        EXPECT_EQ(lines.value(0), "taken");
        EXPECT_EQ(lines.value(1), "");
        EXPECT_FALSE(QFileInfo::exists(lockPath)); // its own, let go as it ended
        return;
    }
    EXPECT_EQ(lines.value(0), "refused");
    EXPECT_TRUE(lines.value(1).contains("is open in another window of Brisko 2008 (process "
                                        + lock.left(lock.indexOf('\n')) + ")"))
        << lines.value(1).toStdString();
    EXPECT_EQ(ReadBytes(lockPath), lock);
}

// What a start is told of a lock naming another user's process, whose
// program it cannot see: what is known, and what to do.
QByteArray UnseenMessage(const QString& lockPath, const QByteArray& pid, const QString& user)
{
    return ("The results database (Brisko 2008 DB (EN).tdb) in the folder " + QFileInfo(lockPath).absolutePath()
            + " is locked: its lock file " + lockPath + " names process " + QString::fromLatin1(pid) + ", of the user "
            + user + ". Brisko 2008 cannot see what another user's process runs: it may be a window of Brisko 2008 "
            + "on this file, or another program. This window closes and leaves the file untouched. If " + user
            + " has no window of Brisko 2008 open on the file, ask them or an administrator to remove " + lockPath
            + ".")
        .toUtf8();
}

// Another user's process hides its program; what every user may see of it
// is its short name and its user. It is another program when both differ
// from the lock's. Otherwise the start cannot tell: the lock's user may have
// started the program by a link of another name, or written a lock naming
// any process of theirs (a `sleep`). It is refused, and told so: the
// process's user, that its program cannot be seen, and whom to ask.
TEST_F(ResultsFile, ALockJudgedWhereItsProcessHidesItsProgram)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to take the lock as a user who may not look into root's processes";
    const QString sleep = QStandardPaths::findExecutable("sleep");
    ASSERT_FALSE(sleep.isEmpty());
    Sleeper another(sleep);
    ASSERT_TRUE(another.started());
    // QLockFile names this process by its program's file name; every user
    // sees the first 15 bytes of it.
    const QByteArray ours = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    ASSERT_EQ(ReadBytes("/proc/self/comm"), ours.left(15) + "\n");
    const QByteArray ourPid = QByteArray::number(QCoreApplication::applicationPid());

    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    ASSERT_EQ(::chown(QFile::encodeName(shared.path()).constData(), 65534, 65534), 0);
    const QString lockPath = shared.filePath("Brisko 2008 DB (EN).tdb.lock");
    struct Case {
        const char* what;
        QByteArray lock;
        uid_t lockUser;
        bool taken;
    };
    const Case cases[] = {
        {"nobody's lock, root's process of another program", LockNaming(another.pid(), "brisko2008"), 65534, true},
        {"nobody's lock, root's process of the program's name", LockNaming(ourPid, ours), 65534, false},
        {"root's lock, root's process of another name", LockNaming(another.pid(), "brisko2008"), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testsupport::WriteBytes(lockPath, c.lock));
        ASSERT_EQ(::chown(QFile::encodeName(lockPath).constData(), c.lockUser, c.lockUser), 0);
        const QList<QByteArray> lines = TakeTheLockAsAnOrdinaryUser(shared.path());
        if (c.taken) {
            ExpectTakenOrRefused(lines, true, lockPath, c.lock);
            continue;
        }
        EXPECT_EQ(lines.value(0), "refused");
        EXPECT_EQ(lines.value(1), UnseenMessage(lockPath, c.lock.left(c.lock.indexOf('\n')), "root"));
        EXPECT_EQ(ReadBytes(lockPath), c.lock);
    }
}

// A lock holds no secret, and another user's start must read it to judge
// it: it is readable by all whatever the umask. One that cannot be read (an
// earlier version's) is judged by what every user sees: a lock a process
// holds (/proc/locks) keeps the file, one no process holds is left standing
// and told for what it is. A user who may not write the file takes no lock
// at all, and keeps no one out.
TEST_F(ResultsFile, ALockIsJudgedByWhatAnotherUserCanSee)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to start as another user";
    writeDatabase({{8, "3"}});
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7777)));
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::Permissions(0x6666)));
    const QString lockPath = path() + ".lock";
    {
        const mode_t umask = ::umask(077);
        SecondProcess holder(folder.path());
        const bool started = holder.started();
        ::umask(umask);
        ASSERT_TRUE(started);
        EXPECT_EQ(testsupport::FileMode(lockPath) & 0444, 0444u);

        // Made unreadable, it is judged by the process that holds it.
        ASSERT_TRUE(QFile::setPermissions(lockPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        const QList<QByteArray> held = TakeTheLockAsAnOrdinaryUser(folder.path());
        EXPECT_EQ(held.value(0), "refused");
        EXPECT_EQ(held.value(1), "The results database (Brisko 2008 DB (EN).tdb) in the folder "
                                     + folder.path().toUtf8() + " is locked: its lock file " + lockPath.toUtf8()
                                     + ", which you may not read, is the user root's and is held by process "
                                     + QByteArray::number(holder.pid())
                                     + ". Brisko 2008 cannot see what another user's process runs: it may be a "
                                       "window of Brisko 2008 on this file, or another program. This window closes "
                                       "and leaves the file untouched. If root has no window of Brisko 2008 open on "
                                       "the file, ask them or an administrator to remove "
                                     + lockPath.toUtf8() + ".");

        // A user who may only read the file is let in, and takes nothing.
        ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::Permissions(0x6644)));
        const QList<QByteArray> reader = TakeTheLockAsAnOrdinaryUser(folder.path());
        EXPECT_EQ(reader.value(0), "taken");
        EXPECT_EQ(reader.value(1), "");
        EXPECT_TRUE(QFileInfo(lockPath).isFile());
        ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::Permissions(0x6666)));
        EXPECT_TRUE(holder.letGo());
    }

    // An unreadable lock no process holds, a minute old.
    ASSERT_TRUE(testsupport::WriteBytes(lockPath, LockOf("4294967297", QSysInfo::machineUniqueId())));
    ASSERT_TRUE(QFile::setPermissions(lockPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(MakeAMinuteOld(lockPath));
    const QList<QByteArray> left = TakeTheLockAsAnOrdinaryUser(folder.path());
    EXPECT_EQ(left.value(0), "taken");
    EXPECT_TRUE(left.value(1).contains("where its lock file belongs, " + lockPath.toUtf8()
                                       + ", there is a lock file of the user root that you may not read and that no "
                                         "process of this computer holds (a window that has ended, or one on another "
                                         "computer)"))
        << left.value(1).toStdString();
    EXPECT_TRUE(
        left.value(1).endsWith("Once " + lockPath.toUtf8() + " is removed, the next start locks the file again."))
        << left.value(1).toStdString();
    EXPECT_TRUE(QFileInfo(lockPath).isFile());
}

// The helper process of the test below: as an ordinary user, a process
// that hides its program from its own user too, as ssh-agent does (it
// clears its dumpable flag). Says "ready" once it does, and runs until its
// input closes.
int HideTheProgram(const QStringList& /*arguments*/)
{
    if (!BecomeAnOrdinaryUser() || ::prctl(PR_SET_DUMPABLE, 0) != 0)
        return 3;
    std::cout << "ready" << std::endl;
    char byte;
    while (::read(0, &byte, 1) > 0) {}
    // LeakSanitizer looks into the process's own threads as it ends.
    ::prctl(PR_SET_DUMPABLE, 1);
    return 0;
}

const bool kHiderRegistered = testsupport::RegisterHelper("hide-the-program", HideTheProgram);

// After a crash, the lock's process number may come to a process of the
// user's own that hides its program even from the user. Its short name is
// what there is to judge it by: another name is another program, and the
// lock is taken over; the name of the program the lock names still holds
// the file. Judged as an ordinary user: root sees every program.
TEST_F(ResultsFile, ALockWhoseProcessNumberNowRunsAProgramHiddenFromItsOwnUser)
{
    QProcess hider;
    hider.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    hider.start(QCoreApplication::applicationFilePath(), testsupport::HelperArguments("hide-the-program"));
    QByteArray said;
    const QDeadlineTimer deadline(60000);
    while (!said.contains("ready\n") && hider.waitForReadyRead(int(deadline.remainingTime())))
        said += hider.readAllStandardOutput();
    ASSERT_EQ(said, "ready\n");
    const QByteArray pid = QByteArray::number(hider.processId());
    // A process that is not dumpable has the files of its folder in /proc
    // owned by root; the folder stays its user's.
    struct stat process {};
    struct stat status {};
    ASSERT_EQ(::stat(QByteArray("/proc/" + pid).constData(), &process), 0);
    ASSERT_EQ(::stat(QByteArray("/proc/" + pid + "/status").constData(), &status), 0);
    ASSERT_NE(process.st_uid, 0U);
    ASSERT_EQ(status.st_uid, 0U);
    // Its short name is this program's: the test program's file name.
    const QByteArray ours = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    ASSERT_EQ(ReadBytes(QString::fromLatin1("/proc/" + pid + "/comm")), ours.left(15) + "\n");

    // The lock and its folder are the hider's user's, as after a crash.
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    ASSERT_EQ(::chown(QFile::encodeName(shared.path()).constData(), process.st_uid, process.st_gid), 0);
    const QString lockPath = shared.filePath("Brisko 2008 DB (EN).tdb.lock");
    struct Case {
        const char* what;
        QByteArray program;
        bool taken;
    };
    const Case cases[] = {
        {"another program's name", "brisko2008", true},
        {"the name of the program the lock names", ours, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray lock = LockNaming(pid, c.program);
        ASSERT_TRUE(testsupport::WriteBytes(lockPath, lock));
        ASSERT_EQ(::chown(QFile::encodeName(lockPath).constData(), process.st_uid, process.st_gid), 0);
        ExpectTakenOrRefused(TakeTheLockAsAnOrdinaryUser(shared.path()), c.taken, lockPath, lock);
    }
    hider.closeWriteChannel();
    EXPECT_TRUE(hider.waitForFinished(30000));
    EXPECT_EQ(hider.exitCode(), 0);
}

// A lock of another computer (a shared or synchronised folder) may be live:
// the user is asked, No by default, and the file is opened only on Yes.
TEST_F(ResultsFile, ALockOfAnotherComputerIsTakenOnlyWhenTheUserSaysSo)
{
    const QString here = QSysInfo::machineHostName();
    struct Case {
        const char* what;
        QByteArray lock;
        QString host;
    };
    std::vector<Case> cases = {
        {"another host", "2147483647\nbrisko2008\nelsewhere.example\n", "elsewhere.example"},
        {"another host, a process number that runs here", "1\nbrisko2008\nelsewhere.example\n", "elsewhere.example"},
    };
    const QByteArray running = QByteArray::number(QCoreApplication::applicationPid());
    // Machines are told apart by their machine id where there is one: the
    // host name may be another's too.
    if (!QSysInfo::machineUniqueId().isEmpty()) {
        const QByteArray otherId = "0123456789abcdef0123456789abcdef";
        cases.push_back({"this host name on a machine of another id",
                         "2147483647\nbrisko2008\n" + here.toUtf8() + "\n" + otherId + "\n\n", here});
        cases.push_back({"this host name on a machine of another id, a process number that runs here",
                         LockOf(running, otherId), here});
    }
    writeDatabase({{8, "3"}});
    const QByteArray before = ReadBytes(path());
    const QString lockPath = path() + ".lock";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testsupport::WriteBytes(lockPath, c.lock));
        fw::RecordShownMessages(true);
        fw::SetNextYesNoAnswer(false);
        EXPECT_EQ(startUp(), nullptr);
        EXPECT_TRUE(app->quitRequested());
        ASSERT_EQ(fw::ShownMessages().size(), 1);
        EXPECT_EQ(fw::ShownMessages()[0],
                  "The results database (Brisko 2008 DB (EN).tdb) in the folder " + folder.path()
                      + " is marked open by Brisko 2008 on the computer \"" + c.host + "\" (lock file " + lockPath
                      + "). If it is no longer open there (a shared or synchronised folder, or a computer since "
                        "renamed), it can be opened here; if it is, the two windows would overwrite each other's "
                        "changes. Open it here anyway?");
        EXPECT_EQ(ReadBytes(lockPath), c.lock);
        EXPECT_EQ(ReadBytes(path()), before);

        fw::SetNextYesNoAnswer(true);
        Window1& window = restart();
        EXPECT_EQ(window.Risultato(0)->text(), "3");
        qint64 pid = 0;
        QString host;
        ASSERT_TRUE(QLockFile(lockPath).getLockInfo(&pid, &host, nullptr));
        EXPECT_EQ(pid, QCoreApplication::applicationPid());
        EXPECT_EQ(host, here);
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }
}

// The user chose to open the file of another computer's lock, but the lock
// cannot be removed (a folder this user may not change, the file one they
// may write): the run ends, and says so.
TEST_F(ResultsFile, ALockOfAnotherComputerThatCannotBeRemovedEndsTheRun)
{
    writeDatabase({{8, "3"}});
    const QByteArray before = ReadBytes(path());
    const QString lockPath = path() + ".lock";
    const QByteArray lock = "2147483647\nbrisko2008\nelsewhere.example\n";
    ASSERT_TRUE(testsupport::WriteBytes(lockPath, lock));
    // A file the user may write in place, keeping its copy in a data folder of theirs.
    QTemporaryDir dataHome;
    ASSERT_TRUE(dataHome.isValid());
    QFile::setPermissions(dataHome.path(), QFileDevice::Permissions(0x7777));
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    QFile::setPermissions(path(), QFileDevice::Permissions(0x6666));
    QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7555));
    testsupport::WithoutRootFileAccess([&] {
        fw::SetNextYesNoAnswer(true);
        EXPECT_EQ(startUp(), nullptr);
        EXPECT_TRUE(app->quitRequested());
    });
    qputenv("XDG_DATA_HOME", savedDataHome);
    QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7700));
    ASSERT_EQ(fw::ShownMessages().size(), 2);
    EXPECT_TRUE(fw::ShownMessages()[0].endsWith("Open it here anyway?"));
    EXPECT_EQ(fw::ShownMessages()[1], "The lock file " + lockPath
                                          + " of the results database (Brisko 2008 DB (EN).tdb) "
                                            "in the folder "
                                          + folder.path()
                                          + " could not be removed. This window closes and leaves the file untouched.");
    EXPECT_EQ(ReadBytes(lockPath), lock);
    EXPECT_EQ(ReadBytes(path()), before);
}

// The lock in the runtime folder that stands for the file of a folder.
QString RuntimeLockOf(const QString& digest)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath("brisko2008-" + digest + ".lock");
}

// A socket bound at the path, left behind as a server that ended leaves it.
bool MakeSocket(const QString& path)
{
    struct sockaddr_un address {};
    const QByteArray native = QFile::encodeName(path);
    if (size_t(native.size()) >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::copy(native.begin(), native.end(), address.sun_path);
    const int handle = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = handle >= 0 && ::bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    if (handle >= 0)
        ::close(handle);
    return bound;
}

// What stands at the path, told apart without following a link: its kind,
// and where a link points.
QString Standing(const QString& path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return "nothing";
    if (S_ISLNK(info.st_mode))
        return "link to " + QFile::symLinkTarget(path);
    return QString::number(info.st_mode & S_IFMT, 8);
}

// Whatever stands at the lock's path, the start goes on at once: what is
// no lock of ours (a pipe, a socket, a device, a symbolic link, whatever it
// points at) is neither opened, nor waited on, nor removed, and the lock
// goes to the runtime folder. That lock keeps off only this user's windows
// on this computer, so the user is told once that the file is not locked
// against other users or computers, and what stands in the way.
TEST_F(ResultsFile, WhatIsNoLockAtTheLockPathLeavesTheLockToTheRuntimeFolder)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString pipe = elsewhere.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString oldLock = elsewhere.filePath("old.lock");
    ASSERT_TRUE(testsupport::WriteBytes(oldLock, {}));
    ASSERT_TRUE(MakeAMinuteOld(oldLock));
    const auto link = [](const QString& target) {
        return [target](const QString& p) { return QFile::link(target, p); };
    };
    struct Case {
        const char* what;
        std::function<bool(const QString&)> make;
        const char* standing;
    };
    std::vector<Case> cases = {
        {"a pipe", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
         "a named pipe"},
        {"a socket", MakeSocket, "a socket"},
        {"a link to a pipe", link(pipe), "a symbolic link"},
        {"a link to an endless device", link("/dev/zero"), "a symbolic link"},
        {"a link to a device", link("/dev/null"), "a symbolic link"},
        {"a link to a folder", link(elsewhere.path()), "a symbolic link"},
        {"a link to a lock naming no owner", link(oldLock), "a symbolic link"},
        {"a link to nothing", link(elsewhere.filePath("missing")), "a symbolic link"},
    };
    // A device of its own, where the test may make one: the one /dev/null is.
    struct stat null {};
    ASSERT_EQ(::stat("/dev/null", &null), 0);
    const QByteArray probe = QFile::encodeName(elsewhere.filePath("device"));
    if (::mknod(probe.constData(), S_IFCHR | 0600, null.st_rdev) == 0)
        cases.push_back({"a device",
                         [&null](const QString& p) {
                             return ::mknod(QFile::encodeName(p).constData(), S_IFCHR | 0600, null.st_rdev) == 0;
                         },
                         "a device"});
    else
        std::cout << "No device case: " << std::strerror(errno) << std::endl;
    const QString ourProcess = "(process " + QString::number(QCoreApplication::applicationPid()) + ")";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(startNextCase());
        writeDatabase({{8, "3"}});
        const QString lockPath = path() + ".lock";
        ASSERT_TRUE(c.make(lockPath));
        const QString before = Standing(lockPath);
        Window1& window = start();
        ASSERT_EQ(fw::ShownMessages().size(), 1);
        EXPECT_EQ(fw::ShownMessages()[0], NotLockedMessage(folder.path(), lockPath, c.standing));
        EXPECT_EQ(window.Risultato(0)->text(), "3");
        EXPECT_EQ(Standing(lockPath), before);
        const QString runtimeLock = RuntimeLockOf(placeDigest(folder.path()));
        EXPECT_TRUE(QFileInfo(runtimeLock).isFile());

        // The runtime folder's lock holds the file: another start of this
        // user's is refused, and told nothing else.
        fw::RecordShownMessages(true);
        {
            App second;
            second.open();
            EXPECT_FALSE(second.BloccaDatabase());
        }
        ASSERT_EQ(fw::ShownMessages().size(), 1);
        EXPECT_TRUE(fw::ShownMessages()[0].contains(ourProcess + ", which holds the lock file " + runtimeLock + "."))
            << qPrintable(fw::ShownMessages()[0]);
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        EXPECT_FALSE(QFileInfo::exists(runtimeLock));
        EXPECT_EQ(Standing(lockPath), before);
    }
    EXPECT_TRUE(QFileInfo(oldLock).isFile());

    // The Italian edition says it in Italian.
    ASSERT_NO_FATAL_FAILURE(startNextCase());
    writeDatabase({{8, "3"}}, "IT");
    const QString italianLock = folder.filePath("Brisko 2008 DB (ITA).tdb.lock");
    ASSERT_EQ(::mkfifo(QFile::encodeName(italianLock).constData(), 0600), 0);
    start("IT");
    ASSERT_EQ(fw::ShownMessages().size(), 1);
    EXPECT_EQ(fw::ShownMessages()[0],
              "Il database dei risultati (Brisko 2008 DB (ITA).tdb) nella cartella " + folder.path()
                  + " non è bloccato contro altri utenti o altri computer: dove va il suo file di blocco, "
                  + italianLock
                  + ", c'è una pipe con nome, che Brisko 2008 lascia com'è. Un altro utente o un altro computer può "
                    "aprire il file insieme a questa finestra; se il file viene modificato altrove, la registrazione "
                    "chiede conferma prima di sostituirlo. Rimosso "
                  + italianLock + ", il prossimo avvio blocca di nuovo il file.");
}

// The lock guards the file, not the name it is reached by: it stands beside
// the file a symbolic link points to. A link and the file itself, or two
// links (a relative one, a link to a link), hold the file in one window at
// a time, as two starts on one name do. A lock a crashed run left there is
// taken over; a link to a file not made yet is locked where a save would
// make it.
TEST_F(ResultsFile, ALinkedFileIsLockedBesideTheFileItPointsTo)
{
    QTemporaryDir shared;
    QTemporaryDir second;
    QTemporaryDir third;
    ASSERT_TRUE(shared.isValid() && second.isValid() && third.isValid());
    const QString name = "Brisko 2008 DB (EN).tdb";
    const QString real = shared.filePath(name);
    ASSERT_TRUE(testsupport::WriteBytes(real, builtInBytes({{8, "3"}})));
    ASSERT_TRUE(QFile::link(real, path()));
    ASSERT_TRUE(QFile::link(QDir(second.path()).relativeFilePath(real), second.filePath(name)));
    ASSERT_TRUE(QFile::link(path(), third.filePath(name)));
    const QString lock = real + ".lock";
    struct Case {
        const char* what;
        QString holder;  // the folder the first start is on
        QString starter; // the second's
    };
    const Case cases[] = {
        {"a link, then the file itself", folder.path(), shared.path()},
        {"the file itself, then a link", shared.path(), folder.path()},
        {"a link, then a relative link", folder.path(), second.path()},
        {"a link to the link, then the relative link", third.path(), second.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SecondProcess holder(c.holder);
        ASSERT_TRUE(holder.started());
        EXPECT_TRUE(QFileInfo(lock).isFile());
        for (const QString& linked : {path(), second.filePath(name), third.filePath(name)})
            EXPECT_FALSE(QFileInfo::exists(linked + ".lock")) << qPrintable(linked);
        fw::SetApplicationFolder(c.starter);
        fw::RecordShownMessages(true);
        EXPECT_EQ(startUp(), nullptr);
        EXPECT_TRUE(app->quitRequested());
        EXPECT_EQ(fw::ShownMessages(), QStringList{"The results database (Brisko 2008 DB (EN).tdb) in the folder "
                                                   + c.starter + " is open in another window of Brisko 2008 (process "
                                                   + QString::number(holder.pid()) + "), which holds the lock file "
                                                   + lock + ". This window closes and leaves the file untouched."});
        EXPECT_TRUE(holder.letGo());
        EXPECT_FALSE(QFileInfo::exists(lock));
        app.reset();
    }

    // A crashed run's lock beside the file.
    ASSERT_TRUE(testsupport::WriteBytes(lock, LockOf("4294967297", QSysInfo::machineUniqueId())));
    fw::SetApplicationFolder(second.path());
    fw::RecordShownMessages(true);
    {
        Window1& window = start();
        EXPECT_TRUE(fw::ShownMessages().isEmpty());
        EXPECT_EQ(window.Risultato(0)->text(), "3");
        qint64 pid = 0;
        ASSERT_TRUE(QLockFile(lock).getLockInfo(&pid, nullptr, nullptr));
        EXPECT_EQ(pid, QCoreApplication::applicationPid());
    }
    fw::Windows::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.reset();
    EXPECT_FALSE(QFileInfo::exists(lock));

    // A link to a file not made yet.
    const QString later = shared.filePath("later.tdb");
    ASSERT_TRUE(QFile::remove(path()));
    ASSERT_TRUE(QFile::link(later, path()));
    SecondProcess holder(folder.path());
    ASSERT_TRUE(holder.started());
    EXPECT_TRUE(QFileInfo(later + ".lock").isFile());
    EXPECT_FALSE(QFileInfo::exists(path() + ".lock"));
    EXPECT_TRUE(holder.letGo());
}

// Where the folder of the file a link points to takes no new file, the lock
// goes to the runtime folder under a name made from the file's real path:
// this user's starts through two links, or through a link and the file
// itself, still meet there, and a start that takes it says once that other
// users are not kept off. Run as an ordinary user (nobody, where the tests
// run as root), in a home and a runtime folder of that user's.
TEST_F(ResultsFile, ALinkedFileWhoseFolderTakesNoNewFileIsLockedInTheRuntimeFolderByItsRealPath)
{
    const bool root = ::geteuid() == 0;
    const uid_t user = root ? 65534 : ::geteuid();
    const gid_t group = root ? 65534 : ::getegid();
    QTemporaryDir home;
    QTemporaryDir shared;
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(home.isValid() && shared.isValid() && first.isValid() && second.isValid());
    const QString runtime = home.filePath("runtime");
    ASSERT_TRUE(QDir().mkdir(runtime));
    ASSERT_TRUE(QFile::setPermissions(runtime, QFileDevice::Permissions(0x7700)));
    for (const QString& own : {home.path(), runtime})
        ASSERT_EQ(::chown(QFile::encodeName(own).constData(), user, group), 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("BRISKO_TEST_HOME", home.path());
    environment.insert("XDG_RUNTIME_DIR", runtime);

    const QString name = "Brisko 2008 DB (EN).tdb";
    const QString real = shared.filePath(name);
    ASSERT_TRUE(testsupport::WriteBytes(real, builtInBytes({{8, "3"}})));
    ASSERT_TRUE(QFile::setPermissions(real, QFileDevice::Permissions(0x6666)));
    ASSERT_TRUE(QFile::link(real, first.filePath(name)));
    ASSERT_TRUE(QFile::link(QDir(second.path()).relativeFilePath(real), second.filePath(name)));
    for (const QString& linking : {first.path(), second.path()})
        ASSERT_TRUE(QFile::setPermissions(linking, QFileDevice::Permissions(0x7755)));
    ASSERT_TRUE(QFile::setPermissions(shared.path(), QFileDevice::Permissions(0x5555)));
    const QString runtimeLock = QDir(runtime).filePath("brisko2008-" + placeDigest(shared.path()) + ".lock");

    SecondProcess holder(first.path(), {"as-an-ordinary-user"}, environment);
    ASSERT_TRUE(holder.started());
    const QList<QByteArray> told = holder.lines();
    EXPECT_EQ(told.value(0), "told: " + NotMadeMessage("EN", first.filePath(name), real + ".lock").toUtf8());
    EXPECT_EQ(told.value(1), "started");
    EXPECT_TRUE(QFileInfo(runtimeLock).isFile());
    EXPECT_FALSE(QFileInfo::exists(real + ".lock"));
    for (const QString& starter : {second.path(), shared.path()}) {
        SCOPED_TRACE(qPrintable(starter));
        SecondProcess refused(starter, {"as-an-ordinary-user"}, environment);
        ASSERT_TRUE(refused.finished());
        const QList<QByteArray> lines = refused.lines();
        EXPECT_EQ(lines.value(0), "told: The results database (Brisko 2008 DB (EN).tdb) in the folder "
                                      + starter.toUtf8() + " is open in another window of Brisko 2008 (process "
                                      + QByteArray::number(holder.pid()) + "), which holds the lock file "
                                      + runtimeLock.toUtf8() + ". This window closes and leaves the file untouched.");
        EXPECT_EQ(lines.value(1), "refused");
    }
    EXPECT_TRUE(holder.letGo());
    EXPECT_FALSE(QFileInfo::exists(runtimeLock));
    QFile::setPermissions(shared.path(), QFileDevice::Permissions(0x7700));
}

// Runs code, once, where a start is about to remove a lock it has found it
// may take over; let go at the end of the scope.
class BeforeLockRemoval {
public:
    explicit BeforeLockRemoval(std::function<void()> code)
    {
        core::SetBeforeLockRemoval([this, code = std::move(code)] {
            if (std::exchange(pending_, false))
                code();
        });
    }
    ~BeforeLockRemoval() { core::SetBeforeLockRemoval({}); }
    BeforeLockRemoval(const BeforeLockRemoval&) = delete;
    BeforeLockRemoval& operator=(const BeforeLockRemoval&) = delete;
    bool ran() const { return !pending_; }

private:
    bool pending_ = true;
};

// Two starts find a lock either may take over; the second takes it while
// the first is about to remove it. The first looks again and finds the file
// held: it is refused, as any start is on a file open in another window,
// and takes no lock elsewhere.
TEST_F(ResultsFile, AStartThatLosesATakeoverIsRefused)
{
    struct Case {
        const char* what;
        QByteArray lock;
        bool asks; // another computer's: each start asks the user
    };
    const Case cases[] = {
        {"a lock naming no owner", {}, false},
        {"a lock of a run of this computer that has ended", LockOf("4294967297", QSysInfo::machineUniqueId()), false},
        {"a lock of another computer", "2147483647\nbrisko2008\nelsewhere.example\n", true},
    };
    const QString ourProcess = "(process " + QString::number(QCoreApplication::applicationPid()) + ")";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(startNextCase());
        writeDatabase({{8, "3"}});
        const QByteArray before = ReadBytes(path());
        const QString lockPath = path() + ".lock";
        ASSERT_TRUE(testsupport::WriteBytes(lockPath, c.lock));
        ASSERT_TRUE(MakeAMinuteOld(lockPath));

        std::unique_ptr<App> winner;
        bool won = false;
        BeforeLockRemoval race([&] {
            if (c.asks)
                fw::SetNextYesNoAnswer(true);
            winner = std::make_unique<App>();
            winner->open();
            won = winner->BloccaDatabase();
        });
        if (c.asks)
            fw::SetNextYesNoAnswer(true);
        EXPECT_EQ(startUp(), nullptr);
        ASSERT_TRUE(race.ran());
        EXPECT_TRUE(won);
        EXPECT_TRUE(app->quitRequested());
        ASSERT_FALSE(fw::ShownMessages().isEmpty());
        EXPECT_EQ(fw::ShownMessages().size(), c.asks ? 3 : 1);
        EXPECT_EQ(fw::ShownMessages().last(), "The results database (Brisko 2008 DB (EN).tdb) in the folder "
                                                  + folder.path() + " is open in another window of Brisko 2008 "
                                                  + ourProcess + ", which holds the lock file " + lockPath
                                                  + ". This window closes and leaves the file untouched.");
        EXPECT_FALSE(QFileInfo::exists(RuntimeLockOf(placeDigest(folder.path()))));
        EXPECT_EQ(ReadBytes(path()), before);
        qint64 pid = 0;
        ASSERT_TRUE(QLockFile(lockPath).getLockInfo(&pid, nullptr, nullptr));
        EXPECT_EQ(pid, QCoreApplication::applicationPid());
        winner.reset();
        EXPECT_FALSE(QFileInfo::exists(lockPath));
    }
}

TEST_F(ResultsFile, AFileChangedOnDiskIsNotOverwrittenWithoutAsking)
{
    writeDatabase({});
    Window1& window = start();
    clickGroupButton(window);

    // A hand edit while the program runs.
    QByteArray edited = ReadBytes(path());
    edited.replace("Czech Republic", "Czechia");
    ASSERT_TRUE(testsupport::WriteBytes(path(), edited));
    fw::SetNextYesNoAnswer(false);
    app->_SaveDatabase_Action();
    EXPECT_EQ(ReadBytes(path()), edited);
    EXPECT_TRUE(app->DatiModificati);
    ASSERT_FALSE(fw::ShownMessages().isEmpty());
    EXPECT_EQ(fw::ShownMessages().last(), "The results database (Brisko 2008 DB (EN).tdb) in the folder "
                                              + folder.path()
                                              + " was changed outside this window since it was read or last saved. "
                                                "Saving replaces those changes with the data shown. Replace the "
                                                "file?");
    fw::SetNextYesNoAnswer(true);
    app->_SaveDatabase_Action();
    EXPECT_FALSE(app->DatiModificati);
    EXPECT_FALSE(ReadBytes(path()).contains("Czechia"));

    // Saved by this window, touched without a change, or gone: nothing to ask.
    fw::RecordShownMessages(true);
    clickGroupButton(window, 2);
    app->_SaveDatabase_Action();
    EXPECT_FALSE(app->DatiModificati);
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2008, 6, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
    }
    clickGroupButton(window, 3);
    app->_SaveDatabase_Action();
    EXPECT_FALSE(app->DatiModificati);
    QFile::remove(path());
    clickGroupButton(window, 0);
    app->_SaveDatabase_Action();
    EXPECT_FALSE(app->DatiModificati);
    EXPECT_TRUE(fw::ShownMessages().isEmpty());
}

// ---------------------------------------------------------------------------
// Bytes that are not UTF-8.

TEST_F(ResultsFile, BytesTheUserNeverEditedAreWrittenBackAsRead)
{
    const QByteArray latin1 = "T\xFCrkei";
    const QByteArray broken = "Schweiz\xE2\x82";
    ASSERT_TRUE(
        testsupport::WriteBytes(path(), builtInBytes({{12, latin1}, {31, latin1}, {6, broken}, {131, latin1}})));
    Window1& window = start();
    EXPECT_EQ(window.Testo(2 + 3)->text(), QString::fromUtf8(latin1)); // shown as the reader decodes it
    EXPECT_EQ(window.MenuClassifica(1)->listIndex(), 4);
    EXPECT_FALSE(app->DatiModificati); // the stored order names the group's own team

    // A score typed and a group switched: every row the user left alone
    // keeps its bytes.
    window.Risultato(0)->setText("2");
    clickGroupButton(window);
    app->_SaveDatabase_Action();
    const QList<QByteArray> lines = ReadBytes(path()).split('\n');
    ASSERT_EQ(lines.size(), 166);
    EXPECT_EQ(lines[12 - 1], latin1);
    EXPECT_EQ(lines[31 - 1], latin1);
    EXPECT_EQ(lines[6 - 1], broken);
    EXPECT_EQ(lines[131 - 1], latin1);
    EXPECT_EQ(lines[8 - 1], "2");

    // A row the program changes is written as it now reads.
    app->Riga[6] = "Switzerland";
    clickGroupButton(window, 0);
    app->_SaveDatabase_Action();
    EXPECT_EQ(ReadBytes(path()).split('\n')[6 - 1], "Switzerland");
}

// Every save rebuilds the settings row, and a row the file read may come
// out longer: bytes that were no UTF-8 come back as three bytes each, a
// password read without its "=" is written with them. A row past the
// reader's bound would cost the next start the whole file, so the save
// writes nothing and says why.
TEST_F(ResultsFile, ASettingsRowTheFileCouldNotReadBackIsNeverSaved)
{
    struct Case {
        const char* what;
        QByteArray row;
    };
    const Case cases[] = {
        {"bytes that are no UTF-8 in the address", "1<->0<->" + QByteArray(30000, '\xFF') + "<->me<->"},
        {"a password without its \"=\", at the bound", "1<->0<->" + QByteArray(65514, 'a') + "<->me<->YWJjZA"},
    };
    ASSERT_EQ(cases[1].row.size(), 64 * 1024);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(startNextCase());
        ASSERT_TRUE(testsupport::WriteBytes(path(), builtInBytes({{3, c.row}})));
        const QByteArray before = ReadBytes(path());
        Window1& window = start();
        EXPECT_TRUE(fw::ShownMessages().isEmpty());
        clickGroupButton(window);
        app->_SaveDatabase_Action();
        ASSERT_EQ(fw::ShownMessages().size(), 1);
        EXPECT_EQ(fw::ShownMessages()[0],
                  "The results database (Brisko 2008 DB (EN).tdb) could not be saved in the folder " + folder.path()
                      + ": with the proxy settings, its settings row would be longer than the file can hold (over "
                        "64 KB), and the next start could not read it. Shorten the proxy address, user name or "
                        "password with Set Proxy... (File menu).");
        EXPECT_EQ(ReadBytes(path()), before);
        EXPECT_TRUE(app->DatiModificati);
    }
}

// ---------------------------------------------------------------------------
// A stored group order naming a team outside its group.

TEST_F(ResultsFile, AStoredGroupOrderHasOneValueEverywhereFromTheStart)
{
    writeDatabase({{130, "Portugal"},
                   {131, "Sweden"},
                   {135, "Croatia"},
                   {136, "germany"},
                   {150, "2"},
                   {151, "1"},
                   {152, "0"},
                   {153, "1"}});
    Window1& window = start();
    // Changed by the program, so a change to save.
    EXPECT_EQ(app->Riga[131], "(not fixed)");
    EXPECT_EQ(app->Riga[136], "Germany");
    EXPECT_TRUE(app->DatiModificati);
    EXPECT_EQ(window.MenuClassifica(1)->text(), "(not fixed)");

    window.TabPanel1()->setValue(1);
    EXPECT_EQ(window.QuartiSquadra(3)->text(), "(not fixed)");
    EXPECT_EQ(window.QuartiSquadra(1)->text(), "Germany");
    EXPECT_EQ(window.SemifinaleSquadra(0)->text(), "Portugal");
    EXPECT_NE(window.SemifinaleSquadra(1)->text(), "Sweden");
    window._EditCopiaDati_Action();
    EXPECT_FALSE(fw::ClipboardText().contains("Sweden"));
    window.TabPanel1()->setValue(3);
    const fw::ListBox* list = window.ListBoxCalendario();
    ASSERT_GT(list->listCount(), 24);
    for (int row = 24; row < list->listCount(); ++row) // the knockout matches
        for (int column : {2, 5})
            EXPECT_NE(list->cell(row, column), "Sweden") << row;

    // The save prompt knows, and the file agrees.
    answerSavePromptWithSave();
    window._FileQuit_Action();
    EXPECT_TRUE(app->quitRequested());
    const QList<QByteArray> lines = ReadBytes(path()).split('\n');
    EXPECT_EQ(lines[131 - 1], "(not fixed)");
    EXPECT_EQ(lines[136 - 1], "Germany");
    EXPECT_EQ(lines[130 - 1], "Portugal");
}

// Every reader compares names without case: a stored order in other
// capitals is respelled as the group rows spell the team, and is no change
// the quit prompt asks about, in the group shown or any other.
TEST_F(ResultsFile, AStoredGroupOrderInOtherCapitalsIsNoChangeToSave)
{
    writeDatabase({{130, "portugal"}, {145, "SPAIN"}, {146, "(Not Fixed)"}});
    const QByteArray before = ReadBytes(path());
    Window1& window = start();
    EXPECT_EQ(app->Riga[130], "Portugal");
    EXPECT_EQ(app->Riga[145], "Spain");
    EXPECT_EQ(app->Riga[146], "(not fixed)");
    EXPECT_EQ(window.MenuClassifica(0)->text(), "Portugal");
    EXPECT_FALSE(app->DatiModificati);

    // Quitting asks nothing and leaves the file as it was.
    bool asked = false;
    QObject waiting;
    QTimer::singleShot(0, &waiting, [&asked] {
        if (FinestraRegistra* prompt = fw::Windows::find<FinestraRegistra>()) {
            asked = true;
            prompt->find<fw::PushButton>("BottoneNo")->push();
        }
    });
    window._FileQuit_Action();
    EXPECT_FALSE(asked);
    EXPECT_TRUE(app->quitRequested());
    EXPECT_EQ(ReadBytes(path()), before);
}

// ---------------------------------------------------------------------------
// A shared install: the folder takes no new file, the file may be written.

class SharedInstall : public ResultsFile {
protected:
    void SetUp() override
    {
        ResultsFile::SetUp();
        ASSERT_TRUE(dataHome.isValid());
        QFile::setPermissions(dataHome.path(), QFileDevice::Permissions(0x7777));
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", savedDataHome);
        ResultsFile::TearDown();
    }
    // The file as the install leaves it: writable by all, in a folder that
    // lets no one but its owner add a file.
    void share(const QString& folderPath, const QString& file)
    {
        QFile::setPermissions(file, QFileDevice::Permissions(0x6666));
        QFile::setPermissions(folderPath, QFileDevice::Permissions(0x7555));
    }
    QString dataFolder() const { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }
    // The copies kept before writes in place, in the user's data folder.
    QStringList backups() const
    {
        const QDir data(dataFolder());
        QStringList paths;
        for (const QString& name : data.entryList({"*.backup"}, QDir::Files | QDir::Hidden))
            paths << data.filePath(name);
        return paths;
    }
    // The one copy kept; empty unless there is exactly one.
    QString backupPath() const
    {
        const QStringList all = backups();
        return all.size() == 1 ? all[0] : QString();
    }
    // The rows as they stand in the file, from the first.
    QList<QByteArray> linesOf(const QString& file) const { return ReadBytes(file).split('\n'); }
    // Starts as a user of the install, who may not add a file to its
    // folder: the lock cannot stand beside the file, and the start says so,
    // once. What is told later is recorded afresh.
    Window1& startShared(const QString& language = "EN")
    {
        Window1& window = start(language);
        const QString file = fw::ApplicationFile(app->NomeDB);
        EXPECT_EQ(fw::ShownMessages(),
                  QStringList{NotMadeMessage(language, file, file + ".lock", RuntimeFolderAsAnotherUser())});
        fw::RecordShownMessages(true);
        return window;
    }
    // Starts on a file holding the password "pw", clears it and saves, as a
    // user without the right to add a file to the folder.
    void startAndSaveWithoutThePassword()
    {
        testsupport::WithoutRootFileAccess([&] {
            startShared();
            EXPECT_EQ(app->ProxyPassword, "pw");
            app->ProxyPassword.clear();
            app->DatiModificati = true;
            app->_SaveDatabase_Action();
            EXPECT_FALSE(app->DatiModificati);
        });
    }

    QTemporaryDir dataHome;
    QByteArray savedDataHome;
};

TEST_F(SharedInstall, AWritableFileInAReadOnlyFolderIsSavedInPlaceWithACopyKept)
{
    writeDatabase({{8, "3"}});
    const QByteArray before = ReadBytes(path());
    share(folder.path(), path());
    testsupport::WithoutRootFileAccess([&] {
        Window1& window = startShared();
        EXPECT_EQ(window.Risultato(0)->text(), "3");
        window.Risultato(1)->setText("1");
        clickGroupButton(window);
        app->_SaveDatabase_Action();
        EXPECT_FALSE(app->DatiModificati);
    });
    QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7700));
    EXPECT_TRUE(fw::ShownMessages().isEmpty());
    const QList<QByteArray> lines = ReadBytes(path()).split('\n');
    EXPECT_EQ(lines[3 - 1], "2<->0<-><-><->");
    EXPECT_EQ(lines[9 - 1], "1");
    EXPECT_EQ(ReadBytes(backupPath()), before);
}

// A lock a run of this computer left behind, in a folder that will not let
// it be removed, is no other computer's: the start asks nothing, holds the
// file with the runtime folder's lock, says once that other users are not
// kept off, and saves in place.
TEST_F(SharedInstall, ALockOfAnEndedRunThatCannotBeRemovedLeavesTheLockToTheRuntimeFolder)
{
    const QByteArray ourId = QSysInfo::machineUniqueId();
    std::vector<std::pair<const char*, QByteArray>> cases = {{"a process gone", LockOf("4294967297", ourId)}};
    if (!QSysInfo::bootUniqueId().isEmpty())
        cases.emplace_back("an earlier boot", LockOf(QByteArray::number(QCoreApplication::applicationPid()), ourId,
                                                     "0123456789abcdef0123456789abcdef"));
    for (const auto& [what, lock] : cases) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(startNextCase());
        writeDatabase({{8, "3"}});
        const QString lockPath = path() + ".lock";
        ASSERT_TRUE(testsupport::WriteBytes(lockPath, lock));
        share(folder.path(), path());
        const QString runtimeLock = RuntimeLockOf(placeDigest(folder.path()));
        // Root playing another user has no runtime folder of that user's to
        // lock in: the run goes unguarded there.
        const bool runtimeFolderOfTheUser = ::geteuid() != 0;
        testsupport::WithoutRootFileAccess([&] {
            Window1& window = start();
            EXPECT_EQ(fw::ShownMessages(),
                      QStringList{NotLockedMessageIn("EN", path(),
                                                     "where its lock file belongs, " + lockPath
                                                         + ", there is the lock of a window that has ended, which "
                                                           "could not be removed ("
                                                         + qt_error_string(EACCES) + ")",
                                                     {}, runtimeFolderOfTheUser)});
            fw::RecordShownMessages(true);
            EXPECT_EQ(window.Risultato(0)->text(), "3");
            window.Risultato(1)->setText("1");
            clickGroupButton(window);
            app->_SaveDatabase_Action();
            EXPECT_FALSE(app->DatiModificati);
            if (runtimeFolderOfTheUser) {
                EXPECT_TRUE(QFileInfo(runtimeLock).isFile());
                App second;
                second.open();
                EXPECT_FALSE(second.BloccaDatabase());
                ASSERT_EQ(fw::ShownMessages().size(), 1);
                EXPECT_TRUE(fw::ShownMessages()[0].contains("which holds the lock file " + runtimeLock + "."))
                    << qPrintable(fw::ShownMessages()[0]);
            }
            fw::Windows::closeAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            app.reset();
        });
        QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7700));
        EXPECT_EQ(fw::ShownMessages().size(), runtimeFolderOfTheUser ? 1 : 0);
        EXPECT_EQ(ReadBytes(path()).split('\n')[9 - 1], "1");
        EXPECT_EQ(ReadBytes(lockPath), lock);
        EXPECT_FALSE(QFileInfo::exists(runtimeLock));
    }
}

// Whatever keeps the lock from beside the file, the lock goes to the
// runtime folder and the start says so once, in the edition's words,
// naming what happened. A run that never writes the file is told nothing of
// it. (Root playing another user has no runtime folder to lock in: it is
// told all the same.)
TEST_F(SharedInstall, EveryLockKeptFromBesideTheFileIsToldOnceInEachEdition)
{
    // The file may be written; its folder takes no new file.
    const auto shared = [](const QString& file) {
        return QFile::setPermissions(file, QFileDevice::Permissions(0x6666))
               && QFile::setPermissions(QFileInfo(file).path(), QFileDevice::Permissions(0x5555));
    };
    const auto minuteOld = [](const QString& lockPath) { return MakeAMinuteOld(lockPath) ? lockPath : QString(); };
    struct Case {
        const char* what;
        // Makes the case for the file, with another folder at hand; gives
        // the lock's path, or nothing when it failed.
        std::function<QString(const QString& file, const QString& other)> make;
        // What the start says of it, in each edition: %1 the lock's path,
        // %2 its folder, %3 the system's reason. Nothing: nothing is told.
        const char* english;
        const char* italian;
        // Removing what stands at the lock's path brings the lock back: the
        // folder takes a new file.
        bool removable;
    };
    const Case cases[] = {
        {"a folder that is not empty",
         [&](const QString& file, const QString&) {
             const QString lockPath = file + ".lock";
             const bool made = QDir().mkdir(lockPath) && testsupport::WriteBytes(lockPath + "/kept", "x")
                               && QFile::setPermissions(file, QFileDevice::Permissions(0x6666))
                               && QFile::setPermissions(QFileInfo(file).path(), QFileDevice::Permissions(0x7777));
             return made ? minuteOld(lockPath) : QString();
         },
         "where its lock file belongs, %1, there is a folder that is not empty, which Brisko 2008 leaves as it is",
         "dove va il suo file di blocco, %1, c'è una cartella non vuota, che Brisko 2008 lascia com'è", true},
        {"the lock of a run that has ended, in a folder that takes no new file",
         [&](const QString& file, const QString&) {
             const QString lockPath = file + ".lock";
             const bool made =
                 testsupport::WriteBytes(lockPath, LockOf("4294967297", QSysInfo::machineUniqueId())) && shared(file);
             return made ? lockPath : QString();
         },
         "where its lock file belongs, %1, there is the lock of a window that has ended, which could not be "
         "removed (%3)",
         "dove va il suo file di blocco, %1, c'è il file di blocco di una finestra ormai chiusa, che non è stato "
         "possibile rimuovere (%3)",
         false},
        {"a lock naming no owner, in a folder that takes no new file",
         [&](const QString& file, const QString&) {
             const QString lockPath = file + ".lock";
             return testsupport::WriteBytes(lockPath, {}) && shared(file) ? minuteOld(lockPath) : QString();
         },
         "where its lock file belongs, %1, there is a lock that names no window, which could not be removed (%3)",
         "dove va il suo file di blocco, %1, c'è un file di blocco che non indica alcuna finestra, che non è stato "
         "possibile rimuovere (%3)",
         false},
        {"an empty folder, in a folder that takes no new file",
         [&](const QString& file, const QString&) {
             const QString lockPath = file + ".lock";
             return QDir().mkdir(lockPath) && shared(file) ? minuteOld(lockPath) : QString();
         },
         "where its lock file belongs, %1, there is an empty folder, which could not be removed (%3)",
         "dove va il suo file di blocco, %1, c'è una cartella vuota, che non è stato possibile rimuovere (%3)", false},
        {"a folder that takes no new file",
         [&](const QString& file, const QString&) { return shared(file) ? file + ".lock" : QString(); },
         "its lock file, %1, could not be made in the folder %2 (%3)",
         "non è stato possibile creare il suo file di blocco, %1, nella cartella %2 (%3)", false},
        {"a link to a file whose folder takes no new file",
         [&](const QString& file, const QString& other) {
             const QString target = QDir(other).filePath("results.tdb");
             const bool made = QFile::rename(file, target) && QFile::link(target, file) && shared(target)
                               && QFile::setPermissions(QFileInfo(file).path(), QFileDevice::Permissions(0x7777));
             return made ? target + ".lock" : QString();
         },
         "its lock file, %1, could not be made in the folder %2 (%3)",
         "non è stato possibile creare il suo file di blocco, %1, nella cartella %2 (%3)", false},
        {"a folder that takes no new file, and a file this run may not write",
         [&](const QString& file, const QString&) {
             const bool made = shared(file) && QFile::setPermissions(file, QFileDevice::Permissions(0x4444));
             return made ? file + ".lock" : QString();
         },
         nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        for (const QString language : {"EN", "IT"}) {
            SCOPED_TRACE(c.what + (" " + language.toStdString()));
            ASSERT_NO_FATAL_FAILURE(startNextCase());
            QTemporaryDir other;
            ASSERT_TRUE(other.isValid());
            writeDatabase({{8, "3"}}, language);
            const QString file =
                folder.filePath(language == "IT" ? "Brisko 2008 DB (ITA).tdb" : "Brisko 2008 DB (EN).tdb");
            const QString lockPath = c.make(file, other.path());
            ASSERT_FALSE(lockPath.isEmpty());
            const char* why = language == "IT" ? c.italian : c.english;
            const QString reason = QString::fromUtf8(why ? why : "")
                                       .replace("%1", lockPath)
                                       .replace("%2", QFileInfo(lockPath).absolutePath())
                                       .replace("%3", qt_error_string(EACCES));
            const QStringList told =
                why ? QStringList{NotLockedMessageIn(language, file, reason, c.removable ? lockPath : QString(),
                                                     RuntimeFolderAsAnotherUser())}
                    : QStringList();
            testsupport::WithoutRootFileAccess([&] {
                Window1& window = start(language);
                EXPECT_EQ(fw::ShownMessages(), told);
                EXPECT_EQ(window.Risultato(0)->text(), "3");
                fw::Windows::closeAll();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                app.reset();
            });
            for (const QString& made : {folder.path(), other.path()})
                QFile::setPermissions(made, QFileDevice::Permissions(0x7700));
        }
    }
}

TEST_F(SharedInstall, AFullDiskKeepsTheFileWhenSavingInPlace)
{
    testsupport::SmallFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << qPrintable(disk.reason());
    fw::SetApplicationFolder(disk.path());
    const QString file = disk.filePath("Brisko 2008 DB (EN).tdb");
    ASSERT_TRUE(testsupport::WriteBytes(file, builtInBytes({{8, "3"}})));
    const QByteArray before = ReadBytes(file);
    share(disk.path(), file);
    disk.fill();
    testsupport::WithoutRootFileAccess([&] {
        Window1& window = startShared();
        // Far longer rows than the file holds.
        for (int i = 5; i <= 127; ++i)
            app->Riga[i] = QString(200, 'x');
        clickGroupButton(window);
        app->_SaveDatabase_Action();
        EXPECT_TRUE(app->DatiModificati);
    });
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(ReadBytes(backupPath()), before);
    ASSERT_EQ(fw::ShownMessages().size(), 1);
    EXPECT_EQ(fw::ShownMessages()[0], "The results database (Brisko 2008 DB (EN).tdb) could not be saved in the "
                                      "folder "
                                          + disk.path() + ": " + qt_error_string(ENOSPC) + ".");
    app->DatiModificati = false;
}

// The copy kept before a write in place cannot be written: nothing is
// saved, and the message names the copy's folder and the real reason.
TEST_F(SharedInstall, ACopyThatCannotBeKeptIsToldWithItsFolderAndReason)
{
    struct Case {
        const char* what;
        std::function<bool()> block; // sets XDG_DATA_HOME
        int reason;
    };
    const Case cases[] = {
        {"the data folder cannot be made: a file stands in its way",
         [this] {
             qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.filePath("blocker/inside")));
             return testsupport::WriteBytes(dataHome.filePath("blocker"), "x");
         },
         ENOTDIR},
        {"the data folder may not be written",
         [this] {
             qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.filePath("read-only")));
             return QDir().mkpath(dataFolder())
                    && QFile::setPermissions(dataFolder(), QFileDevice::Permissions(0x5555));
         },
         EACCES},
    };
    writeDatabase({{8, "3"}});
    const QByteArray before = ReadBytes(path());
    share(folder.path(), path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.block());
        fw::RecordShownMessages(true);
        testsupport::WithoutRootFileAccess([&] {
            Window1& window = start();
            clickGroupButton(window);
            app->_SaveDatabase_Action();
            EXPECT_TRUE(app->DatiModificati);
        });
        EXPECT_EQ(ReadBytes(path()), before);
        ASSERT_EQ(fw::ShownMessages().size(), 1);
        EXPECT_EQ(fw::ShownMessages()[0], "The results database (Brisko 2008 DB (EN).tdb) could not be saved in the "
                                          "folder "
                                              + folder.path()
                                              + ": a copy of it is kept before it is rewritten in place, and that "
                                                "copy could not be written in the folder "
                                              + dataFolder() + ": " + qt_error_string(c.reason) + ".");
        app->DatiModificati = false;
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }

    // The Italian edition says it in Italian.
    ASSERT_TRUE(cases[0].block());
    QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7700));
    writeDatabase({}, "IT");
    const QString italianFile = folder.filePath("Brisko 2008 DB (ITA).tdb");
    share(folder.path(), italianFile);
    fw::RecordShownMessages(true);
    testsupport::WithoutRootFileAccess([&] {
        Window1& window = start("IT");
        clickGroupButton(window);
        app->_SaveDatabase_Action();
    });
    ASSERT_EQ(fw::ShownMessages().size(), 1);
    EXPECT_EQ(fw::ShownMessages()[0], "Impossibile registrare il database dei risultati (Brisko 2008 DB (ITA).tdb) "
                                      "nella cartella "
                                          + folder.path()
                                          + ": prima di riscriverlo sul posto se ne conserva una copia, che non è "
                                            "stato possibile scrivere nella cartella "
                                          + dataFolder() + ": " + qt_error_string(ENOTDIR) + ".");
    app->DatiModificati = false;
}

// A results file that is a symbolic link: the folder its target stands in
// decides whether it is saved in place, and is the one a message names.
// The lock goes beside the target too: where that folder takes no new
// file and the file may be written, the start says the file is not locked
// against other users; a file this run never writes is told nothing of it.
TEST_F(SharedInstall, ALinkedFileIsSavedByWhereItsTargetStands)
{
    struct Case {
        const char* what;
        QFileDevice::Permissions target;
        bool saved;
    };
    const Case cases[] = {
        {"a writable file in a read-only folder", QFileDevice::Permissions(0x6666), true},
        {"a read-only file in a read-only folder", QFileDevice::Permissions(0x4444), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir elsewhere;
        ASSERT_TRUE(elsewhere.isValid());
        const QString target = elsewhere.filePath("results.tdb");
        ASSERT_TRUE(testsupport::WriteBytes(target, builtInBytes({{8, "3"}})));
        const QByteArray before = ReadBytes(target);
        ASSERT_TRUE(QFile::link(target, path()));
        QFile::setPermissions(target, c.target);
        QFile::setPermissions(elsewhere.path(), QFileDevice::Permissions(0x5555));
        QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7777)); // the link's folder takes files
        fw::RecordShownMessages(true);
        testsupport::WithoutRootFileAccess([&] {
            Window1& window = start();
            EXPECT_EQ(fw::ShownMessages(), c.saved ? QStringList{NotMadeMessage("EN", path(), target + ".lock",
                                                                                RuntimeFolderAsAnotherUser())}
                                                   : QStringList());
            fw::RecordShownMessages(true);
            EXPECT_EQ(window.Risultato(0)->text(), "3");
            window.Risultato(1)->setText("1");
            clickGroupButton(window);
            app->_SaveDatabase_Action();
            EXPECT_EQ(app->DatiModificati, !c.saved);
        });
        QFile::setPermissions(elsewhere.path(), QFileDevice::Permissions(0x7700));
        QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7700));
        EXPECT_TRUE(QFileInfo(path()).isSymLink());
        if (c.saved) {
            EXPECT_TRUE(fw::ShownMessages().isEmpty());
            EXPECT_EQ(linesOf(target).value(9 - 1), "1");
            EXPECT_EQ(ReadBytes(backupPath()), before);
        } else {
            EXPECT_EQ(ReadBytes(target), before);
            ASSERT_EQ(fw::ShownMessages().size(), 1);
            EXPECT_EQ(fw::ShownMessages()[0], "The results database (Brisko 2008 DB (EN).tdb) could not be saved in "
                                              "the folder "
                                                  + elsewhere.path() + ": " + qt_error_string(EACCES) + ".");
        }
        app->DatiModificati = false;
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        QFile::remove(path());
        for (const QString& copy : backups())
            QFile::remove(copy);
    }
}

// The data folder is itself a link (a home whose data lives elsewhere), and
// the results file in it a relative link that climbs out with "..": the
// system climbs out of the folder the data folder's link points to. The
// start reads that file, locks it, and the save writes it, in place where
// its folder takes no new file, or creates it where it is missing; the file
// a textual cleaning of ".." would name is never touched.
TEST_F(SharedInstall, ASaveWritesTheFileThatWasReadThroughLinkedFolders)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString top = QDir(root.path()).canonicalPath();
    ASSERT_TRUE(QFile::setPermissions(top, QFileDevice::Permissions(0x7755))); // every user passes
    for (const char* made : {"/real/Brisko", "/real/other", "/home/share/other"})
        ASSERT_TRUE(QDir().mkpath(top + made));
    ASSERT_TRUE(QFile::link(top + "/real/Brisko", top + "/home/share/Brisko"));
    const QString data = top + "/home/share/Brisko";
    const QString name = "Brisko 2008 DB (EN).tdb";
    const QString real = top + "/real/other/results.tdb";
    const QString decoy = top + "/home/share/other/results.tdb";
    ASSERT_TRUE(QFile::link("../other/results.tdb", top + "/real/Brisko/" + name));
    // Open to every user, as it is to the user the start runs as.
    const QByteArray theirs = builtInBytes({{8, "5"}});
    ASSERT_TRUE(testsupport::WriteBytes(decoy, theirs));
    ASSERT_TRUE(QFile::setPermissions(decoy, QFileDevice::Permissions(0x6666)));
    ASSERT_TRUE(QFile::setPermissions(top + "/home/share/other", QFileDevice::Permissions(0x7777)));
    const auto closeAll = [this] {
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    };
    struct Case {
        const char* what;
        bool missing;  // the link points to no file yet
        bool readOnly; // the file may be written, its folder takes no new file
    };
    const Case cases[] = {
        {"a file", false, false},
        {"a file whose folder takes no new file", false, true},
        {"a file not made yet", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::setPermissions(top + "/real/other", QFileDevice::Permissions(0x7777));
        QFile::remove(real);
        if (!c.missing) {
            ASSERT_TRUE(testsupport::WriteBytes(real, builtInBytes({{8, "3"}})));
            ASSERT_TRUE(QFile::setPermissions(real, QFileDevice::Permissions(0x6666)));
        }
        if (c.readOnly)
            QFile::setPermissions(top + "/real/other", QFileDevice::Permissions(0x5555));
        fw::SetApplicationFolder(data);
        fw::RecordShownMessages(true);
        testsupport::WithoutRootFileAccess([&] {
            Window1& window = start();
            EXPECT_EQ(window.Risultato(0)->text(), c.missing ? "" : "3");
            if (c.missing)
                EXPECT_EQ(fw::ShownMessages(),
                          QStringList{"The results database (" + name + ") in the folder " + data
                                      + " is a symbolic link to " + real
                                      + ", a file that does not exist. The built-in tournament data is shown "
                                        "instead; saving creates that file."});
            else if (c.readOnly)
                EXPECT_EQ(fw::ShownMessages(), QStringList{NotMadeMessage("EN", data + "/" + name, real + ".lock",
                                                                          RuntimeFolderAsAnotherUser())});
            else
                EXPECT_TRUE(fw::ShownMessages().isEmpty());
            EXPECT_EQ(QFileInfo::exists(real + ".lock"), !c.readOnly);
            EXPECT_FALSE(QFileInfo::exists(decoy + ".lock"));
            window.Risultato(1)->setText("1");
            clickGroupButton(window);
            app->_SaveDatabase_Action();
            EXPECT_FALSE(app->DatiModificati);
            closeAll();
        });
        QFile::setPermissions(top + "/real/other", QFileDevice::Permissions(0x7777));
        EXPECT_EQ(ReadBytes(real).split('\n').value(9 - 1), "1");
        EXPECT_EQ(ReadBytes(decoy), theirs);
        EXPECT_TRUE(QFileInfo(top + "/real/Brisko/" + name).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(real + ".lock"));
    }
}

// The copy kept before a write in place finds the settings row by the
// reader's own line ends, whichever the file has: a password the file sheds
// is never kept in the copy.
TEST_F(SharedInstall, TheCopyShedsThePasswordWhateverTheLineEnds)
{
    const QByteArray settings = "1<->0<->proxy.example:3128<->me<->" + fw::Base64("pw").toUtf8();
    const QByteArray shed = "1<->0<->proxy.example:3128<->me<->";
    const QByteArray lines = builtInBytes({{3, settings}, {8, "3"}});
    for (const char* lineEnd : {"\n", "\r\n", "\r", "\r\r\n"}) {
        SCOPED_TRACE(QByteArray(lineEnd).toPercentEncoding().constData());
        QByteArray before = lines;
        before.replace("\n", lineEnd);
        QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7700));
        ASSERT_TRUE(testsupport::WriteBytes(path(), before));
        share(folder.path(), path());
        startAndSaveWithoutThePassword();
        EXPECT_EQ(linesOf(path()).value(3 - 1), shed);
        QByteArray expected = before;
        expected.replace(settings, shed);
        EXPECT_EQ(ReadBytes(backupPath()), expected);
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }
    QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7700));
    EXPECT_TRUE(fw::ShownMessages().isEmpty());
}

// Two installs in folders that take no new file: each results file keeps a
// copy of its own, and neither replaces the other's.
TEST_F(SharedInstall, EveryResultsFileKeepsACopyOfItsOwn)
{
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    QFile::setPermissions(other.path(), QFileDevice::Permissions(0x7755));
    std::map<QString, QByteArray> before;
    for (const QString& install : {folder.path(), other.path()}) {
        const QString file = QDir(install).filePath("Brisko 2008 DB (EN).tdb");
        ASSERT_TRUE(testsupport::WriteBytes(file, builtInBytes({{8, install == folder.path() ? "3" : "4"}})));
        before[install] = ReadBytes(file);
        share(install, file);
    }
    for (const QString& install : {folder.path(), other.path()}) {
        fw::SetApplicationFolder(install);
        testsupport::WithoutRootFileAccess([&] {
            Window1& window = start();
            clickGroupButton(window);
            app->_SaveDatabase_Action();
            EXPECT_FALSE(app->DatiModificati);
        });
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }
    fw::SetApplicationFolder(folder.path());
    for (const QString& install : {folder.path(), other.path()})
        QFile::setPermissions(install, QFileDevice::Permissions(0x7700));
    for (const QString& install : {folder.path(), other.path()}) {
        const QString copy =
            QDir(dataFolder()).filePath("Brisko 2008 DB (EN).tdb." + placeDigest(install).left(16) + ".backup");
        EXPECT_EQ(ReadBytes(copy), before[install]) << qPrintable(copy);
        EXPECT_FALSE(testsupport::OthersMayRead(copy)) << qPrintable(copy);
    }
    EXPECT_EQ(backups().size(), 2);
}

// The install's own file, which every user may write but none may restrict:
// the proxy password never goes into it. With no credential store to take
// it either, it is kept nowhere, and the save says so, once.
TEST_F(SharedInstall, AProxyPasswordNeverGoesIntoAFileOthersMayRead)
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
         "The proxy password was not kept: the results database (Brisko 2008 DB (EN).tdb) can be read by other "
         "users, so it is not written there, and no credential store took it. It is used until the program ends; "
         "after that, enter it again with Set Proxy... (File menu)."},
        {"IT", "Brisko 2008 DB (ITA).tdb",
         "La password del proxy non è stata conservata: il database dei risultati (Brisko 2008 DB (ITA).tdb) è "
         "leggibile da altri utenti, quindi non vi viene scritta, e nessun archivio delle credenziali l'ha presa. "
         "Resta in uso fino alla chiusura del programma; poi andrà inserita di nuovo con Impostazioni Proxy... "
         "(menu File)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_NO_FATAL_FAILURE(startNextCase());
        const QString file = folder.filePath(c.file);
        writeDatabase({}, c.language);
        share(folder.path(), file);
        testsupport::WithoutRootFileAccess([&] {
            startShared(c.language);
            app->ProxyServer = "proxy.example:3128";
            app->ProxyUserName = "me";
            app->ProxyPassword = "pw";
            app->DatiModificati = true;
            app->_SaveDatabase_Action();
            EXPECT_FALSE(app->DatiModificati);
            // Said once the store has refused it.
            EXPECT_TRUE(testsupport::waitUntil([] { return !fw::ShownMessages().isEmpty(); }));
            EXPECT_EQ(fw::ShownMessages(), QStringList{QString::fromUtf8(c.told)});
            // The same password saved again is not told again. (The store
            // answers in order: the last answer comes after the save's own.)
            app->DatiModificati = true;
            app->_SaveDatabase_Action();
            auto answered = std::make_shared<bool>(false);
            core::WriteProxyPassword("any", "x", [answered](core::Written) { *answered = true; });
            EXPECT_TRUE(testsupport::waitUntil([&] { return *answered; }));
            EXPECT_EQ(fw::ShownMessages().size(), 1);
            EXPECT_EQ(app->ProxyPassword, "pw");
        });
        QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7700));
        EXPECT_EQ(linesOf(file).value(3 - 1), "1<->0<->proxy.example:3128<->me<->");
        EXPECT_EQ(testsupport::FileMode(file), 0666u);
    }
}

// The user's own file in a folder that takes no new file: the copy kept
// before a write in place is the user's alone, and never keeps a password
// that the file itself no longer holds.
TEST_F(SharedInstall, NoCopyKeepsAPasswordTheFileHasShed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to hand the file to another user who writes it";
    writeDatabase({{3, "1<->0<->proxy.example:3128<->me<->" + fw::Base64("pw")}, {8, "3"}});
    const QByteArray before = ReadBytes(path());
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_EQ(::chown(QFile::encodeName(path()).constData(), 65534, 65534), 0);
    QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7555));
    // A copy an earlier version kept under the file's name alone.
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    for (QDir up(dataFolder()); up.absolutePath() != dataHome.path(); up.cdUp())
        ASSERT_EQ(::chown(QFile::encodeName(up.absolutePath()).constData(), 65534, 65534), 0);
    const QString earlierCopy = QDir(dataFolder()).filePath("Brisko 2008 DB (EN).tdb.backup");
    ASSERT_TRUE(testsupport::WriteBytes(earlierCopy, before));
    QFile::setPermissions(earlierCopy, QFileDevice::Permissions(0x6644));
    ASSERT_EQ(::chown(QFile::encodeName(earlierCopy).constData(), 65534, 65534), 0);

    startAndSaveWithoutThePassword();
    QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7700));
    EXPECT_EQ(linesOf(path()).value(3 - 1), "1<->0<->proxy.example:3128<->me<->");
    QStringList copies = backups();
    copies.removeAll(earlierCopy);
    ASSERT_EQ(copies.size(), 1);
    QList<QByteArray> expected = before.split('\n');
    expected[3 - 1] = "1<->0<->proxy.example:3128<->me<->";
    EXPECT_EQ(linesOf(copies[0]), expected);
    EXPECT_EQ(testsupport::FileMode(copies[0]), 0600u);
    EXPECT_FALSE(testsupport::OthersMayRead(copies[0]));
    EXPECT_FALSE(testsupport::OthersMayRead(earlierCopy));
}

} // namespace
