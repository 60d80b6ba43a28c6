/*
 * Keeps a single tween handle through which each fade is started, replaced or stopped.
 */
#include "guessing/match/cross_fade.h"

#include "platform/tween/easing.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/graphic.h"

namespace guessing {

void CrossFade::To(engine::Graphic& graphic, float alpha, float seconds) {
    // Precedes the branch because an older tween left running would overwrite an instantly set
    // alpha on its next step.
    Stop();
    if (seconds <= 0) {
        engine::Color c = graphic.color();
        c.a = alpha;
        graphic.SetColor(c);
        return;
    }
    tween_ = engine::tween::Fade(graphic, alpha, seconds).SetEase(engine::Ease::Linear).SetUpdate(true);
}

void CrossFade::Stop() {
    tween_.Kill();
}

}  // namespace guessing
