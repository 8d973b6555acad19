#pragma once
// The proxy settings: a check box that switches the proxy on, its address,
// user name and password. OK copies the three texts into the application's
// settings and marks the data changed; Cancel changes nothing. Only these
// two buttons end the dialog.
#include "framework/window.h"

class FinestraProxy : public fw::Window {
public:
    FinestraProxy();

    // ---- Controls.
    fw::StaticText* Messaggio() const { return find<fw::StaticText>("Messaggio"); }
    fw::Canvas* Canvas1() const { return find<fw::Canvas>("Canvas1"); }
    fw::GroupBox* GroupBox1() const { return find<fw::GroupBox>("GroupBox1"); }
    fw::CheckBox* ProxyChk() const { return find<fw::CheckBox>("ProxyChk"); }
    fw::StaticText* StaticText4() const { return find<fw::StaticText>("StaticText4"); }
    fw::EditField* ProxyField() const { return find<fw::EditField>("ProxyField"); }
    fw::StaticText* StaticText1() const { return find<fw::StaticText>("StaticText1"); }
    fw::StaticText* StaticText2() const { return find<fw::StaticText>("StaticText2"); }
    fw::EditField* UsernameField() const { return find<fw::EditField>("UsernameField"); }
    fw::StaticText* StaticText3() const { return find<fw::StaticText>("StaticText3"); }
    fw::EditField* PasswordField() const { return find<fw::EditField>("PasswordField"); }
    fw::PushButton* BottoneAnnulla() const { return find<fw::PushButton>("BottoneAnnulla"); }
    fw::PushButton* BottoneSi() const { return find<fw::PushButton>("BottoneSi"); }

    // ---- Events.
    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;

    void Messaggio_Open();
    void ProxyChk_Open();
    void ProxyChk_Action();
    void StaticText4_Open();
    void ProxyField_Open();
    void StaticText1_Open();
    void StaticText2_Open();
    void UsernameField_Open();
    void PasswordField_Open();
    void BottoneAnnulla_Open();
    void BottoneAnnulla_Action();
    void BottoneSi_Open();
    void BottoneSi_Action();
    void Canvas1_Paint(fw::Graphics& g);

protected:
    void Layout(fw::WindowSettings& settings) override;
    void CreateControls() override;
    std::span<const fw::Handler> EventHandlers() const override;

private:
    void ShowCaptionsAsFields();
    void finish();
    bool finishing_ = false;
};
