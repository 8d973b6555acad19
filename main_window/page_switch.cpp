// The page switch: edits and the online update only set App's change flags;
// switching to a page brings that page up to date from them, lazily.
#include "main_window/window1.h"

#include "core/app.h"
#include "framework/text.h"

namespace {

enum Page { Bracket = 1, Statistics = 2, Schedule = 3 };

// Each call the switch makes is shown to the handler trace first, so a test
// can follow which calls a switch takes and in what order.
template <class Call>
void Step(const char* name, Call call)
{
    if (Window1::handlerTrace)
        Window1::handlerTrace(name, fw::NoIndex);
    call();
}

void Refill(Window1& window)
{
    Step("AggiornaTabellone", [&] { window.AggiornaTabellone(); });
}

// A refill with the tree stale passes winners on; here that is no change of
// the user's, so the unsaved-changes mark stays as it was.
void RefillKeepingUnsavedMark(Window1& window, App& app)
{
    const bool unsaved = app.DatiModificati;
    Refill(window);
    app.DatiModificati = unsaved;
}

void Compute(Window1& window)
{
    Step("AggiornaStatistiche", [&] { window.AggiornaStatistiche(); });
}

// The schedule: flush the edits into the rows the list is built from,
// refill the quarter-finals and rebuild the list for the selected filter.
void BringScheduleUpToDate(Window1& window, App& app)
{
    if (app.DatiGruppoModificati)
        Step("AggiornaDatiGruppo", [&] { app.AggiornaDatiGruppo(app.GruppoAttivo); });
    if (app.DatiTabelloneModificati)
        Step("AggiornaRisultatiTabellone", [&] { app.AggiornaRisultatiTabellone(); });
    RefillKeepingUnsavedMark(window, app);
    fw::PopupMenu* filter = window.PopupMenuFiltroCalendario();
    filter->setListIndex(filter->listIndex());
}

void BringBracketUpToDate(Window1& window, App& app)
{
    if (app.PrimoClickSulTabellone) {
        RefillKeepingUnsavedMark(window, app);
        app.PrimoClickSulTabellone = false;
        app.TabelloneDaAggiornare = false;
        app.AlberoTabelloneDaAggiornare = false;
    } else if (app.TabelloneDaAggiornare) {
        Refill(window);
    }
}

// The statistics type of a first visit: all matches when that row is
// chosen, otherwise the second stage once every quarter-final team is known.
int FirstStatisticsType(const Window1& window, const App& app)
{
    if (window.MenuTipoStat()->listIndex() == 2)
        return 2;
    for (int i = 0; i <= 7; ++i)
        if (fw::TextEqual(window.QuartiSquadra(i)->text(), app.DaStabilireTxt))
            return 0;
    return 1;
}

void BringStatisticsUpToDate(Window1& window, App& app)
{
    if (app.PrimoClickSulleStatistiche) {
        app.PrimoClickSulleStatistiche = false;
        Step("DisegnaTabellaSquadreStat", [&] { app.DisegnaTabellaSquadreStat(); });
        // The unsaved-changes mark is not kept here: with the tree still
        // stale the refill passes winners on, and that is a change to save.
        Refill(window);
        app.TabelloneDaAggiornare = false;
        app.AlberoTabelloneDaAggiornare = false;
        app.StatisticheDaAggiornare = false;
        fw::PopupMenu* type = window.MenuTipoStat();
        type->setEnabled(true);
        // Starts the computation, also when the row stays the same.
        type->setListIndex(FirstStatisticsType(window, app));
    } else if (app.StatisticheDaAggiornare) {
        if (app.DatiGruppoModificati) {
            // A group order picked along with the scores leaves the
            // quarter-finals stale, and the computation reads them.
            if (app.TabelloneDaAggiornare) {
                Refill(window);
                app.TabelloneDaAggiornare = false;
            }
            Compute(window);
            app.DatiGruppoModificati = false;
        } else if (app.TabelloneDaAggiornare) {
            Refill(window);
            app.TabelloneDaAggiornare = false;
            Compute(window);
        } else if (app.DatiTabelloneModificati) {
            Compute(window);
            app.DatiTabelloneModificati = false;
        }
        app.StatisticheDaAggiornare = false;
    }
}

} // namespace

void Window1::TabPanel1_Change()
{
    // Only a change to another page after the opening is a switch; the
    // opening brought the first page up to date itself.
    const int page = TabPanel1()->value();
    if (handledPage_ < 0 || page == handledPage_)
        return;
    handledPage_ = page;

    App& app = TheApp();
    // Nothing below changes the page; each block reads it all the same.
    if (TabPanel1()->value() != Statistics) // it shows no kick-off time
        Step("ConvertiOrarioIncontri", [&] { ConvertiOrarioIncontri(); });
    if (TabPanel1()->value() == Schedule)
        BringScheduleUpToDate(*this, app);
    if (TabPanel1()->value() == Bracket)
        BringBracketUpToDate(*this, app);
    if (TabPanel1()->value() == Statistics)
        BringStatisticsUpToDate(*this, app);
}
