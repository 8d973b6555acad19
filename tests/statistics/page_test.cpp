// The statistics page: the team column and its flags, team numbers, and what
// opening the window does not start.
#include "statistics_fixture.h"
#include "support/handler_trace.h"

#include <set>

namespace statisticstest {
namespace {

using StatisticsPageTest = StatisticsWindowTest;

TEST_F(StatisticsPageTest, OpeningTheWindowStartsNoComputation)
{
    for (const char* language : {"EN", "IT"}) {
        Window1& w = openWindow(language);
        // Opening the window must neither issue a statistics request nor start a thread, in either
        // language.
        EXPECT_EQ(w.StatisticsLatestRequest(), 0) << language;
        EXPECT_EQ(fw::Thread::Unfinished(), 0) << language;
        EXPECT_EQ(team(0), "") << language; // the column waits for the first visit
        // Closing all windows and flushing deferred deletes lets the next language open a fresh
        // window.
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(StatisticsPageTest, TheTeamColumnTakesEachGroupsFourTeamsFromItsFirstTwoMatches)
{
    const struct {
        const char* language;
        QStringList teams;
        // clang-format off
    } cases[] = {
        {"EN", {"Switzerland", "Czech Republic", "Portugal", "Turkey", "Austria", "Croatia", "Germany", "Poland",
                "Romania", "France", "Netherlands", "Italy", "Spain", "Russia", "Greece", "Sweden"}},
        {"IT", {"Svizzera", "Repubblica Ceca", "Portogallo", "Turchia", "Austria", "Croazia", "Germania", "Polonia",
                "Romania", "Francia", "Olanda", "Italia", "Spagna", "Russia", "Grecia", "Svezia"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Team names follow the window language; NumeroSquadra finds each at its row index, also
        // from the uppercase name.
        SCOPED_TRACE(c.language);
        openWindow(c.language);
        app->DisegnaTabellaSquadreStat();
        for (int r = 0; r < 16; ++r) {
            EXPECT_EQ(team(r), c.teams[r]);
            EXPECT_EQ(app->NumeroSquadra(c.teams[r]), r);
            EXPECT_EQ(app->NumeroSquadra(c.teams[r].toUpper()), r);
        }
        // Text that is no team, the to-be-decided and impossible-draw texts and the empty string
        // included, gives 16, one past the last row.
        EXPECT_EQ(app->NumeroSquadra(app->DaStabilireTxt), 16);
        EXPECT_EQ(app->NumeroSquadra(app->MsgPareggioImpossibile), 16);
        EXPECT_EQ(app->NumeroSquadra(""), 16);
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(StatisticsPageTest, FillingTheColumnRepaintsEverySixteenFlags)
{
    Window1& w = openWindow();
    w.TabPanel1()->setValue(2);
    // Events are processed before the observer is set, so paints caused by switching to tab 2 are
    // not counted.
    QCoreApplication::processEvents();
    std::set<int> painted;
    testsupport::ObserveWindow1Handlers([&](const QString& handler, int index) {
        if (handler == "BandieraStat_Paint")
            painted.insert(index);
    });
    app->DisegnaTabellaSquadreStat();
    // Each of the 16 flag indexes must paint at least once; the set ignores repeat paints.
    EXPECT_TRUE(testsupport::waitUntil([&] { return painted.size() == 16; }));
    // The observer is cleared so that the local set is not captured after the test returns.
    testsupport::ObserveWindow1Handlers({});
    EXPECT_NE(w.Immagine, nullptr); // a flag was drawn
}

} // namespace
} // namespace statisticstest
