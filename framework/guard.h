#pragma once
// Every call from Qt into program code goes through here, so an exception the
// program lets escape never reaches Qt's event loop: it is reported and the
// call gives its result type's default (false: "not handled").
#include <QString>
#include <functional>
#include <type_traits>
#include <utility>

namespace fw {

// Where escaped exceptions are reported: a warning unless a test (or the
// program) sets its own. An empty function restores the warning.
void SetExceptionReporter(std::function<void(const QString& what)> reporter);
// Reports the exception being handled; call it only inside a catch block.
void ReportCurrentException() noexcept;

// Runs code; false when it threw (the exception has been reported).
bool Guard(const std::function<void()>& code);

// Runs a handler unless it is empty and returns its result, or the result
// type's default when it is empty or throws.
template <class F, class... Args>
auto Guarded(const F& handler, Args&&... args)
{
    using Result = decltype(handler(std::forward<Args>(args)...));
    if constexpr (std::is_constructible_v<bool, const F&>) {
        if (!handler)
            return Result();
    }
    try {
        return handler(std::forward<Args>(args)...);
    } catch (...) {
        ReportCurrentException();
    }
    return Result();
}

} // namespace fw
