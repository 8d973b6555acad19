#pragma once
// The program's one menu bar: the File and Edit menus, built with Italian
// captions; the enabling pass puts the English ones in place.
#include "framework/menu.h"

class Menu : public fw::MenuBar {
public:
    // The single instance, built on the first request.
    static Menu& Instance();

private:
    Menu();
    void Untitled1(); // the File menu
    void Untitled2(); // the Edit menu
};
