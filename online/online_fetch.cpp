/*
 * Drives one download for a dialog through the controls and flags its FetchRoles points at.
 * BeginFetch disables the start button, swaps the prompt for the status line and an indeterminate
 * bar, and arms the timer. IssueRequest sends the GET, holding it until the credential store
 * allows it when a proxy is set. ShowConnected, ShowProgress, and ShowFailure or TakePage report
 * as the reply comes in, and EndFetch puts the prompt back. Every step after the start first
 * checks whether the dialog has closed.
 */
#include "online/online_fetch.h"

#include "core/app.h"
#include "framework/controls.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/seams.h"
#include "framework/window.h"
#include "logic/base64.h"
#include "logic/proxy_address.h"
#include "logic/text.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <limits>
#include <utility>

namespace online {

namespace {

void setDownloadIniziato(const FetchRoles& roles, bool value)
{
    *roles.downloadIniziato = value;
    // The refresh is needed because the picture drawn depends on this flag.
    roles.picture->refresh();
}

// A dialog that has closed takes no further step.
bool closed(const FetchRoles& roles)
{
    return roles.status->window()->isClosed();
}

void disableStartButton(const FetchRoles& roles)
{
    QWidget* start = roles.startButton->widget();
    // Disabling a focused button moves the focus elsewhere. Where it went is recorded so that
    // enableStartButton can hand it back.
    const bool hadFocus = start->window()->focusWidget() == start;
    roles.startButton->setEnabled(false);
    roles.focusMoved.byStart = hadFocus;
    roles.focusMoved.to = hadFocus ? start->window()->focusWidget() : nullptr;
}

// A proxy refuses credentials with the client's own code (a 407 it saw
// itself), or with a page of status 407 or, as tinyproxy does, 401.
bool asksForPassword(int code)
{
    constexpr int kUnauthorized = 401;
    constexpr int kProxyAuthenticationRequired = 407;
    return code == fw::HttpProxyAuthenticationRequired || code == kUnauthorized || code == kProxyAuthenticationRequired;
}

void enableStartButton(const FetchRoles& roles)
{
    roles.startButton->setEnabled(true);
    QWidget* start = roles.startButton->widget();
    FetchRoles::FocusMoved& moved = roles.focusMoved;
    // Focus is returned only if it still sits where the disable left it. If the user moved it
    // meanwhile, it stays where the user put it.
    if (moved.byStart && start->window()->focusWidget() == moved.to.data())
        start->setFocus(Qt::OtherFocusReason);
    moved = {};
}

} // namespace

void PrepareFetch(const FetchRoles& roles, fw::PushButton& defaultButton)
{
    roles.bar->setMaximum(0);
    roles.bar->setValue(0);
    defaultButton.setDefault(true);
}

void OpenFetch(const FetchRoles& roles)
{
    *roles.downloadIniziato = false;
}

void OpenStatusLine(const FetchRoles& roles)
{
    if (TheApp().InEnglish())
        roles.status->setText("Checking network ...");
}

void PaintFetchPicture(const FetchRoles& roles, fw::Graphics& g)
{
    g.DrawPicture(NamedPicture(*roles.downloadIniziato ? "InternetBig" : roles.idlePicture), 0, 0);
}

void CloseFetch(const FetchRoles& roles)
{
    roles.client->abort();
}

void BeginFetch(const FetchRoles& roles)
{
    disableStartButton(roles);
    setDownloadIniziato(roles, true);
    roles.prompt->setVisible(false);
    roles.status->setVisible(true);
    // A maximum of -1 keeps the bar indeterminate until a length is known.
    roles.bar->setMaximum(-1);
    roles.bar->setVisible(true);
    roles.timer->setPeriod(fw::Period(kRequestDelayName, kRequestDelayMs));
    roles.timer->setMode(1);
}

void IssueRequest(const FetchRoles& roles, const QString& url)
{
    if (closed(roles))
        return;
    roles.timer->setMode(0);
    App& app = TheApp();
    // The roles are the dialog's own, and live as long as it.
    auto get = [&roles, url] {
        const App& settings = TheApp();
        roles.status->setText(settings.MsgConnessioneinCorso);
        // Set only when a proxy and a user name are configured but no password is. ShowFailure
        // reads it to decide whether the proxy's refusal should ask for the password.
        roles.sentWithoutPassword =
            !settings.ProxyServer.isEmpty() && !settings.ProxyUserName.isEmpty() && settings.ProxyPassword.isEmpty();
        roles.client->get(url, ProxyForSettings(settings.ProxyServer, settings.ProxyUserName, settings.ProxyPassword));
    };
    // Sent at once when there is no proxy or the store does not hold requests. Otherwise the
    // status line says it is waiting.
    if (app.ProxyServer.isEmpty() || !app.ProxyPasswordHoldsRequests()) {
        get();
        return;
    }
    roles.status->setText(StoreWaitText());
    // A closed dialog sends nothing.
    QPointer<fw::Window> dialog(roles.status->window());
    // The QPointer is null if the window has been destroyed. isClosed covers a window that is
    // closed but still alive.
    app.WhenRequestMayGo([dialog, get] {
        if (dialog && !dialog->isClosed())
            get();
    });
}

void ShowConnected(const FetchRoles& roles)
{
    if (closed(roles))
        return;
    roles.status->setText(TheApp().MsgHostContattato);
    roles.bar->setMaximum(-1);
}

void ShowProgress(const FetchRoles& roles, qint64 received, qint64 total)
{
    if (closed(roles))
        return;
    // receivingText is a pointer to an App member, so each dialog chooses its own message.
    roles.status->setText(TheApp().*roles.receivingText);
    // A reply without a length keeps the bar indeterminate.
    const std::optional<int> percent = ProgressPercent(received, total);
    if (!percent) {
        roles.bar->setMaximum(-1);
        return;
    }
    roles.bar->setMaximum(100);
    roles.bar->setValue(*percent);
}

void ShowFailure(const FetchRoles& roles, int code)
{
    if (closed(roles))
        return;
    // A maximum of 100 with a value of 0 shows an empty, stopped bar instead of an indeterminate
    // one.
    roles.bar->setMaximum(100);
    roles.bar->setValue(0);
    roles.status->setText(FailureText(code));
    // The focus goes back to the buttons: a reader hears the failure told.
    roles.status->window()->announce(roles.status->text());
    setDownloadIniziato(roles, false);
    roles.cancelButton->setEnabled(true);
    enableStartButton(roles);
    // std::exchange clears the flag, so one request sent without a password triggers
    // ProxyAskedForPassword at most once.
    if (asksForPassword(code) && std::exchange(roles.sentWithoutPassword, false))
        TheApp().ProxyAskedForPassword();
}

// Returns true only for an open dialog and a valid page. An invalid page passes its status to
// ShowFailure as the failure code.
bool TakePage(const FetchRoles& roles, bool valid, int status)
{
    if (closed(roles))
        return false;
    *roles.downloadValido = valid;
    if (!valid) {
        ShowFailure(roles, status);
        return false;
    }
    roles.bar->setMaximum(100);
    roles.bar->setValue(100);
    return true;
}

void EndFetch(const FetchRoles& roles)
{
    enableStartButton(roles);
    roles.bar->setVisible(false);
    roles.status->setVisible(false);
    roles.prompt->setVisible(true);
    setDownloadIniziato(roles, false);
}

void FillProxyCaption(fw::StaticText& label)
{
    const App& app = TheApp();
    if (!app.ProxyServer.isEmpty())
        label.setVisible(true);
    if (app.InEnglish())
        label.setText("Using proxy:");
}

void FillProxyServer(fw::StaticText& label)
{
    const App& app = TheApp();
    if (app.ProxyServer.isEmpty())
        return;
    label.setVisible(true);
    // For example, server "proxy:8080" with a user name shows "proxy:8080 (AUTH)".
    label.setText(app.ProxyUserName.isEmpty() ? app.ProxyServer : app.ProxyServer + " (AUTH)");
}

std::optional<int> ProgressPercent(qint64 received, qint64 total)
{
    // Examples: a total of 0 gives no percentage; 50 of 200 gives 25; 199 of 200 gives 99 because
    // the division truncates.
    if (total <= 0)
        return std::nullopt;
    if (received <= 0)
        return 0;
    if (received >= total)
        return 100;
    // Halving both keeps received * 100 within 64 bits; a share not yet
    // complete stays below 100.
    constexpr qint64 kLargest = std::numeric_limits<qint64>::max() / 100;
    while (received > kLargest) {
        received >>= 1;
        total >>= 1;
    }
    return static_cast<int>(std::min<qint64>(received * 100 / total, 99));
}

namespace {

// The status line's own texts, in each edition.
struct Texts {
    const char* storeWait;
};

const Texts kItalian = {.storeWait = "In attesa dell'archivio delle credenziali ..."};
const Texts kEnglish = {.storeWait = "Waiting for the credential store ..."};

} // namespace

QString StoreWaitText()
{
    // Any edition other than Italian gets the English text.
    return QString::fromUtf8((TheApp().InItalian() ? kItalian : kEnglish).storeWait);
}

QString FailureText(int code)
{
    // For example, code 407 shows MsgErroreDiConnessione followed by " (cod. 407)".
    return TheApp().MsgErroreDiConnessione + " (cod. " + fw::Str(code) + ")";
}

std::optional<fw::HttpProxy> ProxyForSettings(const QString& server, const QString& user, const QString& password)
{
    const std::optional<core::ProxyAddress> address = core::ReadProxyAddress(server);
    // An address ReadProxyAddress cannot read gives no proxy at all.
    if (!address)
        return std::nullopt;
    fw::HttpProxy proxy;
    proxy.host = address->host;
    // The port the credential store's entry names too.
    proxy.port = address->portInUse();
    // The user name and password are joined with a colon and Base64-encoded. The header is added
    // even when both are empty.
    proxy.headers = {{"Proxy-Authorization", "Basic " + fw::Base64(user + ":" + password).toLatin1()}};
    return proxy;
}

} // namespace online
