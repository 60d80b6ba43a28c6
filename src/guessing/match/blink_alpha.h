#pragma once
// blinkAlpha: a panel (canvas group) that fades out and back in, then stays visible for a while, over and
// over: fade out over blinkTime, fade in over blinkTime, stay timeToStayVisible, all in game time. Each
// fade goes linearly, frame by frame, from the current opacity to the other end (to 0 from any opacity
// but 0, to 1 from 0) and lands exactly on it.
//
// The cycle (re)starts from full opacity whenever the object becomes active, the first activation
// included: the timed routine that drives it stops with the object, and starting over from 1 is what a
// reopened panel should show.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace guessing {

class blinkAlpha : public engine::Component {
    ENGINE_COMPONENT(blinkAlpha)
public:
    // Seconds of each fade, and seconds to stay at full opacity.
    float blinkTime = 0.5f;
    float timeToStayVisible = 2;
    // Current opacity of the group.
    float alpha = 1;

    // Sets the opacity to 1 and starts the cycle afresh.
    void InitTransition();

    void Fields(engine::FieldList& f) override;
    void OnEnable() override;

private:
    engine::Routine Cycle();
    void Apply();
};

}  // namespace guessing
