#pragma once
// The save prompt: records the pressed button in App.NumeroBottone
// (0 don't save, 1 cancel, 2 save) and closes. The caller shows it modally.
#include "framework/window.h"

class FinestraRegistra : public fw::Window {
public:
    void Event_Close() override;

protected:
    void Layout(fw::WindowSettings& settings) override;
    void CreateControls() override;
    std::span<const fw::Handler> EventHandlers() const override;

private:
    void Messaggio_Open();
    void BottoneNo_Open();
    void BottoneAnnulla_Open();
    void BottoneSi_Open();
    void BottoneNo_Action();
    void BottoneAnnulla_Action();
    void BottoneSi_Action();
    void Canvas1_Paint(fw::Graphics& g);
    void answer(int button);
    bool answered_ = false;
};
