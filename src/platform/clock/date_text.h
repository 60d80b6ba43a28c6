#pragma once
// Date and moment texts kept in the preference store. Fixed ASCII forms, no
// locale, strict readers: a stored text either reads back exactly or is
// reported as unreadable (nothing), which callers treat as a normal outcome.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/wall_clock.h"

namespace engine {

using Date = std::chrono::year_month_day;

// "2026-01-01T09:00:00Z": ISO 8601 in UTC with whole seconds; the
// milliseconds are dropped (rounded down). Years 0000 to 9999.
std::string FormatIsoUtc(UtcTime moment);

// Reads exactly the FormatIsoUtc form: 20 characters, ASCII digits, upper-case
// "T" and "Z", a real calendar date, hours 00-23, minutes and seconds 00-59.
// No offsets, fractions, lower-case letters or spaces.
std::optional<UtcTime> ParseIsoUtc(std::string_view text);

// "yyyy-MM-dd" on the Gregorian calendar, zero padded, e.g. "2026-03-07".
std::string FormatDate(Date date);

// Reads exactly the FormatDate form (10 characters, a real calendar date such
// as "2024-02-29"; "2023-02-29", "2026-3-7" and "2026-03-07 " are rejected).
std::optional<Date> ParseDate(std::string_view text);

// Civil days from `from` to `to`: positive when `to` is later. Day lengths do
// not matter, only the calendar ("2026-02-28" to "2026-03-01" is 1).
int DaysBetween(Date from, Date to);

// The calendar date of a moment, on the UTC or the local calendar.
Date DateOf(UtcTime moment);
Date DateOf(LocalTime moment);

}  // namespace engine
