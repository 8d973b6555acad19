#pragma once
// The life of a fetch dialog, shared by both online dialogs: its controls
// prepared, the status line's and the picture's open and paint, the start,
// the 200 ms timer, the request through the configured proxy, the status
// texts, the progress bar, the failure text, and the end. Each dialog's
// handlers call these steps on its own roles and keep what it does with a
// received page to itself. A dialog that has closed takes no further step.
#include "framework/http.h"

#include <QPointer>
#include <QString>
#include <optional>

class App;

namespace fw {
class Canvas;
class Graphics;
class ProgressBar;
class PushButton;
class StaticText;
class Timer;
} // namespace fw

namespace online {

// What plays each role of the fetch in one dialog.
struct FetchRoles {
    fw::PushButton* startButton = nullptr;  // enabled again by a failure and by the end
    fw::PushButton* cancelButton = nullptr; // enabled again by a failure
    fw::StaticText* prompt = nullptr;       // Messaggio: hidden by the start
    fw::StaticText* status = nullptr;       // TestoProgressione
    fw::ProgressBar* bar = nullptr;         // BarraStato
    fw::Canvas* picture = nullptr;          // repainted whenever DownloadIniziato changes
    fw::Timer* timer = nullptr;             // Timer1: the pause before the request
    fw::HttpClient* client = nullptr;
    bool* downloadIniziato = nullptr;
    bool* downloadValido = nullptr;
    QString App::*receivingText = nullptr; // the status text while the reply arrives
    const char* idlePicture = "";          // the picture while no fetch runs
    // Disabling the start button moves the focus it had on to the next
    // control; the start button takes it back when enabled again, unless the
    // user has moved it meanwhile. The steps change it through the dialog's
    // one copy of its roles.
    struct FocusMoved {
        bool byStart = false;
        QPointer<QWidget> to;
    };
    mutable FocusMoved focusMoved{};
    // The latest request went with a proxy user name and no password.
    mutable bool sentWithoutPassword = false;
};

// A dialog's roles: its own start button, client, receiving text and idle
// picture, and the controls and properties both dialogs name alike.
template <class Dialog>
FetchRoles FetchRolesOf(Dialog& dialog, FetchRoles own)
{
    own.cancelButton = dialog.BottoneAnnulla();
    own.prompt = dialog.Messaggio();
    own.status = dialog.TestoProgressione();
    own.bar = dialog.BarraStato();
    own.picture = dialog.Canvas1();
    own.timer = dialog.Timer1();
    own.downloadIniziato = &dialog.DownloadIniziato;
    own.downloadValido = &dialog.DownloadValido;
    return own;
}

// The period of the one-shot timer between the start and the request, and
// the name under which a test may shorten it (fw::SetPeriod).
constexpr int kRequestDelayMs = 200;
constexpr const char* kRequestDelayName = "online request delay";

// After the layout: the bar at 0 of 0; Return presses defaultButton, and
// neither the start nor the cancel button otherwise.
void PrepareFetch(const FetchRoles& roles, fw::PushButton& defaultButton);

// The dialog's open handler: DownloadIniziato false.
void OpenFetch(const FetchRoles& roles);
// The status line's open handler: its English text.
void OpenStatusLine(const FetchRoles& roles);
// The picture's paint handler: InternetBig while DownloadIniziato is true,
// otherwise the idle picture.
void PaintFetchPicture(const FetchRoles& roles, fw::Graphics& g);
// The dialog's close handler. The window stops its timer, so a request not
// yet issued is never issued; a transfer under way is abandoned, and none of
// its events reaches the dialog.
void CloseFetch(const FetchRoles& roles);

// Start, after the dialog has disabled whatever else it disables: the start
// button disabled, DownloadIniziato true and the picture repainted, the prompt
// hidden, the status line shown with the text it holds, the bar
// indeterminate and shown, the timer armed for one shot.
void BeginFetch(const FetchRoles& roles);

// The timer's action: timer off, the connecting text, the GET of url through
// the proxy of the current settings. While the proxy password is still on
// its way from the credential store, the status line says so and the GET
// waits for it (the dialog stays usable meanwhile), a few seconds at most;
// it is dropped if the dialog has closed by then.
void IssueRequest(const FetchRoles& roles, const QString& url);

// Connected: the host-contacted text, the bar indeterminate.
void ShowConnected(const FetchRoles& roles);

// ReceiveProgress: the dialog's receiving text and the share received.
void ShowProgress(const FetchRoles& roles, qint64 received, qint64 total);

// A transfer failure (the client's code) or a page refused (its HTTP
// status): bar at 0 of 100, the failure text, announced to a listening
// reader, DownloadIniziato false and the picture repainted, the cancel and
// start buttons enabled. A proxy that asks for the password of a user whose
// request went without one: the user is told why.
void ShowFailure(const FetchRoles& roles, int code);

// A page has arrived, which the dialog has read as valid or not: kept in
// DownloadValido; a page refused fails with its HTTP status, one taken fills
// the bar. True when the dialog goes on with the page.
bool TakePage(const FetchRoles& roles, bool valid, int status);

// The fetch ended well and the dialog stays open: the start button enabled,
// the bar and the status line hidden, the prompt shown, DownloadIniziato
// false and the picture repainted.
void EndFetch(const FetchRoles& roles);

// The proxy labels' open handlers.
void FillProxyCaption(fw::StaticText& label);
void FillProxyServer(fw::StaticText& label);

// The share received in percent, 0 to 100, in 64-bit whole numbers; none
// when the reply announces no length.
std::optional<int> ProgressPercent(qint64 received, qint64 total);

// The status text while a request waits for the credential store.
QString StoreWaitText();

// "<connection-error text> (cod. <code>)".
QString FailureText(int code);

// The proxy of the settings: none when server is empty; otherwise the host
// before the first ":", the port from the number at the start of the text
// between the first and the second ":" (80 when there is none or it is 0,
// as the credential store's entry reads it; -1, refused by the client, when
// it lies outside 0-65535), and the
// Proxy-Authorization header with the Basic credentials, also when both are
// empty.
std::optional<fw::HttpProxy> ProxyForSettings(const QString& server, const QString& user, const QString& password);

} // namespace online
