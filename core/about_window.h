#pragma once
// The about box: credit line, version and a slogan on the splash picture;
// a click anywhere closes it, and so do Escape and Return.
#include "framework/window.h"

class AboutWindow : public fw::Window {
public:
    void Event_Open() override;
    bool Event_MouseDown(int x, int y) override;
    bool Event_KeyDown(const QString& key) override;

protected:
    void Layout(fw::WindowSettings& settings) override;
    void CreateControls() override;
    std::span<const fw::Handler> EventHandlers() const override;

private:
    void StaticText1_Open() {}
    void StaticText2_Open();
    void StaticText3_Open();
};
