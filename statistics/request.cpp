// Statistics requests. The shown group is flushed and everything the
// computation reads is copied here, on the UI thread, so a group switch or an
// online update after the request cannot reach it; the worker computes over
// the copy; only the latest request's figures reach the labels.
#include "core/app.h"
#include "main_window/window1.h"
#include "statistics/stat_mt.h"
#include "statistics/statistics.h"

void Window1::AggiornaStatistiche()
{
    App& app = TheApp();
    FrecceRotanti()->setVisible(true);
    TastoEsportaTXT()->setEnabled(false);
    TastoEsportaHTML()->setEnabled(false);
    app.AggiornaDatiGruppo(app.GruppoAttivo);

    auto* worker = new StatMT(this, ++statisticsLatestRequest_, stats::ReadInput(app, *this));
    worker->TipoStatistica = static_cast<stats::Type>(MenuTipoStat()->listIndex());
    ++statisticsPending_;
    worker->Run(); // the framework keeps it until its run has ended
}

void Window1::StatisticsComputed(int request, const stats::Figures& figures)
{
    --statisticsPending_;
    // An older request's figures would mix types with the popup's row.
    if (request == statisticsLatestRequest_)
        stats::WriteFigures(*this, figures);
    // The latest request is pending until its figures are in, so with none
    // pending the labels hold them.
    if (statisticsPending_ > 0)
        return;
    FrecceRotanti()->setVisible(false);
    TastoEsportaTXT()->setEnabled(true);
    TastoEsportaHTML()->setEnabled(true);
}
