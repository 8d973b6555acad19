// The program's command line and its choice of edition, tried on the built
// program itself, started with an environment of the test's making: with no
// display, so that nothing can open a window.
#include "core/app.h"
#include "core/command_line.h"
#include "framework/seams.h"
#include "support/app_fixture.h"
#include "support/qt_print.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program with the arguments and these variables over an environment
// that names no display, no platform and no language.
ProgramRun runProgram(const QStringList& arguments, const QStringList& variables = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        environment.remove(name);
    QTemporaryDir home;
    environment.insert("HOME", home.path());
    environment.remove("XDG_DATA_HOME");
    for (const QString& variable : variables)
        environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(home.path());
    process.start(BRISKO_PROGRAM, arguments);
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    // Nothing but these answers: no results file was made on the way.
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        << arguments.join(' ').toStdString();
    return run;
}

const QString kNoDisplayEN = "Brisko 2008 needs a graphical session: neither DISPLAY nor WAYLAND_DISPLAY is set.\n";
const QString kNoDisplayIT = QString::fromUtf8(
    "Brisko 2008 ha bisogno di una sessione grafica: né DISPLAY né WAYLAND_DISPLAY sono impostati.\n");

using CommandLine = testsupport::AppFixture;

TEST_F(CommandLine, VersionAndHelpAnswerWithoutADisplay)
{
    const ProgramRun version = runProgram({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "Brisko 2008 " + openApp().AppVersion + "\n");
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(runProgram({"-v"}).out, version.out);

    const ProgramRun help = runProgram({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    for (const char* listed : {"--help", "--version", "--language <IT|EN>", "Italian and English"})
        EXPECT_TRUE(help.out.contains(listed)) << listed << "\n" << help.out.toStdString();
    // The help is in the edition's language.
    const ProgramRun italianHelp = runProgram({"-h"}, {"LANG=it_IT.UTF-8"});
    EXPECT_EQ(italianHelp.exitCode, 0);
    EXPECT_TRUE(italianHelp.out.contains("in italiano e in inglese")) << italianHelp.out.toStdString();
}

TEST_F(CommandLine, WithoutADisplayOneLineSaysWhatIsMissing)
{
    const ProgramRun run = runProgram({});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, kNoDisplayEN);
    // Any display or platform named lets it go on: --version shows how far
    // it gets without opening a window.
    for (const char* variable : {"DISPLAY=:99", "WAYLAND_DISPLAY=wayland-9", "QT_QPA_PLATFORM=offscreen"}) {
        const ProgramRun named = runProgram({"--version"}, {variable});
        EXPECT_EQ(named.exitCode, 0) << variable;
    }
}

// An X display number that no server holds on this machine: neither its lock
// file nor its socket exists.
QString deadDisplay()
{
    for (int n = 180; n < 400; ++n) {
        if (!QFileInfo::exists(QString("/tmp/.X%1-lock").arg(n))
            && !QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(n)))
            return QString(":%1").arg(n);
    }
    return {};
}

TEST_F(CommandLine, ADisplayThatDoesNotAnswerIsSaidInOneLine)
{
    const QString display = deadDisplay();
    ASSERT_FALSE(display.isEmpty());
    ASSERT_TRUE(QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqwayland-generic.so"))
        << "Qt's Wayland platform (qt6-wayland) is missing";
    QTemporaryDir runtime; // where Wayland looks for the display's socket
    struct Case {
        QStringList variables;
        QString says;
    };
    const Case cases[] = {
        {{"DISPLAY=" + display},
         "Brisko 2008 cannot reach the graphical session: nothing answers at DISPLAY=" + display + ".\n"},
        {{"DISPLAY=" + display, "LANG=it_IT.UTF-8"},
         "Brisko 2008 non riesce a raggiungere la sessione grafica: nessuna risposta da DISPLAY=" + display + ".\n"},
        // Qt tries Wayland, then X11 (no DISPLAY): neither answers.
        {{"WAYLAND_DISPLAY=brisko-test-nowhere", "XDG_RUNTIME_DIR=" + runtime.path()},
         "Brisko 2008 cannot reach the graphical session: nothing answers at WAYLAND_DISPLAY=brisko-test-nowhere.\n"},
        {{"QT_QPA_PLATFORM=xcb"},
         "Brisko 2008 cannot reach the graphical session: nothing answers at QT_QPA_PLATFORM=xcb.\n"},
        {{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=brisko-test-nowhere", "XDG_RUNTIME_DIR=" + runtime.path()},
         "Brisko 2008 cannot reach the graphical session: nothing answers at WAYLAND_DISPLAY=brisko-test-nowhere, "
         "QT_QPA_PLATFORM=wayland.\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runProgram({}, c.variables);
        EXPECT_EQ(run.exitCode, 1) << c.variables.join(' ').toStdString();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.says) << c.variables.join(' ').toStdString();
    }
}

TEST_F(CommandLine, WrongArgumentsAreRefusedBeforeAnythingStarts)
{
    struct Case {
        QStringList arguments;
        const char* says;
    };
    const Case cases[] = {
        {{"--bogus"}, "Unknown option 'bogus'."},
        {{"--language", "DE"}, "Unknown language \"DE\": use IT or EN."},
        {{"--language"}, "Missing value after '--language'."},
        {{"results.tdb"}, "The program takes no arguments: results.tdb"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runProgram(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.says;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, QString(c.says) + "\nTry --help.\n");
    }
}

TEST_F(CommandLine, TheEditionFollowsTheUsersLanguageUnlessTheCommandLineNamesOne)
{
    // The line about the missing display is in the edition's language.
    struct Case {
        QStringList variables;
        QStringList arguments;
        const QString& says;
    };
    const Case cases[] = {
        {{"LANG=it_IT.UTF-8"}, {}, kNoDisplayIT},
        {{"LANG=en_GB.UTF-8"}, {}, kNoDisplayEN},
        {{"LANG=de_DE.UTF-8"}, {}, kNoDisplayEN}, // another language: English
        {{}, {}, kNoDisplayEN},                   // no language at all
        {{"LANG=C.UTF-8"}, {}, kNoDisplayEN},
        {{"LANGUAGE=it:en", "LANG=en_US.UTF-8"}, {}, kNoDisplayIT}, // the first preferred counts
        {{"LANGUAGE=fr:it", "LANG=it_IT.UTF-8"}, {}, kNoDisplayEN},
        {{"LC_ALL=it_CH.UTF-8", "LANG=en_US.UTF-8"}, {}, kNoDisplayIT},
        {{"LC_MESSAGES=it_IT.UTF-8", "LANG=en_US.UTF-8"}, {}, kNoDisplayIT},
        {{"LANG=it_IT.UTF-8"}, {"--language", "EN"}, kNoDisplayEN},
        {{"LANG=en_US.UTF-8"}, {"--language", "IT"}, kNoDisplayIT},
        {{"LANG=de_DE.UTF-8"}, {"--language=it"}, kNoDisplayIT},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runProgram(c.arguments, c.variables);
        EXPECT_EQ(run.exitCode, 1) << c.variables.join(' ').toStdString();
        EXPECT_EQ(run.err, c.says) << c.variables.join(' ').toStdString() << " " << c.arguments.join(' ').toStdString();
    }
}

TEST(EditionLanguage, ItalianFirstGivesTheItalianEdition)
{
    struct Case {
        QStringList uiLanguages;
        const char* edition;
    };
    const Case cases[] = {
        {{"it-IT"}, "IT"},
        {{"it"}, "IT"},
        {{"it-CH", "de-CH"}, "IT"},
        {{"en-US", "it-IT"}, "EN"},
        {{"en-GB"}, "EN"},
        {{"de-DE"}, "EN"},
        {{"C"}, "EN"},
        {{}, "EN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditionFor(c.uiLanguages), c.edition) << c.uiLanguages.join(',').toStdString();
}

// The framework asks the program's rule, once, with the user's interface
// languages; without a rule and without a language set there is none.
TEST(EditionLanguage, TheProgramsRuleIsAskedOnceForTheUsersLanguages)
{
    QStringList asked;
    int asks = 0;
    fw::SetEditionRule([&](const QStringList& languages) {
        asked = languages;
        ++asks;
        return QString("XX");
    });
    EXPECT_EQ(fw::EditionLanguage(), "XX");
    EXPECT_EQ(fw::EditionLanguage(), "XX");
    EXPECT_EQ(asks, 1);
    EXPECT_EQ(asked, QLocale::system().uiLanguages());
    fw::SetEditionRule({});
    EXPECT_EQ(fw::EditionLanguage(), "");
    fw::SetEditionRule(EditionFor); // the test program's, as the program's
}

TEST(EditionLanguage, ASetLanguageWinsOverTheUsersUntilCleared)
{
    const QString users = EditionFor(QLocale::system().uiLanguages());
    fw::SetEditionLanguage("IT");
    EXPECT_EQ(fw::EditionLanguage(), "IT");
    fw::SetEditionLanguage("");
    EXPECT_EQ(fw::EditionLanguage(), users);
    fw::SetEditionLanguage("EN");
}

} // namespace
