#pragma once
// The main window's bound handler calls, seen through the binder's observer.
#include "framework/binder.h"
#include "main_window/window1.h"

#include <functional>

namespace testsupport {

// Sees every bound handler of the main window just before it runs, with the
// element's index; the other windows' handlers are left out. Empty: none.
inline void ObserveWindow1Handlers(std::function<void(const QString& handler, int index)> observe)
{
    if (!observe) {
        fw::SetHandlerObserver({});
        return;
    }
    fw::SetHandlerObserver([observe = std::move(observe)](const fw::Window& window, const QString& handler, int index) {
        if (dynamic_cast<const Window1*>(&window))
            observe(handler, index);
    });
}

} // namespace testsupport
