/*
 * Converts dates and UTC moments to fixed-width text and back, and does day arithmetic on them.
 * Both formatters write the date through DateText and both parsers read it through DatePart, so
 * the two forms share one date syntax. Digits and DatePart index without bounds checks, so a
 * parser must test the exact length before calling them.
 */
#include "platform/clock/date_text.h"

#include <fmt/format.h>

namespace engine {

namespace {

using namespace std::chrono;

// Reads `count` ASCII digits at `pos`; anything else (signs, spaces, other
// scripts' digits) fails.
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t count) {
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "yyyy-MM-dd" at the start of `text`, which holds at least 10 characters.
std::optional<Date> DatePart(std::string_view text) {
    if (text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto y = Digits(text, 0, 4), m = Digits(text, 5, 2), d = Digits(text, 8, 2);
    if (!y || !m || !d) return std::nullopt;
    // Two digits can still spell month 13 or 31 April; ok() turns those away before a conversion
    // to sys_days could yield some other day.
    const Date date{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
    if (!date.ok()) return std::nullopt;
    return date;
}

std::string DateText(Date date) {
    return fmt::format("{:04}-{:02}-{:02}", int(date.year()), unsigned(date.month()), unsigned(date.day()));
}

}  // namespace

std::string FormatIsoUtc(UtcTime moment) {
    // floor rounds towards the past: 1 ms before 1970 gives day -1 and 23:59:59, where truncation
    // would give day 0 and a negative time.
    const auto dayStart = floor<days>(moment);
    const hh_mm_ss<seconds> time{floor<seconds>(moment - dayStart)};
    return fmt::format("{}T{:02}:{:02}:{:02}Z", DateText(Date{dayStart}), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}

std::optional<UtcTime> ParseIsoUtc(std::string_view text) {
    if (text.size() != 20 || text[10] != 'T' || text[13] != ':' || text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    const auto date = DatePart(text);
    const auto h = Digits(text, 11, 2), m = Digits(text, 14, 2), s = Digits(text, 17, 2);
    if (!date || !h || !m || !s || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
    return UtcTime{sys_days{*date} + hours{*h} + minutes{*m} + seconds{*s}};
}

std::string FormatDate(Date date) {
    return DateText(date);
}

std::optional<Date> ParseDate(std::string_view text) {
    if (text.size() != 10) return std::nullopt;
    return DatePart(text);
}

// sys_days turns each date into a day count, so leap days are included: 2024-02-28 to 2024-03-01
// is 2.
int DaysBetween(Date from, Date to) {
    return static_cast<int>((sys_days{to} - sys_days{from}).count());
}

Date DateOf(UtcTime moment) {
    return Date{floor<days>(moment)};
}

Date DateOf(LocalTime moment) {
    return Date{floor<days>(moment)};
}

}  // namespace engine
