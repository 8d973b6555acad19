// A whole session through the real main window: scores typed and orders
// picked on the groups page, knockout scores typed on the bracket, the
// statistics and schedule pages visited, saved through the quit prompt, and
// the next start showing every page as it was left.
#include "core/app.h"
#include "core/finestra_registra.h"
#include "main_window/window1.h"
#include "started_window.h"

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

class Session : public mainwindowtest::StartedWindow {
protected:
    static void click(Window1& window, int page)
    {
        clickTab(window, page);
        ASSERT_EQ(window.TabPanel1()->value(), page);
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

TEST_F(Session, EveryPageReadsBackTheSameAfterSavingOnQuit)
{
    Window1& window = start();
    for (int g = 0; g < 4; ++g) {
        showGroup(window, g);
        for (int i = 0; i < 12; ++i)
            type(*window.Risultato(i), kGroupScores[i]);
        for (int p = 0; p < 4; ++p)
            window.MenuClassifica(p)->setListIndex(kPicks[g][p]);
    }

    click(window, 1);
    const char* quarterTeams[8] = {"Portugal", "Germany", "Croatia", "Turkey", "Netherlands", "Russia", "Spain", "Italy"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(window.QuartiSquadra(i)->text(), quarterTeams[i]) << i;
    for (int i = 0; i < 8; ++i)
        type(*window.RisultatoQuarti(i), kKnockoutScores[i]);
    for (int i = 0; i < 4; ++i)
        type(*window.RisultatoSemiFinali(i), kKnockoutScores[8 + i]);
    for (int i = 0; i < 2; ++i)
        type(*window.RisultatoFinale(i), kKnockoutScores[12 + i]);
    EXPECT_EQ(window.ClassificaSquadra(0)->text(), "Italy");
    EXPECT_EQ(window.ClassificaSquadra(1)->text(), "Germany");
    const QStringList bracket = BracketPage(window);

    click(window, 2);
    EXPECT_TRUE(window.MenuTipoStat()->enabled());
    EXPECT_EQ(window.MenuTipoStat()->listIndex(), 1); // every quarter-final team known

    click(window, 3);
    // The schedule visit flushed the shown group and the knockout scores.
    EXPECT_EQ(app->Riga[98 + 3], "2"); // group D, match 0, home goals
    EXPECT_EQ(app->Riga[150], "2");
    EXPECT_EQ(app->Riga[165], "2");
    EXPECT_EQ(BracketPage(window), bracket);

    click(window, 0);
    const QStringList groups = GroupPages(window);

    // Quit, answering the prompt with Save.
    QTimer::singleShot(0, [] {
        if (FinestraRegistra* prompt = fw::Windows::find<FinestraRegistra>())
            prompt->find<fw::PushButton>("BottoneSi")->push();
    });
    window._FileQuit_Action();
    ASSERT_EQ(fw::Windows::find<Window1>(), nullptr);
    ASSERT_TRUE(app->quitRequested());

    Window1& next = restart();
    EXPECT_EQ(app->GruppoAttivo, 4); // the group shown last
    EXPECT_EQ(GroupPages(next), groups);
    app->DatiModificati = false; // the group buttons mark it
    click(next, 1);
    EXPECT_EQ(BracketPage(next), bracket);
    EXPECT_FALSE(app->DatiModificati); // the first visit's winners were saved already
    click(next, 2);
    EXPECT_EQ(next.MenuTipoStat()->listIndex(), 1);
}

} // namespace
