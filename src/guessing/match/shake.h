#pragma once
// shake: wobbles an object about its own z axis between +angle and -angle degrees. A repeating call every
// repeatingSpeed seconds of game time, the first at once, turns it by angle / (speed / repeatingSpeed)
// degrees (0.5 with the defaults), positive while goingLeft, negative otherwise. After each turn the z
// angle, read in (-180, 180], reverses the direction once it reaches +angle going left or -angle going
// right (within a thousandth of a degree, so that the float error of the read-back cannot add a step).
// A speed of 0 or less turns nothing. Reactivating the object resumes the wobble.

#include "platform/core/component.h"

namespace guessing {

class shake : public engine::Component {
    ENGINE_COMPONENT(shake)
public:
    // Amplitude in degrees.
    float angle = 15;
    // Seconds for one sweep from 0 to the amplitude, and seconds between turns.
    float speed = 1.5f;
    float repeatingSpeed = 0.05f;
    bool goingLeft = true;

    void Fields(engine::FieldList& f) override;
    void Start() override;
    void OnEnable() override;

private:
    void Schedule();
    void Step();

    bool running_ = false;
};

}  // namespace guessing
