/*
 * Checks that moments and calendar dates turn into text and back under one strict form each.
 * Parsing returns an optional that is empty for anything malformed or not on the calendar, so the
 * tests check it before using the value. Accepted texts are parsed and then formatted again, which
 * must give the same characters. Formatting drops what the text cannot hold, and the day count is
 * taken on calendar dates without any time of day.
 */
#include "platform/clock/date_text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::chrono;

TEST(IsoUtcText, ReadsValidMomentsAndWritesThemBack) {
    const struct {
        std::string_view text;
        // Counted from 1970 and negative before it, as in the row for the last second of 1969.
        // Years 0000 and 9999 are the ends of what four digits can write.
        long long unixSeconds;
    } cases[] = {
        {"1970-01-01T00:00:00Z", 0},
        {"2026-01-01T09:00:00Z", 1767258000},
        {"2024-02-29T23:59:59Z", 1709251199},
        {"1969-12-31T23:59:59Z", -1},
        {"2000-02-29T12:00:00Z", 951825600},
        {"9999-12-31T23:59:59Z", 253402300799},
        {"0000-01-01T00:00:00Z", -62167219200},
    };
    for (const auto& c : cases) {
        const auto moment = ParseIsoUtc(c.text);
        ASSERT_TRUE(moment.has_value()) << c.text;
        // The moment is finer than a second, so it is brought down to whole seconds before the
        // count is compared.
        EXPECT_EQ(floor<seconds>(*moment).time_since_epoch().count(), c.unixSeconds) << c.text;
        EXPECT_EQ(FormatIsoUtc(*moment), c.text);
    }
}

// Length alone is not enough: the entry with a one-digit hour and a doubled Z has the right 20
// characters, so each position has to be checked for its digit or separator.
TEST(IsoUtcText, RejectsAnythingButTheExactForm) {
    for (std::string_view bad : {
             "",
             "2026-01-01T09:00:00",   // no zone
             "2026-01-01T09:00:00z",  // lower case
             "2026-01-01t09:00:00Z",
             "2026-01-01 09:00:00Z",
             " 2026-01-01T09:00:00Z",
             "2026-01-01T09:00:00Z ",
             "2026-01-01T09:00:00.000Z",   // fractions
             "2026-01-01T09:00:00+00:00",  // offsets
             "2026-1-01T09:00:00Z",
             "+026-01-01T09:00:00Z",
             "2026-13-01T09:00:00Z",
             "2026-00-01T09:00:00Z",
             "2026-02-29T09:00:00Z",  // not a leap year
             "2100-02-29T09:00:00Z",  // century, not a leap year
             "2026-04-31T09:00:00Z",
             "2026-01-01T24:00:00Z",
             "2026-01-01T09:60:00Z",
             "2026-01-01T09:00:60Z",  // leap seconds are not kept
             "2026-01-01T9:00:00ZZ",
             "2026-01-01T0x:00:00Z",
             "2026/01/01T09:00:00Z",
         }) {
        EXPECT_FALSE(ParseIsoUtc(bad).has_value()) << '"' << bad << '"';
    }
}

// Milliseconds are dropped towards the past, also before 1970.
TEST(IsoUtcText, WritesWholeSecondsRoundedDown) {
    const auto moment = *ParseIsoUtc("2026-01-01T09:00:00Z") + 999ms;
    EXPECT_EQ(FormatIsoUtc(moment), "2026-01-01T09:00:00Z");
    // Half a second before 1970 belongs to second -1. Cutting towards zero would give
    // 1970-01-01T00:00:00Z instead.
    EXPECT_EQ(FormatIsoUtc(UtcTime{-500ms}), "1969-12-31T23:59:59Z");
}

TEST(DateText, WritesZeroPaddedDates) {
    EXPECT_EQ(FormatDate(year{2026} / 3 / 7), "2026-03-07");
    // The year is padded to four digits, so that the text stays ten characters long and can be
    // read back.
    EXPECT_EQ(FormatDate(year{5} / 1 / 1), "0005-01-01");
    EXPECT_EQ(FormatDate(year{2024} / 12 / 31), "2024-12-31");
}

TEST(DateText, ReadsRealCalendarDates) {
    for (std::string_view good : {"2026-03-07", "2024-02-29", "2000-02-29", "0001-01-01", "9999-12-31"}) {
        const auto date = ParseDate(good);
        ASSERT_TRUE(date.has_value()) << good;
        EXPECT_EQ(FormatDate(*date), good);
    }
    // The signed entries also have ten characters; a general number reader would take the sign, so
    // digits must be required. 1900 has no leap day, unlike 2000 above.
    for (std::string_view bad :
         {"", "2026-3-7", "2026-03-7", "2026-03-07 ", " 2026-03-07", "2026/03/07", "20260307",
          "2026-03-07T00", "2023-02-29", "1900-02-29", "2026-00-01", "2026-01-00", "2026-01-32", "2026-06-31",
          "abcd-ef-gh", "-026-01-01", "2026-+1-01", "2026-01-01Z"}) {
        EXPECT_FALSE(ParseDate(bad).has_value()) << '"' << bad << '"';
    }
}

// The result is the second date minus the first, so going back gives a negative count. From 2000
// to 2026 there are 26 * 365 = 9490 days plus 7 leap days, 9497.
TEST(DateText, CountsCivilDays) {
    const struct {
        Date from, to;
        int days;
    } cases[] = {
        {year{2026} / 1 / 1, year{2026} / 1 / 1, 0},    {year{2026} / 2 / 28, year{2026} / 3 / 1, 1},
        {year{2024} / 2 / 28, year{2024} / 3 / 1, 2},   {year{2025} / 12 / 31, year{2026} / 1 / 1, 1},
        {year{2026} / 1 / 1, year{2025} / 12 / 31, -1}, {year{2000} / 1 / 1, year{2026} / 1 / 1, 9497},
    };
    for (const auto& c : cases) EXPECT_EQ(DaysBetween(c.from, c.to), c.days) << FormatDate(c.from);
}

}  // namespace
}  // namespace engine
