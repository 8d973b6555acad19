// Rewrites the kick-off labels of the page shown from their unchanged
// sources, so a new difference replaces the old one and never adds to it.
#include "main_window/window1.h"

#include "core/app.h"
#include "logic/database_rows.h"
#include "logic/kickoff_time.h"

void Window1::ConvertiOrarioIncontri()
{
    const App& app = TheApp();
    const int page = TabPanel1()->value();
    if (page == 0) {
        for (int k = 0; k <= 5; ++k)
            Testo(3 * k)->setText(
                kickoff::GroupLabel(app.RigaAt(db::MatchInfoRow(app.GruppoAttivo, k)), app.TimeZoneSecondsDiff));
    }
    if (page == 1 || page == 3) {
        for (int i = 0; i <= 6; ++i)
            TestoDatatabellone(i)->setText(
                kickoff::KnockoutLabel(TestoDatatabelloneMemoria[i], app.TimeZoneSecondsDiff));
    }
}
