#pragma once
// Animator: plays an AnimatorController on its object. There is no skeleton or
// pose; what the games need is the state machine: parameters, triggers, the
// current state with its length, and events at named moments.
//
// Timing. The AnimationSystem updates every active and enabled animator once
// per frame, after Update, deferred calls and routines (World frame phase 8):
// the current state's time advances by game time x speed, its events fire,
// then at most one transition is taken. So a trigger set, or a Play asked
// for, during a frame changes nothing until that update: the current state
// read right after SetTrigger is still the outgoing one. Transitions are
// instantaneous (no blending). A trigger stays set until a transition uses it
// or ResetTrigger clears it, as the conventional animator does. While game
// time stands still (time scale 0) states keep their time, but transitions
// whose conditions hold are still taken.
//
// Events. An event calls OnAnimationEvent(name) on every active and enabled
// component of the animator's object that implements AnimationEventReceiver,
// in component order (the conventional engine's "call the method of that name
// on the object"). Handlers may change the animator or destroy the object.
//
// Controller. SetController(path) loads a controller asset at once through the
// world's AnimationSystem (which shares one copy per path), so call it on an
// animator that is on an object; copies made by Instantiate share the
// original's controller. A missing or malformed asset is an error line and
// leaves the animator inert: parameters read 0, the state info is empty,
// nothing fires. An animator without a controller is inert too, silently.
//
// Re-enabling (after the component or its object was switched off) puts the
// animator back to the default state with default parameters, unless
// keepStateOnDisable is set: the conventional rebind.
//
// Parameters are addressed by name; asking for a parameter the controller
// lacks, or one of another type, logs a warning once per name and animator.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/core/component.h"
#include "platform/core/ring_record.h"

namespace engine {

class AnimationSystem;

// Implemented by components that want the animation events of their object.
class AnimationEventReceiver {
public:
    virtual void OnAnimationEvent(std::string_view name) = 0;

protected:
    ~AnimationEventReceiver() = default;
};

struct AnimatorStateInfo {
    // Empty when the animator has no controller. Valid while the animator
    // keeps its controller.
    std::string_view name;
    // Seconds of one pass of the state.
    float length = 0;
    // Passes so far: 0.5 is halfway through the first, 2.25 a quarter into the third.
    float normalizedTime = 0;
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Component {
    ENGINE_COMPONENT(Animator)
public:
    Animator() = default;
    // A copy has the same controller and settings and starts afresh.
    Animator(const Animator& other);
    ~Animator() override;
    void Fields(FieldList& f) override;

    void OnEnable() override;
    void OnDisable() override;

    // --- controller -------------------------------------------------------------
    void SetController(std::string path);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // The resource path given, or the name of a controller set in code.
    const std::string& controllerPath() const { return controllerPath_; }
    // Null when there is none or it failed to load.
    const AnimatorController* controller() const { return controller_.get(); }

    // Multiplier of the animation's pace; negative values count as 0.
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }
    bool keepStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    // --- parameters ---------------------------------------------------------------
    bool HasParameter(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // The names given to SetTrigger since the last drain, oldest first, known to the controller or not
    // (what a gesture was asked for, even when it played and was consumed in between).
    std::vector<std::string> DrainTriggersSet() { return triggersSet_.Drain(); }

    // --- states ---------------------------------------------------------------------
    // Enters `state` at the next animation update, at that normalised time
    // (0 is its start), in place of that update's advance and transitions;
    // an unknown state is a warning and changes nothing.
    void Play(std::string_view state, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentStateInfo() const;

private:
    friend class AnimationSystem;

    void Rebind();
    void EnterState(int state, double time);
    // The system's per-frame work.
    void Advance(float deltaTime);
    void FireEvents(const AnimatorStateDef& state, double from, double to);
    // Parameter writes go through here, so that a change is counted.
    void SetValue(int parameter, float value);
    // Fills ready_ for the current state and values.
    void FindReady(const AnimatorController& c, const AnimatorStateDef& state);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, double from, double to) const;
    // Index of parameter `name` of `type`, or -1 (with a warning once per name).
    int ParameterIndex(std::string_view name, AnimatorParameterType type, const char* call) const;

    // Settings.
    std::string controllerPath_;
    float speed_ = 1;
    bool keepStateOnDisable_ = false;

    std::shared_ptr<const AnimatorController> controller_;

    // Runtime state.
    mutable std::vector<std::string> warned_;  // names already warned about
    RingRecord<std::string> triggersSet_{64};
    std::vector<float> values_;                // parallel to the controller's parameters
    int state_ = 0;
    double time_ = 0;  // seconds in the current state
    int pendingState_ = -1;
    float pendingNormalizedTime_ = 0;
    uint64_t entries_ = 0;  // counts state entries and rebinds, so an update notices them
    uint64_t valueChanges_ = 0;  // counts changes of values_
    // The transitions of the current state whose conditions hold, in the
    // order they are tried (any state first), as found at `readyEntries_`
    // and `readyValues_`. Conditions read only the parameters, so they are
    // asked again only after a parameter changed or another state (or a
    // rebind) was entered, not on every update of every animator; exit
    // times are asked at each update.
    std::vector<int> ready_;
    uint64_t readyEntries_ = UINT64_MAX;
    uint64_t readyValues_ = 0;
    bool enabledBefore_ = false;
    AnimationSystem* system_ = nullptr;  // set while registered for updates
};

}  // namespace engine
