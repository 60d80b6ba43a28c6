/*
 * Runs a fading light as a chain of single timed calls: Start books the first, and each Switch
 * fades, flips showing_ and books its successor. The chain goes on even when the object has no
 * Graphic to fade.
 */
#include "guessing/match/light_after_seconds.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/random/random.h"
#include "platform/ui/graphic.h"

namespace guessing {

namespace {
constexpr const char* kSwitchCall = "Switch";
}  // namespace

void lightAfterSeconds::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("maxAlpha", maxAlpha);
    f.Add("minTimeHidden", minTimeHidden);
    f.Add("maxTimeHidden", maxTimeHidden);
    f.Add("minShowTime", minShowTime);
    f.Add("maxShowTime", maxShowTime);
    f.Add("fadeInOutTime", fadeInOutTime);
}

void lightAfterSeconds::Start() {
    running_ = true;
    showing_ = false;
    if (engine::Graphic* g = gameObject().GetComponent<engine::Graphic>()) fade_.To(*g, 0, 0);
    ScheduleSwitch(0, maxTimeHidden);
}

// Start sets running_, so an activation before it books nothing here; a call still pending is left
// alone, so that two chains do not run at once.
void lightAfterSeconds::OnEnable() {
    if (running_ && !IsInvoking(kSwitchCall)) ScheduleNext();
}

void lightAfterSeconds::Switch() {
    if (engine::Graphic* g = gameObject().GetComponent<engine::Graphic>())
        fade_.To(*g, showing_ ? 0.0f : maxAlpha, fadeInOutTime);
    // Flipped before booking, because ScheduleNext picks its range from the new state: with the
    // defaults, a light just told to appear waits 3.5 to 5.5 seconds.
    showing_ = !showing_;
    ScheduleNext();
}

void lightAfterSeconds::ScheduleNext() {
    if (showing_)
        ScheduleSwitch(minShowTime, maxShowTime);
    else
        ScheduleSwitch(minTimeHidden, maxTimeHidden);
}

void lightAfterSeconds::ScheduleSwitch(float minSeconds, float maxSeconds) {
    const float ms = world().random().Range(minSeconds * 1000.0f, maxSeconds * 1000.0f);
    Invoke(kSwitchCall, ms / 1000.0f, [this] { Switch(); });
}

}  // namespace guessing
