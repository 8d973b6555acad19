/*
 * Declares the update dialog window. Control accessors look each laid-out control up by name,
 * while the HTTP client is a member owned by the window. The layout's and the client's events
 * reach the public handlers, and each handler works through the fetch roles built in
 * CreateControls.
 */
#pragma once
// The online results update: fetches the online database, replaces the rows
// in memory, refreshes the main window, offers a newer version and closes.
// Nothing is written to the file until the user saves.
#include "framework/http.h"
#include "framework/window.h"
#include "online/online_fetch.h"

// The framework calls Layout, CreateControls and EventHandlers to set up the window.
class FinestraAggiornaDB : public fw::Window {
public:
    FinestraAggiornaDB();

    // ---- Properties.
    bool DownloadIniziato = false;
    bool DownloadValido = false;

    // ---- Controls.
    fw::Canvas* Canvas1() const { return find<fw::Canvas>("Canvas1"); }
    // Each accessor searches by name on every call rather than caching a pointer.
    fw::StaticText* Messaggio() const { return find<fw::StaticText>("Messaggio"); }
    fw::StaticText* TestoProgressione() const { return find<fw::StaticText>("TestoProgressione"); }
    fw::ProgressBar* BarraStato() const { return find<fw::ProgressBar>("BarraStato"); }
    fw::StaticText* StaticText1() const { return find<fw::StaticText>("StaticText1"); }
    fw::StaticText* StaticText2() const { return find<fw::StaticText>("StaticText2"); }
    fw::PushButton* BottoneAnnulla() const { return find<fw::PushButton>("BottoneAnnulla"); }
    fw::PushButton* BottoneOK() const { return find<fw::PushButton>("BottoneOK"); }
    fw::Timer* Timer1() const { return find<fw::Timer>("Timer1"); }
    // A member, not a laid-out control, so it exists from construction to destruction.
    fw::HttpClient HttpSocketUpdate;

    // ---- Events.
    void Event_Open() override;
    void Event_Close() override;

    // Each name is "<control>_<event>", as listed in EventHandlers.
    void Canvas1_Paint(fw::Graphics& g);
    void Messaggio_Open();
    void TestoProgressione_Open();
    void StaticText1_Open();
    void StaticText2_Open();
    void BottoneAnnulla_Open();
    void BottoneAnnulla_Action();
    void BottoneOK_Action();
    void Timer1_Action();
    void HttpSocketUpdate_Connected();
    void HttpSocketUpdate_ReceiveProgress(qint64 received, qint64 total, const QByteArray& data);
    void HttpSocketUpdate_Error(int code);
    void HttpSocketUpdate_PageReceived(const QString& url, int status, const fw::HttpHeaders& headers,
                                       const QByteArray& content);

protected:
    void Layout(fw::WindowSettings& settings) override;
    void CreateControls() override;
    std::span<const fw::Handler> EventHandlers() const override;

private:
    // Filled in by CreateControls. Every fetch call made by the handlers takes it.
    online::FetchRoles fetch_;
    // Asks the user only when the row names a newer version, and opens the address only after a
    // Yes.
    void OfferNewVersion();
};
