#include "guessing/match/blink_alpha.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"

namespace guessing {

void blinkAlpha::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("blinkTime", blinkTime);
    f.Add("timeToStayVisible", timeToStayVisible);
    f.Add("alpha", alpha);
}

void blinkAlpha::OnEnable() {
    InitTransition();
}

void blinkAlpha::InitTransition() {
    // The cycle is this component's only routine. Stopping by owner rather than by a kept handle also
    // keeps a copy made by Instantiate from stopping its original's cycle.
    StopAllRoutines();
    alpha = 1;
    Apply();
    StartRoutine(Cycle());
}

void blinkAlpha::Apply() {
    // Looked up each time: the group may be added after this component on the same object.
    if (engine::CanvasGroup* group = gameObject().GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
}

engine::Routine blinkAlpha::Cycle() {
    while (true) {
        const float from = alpha;
        const float to = alpha != 0 ? 0.0f : 1.0f;
        for (float t = 0; t < blinkTime;) {
            co_await engine::Wait::NextFrame();
            t += world().time().deltaTime;
            alpha = from + (to - from) * std::min(t / blinkTime, 1.0f);
            Apply();
        }
        alpha = to;
        Apply();
        // A wait always lasts at least a frame, so even zero lengths cannot spin within one frame.
        if (to == 1) co_await engine::Wait::Seconds(timeToStayVisible);
    }
}

}  // namespace guessing
