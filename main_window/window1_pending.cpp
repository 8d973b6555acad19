// Handlers and methods of Window1 whose behaviour belongs to other subsystems.
// Until each subsystem supplies them they do nothing: mouse and key handlers
// let the control act as usual, list handlers leave the list its own way.
// A subsystem that implements one moves it from here into its own folder.
#include "main_window/window1.h"
