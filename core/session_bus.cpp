#include "core/session_bus.h"

#include "core/credential_store.h"

#include <QByteArray>
#include <QtGlobal>

void StartNoSessionBus()
{
    if (!core::SessionBusReachable())
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray(kNoSessionBus));
}
