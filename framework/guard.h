#pragma once
// Program code called from Qt runs through here: an exception it throws
// never escapes into Qt's event loop.
#include <QtGlobal>
#include <exception>
#include <utility>

namespace fw {

// Runs a handler unless it is empty; handlers never let an exception escape.
template <class F, class... Args>
auto call(const F& handler, Args&&... args)
{
    using Result = decltype(handler(std::forward<Args>(args)...));
    if (!handler)
        return Result();
    try {
        return handler(std::forward<Args>(args)...);
    } catch (const std::exception& error) {
        qWarning("Unhandled exception in an event handler: %s", error.what());
    } catch (...) {
        qWarning("Unhandled exception in an event handler");
    }
    return Result();
}

} // namespace fw
