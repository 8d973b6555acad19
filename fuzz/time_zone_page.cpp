// Reading a time-zone conversion page from any bytes: the title check, the
// cut, the two readings and their difference. A broken promise aborts, which
// the fuzzer reports like a crash.
#include "logic/time_zone_page.h"
#include "logic/text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool promise)
{
    if (!promise)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString zone = "Europe/Zurich";
    const std::optional<double> seconds = online::ReadTimeZoneDifference(200, content, zone);
    check(!online::ReadTimeZoneDifference(404, content, zone));
    check(!online::ReadTimeZoneDifference(200, content, QString()));

    // Whatever the page, the readings it yields are within its text.
    const QString text = QString::fromUtf8(content);
    if (const std::optional<online::TimeZoneReadings> readings = online::CutReadings(text, zone)) {
        check(readings->chosen.size() < text.size());
        check(readings->reference.size() < text.size());
        online::ReadingDate(readings->chosen);
        online::ReadingDate(readings->reference);
    }
    if (!seconds)
        return 0;

    check(fw::InStr(text, "<TITLE>Time Zone Converter") > 0);
    check(std::isfinite(*seconds) && std::fabs(*seconds) <= online::kWidestDifferenceHours * 3600);
    check(*seconds == std::trunc(*seconds));
    // What the dialog writes into its field passes the field's own test.
    const QString hours = fw::Str(*seconds / 3600);
    check(fw::TextEqual(fw::Str(fw::Val(hours)), hours));
    return 0;
}
