/*
 * Decides from the environment whether a session bus is reachable, else sets
 * DBUS_SESSION_BUS_ADDRESS to kNoSessionBus.
 */
#include "core/session_bus.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

bool SessionBusReachable()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    // An autolaunch address would launch a bus, so it counts as none.
    if (!address.isEmpty())
        return !address.startsWith("autolaunch:") && address != kNoSessionBus;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + "/bus");
}

void StartNoSessionBus()
{
    if (!SessionBusReachable())
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray(kNoSessionBus));
}
