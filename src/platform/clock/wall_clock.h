#pragma once
// The wall clock for calendar dates and moments that outlive a run (daily
// sign-in, the chest timer). It is injected: nothing in the engine or the games
// reads the system clock, so runs replay exactly and tests never wait.

#include <chrono>
#include <cmath>

namespace engine {

// A UTC moment with millisecond resolution.
using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;
// The same moment on the device's local calendar (UTC plus the zone offset).
using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual UtcTime UtcNow() const = 0;
    // The local zone as a fixed offset east of UTC. Zone rules (daylight
    // saving) are not modelled: a run keeps one offset from start to end.
    virtual std::chrono::minutes UtcOffset() const { return std::chrono::minutes{0}; }

    LocalTime LocalNow() const { return LocalTime{UtcNow().time_since_epoch() + UtcOffset()}; }
};

// A clock that starts at a given moment and moves only when told to. The world
// advances it with unscaled game time each frame, so a paused game still sees
// the calendar move while a stepped test controls it exactly.
class SteppedClock final : public WallClock {
public:
    explicit SteppedClock(UtcTime start, std::chrono::minutes utcOffset = std::chrono::minutes{0})
        : base_(start), offset_(utcOffset) {}

    UtcTime UtcNow() const override {
        // Rounded to whole microseconds first: the sum of many frame steps is
        // a hair off (3599.99999999 for an hour of 1/60 s frames), and
        // flooring that straight to milliseconds would lose one.
        const std::chrono::microseconds stepped{std::llround(steppedSeconds_ * 1e6)};
        return std::chrono::floor<std::chrono::milliseconds>(base_ + stepped);
    }
    std::chrono::minutes UtcOffset() const override { return offset_; }

    // Frame steps are summed in seconds and converted once, so that thousands
    // of 1/60 s frames add up to whole seconds instead of drifting by the
    // rounding of each step.
    void AdvanceSeconds(double seconds) { steppedSeconds_ += seconds; }
    void Advance(std::chrono::nanoseconds delta) { base_ += delta; }
    void Set(UtcTime now) {
        base_ = now;
        steppedSeconds_ = 0;
    }

private:
    std::chrono::sys_time<std::chrono::nanoseconds> base_;
    double steppedSeconds_ = 0;
    std::chrono::minutes offset_;
};

}  // namespace engine
