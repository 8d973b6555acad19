#pragma once
// The fetch that both online dialogs run: start, the 200 ms timer, the
// request through the configured proxy, the status texts, the progress bar
// and the failure text. Each dialog calls these steps from its own handlers
// and keeps what it does with a received page to itself.
#include "framework/http.h"

#include <QString>
#include <optional>

namespace fw {
class Canvas;
class ProgressBar;
class PushButton;
class StaticText;
class Timer;
} // namespace fw

namespace online {

// The controls that play each role of the fetch in one dialog, and the
// dialog's DownloadIniziato.
struct FetchRoles {
    fw::PushButton* startButton = nullptr;  // enabled again by a failure
    fw::PushButton* cancelButton = nullptr; // enabled again by a failure
    fw::StaticText* prompt = nullptr;       // Messaggio: hidden by the start
    fw::StaticText* status = nullptr;       // TestoProgressione
    fw::ProgressBar* bar = nullptr;         // BarraStato
    fw::Canvas* picture = nullptr;          // repainted whenever DownloadIniziato changes
    bool* downloadIniziato = nullptr;
};

// The period of the one-shot timer between the start and the request, and
// the name under which a test may shorten it (fw::SetPeriod).
constexpr int kRequestDelayMs = 200;
constexpr const char* kRequestDelayName = "online request delay";

// Start, after the dialog has disabled its start button (and whatever else it
// disables): DownloadIniziato true and the picture repainted, the prompt
// hidden, the status line shown with the text it holds, the bar
// indeterminate and shown, the timer armed for one shot.
void BeginFetch(const FetchRoles& roles, fw::Timer& timer);

// The timer's action: timer off, the connecting text, the GET of url through
// the proxy of the current settings. While the proxy password is still on
// its way from the credential store, the GET waits for it (the dialog stays
// usable meanwhile) and is dropped if the dialog has closed by then.
void IssueRequest(const FetchRoles& roles, fw::Timer& timer, fw::HttpClient& client, const QString& url);

// Connected: the host-contacted text, the bar indeterminate.
void ShowConnected(const FetchRoles& roles);

// ReceiveProgress: the dialog's receiving text and the share received.
void ShowProgress(const FetchRoles& roles, qint64 received, qint64 total, const QString& receivingText);

// A transfer failure (the client's code) or a page refused (its HTTP
// status): bar at 0 of 100, the failure text, DownloadIniziato false and the
// picture repainted, the cancel and start buttons enabled.
void ShowFailure(const FetchRoles& roles, int code);

// The proxy labels' open handlers.
void FillProxyCaption(fw::StaticText& label);
void FillProxyServer(fw::StaticText& label);

// The share received in percent, 0 to 100, in 64-bit whole numbers; none
// when the reply announces no length.
std::optional<int> ProgressPercent(qint64 received, qint64 total);

// "<connection-error text> (cod. <code>)".
QString FailureText(int code);

// The proxy of the settings: none when server is empty; otherwise the host
// before the first ":", the port from the number at the start of the text
// between the first and the second ":" (0, meaning 80, when there is none;
// -1, refused by the client, when it lies outside 0-65535), and the
// Proxy-Authorization header with the Basic credentials, also when both are
// empty.
std::optional<fw::HttpProxy> ProxyForSettings(const QString& server, const QString& user, const QString& password);

} // namespace online
