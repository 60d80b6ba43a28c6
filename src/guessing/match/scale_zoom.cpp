/*
 * Pulses an object's scale with a small state machine driven by two named calls: a repeating one
 * that runs Step and a single one that ends a rest. StartPulse begins the growing phase, Step
 * moves through growing and shrinking, and Rest leads back to StartPulse. The phase outlives a
 * deactivation, which lets OnEnable pick up the right call.
 */
#include "guessing/match/scale_zoom.h"

#include <algorithm>

#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/random/random.h"

namespace guessing {

namespace {
constexpr const char* kStepCall = "Pulse";
constexpr const char* kRestCall = "Rest";
}  // namespace

void scaleZoom::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("targetScale", targetScale);
    f.Add("duration", duration);
    f.Add("refreshRate", refreshRate);
    f.Add("sleepBetweenMin", sleepBetweenMin);
    f.Add("sleepBetweenMax", sleepBetweenMax);
    f.Add("oneShot", oneShot);
}

void scaleZoom::Start() {
    PrepareSizes();
    if (!oneShot) StartPulse();
}

void scaleZoom::OnEnable() {
    // With a call pending the pulse is already under way; a second repeating call would double its
    // speed. In the Idle phase nothing is booked.
    if (IsInvoking(kStepCall) || IsInvoking(kRestCall)) return;
    if (phase_ == Phase::Growing || phase_ == Phase::Shrinking)
        InvokeRepeating(kStepCall, 0, float(std::max(refreshRate, 1)) / 1000.0f, [this] { Step(); });
    else if (phase_ == Phase::Resting)
        Rest();
}

void scaleZoom::PrepareSizes() {
    // Once: a shot fired before the first frame must not take a half-grown scale as its base later.
    if (prepared_) return;
    prepared_ = true;
    base_ = transform().localScale();
    target_ = base_ + base_ * targetScale / 100.0f;
    // With the defaults and a base of 1, the target is 1.1 and 3000 / 50 = 60 steps give about
    // 0.00167 per step. The inner and outer minimum of 1 keep both divisions away from zero.
    const int steps = std::max(duration / std::max(refreshRate, 1), 1);
    step_ = (target_.x - base_.x) / float(steps);
}

void scaleZoom::StartShot() {
    PrepareSizes();
    StartPulse();
}

void scaleZoom::StopAll() {
    CancelInvoke(kStepCall);
    CancelInvoke(kRestCall);
}

void scaleZoom::StartPulse() {
    // Clears a pending rest as well as a running pulse, so that an old rest cannot restart a shot
    // halfway.
    StopAll();
    phase_ = Phase::Growing;
    InvokeRepeating(kStepCall, 0, float(std::max(refreshRate, 1)) / 1000.0f, [this] { Step(); });
}

void scaleZoom::Rest() {
    phase_ = Phase::Resting;
    const int ms = world().random().Range(sleepBetweenMin, sleepBetweenMax);
    Invoke(kRestCall, float(ms / 1000), [this] { StartPulse(); });
}

void scaleZoom::Step() {
    engine::Transform& t = transform();
    const engine::Vec3 s = t.localScale();
    const engine::Vec3 step{step_, step_, step_};
    if (phase_ == Phase::Growing) {
        if (s.x < target_.x) {
            t.SetLocalScale(s + step);
            return;
        }
        // The call that finds the target reached falls through and takes the first shrinking step
        // at once, so there is no pause at the top.
        phase_ = Phase::Shrinking;
    }
    if (s.x > base_.x) {
        t.SetLocalScale(s - step);
        return;
    }
    t.SetLocalScale(base_);
    // Must come before the rest: a repeating call left running would reach this point again at
    // every tick and draw a new rest each time.
    CancelInvoke(kStepCall);
    if (oneShot)
        phase_ = Phase::Idle;
    else
        Rest();
}

}  // namespace guessing
