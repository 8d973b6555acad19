/*
 * Holds one process-wide reporter for exceptions that escape program handlers, and falls back to a
 * Qt warning when none is set. Guard runs a function and turns a throw into a report and a false
 * result.
 */
#include "framework/guard.h"

#include <QtGlobal>
#include <exception>

namespace fw {

namespace {
std::function<void(const QString&)>& reporter()
{
    static std::function<void(const QString&)> r;
    return r;
}
} // namespace

void SetExceptionReporter(std::function<void(const QString& what)> r)
{
    reporter() = std::move(r);
}

void ReportCurrentException() noexcept
{
    QString what = "an exception of unknown type";
    try {
        // Rethrowing the exception in flight reveals its type: a std::exception gives its what()
        // text, and anything else keeps the generic wording.
        throw;
    } catch (const std::exception& error) {
        what = QString::fromUtf8(error.what());
    } catch (...) {
    }
    // A reporter that throws is caught as well, so this function can keep its noexcept promise.
    try {
        if (reporter())
            reporter()(what);
        else
            qWarning("Unhandled exception in an event handler: %s", qPrintable(what));
    } catch (...) {
        qWarning("Unhandled exception in an exception reporter");
    }
}

bool Guard(const std::function<void()>& code)
{
    try {
        if (code)
            code();
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

} // namespace fw
