// The online dialogs opened by the application's menu commands.
#include "core/app.h"

void App::ShowOnlineUpdateDialog()
{
}

void App::ShowTimeZoneDialog()
{
}

void App::ShowProxyDialog()
{
}
