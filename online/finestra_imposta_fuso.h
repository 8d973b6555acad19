/*
 * Declares the time-zone dialog as an fw::Window whose controls are reached through accessors that
 * look each one up by name, and whose events arrive at the handlers named after a control and its
 * event. The HTTP client is a member object, not a looked-up control. The download side is reached
 * through fetch_, the set of roles that the shared helpers in online_fetch act on.
 */
#pragma once
// The time-zone dialog: the user types the difference in hours, or picks a
// zone and has it looked up on the outside time-zone page. OK stores it and
// every shown kick-off time follows; Cancel and the close box store nothing.
#include "framework/http.h"
#include "framework/window.h"
#include "online/online_fetch.h"

class FinestraImpostaFuso : public fw::Window {
public:
    FinestraImpostaFuso();

    // ---- Properties.
    bool DownloadIniziato = false;
    // Both flags start false. The dialog itself holds them as plain public fields, and any code
    // holding the window can read or set them.
    bool DownloadValido = false;

    // ---- Controls.
    fw::GroupBox* GroupBox1() const { return find<fw::GroupBox>("GroupBox1"); }
    // Each accessor searches the window on every call and does not cache a pointer, so the string
    // must match the control's name exactly.
    fw::ProgressBar* BarraStato() const { return find<fw::ProgressBar>("BarraStato"); }
    fw::StaticText* TestoProgressione() const { return find<fw::StaticText>("TestoProgressione"); }
    fw::Timer* Timer1() const { return find<fw::Timer>("Timer1"); }
    fw::PushButton* BottoneAnnulla() const { return find<fw::PushButton>("BottoneAnnulla"); }
    fw::PushButton* BottoneCalcola() const { return find<fw::PushButton>("BottoneCalcola"); }
    fw::Canvas* Canvas1() const { return find<fw::Canvas>("Canvas1"); }
    fw::StaticText* Messaggio() const { return find<fw::StaticText>("Messaggio"); }
    fw::PopupMenu* MenuTimeZones() const { return find<fw::PopupMenu>("MenuTimeZones"); }
    fw::StaticText* StaticText1() const { return find<fw::StaticText>("StaticText1"); }
    fw::EditField* EditFieldDiff() const { return find<fw::EditField>("EditFieldDiff"); }
    fw::PushButton* BottoneOK() const { return find<fw::PushButton>("BottoneOK"); }
    fw::StaticText* StaticText2() const { return find<fw::StaticText>("StaticText2"); }
    fw::StaticText* StaticText3() const { return find<fw::StaticText>("StaticText3"); }
    // Unlike the controls above, the client is a member object, so it is built with the window and
    // destroyed with it.
    fw::HttpClient HttpSocketFuso;

    // ---- Events.
    void GroupBox1_Open();
    void TestoProgressione_Open();
    void Timer1_Action();
    void BottoneAnnulla_Open();
    void BottoneAnnulla_Action();
    void BottoneCalcola_Open();
    void BottoneCalcola_Action();
    void Canvas1_Paint(fw::Graphics& g);
    void Messaggio_Open();
    void MenuTimeZones_Open();
    void MenuTimeZones_Change();
    void StaticText1_Open();
    void EditFieldDiff_TextChange();
    void EditFieldDiff_Open();
    void BottoneOK_Action();
    void StaticText2_Open();
    void StaticText3_Open();
    // The counts are 64-bit, and the total may be zero or negative when the reply gives no length.
    void HttpSocketFuso_ReceiveProgress(qint64 received, qint64 total, const QByteArray& data);
    void HttpSocketFuso_Error(int code);
    void HttpSocketFuso_Connected();
    void HttpSocketFuso_PageReceived(const QString& url, int status, const fw::HttpHeaders& headers,
                                     const QByteArray& content);
    void Event_Open() override;
    void Event_Close() override;

protected:
    // These three overrides supply the window's settings, build its controls, and return the table
    // that binds the framework's events to the handlers above.
    void Layout(fw::WindowSettings& settings) override;
    void CreateControls() override;
    std::span<const fw::Handler> EventHandlers() const override;

private:
    void AnnounceDifference();
    // IssueRequest captures these roles by reference in a callback that may run later. Being a
    // member, they live exactly as long as the dialog.
    online::FetchRoles fetch_;
};
