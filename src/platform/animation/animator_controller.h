#pragma once
// An animator controller: the state machine that an Animator plays. It is
// immutable once built and shared by every animator that uses it.
//
// Controllers are data assets, loaded by resource path (AnimationSystem), or
// built in code from the same JSON value (AnimatorController::FromJson):
//
//   {
//     "parameters": {"Speed": "float", "Seated": "bool", "Sit": "trigger",
//                    "Mood": {"type": "float", "default": 0.5}},
//     "states": [{"name": "Idle", "length": 1.2, "loop": true},
//                {"name": "Walk", "length": 0.9, "loop": true},
//                {"name": "Sit", "length": 0.8},
//                {"name": "SitIdle", "length": 2, "loop": true}],
//     "default": "Idle",
//     "transitions": [
//       {"from": "Any", "to": "Sit", "trigger": "Sit"},
//       {"from": "Idle", "to": "Walk", "conditions": [{"param": "Speed", "greater": 0.1}]},
//       {"from": "Walk", "to": "Idle", "conditions": [{"param": "Speed", "less": 0.1}]},
//       {"from": "Sit", "to": "SitIdle", "exitTime": 1}
//     ],
//     "events": [{"state": "Walk", "time": 0.3, "name": "FootStep"}]
//   }
//
// parameters  name -> "float" | "bool" | "trigger", or {"type": ..., "default": v}
//             (a number for floats, a boolean otherwise). Defaults are 0 and false.
// states      at least one; "length" in seconds (> 0) is one pass of the state;
//             "loop" (default false) says whether it repeats. A non-looping state
//             holds its last pose: its time keeps running, so normalised time
//             grows past 1, as the conventional animator reports it.
// default     the state entered first; the first listed state when left out.
// transitions "from" a state or "Any" (any state; checked before the current
//             state's own transitions), "to" a state. All conditions must hold:
//               {"param": P, "greater": x} / {"param": P, "less": x}  P a float
//               {"param": P, "is": true|false}                        P a bool
//               {"param": P}                                          P a trigger
//             "trigger": P is shorthand for a trigger condition. "exitTime" adds
//             a condition on the state's normalised time: for a looping state
//             and an exit time below 1, the fraction of the current pass must be
//             at least that value (or have passed it during the update); else the
//             normalised time itself must have reached it. A transition needs a
//             condition or an exit time. An "Any" transition does not re-enter
//             the current state unless "canTransitionToSelf" is true.
// events      a named moment "time" seconds into a pass of "state": 0 <= time <
//             length for a looping state (fires once per pass), <= length for a
//             non-looping one (fires once per entry).
//
// State, parameter and event names are matched byte for byte; "Any" cannot
// name a state.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Bool, Trigger };

std::span<const std::string_view> EnumNames(AnimatorParameterType);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    // Bools and triggers hold 0 or 1.
    float defaultValue = 0;
};

struct AnimatorCondition {
    enum class Test { Greater, Less, IsTrue, IsFalse, Trigger };
    int parameter = 0;  // index into parameters()
    Test test = Test::Trigger;
    float threshold = 0;  // for Greater and Less
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index, or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    float exitTime = -1;  // negative: none
    bool canTransitionToSelf = false;
};

struct AnimationEventDef {
    double time = 0;  // seconds into a pass
    std::string name;
};

struct AnimatorStateDef {
    std::string name;
    double length = 1;
    bool loop = false;
    std::vector<AnimationEventDef> events;  // by time
    std::vector<int> transitions;           // indices into transitions(), in listed order
};

class AnimatorController {
public:
    // The controller described by `doc` (format above); null with `error` set
    // when the document is not a valid controller. `name` is for messages and
    // the driver, usually the resource path.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& doc, std::string name,
                                                              std::string& error);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorStateDef>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    // Transitions from "Any", in listed order.
    const std::vector<int>& anyStateTransitions() const { return anyState_; }
    int defaultState() const { return defaultState_; }

    // Index of the state or parameter of that name, or -1.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

private:
    AnimatorController() = default;

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorStateDef> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<int> anyState_;
    int defaultState_ = 0;
};

}  // namespace engine
