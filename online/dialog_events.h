#pragma once
// Binding the online dialogs' layout events to their handlers by name.
#include "framework/controls.h"
#include "framework/http.h"

#include <QHash>
#include <QString>
#include <functional>

namespace online {

// Binds an event without arguments: Open on any control, Action on a push
// button, a check box or a timer, Change on a popup menu, TextChange on an edit field.
// False when the control has no such event.
bool BindEvent(fw::Control& control, const QString& event, std::function<void()> handler);

// Binds the window's handler named <control>_<event> in handlers; false when
// there is none.
template <class W>
bool BindNamedHandler(W& window, fw::Control& control, const QString& event,
                      const QHash<QString, void (W::*)()>& handlers)
{
    const auto handler = handlers.value(control.name() + "_" + event);
    return handler && BindEvent(control, event, [&window, handler] { (window.*handler)(); });
}

// Binds the HTTP client's four events to the dialog's handlers.
template <class W>
void BindHttpEvents(fw::HttpClient& client, W& dialog, void (W::*connected)(),
                    void (W::*progress)(qint64, qint64, const QByteArray&), void (W::*error)(int),
                    void (W::*page)(const QString&, int, const fw::HttpHeaders&, const QByteArray&))
{
    client.onConnected = [&dialog, connected] { (dialog.*connected)(); };
    client.onReceiveProgress = [&dialog, progress](qint64 received, qint64 total, const QByteArray& data) {
        (dialog.*progress)(received, total, data);
    };
    client.onError = [&dialog, error](int code) { (dialog.*error)(code); };
    client.onPageReceived = [&dialog, page](const QString& url, int status, const fw::HttpHeaders& headers,
                                            const QByteArray& content) {
        (dialog.*page)(url, status, headers, content);
    };
}

} // namespace online
