/*
 * Swings an object by small turns from a repeating call, reading the angle back after each turn to
 * decide when to reverse.
 */
#include "guessing/match/shake.h"

#include "platform/core/reflect.h"
#include "platform/core/transform.h"

namespace guessing {

namespace {
constexpr const char* kShakeCall = "Shake";
constexpr float kTolerance = 1e-3f;
}  // namespace

void shake::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("angle", angle);
    f.Add("speed", speed);
    f.Add("repeatingSpeed", repeatingSpeed);
    f.Add("goingLeft", goingLeft);
}

void shake::Start() {
    running_ = true;
    Schedule();
}

void shake::OnEnable() {
    // Before Start has run, running_ is false and Start does the first booking itself.
    if (running_ && !IsInvoking(kShakeCall)) Schedule();
}

void shake::Schedule() {
    CancelInvoke(kShakeCall);
    InvokeRepeating(kShakeCall, 0, repeatingSpeed, [this] { Step(); });
}

void shake::Step() {
    // With the defaults, 1.5 / 0.05 = 30 turns of 15 / 30 = 0.5 degrees. The tests for zero avoid
    // dividing by it and leave the object still.
    const float turns = repeatingSpeed > 0 ? speed / repeatingSpeed : 0;
    const float delta = turns > 0 ? angle / turns : 0;
    engine::Transform& t = transform();
    t.Rotate(engine::Vec3{0, 0, 1}, goingLeft ? delta : -delta, engine::Space::Self);
    float z = t.localEulerAngles().z;
    // Brings readings above 180 to the negative side, so 345 becomes -15 and can be compared with
    // -angle.
    if (z > 180) z -= 360;
    if (goingLeft && z >= angle - kTolerance)
        goingLeft = false;
    else if (!goingLeft && z <= -angle + kTolerance)
        goingLeft = true;
}

}  // namespace guessing
