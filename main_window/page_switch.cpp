// The page switch: edits and the online update only set App's change flags;
// switching to a page brings that page up to date from them, lazily. The
// online update brings the page shown up to date at once, from the same steps.
#include "main_window/window1.h"

#include "core/app.h"
#include "logic/text.h"

namespace {

enum Page { Bracket = 1, Statistics = 2, Schedule = 3 };

// The quarter-finals refilled from the group orders, with the winners passed
// on while the tree is stale: neither is stale any more.
void RefillBracket(Window1& window, App& app)
{
    window.AggiornaTabellone();
    app.TabelloneDaAggiornare = false;
    app.AlberoTabelloneDaAggiornare = false;
}

// A refill with the tree stale passes winners on; on a visit that is no
// change of the user's, so the unsaved-changes mark stays as it was.
template <class Refill>
void KeepingUnsavedMark(App& app, Refill refill)
{
    const bool unsaved = app.DatiModificati;
    refill();
    app.DatiModificati = unsaved;
}

// Re-selecting the filter's own row rebuilds the list.
void RebuildSchedule(Window1& window)
{
    fw::PopupMenu* filter = window.PopupMenuFiltroCalendario();
    filter->setListIndex(filter->listIndex());
}

// The schedule: flush the edits into the rows the list is built from,
// refill the quarter-finals and rebuild the list for the selected filter.
void BringScheduleUpToDate(Window1& window, App& app)
{
    if (app.DatiGruppoModificati)
        app.AggiornaDatiGruppo(app.GruppoAttivo);
    if (app.DatiTabelloneModificati)
        app.AggiornaRisultatiTabellone();
    KeepingUnsavedMark(app, [&] { window.AggiornaTabellone(); });
    RebuildSchedule(window);
}

void BringBracketUpToDate(Window1& window, App& app)
{
    if (app.PrimoClickSulTabellone) {
        KeepingUnsavedMark(app, [&] { RefillBracket(window, app); });
        app.PrimoClickSulTabellone = false;
    } else if (app.TabelloneDaAggiornare) {
        window.AggiornaTabellone();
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
        app.DisegnaTabellaSquadreStat();
        // The unsaved-changes mark is not kept here: with the tree still
        // stale the refill passes winners on, and that is a change to save.
        RefillBracket(window, app);
        app.StatisticheDaAggiornare = false;
        fw::PopupMenu* type = window.MenuTipoStat();
        type->setEnabled(true);
        // The table reads from now on: it has its teams.
        window.TabellaStatistiche()->setEnabled(true);
        // Starts the computation, also when the row stays the same.
        type->setListIndex(FirstStatisticsType(window, app));
    } else if (app.StatisticheDaAggiornare) {
        if (app.DatiGruppoModificati) {
            // A group order picked along with the scores leaves the
            // quarter-finals stale, and the computation reads them.
            if (app.TabelloneDaAggiornare) {
                window.AggiornaTabellone();
                app.TabelloneDaAggiornare = false;
            }
            window.AggiornaStatistiche();
            app.DatiGruppoModificati = false;
        } else if (app.TabelloneDaAggiornare) {
            window.AggiornaTabellone();
            app.TabelloneDaAggiornare = false;
            window.AggiornaStatistiche();
        } else if (app.DatiTabelloneModificati) {
            window.AggiornaStatistiche();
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
        ConvertiOrarioIncontri();
    if (TabPanel1()->value() == Schedule)
        BringScheduleUpToDate(*this, app);
    if (TabPanel1()->value() == Bracket)
        BringBracketUpToDate(*this, app);
    if (TabPanel1()->value() == Statistics)
        BringStatisticsUpToDate(*this, app);
}

void Window1::RefreshKickOffTimes()
{
    ConvertiOrarioIncontri();
}

void Window1::RefreshShownPage()
{
    App& app = TheApp();
    switch (TabPanel1()->value()) {
    case Bracket:
        // What a first visit does, kick-off times included; the unsaved
        // mark the update has set stays.
        RefillBracket(*this, app);
        app.PrimoClickSulTabellone = false;
        ConvertiOrarioIncontri();
        break;
    case Statistics:
        RefillBracket(*this, app);
        // The team column first: the computation finds each team by its
        // name there, and would leave out a team the update renamed. The
        // next visit is still a first one and computes again.
        app.DisegnaTabellaSquadreStat();
        AggiornaStatistiche();
        break;
    case Schedule:
        RefillBracket(*this, app);
        RebuildSchedule(*this);
        break;
    default: // the groups page has been reloaded already
        break;
    }
}
