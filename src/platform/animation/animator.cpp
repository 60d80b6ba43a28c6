/*
 * Runs an animator's state machine one step per Advance. Setters only store parameter values and
 * Play only notes a pending state; Advance then either enters the pending state or moves time on,
 * fires the events passed and takes at most one transition. Two counters tie this together:
 * entries_ changes on a state entry or rebind, valueChanges_ on a changed parameter. Advance
 * compares them to decide whether its list of ready transitions is stale, and entries_ also
 * reveals that an event handler has rebound the animator under a running update.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_system.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace engine {

namespace {

// Event passes crossed in one update are fired one by one; a huge time step
// on a very short state should not stall the frame.
constexpr int64_t kMaxPassesPerUpdate = 64;

bool IsTrue(float v) {
    return v != 0;
}

}  // namespace

// system_ and enabledBefore_ are left at their defaults, so the copy registers itself when it is
// enabled and its first enable does not rebind. Rebind gives values_ one entry per parameter,
// which the setters and getters index without a further check.
Animator::Animator(const Animator& other)
    : Component(other),
      controllerPath_(other.controllerPath_),
      speed_(other.speed_),
      keepStateOnDisable_(other.keepStateOnDisable_),
      controller_(other.controller_) {
    Rebind();
}

// The system holds plain pointers to animators, so a registered one must leave before its memory
// goes.
Animator::~Animator() {
    if (system_) system_->Unregister(*this);
}

void Animator::Fields(FieldList& f) {
    Component::Fields(f);
    f.AddProperty(
        "controller", "text", [this] { return Json(controllerPath_); },
        [this](const Json& v, std::string& err) {
            if (!v.is_string()) return err = "expected a resource path", false;
            SetController(v.get<std::string>());
            return true;
        });
    f.AddProperty(
        "state", "text", [this] { return Json(std::string(GetCurrentStateInfo().name)); },
        [this](const Json& v, std::string& err) {
            // The name is checked here so that an unknown state comes back as an error to the
            // writer instead of a logged warning from Play. A successful write shows in the getter
            // only after the next Advance.
            if (!v.is_string()) return err = "expected a state name", false;
            if (!controller_ || controller_->FindState(v.get<std::string>()) < 0)
                return err = "no state \"" + v.get<std::string>() + "\"", false;
            Play(v.get<std::string>());
            return true;
        });
    f.AddProperty<float>(
        "speed", [this] { return speed_; }, [this](float v) { SetSpeed(v); });
    f.Add("keepStateOnDisable", keepStateOnDisable_);
}

void Animator::OnEnable() {
    // The first enable keeps parameters and a Play given beforehand. A later one drops them,
    // pending Play included, unless keepStateOnDisable_ is set.
    if (enabledBefore_ && !keepStateOnDisable_) Rebind();
    enabledBefore_ = true;
    if (!system_) AnimationSystem::Of(world()).Register(*this);
}

void Animator::OnDisable() {
    if (system_) system_->Unregister(*this);
}

// --- controller ---------------------------------------------------------------------

void Animator::SetController(std::string path) {
    controllerPath_ = std::move(path);
    controller_ =
        controllerPath_.empty() ? nullptr : AnimationSystem::Of(world()).LoadController(controllerPath_);
    // A name missing from the previous controller deserves a new warning if this one lacks it too.
    warned_.clear();
    Rebind();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    controllerPath_ = controller_ ? controller_->name() : std::string();
    warned_.clear();
    Rebind();
}

void Animator::Rebind() {
    values_.clear();
    state_ = 0;
    time_ = 0;
    pendingState_ = -1;
    // Counted even without a controller, so that an update in progress stops and the ready list is
    // rebuilt. The values were replaced without going through SetValue, so valueChanges_ would not
    // show it.
    ++entries_;
    if (!controller_) return;
    for (const auto& p : controller_->parameters()) values_.push_back(p.defaultValue);
    state_ = controller_->defaultState();
}

// --- parameters -----------------------------------------------------------------------

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type, const char* call) const {
    if (!controller_) return -1;
    const int i = controller_->FindParameter(name);
    if (i >= 0 && controller_->parameters()[size_t(i)].type == type) return i;
    // The record is by name alone: after a warning from SetFloat, a GetBool on the same unsuitable
    // name stays silent.
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        if (i < 0)
            world().log().Warningf("Animator.{} on \"{}\": controller \"{}\" has no parameter \"{}\"", call,
                                   gameObject().name(), controller_->name(), name);
        else
            world().log().Warningf(
                "Animator.{} on \"{}\": parameter \"{}\" is a {}", call, gameObject().name(), name,
                EnumNames(AnimatorParameterType{})[size_t(controller_->parameters()[size_t(i)].type)]);
    }
    return -1;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Float, "SetFloat"); i >= 0) SetValue(i, value);
}

float Animator::GetFloat(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? values_[size_t(i)] : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Bool, "SetBool"); i >= 0)
        SetValue(i, value ? 1.0f : 0.0f);
}

bool Animator::GetBool(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && IsTrue(values_[size_t(i)]);
}

void Animator::SetTrigger(std::string_view name) {
    triggersSet_.Push(std::string(name));
    if (int i = ParameterIndex(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) SetValue(i, 1);
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) SetValue(i, 0);
}

// --- states -----------------------------------------------------------------------------

void Animator::Play(std::string_view state, float normalizedTime) {
    if (!controller_) return;
    const int s = controller_->FindState(state);
    if (s < 0) {
        world().log().Warningf("Animator.Play on \"{}\": controller \"{}\" has no state \"{}\"",
                               gameObject().name(), controller_->name(), state);
        return;
    }
    // There is one pending slot, so the last Play before an update wins.
    pendingState_ = s;
    // Negative, infinite and NaN times all become 0, the start of the state.
    pendingNormalizedTime_ = std::isfinite(normalizedTime) && normalizedTime > 0 ? normalizedTime : 0;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    if (!controller_) return {};
    const AnimatorStateDef& s = controller_->states()[size_t(state_)];
    return {s.name, float(s.length), float(time_ / s.length), s.loop};
}

// Re-entering the same state counts as an entry too, so a self-transition also invalidates the
// ready list.
void Animator::EnterState(int state, double time) {
    state_ = state;
    time_ = time;
    ++entries_;
}

// --- the update ---------------------------------------------------------------------------

void Animator::Advance(float deltaTime) {
    if (!controller_) return;
    // Event handlers may replace the controller or destroy this animator.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    const AnimatorController& c = *keep;
    if (pendingState_ >= 0) {
        const int s = pendingState_;
        pendingState_ = -1;
        // The normalised time becomes seconds: 0.5 in a state of length 1.2 enters at 0.6.
        // Returning here means no events fire for the skipped part; the next update starts from
        // 0.6 and includes an event at exactly that moment.
        EnterState(s, double(pendingNormalizedTime_) * c.states()[size_t(s)].length);
        return;
    }
    const AnimatorStateDef& state = c.states()[size_t(state_)];
    const double from = time_;
    // Time is not wrapped at the end of a pass; pass number and fraction are worked out from it by
    // division wherever they are needed.
    time_ += double(deltaTime) * speed_;
    const double to = time_;
    const uint64_t entries = entries_;
    if (!state.events.empty()) {
        Ref<Animator> self(this);
        FireEvents(state, from, to);
        // self must be tested first, since the other tests read members that are gone if a handler
        // destroyed the animator. A Play from a handler does not change entries_, so a transition
        // may still be taken now and the requested state replaces it at the next update.
        if (!self || !isActiveAndEnabled() || controller_ != keep || entries_ != entries) return;
    }
    // The first transition whose conditions hold and whose exit time, if it has one, is reached.
    if (readyEntries_ != entries_ || readyValues_ != valueChanges_) FindReady(c, state);
    // List order is priority: the first ready transition whose exit time is reached wins, and one
    // still waiting for its time does not block those after it.
    for (int index : ready_) {
        const AnimatorTransition& t = c.transitions()[size_t(index)];
        if (!ExitTimeReached(t, from, to)) continue;
        // Only the triggers of the transition taken are used up; others stay set for later states.
        // This must come before EnterState, whose new entry count makes the next update rebuild
        // the list with the cleared values.
        for (const AnimatorCondition& cond : t.conditions)
            if (cond.test == AnimatorCondition::Test::Trigger) SetValue(cond.parameter, 0);
        // Overshoot is not carried over: leaving a 0.8 second state at 0.85 starts the next one at
        // 0, not 0.05.
        EnterState(t.to, 0);
        return;
    }
}

// The index must come from a successful ParameterIndex or from a condition of the current
// controller. NaN equals nothing, so writing it counts as a change each time, which costs only a
// rebuild of the ready list.
void Animator::SetValue(int parameter, float value) {
    float& v = values_[size_t(parameter)];
    // An equal value (+0 for -0 included) reads the same in every condition.
    if (!(v == value)) ++valueChanges_;
    v = value;
}

void Animator::FindReady(const AnimatorController& c, const AnimatorStateDef& state) {
    ready_.clear();
    for (int index : c.anyStateTransitions()) {
        const AnimatorTransition& t = c.transitions()[size_t(index)];
        // Comparing with state_ is valid for a cached list because a change of state also changes
        // entries_.
        if (t.to == state_ && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t)) ready_.push_back(index);
    }
    for (int index : state.transitions)
        if (ConditionsHold(c.transitions()[size_t(index)])) ready_.push_back(index);
    // Both stamps are needed: the list depends on the state entered and on the parameter values.
    readyEntries_ = entries_;
    readyValues_ = valueChanges_;
}

// A transition with no conditions passes at once, so one with only an exit time sits in the ready
// list until ExitTimeReached lets it through.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& cond : t.conditions) {
        const float v = values_[size_t(cond.parameter)];
        switch (cond.test) {
            case AnimatorCondition::Test::Greater:
                // Both comparisons are strict. With "greater 0.1" one way and "less 0.1" back, a
                // value of exactly 0.1 takes neither, and NaN fails both.
                if (!(v > cond.threshold)) return false;
                break;
            case AnimatorCondition::Test::Less:
                if (!(v < cond.threshold)) return false;
                break;
            case AnimatorCondition::Test::IsTrue:
            case AnimatorCondition::Test::Trigger:
                if (!IsTrue(v)) return false;
                break;
            case AnimatorCondition::Test::IsFalse:
                if (IsTrue(v)) return false;
                break;
        }
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, double from, double to) const {
    if (t.exitTime < 0) return true;
    const AnimatorStateDef& s = controller_->states()[size_t(state_)];
    const double n = to / s.length;
    const double e = t.exitTime;
    if (s.loop && e < 1) {
        // Reached within this pass, or crossed during this update (which may
        // have wrapped into the next pass).
        const bool crossed = std::floor(n - e) > std::floor(from / s.length - e);
        // With e = 0.75 and length 1, a step from 0.7 to 1.1 ends at fraction 0.1, below e. The
        // floors of 0.35 and -0.05 are 0 and -1, so the crossing is still seen.
        return n - std::floor(n) >= e || crossed;
    }
    // Here passes are counted from entry: an exit time of 2.5 on a looping state is reached
    // halfway through its third pass.
    return n >= e;
}

void Animator::FireEvents(const AnimatorStateDef& state, double from, double to) {
    // With game time or speed at 0 no time passes, so no event fires.
    if (!(to > from)) return;
    Ref<Animator> self(this);
    const uint64_t entries = entries_;
    // Every receiver on the object, in component order; handlers may add or
    // destroy components, so the list is indexed afresh each time. Firing
    // stops once a handler destroyed, disabled or rebound the animator.
    auto dispatch = [&](const std::string& name) {
        const auto& components = gameObject().components();
        // The count is fixed before the first call, so a component added by a handler misses this
        // event; the second bound in the loop covers a list that has shrunk.
        const size_t n = components.size();
        for (size_t i = 0; i < n && i < components.size(); ++i) {
            Component* c = components[i].get();
            if (!c->isActiveAndEnabled()) continue;
            if (auto* r = ComponentCast<AnimationEventReceiver>(c)) {
                r->OnAnimationEvent(name);
                // Returning false ends the whole of FireEvents, not just this event, because the
                // remaining events belong to a state the animator may have left.
                if (!self || !isActiveAndEnabled() || entries_ != entries) return false;
            }
        }
        return true;
    };
    const double len = state.length;
    if (!state.loop) {
        // The range includes its start and excludes its end, so updates that meet at 0.3 fire an
        // event at 0.3 once, in the later one. An event at the full length still fires, as time
        // runs on past it.
        for (const auto& e : state.events)
            if (from <= e.time && e.time < to && !dispatch(e.name)) return;
        return;
    }
    const int64_t firstPass = int64_t(std::floor(from / len));
    const int64_t last = int64_t(std::floor(to / len));
    // When the limit applies, the oldest passes are dropped: 50 seconds from 0 on a 0.5 second
    // loop reaches pass 100 and starts at pass 36.
    for (int64_t k = std::max(firstPass, last - kMaxPassesPerUpdate); k <= last; ++k) {
        // Each pass gets its own slice in seconds from its start. For length 0.9 and a step from
        // 0.8 to 1.0, pass 0 covers 0.8 to 0.9 and pass 1 covers 0 to 0.1; passes in between are
        // covered whole.
        const double lo = k == firstPass ? from - double(k) * len : 0;
        const double hi = k == last ? to - double(k) * len : len;
        for (const auto& e : state.events)
            if (lo <= e.time && e.time < hi && !dispatch(e.name)) return;
    }
}

}  // namespace engine
