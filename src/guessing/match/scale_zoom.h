#pragma once
// scaleZoom: a pulse that makes an object grow by targetScale percent and shrink back, then rest a while,
// over and over (or once per StartShot with oneShot). All times are milliseconds of game time.
//
// At start: base = the local scale, target = base + base x targetScale / 100, and the step per call is
// (target.x - base.x) / (duration / refreshRate), the division of the two lengths being whole-number
// division (at least 1). Every refreshRate ms all three axes grow by the step while x < target.x; then
// they shrink by it at the same rate while x > base.x, and the scale is put back exactly on base so that
// pulses never drift. Then the pulse rests a uniform random whole number of milliseconds from
// sleepBetweenMin to sleepBetweenMax - 1 (sleepBetweenMin when the range is empty), counted in whole
// seconds (the milliseconds divided by 1000, fraction dropped), and grows again, unless oneShot.
//
// StartShot stops whatever runs (growing, shrinking or resting) and starts a pulse at once, from the
// current scale. A refreshRate below 1 counts as 1.
// Deactivating the object stops the calls; on activation the pulse resumes in the phase it was in (a rest
// is drawn afresh).

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace guessing {

class scaleZoom : public engine::Component {
    ENGINE_COMPONENT(scaleZoom)
public:
    // Growth in percent of the base size.
    float targetScale = 10;
    // Length of the growing half of a pulse, and time between steps; milliseconds.
    int duration = 3000;
    int refreshRate = 50;
    // Rest between pulses; milliseconds, counted in whole seconds.
    int sleepBetweenMin = 0;
    int sleepBetweenMax = 0;
    // Pulse only on StartShot.
    bool oneShot = false;

    void StartShot();

    void Fields(engine::FieldList& f) override;
    void Start() override;
    void OnEnable() override;

private:
    enum class Phase { Idle, Growing, Shrinking, Resting };

    void PrepareSizes();
    void StartPulse();
    void Rest();
    void Step();
    void StopAll();

    Phase phase_ = Phase::Idle;
    bool prepared_ = false;
    engine::Vec3 base_;
    engine::Vec3 target_;
    float step_ = 0;
};

}  // namespace guessing
