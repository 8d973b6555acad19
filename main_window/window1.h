#pragma once
// The main window: a four-page tab panel holding every other control.
#include "framework/listbox.h"
#include "framework/window.h"

class Window1 : public fw::Window {
public:
    Window1();

    void Event_Open() override;
    void Event_Close() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_EnableMenuItems() override;

    bool _Appleinfosu_Action();
    bool _FileQuit_Action();
    bool _EditCopiaDati_Action();

protected:
    void Layout(fw::WindowSettings& settings) override;
    void CreateControls() override;
    void bindEvent(fw::Control& control, const QString& event) override;
    void AddMenuHandlers() override;
};
