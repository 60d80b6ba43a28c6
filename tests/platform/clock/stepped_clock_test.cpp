/*
 * Moves a hand-driven clock by frame steps, durations and direct settings, then compares its UTC
 * time and local date with expected values.
 */
#include <gtest/gtest.h>

#include "platform/clock/date_text.h"
#include "platform/clock/wall_clock.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Takes valid literals only, since the parsed optional is used unchecked.
UtcTime At(std::string_view iso) {
    return *ParseIsoUtc(iso);
}

TEST(SteppedClock, FrameStepsAddUpWithoutDrift) {
    SteppedClock clock(At("2026-01-01T09:00:00Z"));
    EXPECT_EQ(clock.UtcNow(), At("2026-01-01T09:00:00Z"));
    // A step is 16.67 ms. Rounding each to 17 would end 72 s late after 216000 steps, so fractions
    // must carry over.
    for (int i = 0; i < 60 * 60 * 60; ++i) clock.AdvanceSeconds(1.0 / 60.0);  // one hour of frames
    EXPECT_EQ(clock.UtcNow(), At("2026-01-01T10:00:00Z"));
    clock.AdvanceSeconds(0.0015);
    EXPECT_EQ(clock.UtcNow(), At("2026-01-01T10:00:00Z") + 1ms);
}

TEST(SteppedClock, AdvanceAndSetMoveTheCalendar) {
    SteppedClock clock(At("2026-01-01T23:59:59Z"));
    clock.AdvanceSeconds(0.5);
    clock.Advance(12h);
    EXPECT_EQ(clock.UtcNow(), At("2026-01-02T11:59:59Z") + 500ms);
    clock.Set(At("2030-06-15T00:00:00Z"));
    EXPECT_EQ(clock.UtcNow(), At("2030-06-15T00:00:00Z"));
}

TEST(SteppedClock, LocalTimeAppliesTheZoneOffset) {
    // 23:30 plus 8 hours is 07:30 the next day, so the local date runs ahead.
    SteppedClock east(At("2026-01-01T23:30:00Z"), 8h);
    EXPECT_EQ(DateOf(east.UtcNow()), Date{std::chrono::year{2026} / 1 / 1});
    EXPECT_EQ(DateOf(east.LocalNow()), Date{std::chrono::year{2026} / 1 / 2});

    SteppedClock west(At("2026-01-01T02:00:00Z"), -5h);
    EXPECT_EQ(DateOf(west.LocalNow()), Date{std::chrono::year{2025} / 12 / 31});
}

}  // namespace
}  // namespace engine
