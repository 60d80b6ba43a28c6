#pragma once
// CrossFade: the opacity fade of one interface graphic, as the blinking and glowing effects of the board
// use it. A fade runs linearly on real time, so a paused or slowed game still blinks at the authored
// pace, and a new fade (or an instant set) replaces the one in progress instead of fighting it frame by
// frame as two tweens on one value would.
//
// Only the colour's alpha changes; the rest of the colour stays with whoever else writes it. A copy made
// by Instantiate starts with no fade of its own: the original's tween is not the copy's to stop.

#include "platform/tween/tween_handle.h"

namespace engine {
class Graphic;
}  // namespace engine

namespace guessing {

class CrossFade {
public:
    CrossFade() = default;
    CrossFade(const CrossFade&) {}
    CrossFade& operator=(const CrossFade&) { return *this; }

    // Fades `graphic` from its current alpha to `alpha` over `seconds` of real time. With `seconds` <= 0
    // the alpha is set at once, in this call.
    void To(engine::Graphic& graphic, float alpha, float seconds);
    // Stops the fade in progress where it is.
    void Stop();

private:
    engine::TweenHandle tween_;
};

}  // namespace guessing
