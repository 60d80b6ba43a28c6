#pragma once
// Writes what was played as a driver script (JSON Lines, see docs/driver.md):
// every request the session sent, in order, with runs of one-frame steps
// joined into one "step" of that many frames. `duopack drive FILE` then plays
// the same lines and reaches the same state.
//
// Each line is written as soon as it is known (a pending run of steps when
// the next request comes), so a play that ends abruptly still leaves a
// script up to its last input.

#include <cstdint>
#include <iosfwd>

#include "app/driver/driver.h"

namespace app::play {

class PlayRecorder {
public:
    explicit PlayRecorder(std::ostream& out) : out_(out) {}
    ~PlayRecorder() { Flush(); }

    void Request(const OrderedJson& request);
    void Steps(int64_t frames);
    // Writes the pending steps.
    void Flush();

private:
    std::ostream& out_;
    int64_t pendingFrames_ = 0;
};

}  // namespace app::play
