/*
 * Tests opening the application in each edition, reading and saving the results database, and
 * starting up through the splash. Each AppFixture test opens an App for a language with openApp,
 * acts through its methods, and checks its fields, the database file's bytes and the messages
 * recorded by fw::ShownMessages. The database is 165 rows held 1-based in Riga, so Riga[i] is
 * compared with entry i−1 of a list. Splash tests start the whole application with
 * StartApplication and wait up to ten seconds for the main window to replace the splash.
 */
#include "core/dialog1.h"
#include "core/startup.h"
#include "framework/picture.h"
#include "framework/textfile.h"
#include "logic/base64.h"
#include "logic/builtin_data.h"
#include "logic/text.h"
#include "main_window/window1.h"
#include "support/app_fixture.h"
#include "support/filesystem.h"
#include "support/qt_print.h"
#include "support/wait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <cerrno>
#include <functional>
#include <stdexcept>

using testsupport::AppFixture;

namespace {

// A file that cannot be opened gives an empty array, so a byte comparison fails instead of the
// test stopping.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes through the application's own text output, one line at a time; the result of closing is
// checked, so a failed write fails the test.
void writeLines(const QString& path, const QStringList& lines)
{
    fw::TextOutput out(path);
    for (const QString& line : lines)
        out.writeLine(line);
    ASSERT_TRUE(out.close());
}

// The rows a new file gets in the app's edition, built from the same fields the app set when it
// opened, so each expectation follows the edition.
QStringList builtIn(const App& app)
{
    return core::BuiltInDatabaseRows({.appLanguage = app.AppLanguage,
                                      .daStabilireTxt = app.DaStabilireTxt,
                                      .webSiteURL = app.WebSiteURL,
                                      .appVersion = app.AppVersion,
                                      .docType = app.DocType});
}

} // namespace

using AppOpen = AppFixture;

TEST_F(AppOpen, SetsTheTextsOfTheEditionLanguage)
{
    struct Case {
        const char* language;
        const char* file;
        const char* placeholder;
        const char* marker;
        const char* lc;
    };
    // FR, the case with empty texts, expects no database name, placeholder or marker, and no
    // donation address.
    const Case cases[] = {
        {"EN", "Brisko 2008 DB (EN).tdb", "(not fixed)", "draws ?!!!", "lc=EN"},
        {"IT", "Brisko 2008 DB (ITA).tdb", "(da stabilire)", "pareggio ?!!!", "lc=IT"},
        {"FR", "", "", "", ""},
    };
    for (const Case& c : cases) {
        App& app = openApp(c.language);
        // Each edition sets its own database file name, placeholder and marker; version, name,
        // document type and web addresses are the same for all.
        EXPECT_EQ(app.AppLanguage, c.language);
        EXPECT_EQ(app.NomeDB, c.file);
        EXPECT_EQ(app.DaStabilireTxt, c.placeholder);
        EXPECT_EQ(app.MsgPareggioImpossibile, c.marker);
        EXPECT_EQ(app.AppVersion, "1.0");
        EXPECT_EQ(app.AppName, "Brisko 2008");
        EXPECT_EQ(app.DocType, "brisko2008onlinedb");
        // Opening leaves no group active; reading the settings row picks one later.
        EXPECT_EQ(app.GruppoAttivo, 0);
        EXPECT_TRUE(app.WebSiteURL.endsWith("/brisko2008/"));
        EXPECT_TRUE(
            app.UrlTimeZoneConverter.endsWith("/cgi-bin/tzc.tzc?now=1&tozone=Europe/Zurich&zone=*TIMEZONEAREANAME*"));
        // Only cases with a language code expect a donation address, ending in that code; FR's
        // address stays empty.
        if (*c.lc) {
            EXPECT_TRUE(app.DonationURL.contains("/cgi-bin/webscr?cmd=_donations&business="));
            EXPECT_TRUE(app.DonationURL.endsWith(QString(c.lc) + "&bn=PP%2dDonationsBF&charset=UTF%2d8"));
            // The new-version message breaks its lines with exactly two CRs and no LF.
            EXPECT_EQ(app.MsgNewAppVersion.count('\r'), 2);
            EXPECT_FALSE(app.MsgNewAppVersion.contains('\n'));
        } else {
            EXPECT_TRUE(app.DonationURL.isEmpty());
        }
    }
}

TEST_F(AppOpen, WebAddressesFollowTheEnvironment)
{
    // The site base feeds WebSiteURL and the update base the online database's address, each with
    // the edition's path appended.
    fw::SetServerBase("site", "http://127.0.0.1:9");
    fw::SetServerBase("update", "http://127.0.0.1:10");
    App& app = openApp("IT");
    EXPECT_EQ(app.WebSiteURL, "http://127.0.0.1:9/brisko2008/");
    // The Italian edition's online file carries the it suffix.
    EXPECT_EQ(app.NomeDBOnLine, "http://127.0.0.1:10/brisko2008/onlineupdate/db_brisko2008_it.txt");
}

using ResultsDatabase = AppFixture;

TEST_F(ResultsDatabase, MissingFileIsCreatedInTheEditionLanguageAndReadBack)
{
    // Both editions in turn; each creates its own file, checked after the loop.
    for (const char* language : {"EN", "IT"}) {
        App& app = openApp(language);
        ASSERT_FALSE(QFileInfo::exists(databasePath()));
        app.LeggiDatabase();
        app.LeggiRigaImpostazioni();
        const QStringList expected = builtIn(app);
        // The built-in database is 165 rows, the number read and compared below.
        ASSERT_EQ(expected.size(), 165);
        // The file is the rows joined by LF with a final LF, in UTF-8.
        EXPECT_EQ(readBytes(databasePath()), (expected.join('\n') + '\n').toUtf8()) << language;
        for (int i = 1; i <= 165; ++i)
            EXPECT_EQ(app.Riga[i], expected[i - 1]) << language << " row " << i;
        // Reading the settings row of a new file turns the opened app's group 0 into group 1, with
        // no time offset and no proxy.
        EXPECT_EQ(app.GruppoAttivo, 1);
        EXPECT_EQ(app.TimeZoneSecondsDiff, 0);
        EXPECT_EQ(app.ProxyServer, "");
        EXPECT_EQ(app.ProxyPassword, "");
    }
    // Each language has its own file.
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("Brisko 2008 DB (EN).tdb")));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("Brisko 2008 DB (ITA).tdb")));
}

TEST_F(ResultsDatabase, ExistingFilesAreReadRowForRow)
{
    App& app = openApp("EN");
    QStringList lines = builtIn(app);
    // Rows 8 and 165 differ from the built-in ones, so reading them back proves the file was read,
    // and 35 lines are added past the last row.
    lines[8 - 1] = "3";
    lines[165 - 1] = "1";
    for (int i = 166; i <= 200; ++i)
        lines << QString("line %1").arg(i);
    writeLines(databasePath(), lines);
    // The file's time is set back so that any rewrite would show in its modification time.
    const QDateTime written(QDate(2008, 6, 1), QTime(12, 0));
    {
        QFile file(databasePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    app.LeggiDatabase();
    for (int i = 1; i <= 165; ++i)
        EXPECT_EQ(app.Riga[i], lines[i - 1]) << i;
    EXPECT_EQ(app.Riga[166], "");                                 // lines past 165 are not read
    EXPECT_EQ(QFileInfo(databasePath()).lastModified(), written); // not rewritten
    // but told about, once: a save leaves them out.
    ASSERT_EQ(fw::ShownMessages().size(), 1);
    EXPECT_TRUE(fw::ShownMessages()[0].contains("starting with \"line 166\": saving leaves them out."))
        << qPrintable(fw::ShownMessages()[0]);
    // What was read differs from what a save would write, because the extra lines would be left
    // out.
    EXPECT_TRUE(app.DatabaseDiffersFromFile());
    // Restarts the record, so the empty check below sees only the second read's messages.
    fw::RecordShownMessages(true);

    // The rows after the last caption (the final's goals) may be missing, as
    // when an editor drops a file's trailing empty lines: a new file has
    // them empty too, so nothing differs from the file.
    writeLines(databasePath(), lines.mid(0, 163));
    app.LeggiDatabase();
    EXPECT_EQ(app.Riga[163], "Finals Results:");
    EXPECT_EQ(app.Riga[164], "");
    EXPECT_EQ(app.Riga[165], "");
    EXPECT_FALSE(app.DatabaseUnread);
    EXPECT_FALSE(app.DatabaseDiffersFromFile());
    EXPECT_TRUE(fw::ShownMessages().isEmpty());
}

// A file whose lines are not the rows where they belong (a line added or
// lost, split at other line ends, another file) would show half a
// tournament, and the next save would keep what was shown: it is reported
// and kept like a file that cannot be read. Lines ended in CR CR LF are read
// as ended in CR LF.
TEST_F(ResultsDatabase, AFileWhoseCaptionsAreOutOfPlaceIsReportedAndKept)
{
    // The English ending every refused file's message shares.
    const QString kept = ". The built-in tournament data is shown instead; the file stays as it is unless you "
                         "confirm replacing it.";
    struct Case {
        const char* what;
        const char* language;
        std::function<QByteArray(QStringList)> bytes; // from the edition's built-in lines
        const char* reason;                           // empty: read as written
    };
    // Every line, the last one included, is followed by lineEnd.
    auto joined = [](const QStringList& lines, const char* lineEnd) {
        return (lines.join(lineEnd) + lineEnd).toUtf8();
    };
    // An empty reason means the file must read as written: CR CR LF and lone CR line ends pass,
    // doubled LF does not, because row 2 then comes out empty.
    const Case cases[] = {
        {"doubled line ends, CR CR LF", "EN", [&](QStringList l) { return joined(l, "\r\r\n"); }, ""},
        {"CR line ends", "EN", [&](QStringList l) { return joined(l, "\r"); }, ""},
        {"doubled line ends, LF LF", "EN", [&](QStringList l) { return joined(l, "\n\n"); },
         "row 2 is empty where \"Active group:\" belongs, so its rows are out of place"},
        {"a line lost", "EN",
         [&](QStringList l) {
             // Dropping row 50 moves every later line up one; the message names row 66, where a
             // caption should stand.
             l.removeAt(50 - 1);
             return joined(l, "\n");
         },
         "row 66 holds \"Monday 9 June 2008 - Time 18,00 - Zurich\" where \"GroupC:\" belongs, so its rows are "
         "out of place"},
        {"a line lost, and cut short after it", "EN",
         [&](QStringList l) {
             l.removeAt(50 - 1);
             // Cut short after the loss, the file still fails on the misplaced caption rather than
             // being read as a file that ends early.
             return joined(l.mid(0, 100), "\n");
         },
         "row 66 holds \"Monday 9 June 2008 - Time 18,00 - Zurich\" where \"GroupC:\" belongs, so its rows are "
         "out of place"},
        {"a line added near its end, Italian", "IT",
         [&](QStringList l) {
             // An empty line inserted at index 140 pushes the rest down; the Italian message names
             // row 144.
             l.insert(140, "");
             return joined(l.mid(0, 150), "\n");
         },
         "la riga 144 contiene \"(da stabilire)\" dove va \"GruppoD:\", quindi le sue righe sono fuori posto"},
        {"another file", "EN",
         [&](QStringList l) {
             for (int i = 0; i < l.size(); ++i)
                 l[i] = QString("line %1 of a list far longer than any row of the results database").arg(i + 1);
             return joined(l, "\n");
         },
         "row 2 holds \"line 2 of a list far longer than any row…\" where \"Active group:\" belongs, so its rows "
         "are out of place"},
        {"another file, Italian", "IT",
         [&](QStringList l) {
             // Row 2 lacking only its colon is already out of place.
             l[2 - 1] = "Gruppo attivo";
             return joined(l, "\n");
         },
         "la riga 2 contiene \"Gruppo attivo\" dove va \"Gruppo attivo:\", quindi le sue righe sono fuori posto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with an empty message record.
        fw::RecordShownMessages(true);
        App& app = openApp(c.language);
        QStringList lines = builtIn(app);
        // Rows 8 and 150 get results, so a refused file visibly differs from the built-in rows
        // shown instead.
        lines[8 - 1] = "3";
        lines[150 - 1] = "2";
        const QByteArray bytes = c.bytes(lines);
        ASSERT_TRUE(testsupport::WriteBytes(databasePath(), bytes));
        app.LeggiDatabase();
        if (!*c.reason) {
            EXPECT_TRUE(fw::ShownMessages().isEmpty());
            EXPECT_FALSE(app.DatabaseUnread);
            for (int i = 1; i <= 165; ++i)
                EXPECT_EQ(app.Riga[i], lines[i - 1]) << i;
            continue;
        }
        ASSERT_EQ(fw::ShownMessages().size(), 1);
        const QString message = fw::ShownMessages()[0];
        // The two editions word the whole message differently; only the reason comes from the
        // case.
        if (QString(c.language) == "IT")
            EXPECT_EQ(message, "Impossibile leggere il database dei risultati (" + app.NomeDB + ") nella cartella "
                                   + folder.path() + ": " + QString::fromUtf8(c.reason)
                                   + ". Sono mostrati i dati del torneo incorporati nel programma; il file resta "
                                     "com'è finché non confermi di sostituirlo.");
        else
            EXPECT_EQ(message, "The results database (" + app.NomeDB + ") in the folder " + folder.path()
                                   + " could not be read: " + QString::fromUtf8(c.reason) + kept);
        // Refused: row 8 is empty rather than the file's 3, and row 128 matches the built-in data,
        // so nothing of the file was taken.
        EXPECT_TRUE(app.DatabaseUnread);
        EXPECT_EQ(app.Riga[8], "");
        EXPECT_EQ(app.Riga[128], builtIn(app)[127]);

        // Kept until the user says otherwise.
        app.DatiModificati = true;
        fw::SetNextYesNoAnswer(false);
        app.ComandoSalva();
        EXPECT_TRUE(app.DatiModificati);
        EXPECT_EQ(readBytes(databasePath()), bytes);
    }
}

// A file that merely ends early, its captions in their rows as far as it
// goes, is read as far as it goes and the rest taken from a new file's
// rows: the user is told once, and the first save writes it whole without
// asking, so that the next start reads it without a word.
TEST_F(ResultsDatabase, AFileThatEndsEarlyIsReadAsFarAsItGoesAndCompleted)
{
    struct Case {
        const char* what;
        const char* language;
        int lines;
        const char* lineEnd; // after every line but the last
        bool lastEnded;
        QString message; // %1 the folder
    };
    // %1 is filled with the folder later and %2 with the line count in the case table.
    const QString english = "The results database (Brisko 2008 DB (EN).tdb) in the folder %1 ends after line %2: the "
                            "rest of it is read from the tournament's built-in data, with no results. Saving writes "
                            "the file whole.";
    const Case cases[] = {
        {"100 lines", "EN", 100, "\n", true, english.arg("%1", "100")},
        {"60 lines, CR LF", "EN", 60, "\r\n", true, english.arg("%1", "60")},
        {"the first group's first match only", "EN", 5, "\n", true, english.arg("%1", "5")},
        {"120 lines, Italian", "IT", 120, "\n", true,
         "Il database dei risultati (Brisko 2008 DB (ITA).tdb) nella cartella %1 termina dopo la riga 120: il resto "
         "è letto dai dati del torneo incorporati nel programma, senza risultati. Registrando, il file viene scritto "
         "per intero."},
        {"150 lines, the last one unended", "EN", 150, "\n", false, english.arg("%1", "150")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::RecordShownMessages(true);
        App& app = openApp(c.language);
        QStringList lines = builtIn(app);
        lines[8 - 1] = "3";
        lines[101 - 1] = "2";
        lines[130 - 1] = lines[6 - 1];
        lines[150 - 1] = "1";
        lines = lines.mid(0, c.lines);
        // Lines are joined without a final end, which lastEnded adds, so the 150-line case ends on
        // an unended line.
        QByteArray bytes = lines.join(c.lineEnd).toUtf8();
        if (c.lastEnded)
            bytes += c.lineEnd;
        ASSERT_TRUE(testsupport::WriteBytes(databasePath(), bytes));
        app.LeggiDatabase();
        EXPECT_FALSE(app.DatabaseUnread);
        EXPECT_TRUE(app.DatabaseDiffersFromFile());
        const QStringList newFile = builtIn(app);
        for (int i = 1; i <= 165; ++i)
            EXPECT_EQ(app.Riga[i], i <= c.lines ? lines[i - 1] : newFile[i - 1]) << i;
        ASSERT_EQ(fw::ShownMessages().size(), 1);
        EXPECT_EQ(fw::ShownMessages()[0], c.message.arg(folder.path()));

        // Saved without a question: the whole file, every row as read.
        app.DatiModificati = true;
        app.ComandoSalva();
        EXPECT_FALSE(app.DatiModificati);
        EXPECT_EQ(fw::ShownMessages().size(), 1);
        // Riga's slots 1 to 165, the whole file as now held.
        const QStringList expected(app.Riga.begin() + 1, app.Riga.begin() + 166);
        EXPECT_EQ(QString::fromUtf8(readBytes(databasePath())), expected.join('\n') + '\n');

        // The next start reads it as written, without a word.
        App& next = openApp(c.language);
        next.LeggiDatabase();
        EXPECT_EQ(fw::ShownMessages().size(), 1);
        EXPECT_FALSE(next.DatabaseUnread);
        for (int i = 1; i <= 165; ++i)
            EXPECT_EQ(next.Riga[i], expected[i - 1]) << i;
    }
}

// A results file of the other edition under this edition's name is read in
// its own words, also when it ends early (then completed in its words).
TEST_F(ResultsDatabase, AFileOfTheOtherEditionIsReadInItsOwnWords)
{
    struct Case {
        const char* language;
        const char* other;
        int lines;
    };
    // Each edition reads the other's file, whole and cut to 100 or 40 lines; only the cut ones are
    // told about.
    const Case cases[] = {{"EN", "IT", 165}, {"IT", "EN", 165}, {"EN", "IT", 100}, {"IT", "EN", 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        fw::RecordShownMessages(true);
        const QStringList otherLines = builtIn(openApp(c.other));
        App& app = openApp(c.language);
        writeLines(databasePath(), otherLines.mid(0, c.lines));
        app.LeggiDatabase();
        EXPECT_EQ(fw::ShownMessages().size(), c.lines < 165 ? 1 : 0);
        EXPECT_FALSE(app.DatabaseUnread);
        // The language is taken from the file's contents, not from the edition whose name the file
        // carries.
        EXPECT_EQ(app.DatabaseLanguage(), c.other);
        // Rows holding the other edition's placeholder are read as this edition's placeholder;
        // every other row is as written.
        for (int i = 1; i <= 165; ++i)
            if (otherLines[i - 1] != core::PlaceholderText(c.other))
                EXPECT_EQ(app.Riga[i], otherLines[i - 1]) << i;
            else
                EXPECT_EQ(app.Riga[i], app.DaStabilireTxt) << i;
    }
}

TEST_F(ResultsDatabase, SettingsRowIsReadOnceAtStartUp)
{
    struct Case {
        QString row;
        int group;
        double seconds;
        const char* proxy;
        const char* user;
        const char* password;
    };
    // A row is group, hours of difference, proxy, user and Base64 password joined by <->; -1.5
    // hours gives -5400 seconds, and a group outside 1 to 4 or a missing row gives group 1.
    const Case cases[] = {
        {"1<->0<->", 1, 0, "", "", ""},
        {"3<->-1.5<->host:81<->user<->" + fw::Base64("pa:ss"), 3, -5400, "host:81", "user", "pa:ss"},
        {"3<->-1.5<->host:81<->user<->cGFzcw", 3, -5400, "host:81", "user", "pass"}, // unpadded
        {"0<->2<->", 1, 7200, "", "", ""},                                           // outside 1 to 4: group A
        {"9<->2<->", 1, 7200, "", "", ""},
        {"", 1, 0, "", "", ""}, // missing row
        {"4", 4, 0, "", "", ""},
        {"1e30<->-0.3333333333333333<->", 1, -1200, "", "", ""}, // no overflow; 20 minutes exactly
    };
    // One app serves every case, so the defaults expected show that each read resets whatever a
    // row leaves out.
    App& app = openApp("EN");
    for (const Case& c : cases) {
        app.Riga[3] = c.row;
        app.LeggiRigaImpostazioni();
        EXPECT_EQ(app.GruppoAttivo, c.group) << qPrintable(c.row);
        EXPECT_DOUBLE_EQ(app.TimeZoneSecondsDiff, c.seconds) << qPrintable(c.row);
        EXPECT_EQ(app.ProxyServer, c.proxy);
        EXPECT_EQ(app.ProxyUserName, c.user);
        EXPECT_EQ(app.ProxyPassword, c.password);
    }
}

TEST_F(ResultsDatabase, SaveRebuildsTheSettingsRowAndWritesRows1To165)
{
    App& app = openApp("EN");
    app.LeggiDatabase();
    app.LeggiRigaImpostazioni();
    app.GruppoAttivo = 3;
    app.TimeZoneSecondsDiff = -5400;
    app.ProxyServer = "proxy:3128";
    app.ProxyUserName = "me";
    app.ProxyPassword = "secret";
    // Row 170 is set to show that rows past 165 stay out of the file.
    app.Riga[170] = "from an online update";
    app.DatiModificati = true;
    app._SaveDatabase_Action();
    EXPECT_FALSE(app.DatiModificati);
    // Row 3 is rebuilt from the fields: -5400 seconds is written as -1.5 hours and the password in
    // Base64.
    EXPECT_EQ(app.Riga[3], "3<->-1.5<->proxy:3128<->me<->" + fw::Base64("secret"));

    fw::TextInput in(databasePath());
    QStringList lines;
    while (!in.atEnd())
        lines << in.readLine();
    // Exactly 165 lines: row 170, set above, is not written.
    ASSERT_EQ(lines.size(), 165);
    EXPECT_EQ(lines[2], app.Riga[3]);

    app.ProxyPassword.clear();
    app.TimeZoneSecondsDiff = 7200;
    app.ComandoSalva();
    // An empty password leaves an empty last field, and 7200 seconds is written as 2.
    EXPECT_EQ(app.Riga[3], "3<->2<->proxy:3128<->me<->");
    const QByteArray first = readBytes(databasePath());
    app.ComandoSalva();
    EXPECT_EQ(readBytes(databasePath()), first); // saving twice writes the same file
}

TEST_F(ResultsDatabase, UnwritableFolderStartsOnBuiltInRowsAndReportsFailedSaves)
{
    // Read and execute only, so creating the file is refused with EACCES.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QString where = folder.path();
    int refusal = EACCES;
    // When the folder is still writable despite that, the app is pointed at a folder that does not
    // exist, and ENOENT is expected instead.
    if (QFileInfo(folder.path()).isWritable()) { // running as root: permissions do not bind
        where = folder.filePath("missing/subfolder");
        refusal = ENOENT;
        fw::SetApplicationFolder(where);
    }
    // The app opens in a folder where its file cannot be created.
    App& app = openApp("EN");
    app.LeggiDatabase();
    app.LeggiRigaImpostazioni();
    // The built-in rows are in memory although no file exists.
    EXPECT_EQ(app.Riga[2], "Active group:");
    EXPECT_EQ(app.Riga[4], "GroupA:");
    EXPECT_EQ(app.GruppoAttivo, 1);

    // The user knows the rows are not their file, where and why.
    ASSERT_EQ(fw::ShownMessages().size(), 1);
    EXPECT_EQ(fw::ShownMessages()[0], "The results database (Brisko 2008 DB (EN).tdb) could not be created in the "
                                      "folder "
                                          + where + ": " + qt_error_string(refusal)
                                          + ". The built-in tournament data is shown instead.");

    app.DatiModificati = true;
    app.ComandoSalva();
    EXPECT_TRUE(app.DatiModificati); // the failure is not reported as success
    ASSERT_EQ(fw::ShownMessages().size(), 2);
    EXPECT_EQ(fw::ShownMessages()[1], "The results database (Brisko 2008 DB (EN).tdb) could not be saved in the "
                                      "folder "
                                          + where + ": " + qt_error_string(refusal) + ".");
    // Write permission is given back so the folder can be written again after the test.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(ResultsDatabase, RowsHoldingLineBreaksStayOneLineEach)
{
    // An online update can bring rows with their own CR or LF.
    App& app = openApp("EN");
    app.LeggiDatabase();
    app.LeggiRigaImpostazioni();
    // Rows with a CR, an LF and a CR LF inside, and row 9 kept aside to check that nothing
    // shifted.
    app.Riga[6] = "Switzer\rland";
    app.Riga[7] = "Czech\nRepublic";
    app.Riga[8] = "2\r\n";
    const QString row9 = app.Riga[9];
    ASSERT_TRUE(app.ScriviDatabase());

    fw::TextInput in(databasePath());
    QStringList lines;
    while (!in.atEnd())
        lines << in.readLine();
    ASSERT_EQ(lines.size(), 165);
    EXPECT_EQ(lines[5], "Switzer land");
    EXPECT_EQ(lines[6], "Czech Republic");
    // Each CR and each LF becomes one space, so "2\r\n" is written as "2" and two spaces.
    EXPECT_EQ(lines[7], "2  ");
    EXPECT_EQ(lines[8], row9);
    EXPECT_EQ(lines[2], app.Riga[3]);        // the settings row did not move
    EXPECT_EQ(app.Riga[6], "Switzer\rland"); // the rows themselves are kept
}

TEST_F(ResultsDatabase, TwentyMinutesSurviveASaveAndAStart)
{
    App& app = openApp("EN");
    app.LeggiDatabase();
    app.LeggiRigaImpostazioni();
    // Offsets that are not whole hours, -1200 seconds being a third of an hour, must be written so
    // that reading them back gives the same double exactly.
    for (double seconds : {-1200.0, 1200.0, 4800.0, -5400.0, 20700.0}) {
        app.TimeZoneSecondsDiff = seconds;
        app.ComandoSalva();
        // Zeroed so the value compared can only come from the file.
        app.TimeZoneSecondsDiff = 0;
        app.LeggiDatabase();
        app.LeggiRigaImpostazioni();
        EXPECT_EQ(app.TimeZoneSecondsDiff, seconds) << qPrintable(app.Riga[3]);
    }
}

TEST_F(ResultsDatabase, AFullDiskKeepsTheSavedFileAndTheUnsavedMark)
{
    testsupport::SmallFileSystem disk;
    // Skipped where no small file system can be mounted.
    if (!disk.mounted())
        GTEST_SKIP() << qPrintable(disk.reason());
    fw::SetApplicationFolder(disk.path());
    App& app = openApp("EN");
    app.LeggiDatabase();
    app.LeggiRigaImpostazioni();
    const QByteArray saved = readBytes(disk.filePath(app.NomeDB));
    ASSERT_FALSE(saved.isEmpty());
    // Filling the disk makes the next save run out of space.
    disk.fill();

    app.Riga[8] = "3";
    app.GruppoAttivo = 2;
    app.DatiModificati = true;
    app.ComandoSalva();
    EXPECT_TRUE(app.DatiModificati);
    // The earlier file is kept byte for byte, and no other file is left beside it.
    EXPECT_EQ(readBytes(disk.filePath(app.NomeDB)), saved);
    EXPECT_EQ(disk.files(), QStringList{app.NomeDB});
    ASSERT_EQ(fw::ShownMessages().size(), 1);
    EXPECT_EQ(fw::ShownMessages()[0], "The results database (Brisko 2008 DB (EN).tdb) could not be saved in the "
                                      "folder "
                                          + disk.path() + ": " + qt_error_string(ENOSPC) + ".");
}

TEST_F(ResultsDatabase, AFileThatCannotBeReadIsReportedAndLeftAlone)
{
    struct Case {
        const char* language;
        const char* message;
    };
    const Case cases[] = {
        {"EN", "The results database (Brisko 2008 DB (EN).tdb) in the folder %1 could not be read: %2. The "
               "built-in tournament data is shown instead; the file stays as it is unless you confirm replacing it."},
        {"IT", "Impossibile leggere il database dei risultati (Brisko 2008 DB (ITA).tdb) nella cartella %1: %2. "
               "Sono mostrati i dati del torneo incorporati nel programma; il file resta com'è finché non "
               "confermi di sostituirlo."},
    };
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                             | QFileDevice::ReadOther | QFileDevice::ExeOther);
    for (const Case& c : cases) {
        fw::RecordShownMessages(true);
        App& app = openApp(c.language);
        QStringList lines;
        for (int i = 1; i <= 165; ++i)
            lines << QString("the user's line %1").arg(i);
        writeLines(databasePath(), lines);
        const QByteArray before = readBytes(databasePath());
        // No permissions at all on the file, so opening it is refused with EACCES.
        QFile::setPermissions(databasePath(), {});

        testsupport::WithoutRootFileAccess([&] { app.LeggiDatabase(); });
        app.LeggiRigaImpostazioni();
        // The built-in rows and group 1 are shown in place of the file.
        EXPECT_EQ(app.Riga[1], builtIn(app)[0]);
        EXPECT_EQ(app.Riga[4], builtIn(app)[3]);
        EXPECT_EQ(app.GruppoAttivo, 1);
        EXPECT_TRUE(app.DatabaseUnread);
        ASSERT_EQ(fw::ShownMessages().size(), 1);
        EXPECT_EQ(fw::ShownMessages()[0], QString::fromUtf8(c.message).arg(folder.path(), qt_error_string(EACCES)));
        // Once owner access is given back, the bytes are the ones written, so the file was left
        // alone.
        QFile::setPermissions(databasePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(readBytes(databasePath()), before);
    }
}

TEST_F(ResultsDatabase, AHugeFileOrRowIsReportedLikeAnUnreadableFile)
{
    struct Case {
        const char* what;
        std::function<bool(const QString&)> write;
        const char* reason;
    };
    const Case cases[] = {
        {"a file of 8 MB", [](const QString& path) { return testsupport::WriteHugeFile(path, 165, qint64(8) << 20); },
         "it is larger than any results database (over 4 MB)"},
        {"a team name of 100 KB",
         [](const QString& path) {
             QFile file(path);
             if (!file.open(QIODevice::WriteOnly))
                 return false;
             for (int i = 1; i <= 165; ++i)
                 file.write(i == 6 ? QByteArray(100 << 10, 'x') + "\n" : QByteArray("row\n"));
             return true;
         },
         "a row is longer than any results database holds (over 64 KB)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::RecordShownMessages(true);
        App& app = openApp("EN");
        ASSERT_TRUE(c.write(databasePath()));
        // Taken before and compared after the refused save, to show the file is unchanged.
        const QByteArray fingerprint = fw::FileFingerprint(databasePath(), qint64(1) << 30);
        const qint64 before = testsupport::BytesReadSoFar();
        app.LeggiDatabase();
        // Less than 1 MB is read, so the size limits stop the reading early instead of loading the
        // whole file.
        EXPECT_LT(testsupport::BytesReadSoFar() - before, qint64(1) << 20);
        EXPECT_EQ(app.Riga[6], builtIn(app)[5]);
        EXPECT_EQ(app.Riga[165], builtIn(app)[164]);
        // Treated like an unreadable file: built-in rows shown and the file marked unread.
        EXPECT_TRUE(app.DatabaseUnread);
        ASSERT_EQ(fw::ShownMessages().size(), 1);
        EXPECT_TRUE(fw::ShownMessages()[0].contains(QString("could not be read: ") + c.reason + ".")) << c.what;

        // Kept as the unread file it is.
        app.DatiModificati = true;
        fw::SetNextYesNoAnswer(false);
        app.ComandoSalva();
        EXPECT_TRUE(app.DatiModificati);
        // The refused save left the large file exactly as it was.
        EXPECT_EQ(fw::FileFingerprint(databasePath(), qint64(1) << 30), fingerprint);
    }
}

// The start-up follows the splash at once: one test waits the real period.
class Splash : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Each test below may set its own period after this one.
        fw::SetPeriod(kSplashDelayName, 1);
    }
};

TEST_F(Splash, SloganFollowsTheDraw)
{
    struct Case {
        double draw;
        const char* en;
        const char* it;
    };
    // Draws up to 0.4 give the first slogan, 0.41 the second, 0.7 and 0.99 the third; an edition
    // other than EN or IT gets none.
    const Case cases[] = {
        {0.0, "freeware, but with optional contribution ;-)", "freeware, ma con contributo opzionale ;-)"},
        {0.4, "freeware, but with optional contribution ;-)", "freeware, ma con contributo opzionale ;-)"},
        {0.41, "support developers of software that you like ;-)",
         "supporta gli sviluppatori del software che ti piace ;-)"},
        {0.7, "your donation keep the software free ;-)", "il tuo contributo mantiene il software gratuito ;-)"},
        {0.99, "your donation keep the software free ;-)", "il tuo contributo mantiene il software gratuito ;-)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DonationSlogan(c.draw, "EN"), c.en) << c.draw;
        EXPECT_EQ(DonationSlogan(c.draw, "IT"), c.it) << c.draw;
        EXPECT_EQ(DonationSlogan(c.draw, "FR"), "") << c.draw;
    }
}

TEST_F(Splash, StartUpShowsTheSplashThenOpensTheMainWindowOnce)
{
    // A fixed draw of 0.9 makes the splash show the third slogan of the table above.
    fw::SetRandomSource([] { return 0.9; });
    app = std::make_unique<App>();
    StartApplication(*app);
    Dialog1* splash = fw::Windows::find<Dialog1>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->find<fw::StaticText>("StaticText2")->text(), "v 1.0");
    EXPECT_EQ(splash->find<fw::StaticText>("StaticText3")->text(), "your donation keep the software free ;-)");
    // Right after the start only the splash exists.
    EXPECT_EQ(fw::Windows::find<Window1>(), nullptr);

    // Waits up to 10 seconds for the delayed start-up to open the main window.
    ASSERT_TRUE(testsupport::waitUntil([] { return fw::Windows::find<Window1>() != nullptr; }, 10000));
    EXPECT_EQ(fw::Windows::find<Dialog1>(), nullptr); // the main window closed it
    EXPECT_TRUE(QFileInfo::exists(databasePath()));
    EXPECT_EQ(app->GruppoAttivo, 1);
    EXPECT_FALSE(app->DatiModificati);
    EXPECT_TRUE(app->PrimoClickSulTabellone);
    EXPECT_TRUE(app->StatisticheDaAggiornare);
    EXPECT_TRUE(app->DatiTabelloneModificati);
}

// The splash shows its backdrop's own pixels on a display of one device
// pixel per unit, and the backdrop drawn at twice the size on one of two.
TEST_F(Splash, TheBackdropShowsItsOwnPixelsOnEveryDisplay)
{
    // A period of 60000 keeps the splash up while it is rendered.
    fw::SetPeriod(kSplashDelayName, 60000);
    app = std::make_unique<App>();
    StartApplication(*app);
    Dialog1* splash = fw::Windows::find<Dialog1>();
    ASSERT_NE(splash, nullptr);
    for (auto [ratio, file] : {std::pair{1.0, "232.png"}, std::pair{2.0, "232@2x.png"}}) {
        // Rendered at the display's ratio, then the ratio reset to 1 so the image compares pixel
        // for pixel with the 1× or 2× file.
        QImage shown(splash->content()->size() * ratio, QImage::Format_RGB32);
        shown.setDevicePixelRatio(ratio);
        splash->content()->render(&shown);
        shown.setDevicePixelRatio(1);
        const QImage backdrop = QImage(QString(":/resources/") + file).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(backdrop.size(), shown.size()) << file;
        // Above the slogan, which starts 164 pixels down, all is backdrop.
        const QRect above(0, 0, backdrop.width(), int(160 * ratio));
        EXPECT_EQ(shown.copy(above), backdrop.copy(above)) << file;
    }
}

TEST_F(Splash, StartUpRunsNoSoonerThanTheTimersPeriod)
{
    // No period set: the real delay, which must last at least 2500 ms.
    fw::SetPeriod(kSplashDelayName, std::nullopt);
    QElapsedTimer shown;
    shown.start();
    app = std::make_unique<App>();
    StartApplication(*app);
    ASSERT_TRUE(testsupport::waitUntil([] { return fw::Windows::find<Window1>() != nullptr; }, 10000));
    EXPECT_GE(shown.elapsed(), 2500);
}

TEST_F(Splash, IgnoresAWindowManagerClose)
{
    app = std::make_unique<App>();
    StartApplication(*app);
    Dialog1* splash = fw::Windows::find<Dialog1>();
    ASSERT_NE(splash, nullptr);
    splash->frameWidget()->close(); // as the window manager's close
    // The close is refused; the splash stays until the main window closes it.
    EXPECT_EQ(fw::Windows::find<Dialog1>(), splash);
    EXPECT_TRUE(splash->frameWidget()->isVisible());
    ASSERT_TRUE(testsupport::waitUntil([] { return fw::Windows::find<Window1>() != nullptr; }, 10000));
    EXPECT_EQ(fw::Windows::find<Dialog1>(), nullptr);
}

TEST_F(Splash, WindowTitlesCarryNoApplicationName)
{
    app = std::make_unique<App>();
    StartApplication(*app);
    // The platform appends a display name that was set to every title; with
    // none set, the display name follows the application name.
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName("probe");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "probe");
    // The name is put back so later checks and tests see the application's own.
    QCoreApplication::setApplicationName(name);
    EXPECT_EQ(name, "Brisko 2008");
}

TEST_F(Splash, EveryWindowShowsTheApplicationsIcon)
{
    app = std::make_unique<App>();
    StartApplication(*app);
    const QIcon icon = QApplication::windowIcon();
    // Each size must exist as a resource and come out of the icon unscaled.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        EXPECT_EQ(QImage(QString(":/resources/icons/%1.png").arg(size)).size(), QSize(size, size)) << size;
        EXPECT_EQ(icon.pixmap(size).size(), QSize(size, size)) << size;
    }
    // The desktop entry of that name carries the same icon to the launcher.
    EXPECT_EQ(QGuiApplication::desktopFileName(), "example.zuva.brisko2008");
    Dialog1* splash = fw::Windows::find<Dialog1>();
    ASSERT_NE(splash, nullptr);
    // Equal cache keys mean the same icon, not one that merely looks alike.
    EXPECT_EQ(splash->frameWidget()->windowIcon().cacheKey(), icon.cacheKey());
    // Called directly so the main window can be found without waiting for the delay.
    splash->Inizializzazione();
    Window1* main = fw::Windows::find<Window1>();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->frameWidget()->windowIcon().cacheKey(), icon.cacheKey());
    // After a menu command, every open window is checked.
    app->chooseMenuItem("Appleinfosu");
    ASSERT_FALSE(fw::Windows::all().empty());
    for (fw::Window* window : fw::Windows::all())
        EXPECT_EQ(window->frameWidget()->windowIcon().cacheKey(), icon.cacheKey());
}

TEST_F(Splash, TheWindowsNameTheLauncherTheyBelongTo)
{
    app = std::make_unique<App>();
    StartApplication(*app);
    // On Wayland the windows carry the desktop entry's name; on X11 Qt names
    // them by WM_CLASS, whose class is the application name, and the entry's
    // StartupWMClass says so: a dock shows them under the launcher's icon.
    const QString id = QGuiApplication::desktopFileName();
    // The desktop entry template from the source tree, named after the desktop file name.
    QFile entry(QString(BRISKO_SOURCE_DIR) + "/resources/desktop/" + id + ".desktop.in");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly)) << entry.fileName().toStdString();
    const QStringList lines = QString::fromUtf8(entry.readAll()).split('\n');
    // Both must appear as whole lines of the entry.
    EXPECT_TRUE(lines.contains("StartupWMClass=" + QCoreApplication::applicationName()));
    EXPECT_TRUE(lines.contains("Icon=" + id));
}

TEST_F(Splash, QtsOwnTextsFollowTheEdition)
{
    // The Yes/No buttons of the new-version notice, among others.
    auto yes = [] {
        // A fresh box each time, so its button text reflects the translations in force.
        QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
        return box.button(QMessageBox::Yes)->text();
    };
    // Fails with a hint when the toolkit's Italian translations are not installed.
    ASSERT_TRUE(UseToolkitTranslations("IT")) << "Qt's translations (qt6-translations-l10n) are missing";
    EXPECT_EQ(yes(), QString::fromUtf8("&Sì"));
    ASSERT_TRUE(UseToolkitTranslations("EN"));
    EXPECT_EQ(yes(), "&Yes");

    fw::SetRandomSource([] { return 0.9; });
    app = std::make_unique<App>();
    // With the edition set to Italian, start-up itself loads the Italian toolkit texts.
    fw::SetEditionLanguage("IT");
    StartApplication(*app);
    EXPECT_EQ(yes(), QString::fromUtf8("&Sì"));
    // Put back to English so later tests see English button texts.
    UseToolkitTranslations("EN");
}

TEST_F(Splash, AStartUpThatFailsSaysSoAndQuits)
{
    app = std::make_unique<App>();
    StartApplication(*app);
    ASSERT_NE(fw::Windows::find<Dialog1>(), nullptr);
    // The main window's layout asks for pictures by name: make that fail.
    fw::SetPictureResolver([](const QString&) -> const fw::Picture* { throw std::runtime_error("no pictures"); });
    ASSERT_TRUE(testsupport::waitUntil([&] { return app->quitRequested(); }, 10000));
    // The usual resolver is restored before the checks, so a failed check cannot leave it throwing
    // for later tests.
    fw::SetPictureResolver(NamedPicture);
    // The failed start leaves no window open and exactly one message.
    EXPECT_TRUE(fw::Windows::all().empty());
    ASSERT_EQ(fw::ShownMessages().size(), 1);
    EXPECT_EQ(fw::ShownMessages()[0], "Brisko 2008 could not start and will now quit.");
}

// Italian only in the Italian edition: a language that is neither reads
// English.
TEST_F(AppOpen, AFailedStartUpIsToldInTheEditionsLanguage)
{
    // FR, neither edition, gets the English text.
    const std::pair<const char*, const char*> cases[] = {
        {"IT", "Brisko 2008 non riesce ad avviarsi e verrà chiuso."},
        {"EN", "Brisko 2008 could not start and will now quit."},
        {"FR", "Brisko 2008 could not start and will now quit."},
    };
    for (const auto& [language, text] : cases) {
        // Each case starts from a clean state; a fatal failure there stops the test.
        ASSERT_NO_FATAL_FAILURE(startNextCase());
        // A failed start in each edition: one message in its language, and a quit request.
        StartUpFailed(openApp(language));
        EXPECT_EQ(fw::ShownMessages(), QStringList{QString::fromUtf8(text)}) << language;
        EXPECT_TRUE(app->quitRequested()) << language;
    }
}
