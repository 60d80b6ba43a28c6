#pragma once
// blink: makes an interface graphic (an image or a text) blink. While blinking, a repeating call every
// blinkTime + 0.1 s of game time, the first at once, cross-fades the graphic's opacity over blinkTime to 0
// when `showing` and to 1 otherwise, then flips `showing`. The cross-fades run on real time (they ignore
// the time scale); see CrossFade. The tile panel's entries blink while their tile is picked.
//
// StartBlink while blinking starts over with the first fade (it never adds a second repeating call).
// StopBlink sets the opacity to 1 at once, replacing a fade in progress, and `showing` to true.
// Deactivating the object stops the repeating call; a blink that was on resumes when the object is active
// again, so a panel reopened mid-blink does not leave its entry faded out.

#include "guessing/match/cross_fade.h"
#include "platform/core/component.h"

namespace engine {
class Graphic;
}  // namespace engine

namespace guessing {

class blink : public engine::Component {
    ENGINE_COMPONENT(blink)
public:
    // Seconds of each cross-fade.
    float blinkTime = 0.5f;
    // Start blinking when the component starts.
    bool initOnStart = true;
    // The next fade goes to 0 (true) or to 1 (false).
    bool showing = true;

    void StartBlink();
    void StopBlink();
    // Blinking is on (the repeating call runs, or resumes on activation).
    bool IsBlinking() const { return blinking_; }

    void Fields(engine::FieldList& f) override;
    void Start() override;
    void OnEnable() override;

private:
    void Schedule();
    void Step();

    CrossFade fade_;
    bool blinking_ = false;
};

// Shared by the blinking effects: the fade of one blink step (see blink above).
void BlinkStep(engine::Component& owner, CrossFade& fade, bool& showing, float blinkTime);

}  // namespace guessing
