// The driver's `clock`: the simulated wall clock read and moved on at once, as a player who puts the phone
// away and comes back hours or days later, without stepping the frames in between.

#include <chrono>
#include <cmath>

#include "app/driver/driver.h"
#include "app/driver/driver_args.h"
#include "platform/clock/date_text.h"
#include "platform/clock/wall_clock.h"
#include "platform/core/world.h"

namespace app {

namespace {
// Ten years: more than any wait of the games, far from the clock's end.
constexpr double kMaxAdvanceSeconds = 10.0 * 366 * 24 * 3600;
}  // namespace

OrderedJson Driver::CmdClock(const OrderedJson& r) {
    engine::SteppedClock& clock = world_->clock();
    if (r.contains("advance")) {
        const double seconds = NumberArg(r, "advance", {}, 0, kMaxAdvanceSeconds);
        const auto by = std::chrono::nanoseconds(std::llround(seconds * 1e9));
        if (clock.UtcNow() + std::chrono::duration_cast<std::chrono::milliseconds>(by) > limits::kLatestClock)
            Fail("argument \"advance\" would move the clock past " +
                 engine::FormatIsoUtc(limits::kLatestClock));
        clock.Advance(by);
    }
    return {{"now", engine::FormatIsoUtc(clock.UtcNow())}};
}

}  // namespace app
