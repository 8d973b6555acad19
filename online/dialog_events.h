#pragma once
// Binding the online dialogs' layout events to their handlers by name.
#include "framework/controls.h"

#include <QHash>
#include <QString>
#include <functional>

namespace online {

// Binds an event without arguments: Open on any control, Action on a push
// button or a timer, Change on a popup menu, TextChange on an edit field.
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

} // namespace online
