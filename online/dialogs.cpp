// The online dialogs opened by the application's menu commands.
#include "core/app.h"
#include "online/finestra_aggiorna_db.h"
#include "online/finestra_imposta_fuso.h"
#include "online/finestra_proxy.h"

void App::ShowOnlineUpdateDialog()
{
    // Creating the dialog shows it; an open one comes to the front.
    fw::Windows::get<FinestraAggiornaDB>()->show();
}

void App::ShowTimeZoneDialog()
{
    fw::Windows::get<FinestraImpostaFuso>()->show();
}

void App::ShowProxyDialog()
{
    // Opened anew after each close, so its fields load from the settings.
    fw::Windows::get<FinestraProxy>()->show();
}
