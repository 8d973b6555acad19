#pragma once

// Where the session has no D-Bus session bus, keeps every D-Bus library in
// the program (libdbus for Qt's accessibility bridge and desktop theme,
// GLib for the credential store) from starting one: each would run
// dbus-launch on an X display, whose bus outlives the program. The session
// bus address then names no transport, so a connection fails at once; a
// session that has a bus keeps it untouched. Call before the QApplication
// is created; programs the program starts inherit the address.
void StartNoSessionBus();

// The address that stands for no session bus.
inline constexpr const char* kNoSessionBus = "disabled:";
