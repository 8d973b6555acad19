// Where the results database lives: beside the program when a results file
// already stands there, else in the user's data folder, which is created on
// first start; a data folder that cannot be written is reported with where
// and why, and nothing of the user's is lost.
#include "core/startup.h"
#include "framework/seams.h"
#include "framework/textfile.h"
#include "support/app_fixture.h"
#include "support/filesystem.h"
#include "support/qt_print.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

namespace {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file under the folder, as paths relative to it.
QStringList filesUnder(const QString& folder)
{
    QStringList files;
    const QDir root(folder);
    for (const QFileInfo& info :
         root.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        if (info.isDir()) {
            for (const QString& inner : filesUnder(info.filePath()))
                files << info.fileName() + "/" + inner;
        } else {
            files << info.fileName();
        }
    }
    return files;
}

// A program folder, a data home (XDG_DATA_HOME) and a working folder of the
// test's own, with the application named as the program names itself.
class ResultsFolder : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        fw::SetApplicationFolder({});
        savedDataHome_ = qgetenv("XDG_DATA_HOME");
        hadDataHome_ = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        savedWorkingFolder_ = QDir::currentPath();
        savedOrganisation_ = QCoreApplication::organizationName();
        savedOrganisationDomain_ = QCoreApplication::organizationDomain();
        savedName_ = QCoreApplication::applicationName();
        savedVersion_ = QCoreApplication::applicationVersion();
        ASSERT_TRUE(QDir().mkpath(program()));
        ASSERT_TRUE(QDir().mkpath(working()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath("home/.local/share")));
        QDir::setCurrent(working());
        NameApplication();
    }
    void TearDown() override
    {
        QDir::setCurrent(savedWorkingFolder_);
        if (hadDataHome_)
            qputenv("XDG_DATA_HOME", savedDataHome_);
        else
            qunsetenv("XDG_DATA_HOME");
        QCoreApplication::setOrganizationName(savedOrganisation_);
        QCoreApplication::setOrganizationDomain(savedOrganisationDomain_);
        QCoreApplication::setApplicationName(savedName_);
        QCoreApplication::setApplicationVersion(savedVersion_);
        AppFixture::TearDown();
    }

    QString program() const { return folder.filePath("program/bin"); }
    QString working() const { return folder.filePath("working"); }
    QString dataFolder() const { return folder.filePath("home/.local/share/Brisko/Brisko 2008"); }

    // The start as the program makes it: the application object opens, the
    // folder is decided against the test's program folder, the file is read.
    App& startIn(const QString& language)
    {
        App& started = openApp(language);
        prepared = PrepareApplicationFolder(started, program());
        started.LeggiDatabase();
        started.LeggiRigaImpostazioni();
        return started;
    }

    // Changes a score and saves as the save command does.
    static void typeAndSave(App& started)
    {
        started.Riga[8] = "3";
        started.GruppoAttivo = 2;
        started.DatiModificati = true;
        started._SaveDatabase_Action();
    }

    bool prepared = false;

private:
    QByteArray savedDataHome_;
    bool hadDataHome_ = false;
    QString savedWorkingFolder_;
    QString savedOrganisation_, savedOrganisationDomain_, savedName_, savedVersion_;
};

TEST_F(ResultsFolder, EveryEditionsFileNameMarksAPortableCopy)
{
    for (const char* language : {"IT", "EN"})
        EXPECT_TRUE(ResultsFileNames().contains(openApp(language).NomeDB)) << language;
}

TEST_F(ResultsFolder, AFreshStartCreatesTheDataFolderAndKeepsTheResultsThere)
{
    App& app = startIn("EN");
    EXPECT_TRUE(prepared);
    EXPECT_EQ(fw::ApplicationFolder(), dataFolder());
    const QString path = QDir(dataFolder()).filePath("Brisko 2008 DB (EN).tdb");
    EXPECT_EQ(fw::ApplicationFile(app.NomeDB), path);
    EXPECT_EQ(app.Riga[2], "Active group:"); // created from the built-in data, and read back

    typeAndSave(app);
    EXPECT_FALSE(app.DatiModificati);
    EXPECT_TRUE(fw::ShownMessages().isEmpty());
    EXPECT_EQ(filesUnder(folder.filePath("home")),
              QStringList{".local/share/Brisko/Brisko 2008/Brisko 2008 DB (EN).tdb"});
    EXPECT_TRUE(readBytes(path).contains("\n3\n"));
    EXPECT_TRUE(filesUnder(program()).isEmpty());
    EXPECT_TRUE(filesUnder(working()).isEmpty());

    // The next start reads what was saved, from the same place.
    App& next = startIn("EN");
    EXPECT_EQ(next.Riga[8], "3");
    EXPECT_EQ(next.GruppoAttivo, 2);

    // The other edition keeps its own file beside it.
    startIn("IT");
    EXPECT_EQ(filesUnder(dataFolder()), (QStringList{"Brisko 2008 DB (EN).tdb", "Brisko 2008 DB (ITA).tdb"}));
}

TEST_F(ResultsFolder, AResultsFileBesideTheProgramIsUsedWhereItIs)
{
    // A copy kept with its results beside the program, as every run before
    // the data folder left it.
    const QString beside = QDir(program()).filePath("Brisko 2008 DB (EN).tdb");
    {
        fw::SetApplicationFolder(program());
        openApp("EN").CreaNuovoDatabase();
        fw::SetApplicationFolder({});
    }
    QFile::copy(beside, beside + ".before");
    App& app = startIn("EN");
    EXPECT_TRUE(prepared);
    EXPECT_EQ(fw::ApplicationFolder(), program());
    typeAndSave(app);
    EXPECT_FALSE(app.DatiModificati);
    EXPECT_NE(readBytes(beside), readBytes(beside + ".before"));
    EXPECT_TRUE(readBytes(beside).contains("\n3\n"));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("home")));
    EXPECT_TRUE(filesUnder(working()).isEmpty());

    // The copy stays portable in the other edition too.
    startIn("IT");
    EXPECT_EQ(fw::ApplicationFolder(), program());
    EXPECT_TRUE(QFileInfo::exists(QDir(program()).filePath("Brisko 2008 DB (ITA).tdb")));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("home")));
}

TEST_F(ResultsFolder, ADataFolderThatCannotBeWrittenIsReportedAndLosesNothing)
{
    // Open to others (an ordinary user may keep root's group).
    constexpr QFileDevice::Permissions kReadOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                   | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                   | QFileDevice::ReadOther | QFileDevice::ExeOther;
    constexpr QFileDevice::Permissions kOpen = kReadOnly | QFileDevice::WriteOwner;
    struct Case {
        const char* what;
        int reason;      // the system's, told in its words
        bool holdsAFile; // the user's results are already there
    };
    const Case cases[] = {
        {"cannot be created: a file stands where a folder should", ENOTDIR, false},
        {"exists but may not be written", EACCES, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::RecordShownMessages(true);
        QTemporaryDir home;
        // Open to an ordinary user: the kept file must be readable to one.
        QFile::setPermissions(home.path(), kOpen);
        QString dataHome = home.filePath("share");
        QString keptFile;
        if (c.holdsAFile) {
            const QString data = home.filePath("share/Brisko/Brisko 2008");
            ASSERT_TRUE(QDir().mkpath(data));
            QFile::setPermissions(home.filePath("share"), kOpen);
            QFile::setPermissions(home.filePath("share/Brisko"), kOpen);
            fw::SetApplicationFolder(data);
            App& before = openApp("EN");
            before.LeggiDatabase();
            before.Riga[9] = "5"; // the user's own score
            ASSERT_TRUE(before.ScriviDatabase());
            fw::SetApplicationFolder({});
            keptFile = QDir(data).filePath("Brisko 2008 DB (EN).tdb");
            QFile::setPermissions(data, kReadOnly);
            QFile::setPermissions(keptFile, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        } else {
            {
                QFile blocker(home.filePath("share"));
                ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
            }
            // Searchable, so the path's lookup fails on the file's kind for
            // every user, not on its permissions.
            QFile::setPermissions(home.filePath("share"), kOpen);
            dataHome = home.filePath("share/inside");
        }
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
        const QByteArray before = keptFile.isEmpty() ? QByteArray() : readBytes(keptFile);

        App* app = nullptr;
        QStringList toldAtStart;
        testsupport::WithoutRootFileAccess([&] {
            app = &openApp("EN");
            prepared = PrepareApplicationFolder(*app, program());
            app->LeggiDatabase();
            app->LeggiRigaImpostazioni();
            toldAtStart = fw::ShownMessages();
            typeAndSave(*app);
        });
        EXPECT_FALSE(prepared);
        // One message for the one cause, though no results file could be made.
        ASSERT_EQ(toldAtStart.size(), 1) << toldAtStart.join("\n").toStdString();
        const QString told = toldAtStart[0];
        EXPECT_TRUE(told.contains(QDir::toNativeSeparators(fw::ApplicationFolder()))) << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromLocal8Bit(std::strerror(c.reason)))) << told.toStdString();
        EXPECT_TRUE(app->DatiModificati); // the unsaved changes stay marked
        ASSERT_EQ(fw::ShownMessages().size(), 2);
        EXPECT_TRUE(fw::ShownMessages().last().contains("could not be saved"));
        if (c.holdsAFile) {
            EXPECT_EQ(app->Riga[9], "5"); // the user's file was read
            EXPECT_EQ(readBytes(keptFile), before);
            QFile::setPermissions(QFileInfo(keptFile).path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        EXPECT_TRUE(filesUnder(program()).isEmpty());
        EXPECT_TRUE(filesUnder(working()).isEmpty());
    }

    // The Italian edition says it in Italian.
    fw::RecordShownMessages(true);
    QTemporaryDir home;
    QFile blocker(home.filePath("share"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("share/inside")));
    EXPECT_FALSE(PrepareApplicationFolder(openApp("IT"), program()));
    ASSERT_EQ(fw::ShownMessages().size(), 1);
    EXPECT_TRUE(fw::ShownMessages()[0].startsWith("I risultati non possono essere registrati nella cartella"));
}

// A results file beside the program that may be written, in a folder that
// takes no new file: start-up says the save rewrites it in place, and it
// does. Where the copy could not be kept either (the data folder itself
// takes no file), it says the results are not saved, and they are not.
TEST_F(ResultsFolder, AWritableFileInAReadOnlyFolderIsToldItIsSavedInPlace)
{
    struct Case {
        const char* language;
        const char* told; // %1 the program's folder, %2 the reason, %3 the copy's folder
    };
    const Case cases[] = {
        {"EN", "The folder \"%1\" takes no new file: %2. The results database there (Brisko 2008 DB (EN).tdb) may "
               "be written, so saving rewrites it in place, after keeping a copy of it in the folder \"%3\"."},
        {"IT", "La cartella \"%1\" non accetta nuovi file: %2. Il database dei risultati che contiene (Brisko 2008 "
               "DB (ITA).tdb) è scrivibile, quindi la registrazione lo riscrive sul posto, dopo averne conservato "
               "una copia nella cartella \"%3\"."},
    };
    // Every user passes through the test's folders; the data home takes files.
    QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7755));
    QTemporaryDir dataHome;
    ASSERT_TRUE(dataHome.isValid());
    QFile::setPermissions(dataHome.path(), QFileDevice::Permissions(0x7777));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    const QString copyFolder = dataHome.filePath("Brisko/Brisko 2008");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        fw::RecordShownMessages(true);
        QFile::setPermissions(program(), QFileDevice::Permissions(0x7755));
        fw::SetApplicationFolder(program());
        const QString file = QDir(program()).filePath(openApp(c.language).NomeDB);
        app->CreaNuovoDatabase();
        fw::SetApplicationFolder({});
        const QByteArray before = readBytes(file);
        QFile::setPermissions(file, QFileDevice::Permissions(0x6666));
        QFile::setPermissions(program(), QFileDevice::Permissions(0x5555));

        testsupport::WithoutRootFileAccess([&] {
            App& started = startIn(c.language);
            EXPECT_FALSE(prepared);
            EXPECT_TRUE(fw::ShownMessages().isEmpty());
            // Told as the file is locked, in one box: the lock cannot stand
            // in that folder either.
            EXPECT_TRUE(started.BloccaDatabase());
            ASSERT_EQ(fw::ShownMessages().size(), 1);
            const QString told =
                QString::fromUtf8(c.told).arg(program(), QString::fromLocal8Bit(std::strerror(EACCES)), copyFolder);
            EXPECT_TRUE(fw::ShownMessages()[0].startsWith(told + "\n\n")) << qPrintable(fw::ShownMessages()[0]);
            EXPECT_TRUE(fw::ShownMessages()[0].contains(QDir(program()).filePath(started.NomeDB) + ".lock"))
                << qPrintable(fw::ShownMessages()[0]);
            EXPECT_TRUE(started.InPlaceNotice.isEmpty());
            typeAndSave(started);
            EXPECT_FALSE(started.DatiModificati);
        });
        EXPECT_EQ(fw::ShownMessages().size(), 1);
        EXPECT_TRUE(readBytes(file).contains("\n3\n"));
        bool copyKept = false;
        for (const QString& name : QDir(copyFolder).entryList(QDir::Files))
            copyKept = copyKept || readBytes(QDir(copyFolder).filePath(name)) == before;
        EXPECT_TRUE(copyKept);
    }

    // The data folder is the read-only one: no copy can be kept there.
    QFile::setPermissions(program(), QFileDevice::Permissions(0x7755));
    for (const QString& name : ResultsFileNames())
        ASSERT_TRUE(QFile::remove(QDir(program()).filePath(name)));
    fw::RecordShownMessages(true);
    const QString readOnlyData = dataHome.filePath("read-only");
    qputenv("XDG_DATA_HOME", QFile::encodeName(readOnlyData));
    const QString data = QDir(readOnlyData).filePath("Brisko/Brisko 2008");
    ASSERT_TRUE(QDir().mkpath(data));
    for (const QString& up : {readOnlyData, QDir(readOnlyData).filePath("Brisko")})
        QFile::setPermissions(up, QFileDevice::Permissions(0x7755));
    fw::SetApplicationFolder(data);
    const QString file = QDir(data).filePath(openApp("EN").NomeDB);
    app->CreaNuovoDatabase();
    fw::SetApplicationFolder({});
    const QByteArray before = readBytes(file);
    QFile::setPermissions(file, QFileDevice::Permissions(0x6666));
    QFile::setPermissions(data, QFileDevice::Permissions(0x5555));
    testsupport::WithoutRootFileAccess([&] {
        App& started = startIn("EN");
        ASSERT_EQ(fw::ShownMessages().size(), 1);
        EXPECT_TRUE(fw::ShownMessages()[0].startsWith("The results cannot be saved in the folder \"" + data + "\""))
            << qPrintable(fw::ShownMessages()[0]);
        typeAndSave(started);
        EXPECT_TRUE(started.DatiModificati);
    });
    QFile::setPermissions(data, QFileDevice::Permissions(0x7700));
    EXPECT_EQ(readBytes(file), before);
    ASSERT_EQ(fw::ShownMessages().size(), 2);
    EXPECT_TRUE(fw::ShownMessages()[1].contains("that copy could not be written in the folder " + data + ": "))
        << qPrintable(fw::ShownMessages()[1]);
}

} // namespace
