// Moving group and knockout data between the rows and the pages.
#include "core/app.h"

void App::AggiornaDatiGruppo(int gruppo)
{
    (void)gruppo;
}

void App::LeggiDatiGruppo(int gruppo)
{
    (void)gruppo;
}

void App::DisegnaBandiereGruppo()
{
}

void App::LeggiRisultatiTabellone()
{
}

void App::AggiornaRisultatiTabellone()
{
}
