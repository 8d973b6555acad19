// Per-team statistics.
#include "core/app.h"

void App::CalcolaStatistiche(int tipo)
{
    (void)tipo;
}

int App::NumeroSquadra(const QString& squadra) const
{
    (void)squadra;
    return -1;
}

void App::DisegnaTabellaSquadreStat()
{
}
