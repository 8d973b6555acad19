// A whole session through the real main window, in each edition: scores
// typed and orders picked on the groups page, knockout scores typed on the
// bracket, the statistics and schedule pages visited and each page copied,
// saved through the quit prompt into the edition's own file, and the next
// start showing and copying every page as it was left.
#include "core/app.h"
#include "core/finestra_registra.h"
#include "framework/seams.h"
#include "main_window/window1.h"
#include "started_window.h"
#include "support/wait.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <array>

namespace {

// Popup rows 1 to 4 list a group's teams; the rows picked for places 1 to 4.
constexpr std::array<std::array<int, 4>, 4> kPicks = {{{3, 4, 2, 1}, {2, 3, 1, 4}, {3, 4, 1, 2}, {1, 2, 3, 4}}};
// Home and away goals of the six matches, the same in every group.
constexpr std::array<const char*, 12> kGroupScores = {"2", "0", "1", "1", "0", "3", "4", "2", "1", "0", "10", "1"};
constexpr std::array<const char*, 14> kKnockoutScores = {"2", "3", "1", "0", "0", "3", "1", "2", // quarter-finals
                                                         "3", "1", "0", "1",                     // semi-finals
                                                         "1", "2"};                              // the final

// What each edition shows of the same session.
struct Edition {
    const char* language;
    const char* file;
    const char* otherFile;
    std::array<const char*, 8> quarterTeams;
    const char* champion;
    const char* runnerUp;
    const char* finalCopied;         // the final's line of the bracket copy
    const char* rankingCopied;       // the end of the bracket copy
    const char* championsStatistics; // the champion's line of the statistics copy
    const char* finalScheduled;      // the final's line of the schedule copy
    const char* groupsHeading;       // the first line of the groups copy
    const char* groupMatchCopied;    // a match of group D in the groups copy
    const char* savePrompt;
};

const Edition kEnglish = {
    .language = "EN",
    .file = "Brisko 2008 DB (EN).tdb",
    .otherFile = "Brisko 2008 DB (ITA).tdb",
    .quarterTeams = {"Portugal", "Germany", "Croatia", "Turkey", "Netherlands", "Russia", "Spain", "Italy"},
    .champion = "Italy",
    .runnerUp = "Germany",
    .finalCopied = "\tSpain - Italy\t 1 - 2\r",
    .rankingCopied = "1° Italy\r2° Germany\r",
    .championsStatistics = "\rItaly\t3\t3\t0\t0\t",
    .finalScheduled = "\tGermany - Italy\t 1 - 2\tVienna\r",
    .groupsHeading = "Date\tMatches (Group D)\tResults\r",
    .groupMatchCopied = "\tSpain - Russia\t 2 - 0\r",
    .savePrompt = "Do you want to save the changes into the matches database?",
};

const Edition kItalian = {
    .language = "IT",
    .file = "Brisko 2008 DB (ITA).tdb",
    .otherFile = "Brisko 2008 DB (EN).tdb",
    .quarterTeams = {"Portogallo", "Germania", "Croazia", "Turchia", "Olanda", "Russia", "Spagna", "Italia"},
    .champion = "Italia",
    .runnerUp = "Germania",
    .finalCopied = "\tSpagna - Italia\t 1 - 2\r",
    .rankingCopied = "1° Italia\r2° Germania\r",
    .championsStatistics = "\rItalia\t3\t3\t0\t0\t",
    .finalScheduled = "\tGermania - Italia\t 1 - 2\tVienna\r",
    .groupsHeading = "Data\tIncontri (Gruppo D)\tRisultati\r",
    .groupMatchCopied = "\tSpagna - Russia\t 2 - 0\r",
    .savePrompt = "Registro le modifiche al database degli incontri ?",
};

class Session : public mainwindowtest::StartedWindow, public ::testing::WithParamInterface<const Edition*> {
protected:
    static void click(Window1& window, int page)
    {
        clickTab(window, page);
        ASSERT_EQ(window.TabPanel1()->value(), page);
    }
    // The page shown copied with the copy command's shortcut; the clipboard's text.
    static QString copyPage(Window1& window)
    {
        fw::SetClipboardText("");
        QTest::keyClick(window.frameWidget(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        return fw::ClipboardText();
    }
    static void waitForStatistics(Window1& window)
    {
        ASSERT_TRUE(testsupport::waitUntil([&] { return window.StatisticsPending() == 0; }));
    }
    static void showGroup(Window1& window, int group)
    {
        QTest::mousePress(window.TastoGruppo(group)->widget(), Qt::LeftButton);
    }

    // What the groups page shows for each group: its scores and its picked rows.
    static QStringList GroupPages(Window1& window)
    {
        QStringList shown;
        for (int g = 0; g < 4; ++g) {
            showGroup(window, g);
            for (int i = 0; i < 12; ++i)
                shown << window.Risultato(i)->text();
            for (int p = 0; p < 4; ++p)
                shown << window.MenuClassifica(p)->text();
        }
        return shown;
    }
    // Every team label and score field of the bracket page.
    static QStringList BracketPage(const Window1& window)
    {
        QStringList shown;
        for (int i = 0; i < 8; ++i)
            shown << window.QuartiSquadra(i)->text() << window.RisultatoQuarti(i)->text();
        for (int i = 0; i < 4; ++i)
            shown << window.SemifinaleSquadra(i)->text() << window.RisultatoSemiFinali(i)->text();
        for (int i = 0; i < 2; ++i)
            shown << window.FinaleSquadra(i)->text() << window.RisultatoFinale(i)->text()
                  << window.ClassificaSquadra(i)->text();
        return shown;
    }
};

TEST_P(Session, EveryPageReadsBackTheSameAfterSavingOnQuit)
{
    const Edition& edition = *GetParam();
    Window1& window = start(edition.language);
    for (int g = 0; g < 4; ++g) {
        showGroup(window, g);
        for (int i = 0; i < 12; ++i)
            type(*window.Risultato(i), kGroupScores[i]);
        for (int p = 0; p < 4; ++p)
            window.MenuClassifica(p)->setListIndex(kPicks[g][p]);
    }

    click(window, 1);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(window.QuartiSquadra(i)->text(), edition.quarterTeams[i]) << i;
    for (int i = 0; i < 8; ++i)
        type(*window.RisultatoQuarti(i), kKnockoutScores[i]);
    for (int i = 0; i < 4; ++i)
        type(*window.RisultatoSemiFinali(i), kKnockoutScores[8 + i]);
    for (int i = 0; i < 2; ++i)
        type(*window.RisultatoFinale(i), kKnockoutScores[12 + i]);
    EXPECT_EQ(window.ClassificaSquadra(0)->text(), edition.champion);
    EXPECT_EQ(window.ClassificaSquadra(1)->text(), edition.runnerUp);
    const QStringList bracket = BracketPage(window);
    const QString bracketCopy = copyPage(window);
    EXPECT_TRUE(bracketCopy.contains(QString::fromUtf8(edition.finalCopied))) << qPrintable(bracketCopy);
    EXPECT_TRUE(bracketCopy.endsWith(QString::fromUtf8(edition.rankingCopied))) << qPrintable(bracketCopy);

    click(window, 2);
    EXPECT_TRUE(window.MenuTipoStat()->enabled());
    EXPECT_EQ(window.MenuTipoStat()->listIndex(), 1); // every quarter-final team known
    waitForStatistics(window);
    const QString statisticsCopy = copyPage(window);
    EXPECT_EQ(statisticsCopy.count('\r'), 9); // the header and the eight quarter-finalists
    EXPECT_TRUE(statisticsCopy.contains(QString::fromUtf8(edition.championsStatistics))) << qPrintable(statisticsCopy);

    click(window, 3);
    // The schedule visit flushed the shown group and the knockout scores.
    EXPECT_EQ(app->Riga[98 + 3], "2"); // group D, match 0, home goals
    EXPECT_EQ(app->Riga[150], "2");
    EXPECT_EQ(app->Riga[165], "2");
    EXPECT_EQ(BracketPage(window), bracket);
    const QString scheduleCopy = copyPage(window);
    EXPECT_EQ(scheduleCopy.count('\r'), 32);
    EXPECT_TRUE(scheduleCopy.contains(QString::fromUtf8(edition.finalScheduled))) << qPrintable(scheduleCopy);

    click(window, 0);
    const QStringList groups = GroupPages(window);
    const QString groupsCopy = copyPage(window);
    EXPECT_TRUE(groupsCopy.startsWith(QString::fromUtf8(edition.groupsHeading))) << qPrintable(groupsCopy);
    EXPECT_TRUE(groupsCopy.contains(QString::fromUtf8(edition.groupMatchCopied))) << qPrintable(groupsCopy);

    // Quit, answering the prompt with Save.
    QString asked;
    QTimer::singleShot(0, [&asked] {
        if (FinestraRegistra* prompt = fw::Windows::find<FinestraRegistra>()) {
            asked = prompt->find<fw::StaticText>("Messaggio")->text();
            prompt->find<fw::PushButton>("BottoneSi")->push();
        }
    });
    window._FileQuit_Action();
    ASSERT_EQ(fw::Windows::find<Window1>(), nullptr);
    ASSERT_TRUE(app->quitRequested());
    EXPECT_EQ(asked, QString::fromUtf8(edition.savePrompt));
    // Each edition keeps its own file.
    EXPECT_EQ(app->NomeDB, edition.file);
    EXPECT_TRUE(QFileInfo(databasePath()).isFile());
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(edition.otherFile)));

    Window1& next = restart();
    EXPECT_EQ(app->AppLanguage, edition.language);
    EXPECT_EQ(app->GruppoAttivo, 4); // the group shown last
    EXPECT_EQ(GroupPages(next), groups);
    EXPECT_EQ(copyPage(next), groupsCopy);
    app->DatiModificati = false; // the group buttons mark it
    click(next, 1);
    EXPECT_EQ(BracketPage(next), bracket);
    EXPECT_FALSE(app->DatiModificati); // the first visit's winners were saved already
    EXPECT_EQ(copyPage(next), bracketCopy);
    click(next, 2);
    EXPECT_EQ(next.MenuTipoStat()->listIndex(), 1);
    waitForStatistics(next);
    EXPECT_EQ(copyPage(next), statisticsCopy);
    click(next, 3);
    EXPECT_EQ(copyPage(next), scheduleCopy);
}

INSTANTIATE_TEST_SUITE_P(BothEditions, Session, ::testing::Values(&kEnglish, &kItalian),
                         [](const ::testing::TestParamInfo<const Edition*>& info) {
                             return std::string(info.param->language);
                         });

} // namespace
