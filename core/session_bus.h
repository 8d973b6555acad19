#pragma once
// The D-Bus session bus the desktop's services answer on (the credential
// store, a screen reader's bridge), or none.

// The address that stands for no session bus.
inline constexpr const char* kNoSessionBus = "disabled:";

// Whether a session bus is there to ask: named by DBUS_SESSION_BUS_ADDRESS,
// or the socket $XDG_RUNTIME_DIR/bus. Without one there is no store, and
// none is started: the bus library would launch a bus and a keyring daemon
// of its own that outlive the program.
bool SessionBusReachable();

// Where the session has no D-Bus session bus, keeps every D-Bus library in
// the program (libdbus for Qt's accessibility bridge and desktop theme,
// GLib for the credential store) from starting one: each would run
// dbus-launch on an X display, whose bus outlives the program. The session
// bus address then names no transport, so a connection fails at once; a
// session that has a bus keeps it untouched. Call before the QApplication
// is created; programs the program starts inherit the address.
void StartNoSessionBus();
