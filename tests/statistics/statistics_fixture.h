#pragma once
// The main window opened offscreen on the built-in database, with a few
// results: group A's first two matches in the rows, and on the bracket page
// a quarter-final won, one level at the values stored, one still undecided
// and a semi-final against the draw marker.
#include "core/app.h"
#include "framework/picture.h"
#include "framework/seams.h"
#include "framework/thread.h"
#include "main_window/window1.h"
#include "support/app_fixture.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <functional>

namespace statisticstest {

// Rows of the team column, by the built-in data's English names.
enum Team {
    Switzerland = 0,
    CzechRepublic = 1,
    Portugal = 2,
    Turkey = 3,
    Austria = 4,
    Croatia = 5,
    Germany = 6,
    Netherlands = 10,
    Spain = 12
};

class StatisticsWindowTest : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        fw::SetPictureResolver(NamedPicture);
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        // Runs still going get nothing back: their window is gone.
        EXPECT_TRUE(testsupport::waitUntil([] { return fw::Thread::Unfinished() == 0; }));
    }

    // Opens the application and reads the built-in database; editRows may
    // change the rows before the main window opens and loads them.
    Window1& openWindow(const QString& language = "EN", const std::function<void(App&)>& editRows = {})
    {
        App& app = openApp(language);
        app.LeggiDatabase();
        app.LeggiRigaImpostazioni();
        app.Riga[8] = "2"; // Switzerland 2, Czech Republic 1
        app.Riga[9] = "1";
        app.Riga[13] = "1"; // Portugal 1, Turkey 1
        app.Riga[14] = "1";
        if (editRows)
            editRows(app);
        window = fw::Windows::get<Window1>();
        return *window;
    }

    QString team(int row) const { return window->TestoSquadraStat(row)->text(); }

    // The knockout results, with the team names of the page's column.
    void playKnockout()
    {
        Window1& w = *window;
        app->DisegnaTabellaSquadreStat();
        struct Side {
            QString team;
            const char* goals;
        };
        const Side quarters[4][2] = {
            {{team(Portugal), "3"}, {team(Croatia), "-1"}},     // won
            {{team(Germany), "1"}, {app->DaStabilireTxt, "0"}}, // undecided: not counted
            {{team(Netherlands), "0"}, {team(Spain), "0"}},     // level
            {{"", ""}, {"", ""}},
        };
        for (int m = 0; m < 4; ++m)
            for (int side = 0; side < 2; ++side) {
                w.QuartiSquadra(2 * m + side)->setText(quarters[m][side].team);
                w.RisultatoQuarti(2 * m + side)->setText(quarters[m][side].goals);
            }
        w.SemifinaleSquadra(0)->setText(team(Portugal));
        w.SemifinaleSquadra(1)->setText(app->MsgPareggioImpossibile);
        w.RisultatoSemiFinali(0)->setText("1");
        w.RisultatoSemiFinali(1)->setText("2");
    }

    // What the first visit of the statistics page does, then the type
    // chosen; returns once its figures are in.
    void showStatistics(int tipo)
    {
        app->DisegnaTabellaSquadreStat();
        window->MenuTipoStat()->setEnabled(true);
        window->MenuTipoStat()->setListIndex(tipo);
        ASSERT_TRUE(testsupport::waitUntil([this] { return window->StatisticsPending() == 0; }));
    }

    // The seven figure texts of a row, joined by blanks ("-" for an empty one).
    QString figures(int row) const
    {
        const fw::StaticText* labels[] = {
            window->TestoPuntiStat(row),      window->TestoGiocateStat(row),   window->TestoVittorieStat(row),
            window->TestoPareggiStat(row),    window->TestoSconfitteStat(row), window->TestoRetiFatteStat(row),
            window->TestoRetiSubiteStat(row),
        };
        QStringList texts;
        for (const fw::StaticText* label : labels)
            texts << (label->text().isEmpty() ? "-" : label->text());
        return texts.join(' ');
    }

    Window1* window = nullptr;
};

} // namespace statisticstest
