#pragma once
// The zones the time-zone dialog offers for a lookup.
#include <span>

namespace online {

constexpr int kTimeZoneRowCount = 541;

// Row 0 "-" (no zone chosen), row 1 "GMT", then 539 zone names of the tz
// database sorted by character code.
std::span<const char* const> TimeZoneRows();

} // namespace online
