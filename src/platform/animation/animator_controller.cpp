/*
 * Turns a JSON document into an immutable AnimatorController, or into null and one error text.
 * FromJson creates the object and hands references to its lists to Parser, which fills them
 * section by section and stops at the first problem. Names are resolved to list indices on the
 * way, so at run time the Animator follows transitions and reads condition values without
 * searching. Each section relies on those before it, and the checks made here, such as lengths
 * above 0 and valid indices, are what the Animator's unchecked arithmetic and indexing depend on.
 */
#include "platform/animation/animator_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

// The order carries meaning: Parameters casts a position in this array to the enum, and the
// Animator's warning indexes it by the enum. Reordering one without the other would swap types
// silently. The array is static, so the returned span outlives the call.
std::span<const std::string_view> EnumNames(AnimatorParameterType) {
    static constexpr std::array<std::string_view, 3> kNames{"float", "bool", "trigger"};
    return kNames;
}

namespace {

// Names no real state: States refuses it, so a transition's "from" can be read without ambiguity.
constexpr std::string_view kAny = "Any";

// A member that must be text, or nothing; `error` is set when it has another type.
const std::string* TextMember(const json& obj, const char* key, std::string& error, std::string_view where) {
    auto it = obj.find(key);
    if (it == obj.end()) return nullptr;
    if (!it->is_string()) {
        error = fmt::format("{}: \"{}\" must be a text", where, key);
        return nullptr;
    }
    return it->get_ptr<const std::string*>();
}

// `out` may have been written even when the result is false, so callers use it only after a true.
bool FiniteNumber(const json& v, double& out) {
    if (!v.is_number()) return false;
    out = v.get<double>();
    return std::isfinite(out);
}

class Parser {
public:
    Parser(AnimatorController& c, std::vector<AnimatorParameter>& params,
           std::vector<AnimatorStateDef>& states, std::vector<AnimatorTransition>& transitions,
           std::vector<int>& anyState, int& defaultState)
        : c_(c),
          params_(params),
          states_(states),
          transitions_(transitions),
          anyState_(anyState),
          defaultState_(defaultState) {}

    // The order is fixed by lookups: Default, Transitions and Events search the states, and
    // Transitions also needs the parameters with their types. The && chain stops at the first
    // failure, so `error` keeps the message of the section that failed. `error` must be empty on
    // entry, because several steps test it to learn whether TextMember failed.
    bool Parse(const json& doc, std::string& error) {
        if (!doc.is_object()) return Fail(error, "the controller is not a JSON object");
        return Parameters(doc, error) && States(doc, error) && Default(doc, error) &&
               Transitions(doc, error) && Events(doc, error);
    }

private:
    static bool Fail(std::string& error, std::string text) {
        error = std::move(text);
        return false;
    }

    bool Parameters(const json& doc, std::string& error) {
        auto it = doc.find("parameters");
        if (it == doc.end()) return true;
        if (!it->is_object()) return Fail(error, "\"parameters\" must be an object of name: type");
        // The JSON library keeps object members sorted by key, so parameter indices follow the
        // names and not the file. Keys are unique there too, which is why no duplicate test is
        // needed, unlike for states.
        for (const auto& [name, declared] : it->items()) {
            const std::string where = fmt::format("parameter \"{}\"", name);
            // Two spellings are accepted: "run": "bool", or "run": {"type": "bool", "default":
            // true}. The pointers go into the document, so both end up in the same checks below
            // without copying.
            const json* typeValue = &declared;
            const json* defaultValue = nullptr;
            if (declared.is_object()) {
                auto t = declared.find("type");
                if (t == declared.end()) return Fail(error, where + ": \"type\" is missing");
                typeValue = &*t;
                if (auto d = declared.find("default"); d != declared.end()) defaultValue = &*d;
            }
            if (!typeValue->is_string())
                return Fail(error, where + ": the type must be \"float\", \"bool\" or \"trigger\"");
            AnimatorParameter p{name, AnimatorParameterType::Float, 0};
            const auto& type = typeValue->get_ref<const std::string&>();
            auto names = EnumNames(AnimatorParameterType{});
            auto found = std::find(names.begin(), names.end(), type);
            if (found == names.end())
                return Fail(error, where + ": the type must be \"float\", \"bool\" or \"trigger\"");
            // The position in the name list is the enum value, so "trigger", at position 2,
            // becomes the enumerator numbered 2.
            p.type = AnimatorParameterType(found - names.begin());
            if (defaultValue) {
                double number = 0;
                // Every kind is stored as a float, with 1 and 0 for true and false. A trigger may
                // have a default as well; true makes it start out set, and set again after each
                // rebind.
                if (p.type == AnimatorParameterType::Float) {
                    if (!FiniteNumber(*defaultValue, number))
                        return Fail(error, where + ": the default of a float must be a number");
                    p.defaultValue = float(number);
                } else {
                    if (!defaultValue->is_boolean())
                        return Fail(error, where + ": the default must be true or false");
                    p.defaultValue = defaultValue->get<bool>() ? 1.0f : 0.0f;
                }
            }
            params_.push_back(std::move(p));
        }
        return true;
    }

    bool States(const json& doc, std::string& error) {
        auto it = doc.find("states");
        if (it == doc.end() || !it->is_array() || it->empty())
            return Fail(error, "\"states\" must be a non-empty list");
        for (size_t i = 0; i < it->size(); ++i) {
            const json& s = (*it)[i];
            const std::string where = fmt::format("states[{}]", i);
            if (!s.is_object()) return Fail(error, where + ": not an object");
            const std::string* name = TextMember(s, "name", error, where);
            // TextMember returns null both for an absent member and for one of the wrong type.
            // Testing `error` first keeps its more exact message from being replaced by "is
            // missing".
            if (!error.empty()) return false;
            if (!name || name->empty()) return Fail(error, where + ": \"name\" is missing");
            if (*name == kAny) return Fail(error, where + ": \"Any\" is reserved for any-state transitions");
            // FindState searches the list being filled, so it sees exactly the states before this
            // one; the second of two equal names is reported.
            if (c_.FindState(*name) >= 0)
                return Fail(error, fmt::format("{}: state \"{}\" is listed twice", where, *name));
            AnimatorStateDef state;
            state.name = *name;
            auto length = s.find("length");
            // The tests run left to right: the iterator is read only if the member exists, and the
            // length is compared only once it is a finite number. Zero must be refused because
            // normalised time divides by it.
            if (length == s.end() || !FiniteNumber(*length, state.length) || state.length <= 0)
                return Fail(error, fmt::format("state \"{}\": \"length\" must be a number of seconds above 0",
                                               *name));
            if (auto loop = s.find("loop"); loop != s.end()) {
                if (!loop->is_boolean())
                    return Fail(error, fmt::format("state \"{}\": \"loop\" must be true or false", *name));
                state.loop = loop->get<bool>();
            }
            states_.push_back(std::move(state));
        }
        return true;
    }

    // Leaves defaultState_ untouched when the member is absent. An unknown name does store -1, but
    // then parsing fails and FromJson discards the whole controller, so the value is never used as
    // an index.
    bool Default(const json& doc, std::string& error) {
        const std::string* name = TextMember(doc, "default", error, "controller");
        if (!error.empty()) return false;
        if (!name) return true;
        defaultState_ = c_.FindState(*name);
        if (defaultState_ < 0) return Fail(error, fmt::format("\"default\": no state \"{}\"", *name));
        return true;
    }

    // Appends one test to t.conditions. The parameter's type decides which members are allowed: a
    // float takes "greater" or "less", a bool takes "is", a trigger takes none. All conditions of
    // a transition must hold together, so a range is written as two conditions on the same float.
    bool Condition(const json& cond, const std::string& where, AnimatorTransition& t, std::string& error) {
        if (!cond.is_object()) return Fail(error, where + ": a condition must be an object");
        const std::string* param = TextMember(cond, "param", error, where);
        if (!error.empty()) return false;
        if (!param) return Fail(error, where + ": a condition needs \"param\"");
        const int index = c_.FindParameter(*param);
        if (index < 0) return Fail(error, fmt::format("{}: no parameter \"{}\"", where, *param));
        AnimatorCondition c;
        c.parameter = index;
        const auto type = params_[size_t(index)].type;
        auto greater = cond.find("greater"), less = cond.find("less"), is = cond.find("is");
        // Each comparison adds 0 or 1, so "greater" and "less" in one object give 2 and are
        // refused.
        const int tests = (greater != cond.end()) + (less != cond.end()) + (is != cond.end());
        if (tests > 1) return Fail(error, where + ": a condition tests one thing");
        if (type == AnimatorParameterType::Float) {
            if (tests == 0)
                return Fail(error,
                            fmt::format("{}: float \"{}\" needs \"greater\" or \"less\"", where, *param));
            if (is != cond.end())
                return Fail(error, fmt::format("{}: \"is\" tests a bool, \"{}\" is a float", where, *param));
            double threshold = 0;
            const json& value = greater != cond.end() ? *greater : *less;
            if (!FiniteNumber(value, threshold))
                return Fail(error, where + ": the threshold must be a number");
            c.test = greater != cond.end() ? AnimatorCondition::Test::Greater : AnimatorCondition::Test::Less;
            c.threshold = float(threshold);
        } else if (type == AnimatorParameterType::Bool) {
            // Reached with at most one test present, so a bool that carries "greater" has no "is"
            // and fails here.
            if (is == cond.end() || !is->is_boolean())
                return Fail(error, fmt::format("{}: bool \"{}\" needs \"is\": true or false", where, *param));
            c.test = is->get<bool>() ? AnimatorCondition::Test::IsTrue : AnimatorCondition::Test::IsFalse;
        } else {
            if (tests != 0)
                return Fail(error, fmt::format("{}: trigger \"{}\" takes no test", where, *param));
            c.test = AnimatorCondition::Test::Trigger;
        }
        t.conditions.push_back(c);
        return true;
    }

    bool Transitions(const json& doc, std::string& error) {
        auto it = doc.find("transitions");
        if (it == doc.end()) return true;
        if (!it->is_array()) return Fail(error, "\"transitions\" must be a list");
        for (size_t i = 0; i < it->size(); ++i) {
            const json& tj = (*it)[i];
            const std::string where = fmt::format("transitions[{}]", i);
            if (!tj.is_object()) return Fail(error, where + ": not an object");
            const std::string* from = TextMember(tj, "from", error, where);
            // "to" is read only when "from" was found, so a type error on "from" is not
            // overwritten by one on "to".
            const std::string* to = from ? TextMember(tj, "to", error, where) : nullptr;
            if (!error.empty()) return false;
            if (!from || !to) return Fail(error, where + ": \"from\" and \"to\" are required");
            AnimatorTransition t;
            // kAnyState is no index into the states, so the range test after it applies to named
            // states only.
            t.from = *from == kAny ? AnimatorTransition::kAnyState : c_.FindState(*from);
            if (*from != kAny && t.from < 0)
                return Fail(error, fmt::format("{}: no state \"{}\"", where, *from));
            t.to = c_.FindState(*to);
            if (t.to < 0) return Fail(error, fmt::format("{}: no state \"{}\"", where, *to));
            if (tj.contains("trigger")) {
                // The member is known to exist, so null can only mean the wrong type, and
                // TextMember has already set the message.
                const std::string* trigger = TextMember(tj, "trigger", error, where);
                if (!trigger) return false;
                const int p = c_.FindParameter(*trigger);
                if (p < 0 || params_[size_t(p)].type != AnimatorParameterType::Trigger)
                    return Fail(error, fmt::format("{}: \"{}\" is not a trigger parameter", where, *trigger));
                // Shorthand for a condition on that trigger. It may be combined with "conditions",
                // and then both have to hold; the trigger is merely tested first.
                t.conditions.push_back({p, AnimatorCondition::Test::Trigger, 0});
            }
            if (auto conds = tj.find("conditions"); conds != tj.end()) {
                if (!conds->is_array()) return Fail(error, where + ": \"conditions\" must be a list");
                for (const auto& cond : *conds)
                    if (!Condition(cond, where, t, error)) return false;
            }
            if (auto exit = tj.find("exitTime"); exit != tj.end()) {
                double e = 0;
                if (!FiniteNumber(*exit, e) || e < 0)
                    return Fail(error, where + ": \"exitTime\" must be a number >= 0");
                t.exitTime = float(e);
            }
            // Animator::Advance consults this flag for any-state transitions only. One written
            // with the same state as "from" and "to" restarts the state whatever the flag says.
            if (auto self = tj.find("canTransitionToSelf"); self != tj.end()) {
                if (!self->is_boolean())
                    return Fail(error, where + ": \"canTransitionToSelf\" must be true or false");
                t.canTransitionToSelf = self->get<bool>();
            }
            // With neither, Holds would be true at every update and the source state would be left
            // at the first chance.
            if (t.conditions.empty() && t.exitTime < 0)
                return Fail(error, where + ": a transition needs a condition or an exit time");
            // Indices are stored instead of pointers because transitions_ may move its elements as
            // it grows. They are appended in file order, and since the Animator takes the first
            // transition that holds, that order is the priority.
            const int index = int(transitions_.size());
            transitions_.push_back(std::move(t));
            const auto& added = transitions_.back();
            if (added.from == AnimatorTransition::kAnyState)
                anyState_.push_back(index);
            else
                states_[size_t(added.from)].transitions.push_back(index);
        }
        return true;
    }

    bool Events(const json& doc, std::string& error) {
        auto it = doc.find("events");
        if (it == doc.end()) return true;
        if (!it->is_array()) return Fail(error, "\"events\" must be a list");
        for (size_t i = 0; i < it->size(); ++i) {
            const json& ej = (*it)[i];
            const std::string where = fmt::format("events[{}]", i);
            if (!ej.is_object()) return Fail(error, where + ": not an object");
            const std::string* state = TextMember(ej, "state", error, where);
            const std::string* name = state ? TextMember(ej, "name", error, where) : nullptr;
            if (!error.empty()) return false;
            if (!state || !name || name->empty())
                return Fail(error, where + ": \"state\" and \"name\" are required");
            const int s = c_.FindState(*state);
            if (s < 0) return Fail(error, fmt::format("{}: no state \"{}\"", where, *state));
            AnimatorStateDef& def = states_[size_t(s)];
            double time = 0;
            auto tj = ej.find("time");
            // The upper bound follows from how events fire. A pass of a looping state covers times
            // below its length, so an event at exactly 2 s of a 2 s loop would never be reached.
            // Time in a non-looping state runs on past the end, so there an event at 2 s does
            // fire.
            const bool inRange = tj != ej.end() && FiniteNumber(*tj, time) && time >= 0 &&
                                 (def.loop ? time < def.length : time <= def.length);
            if (!inRange)
                return Fail(error, fmt::format("{}: \"time\" must be seconds in [0, {}{}", where, def.length,
                                               def.loop ? ") for a looping state" : "]"));
            def.events.push_back({time, *name});
        }
        // FireEvents walks the list as it stands, so sorting makes events of one update fire in
        // time order. The stable sort keeps file order for events at the same time.
        for (auto& s : states_)
            std::stable_sort(
                s.events.begin(), s.events.end(),
                [](const AnimationEventDef& a, const AnimationEventDef& b) { return a.time < b.time; });
        return true;
    }

    // All references point into the controller under construction, so c_'s lookups see what has
    // been pushed to the lists so far. The parser must not outlive that controller.
    AnimatorController& c_;
    std::vector<AnimatorParameter>& params_;
    std::vector<AnimatorStateDef>& states_;
    std::vector<AnimatorTransition>& transitions_;
    std::vector<int>& anyState_;
    int& defaultState_;
};

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const json& doc, std::string name,
                                                                       std::string& error) {
    // Needed for correctness: a text left over from an earlier call would make the parser take the
    // first optional or required text member for a failure.
    error.clear();
    std::shared_ptr<AnimatorController> c(new AnimatorController());
    c->name_ = std::move(name);
    Parser parser(*c, c->parameters_, c->states_, c->transitions_, c->anyState_, c->defaultState_);
    // A half-filled controller is released here; callers get a complete one or null.
    if (!parser.Parse(doc, error)) return nullptr;
    return c;
}

// An exact, case-sensitive linear search; -1 means not found. During parsing it covers the states
// read so far, which is what the duplicate check relies on.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

// Searched again on each by-name parameter call of the Animator. The index also addresses the
// Animator's values_, which is built in this same order.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return int(i);
    return -1;
}

}  // namespace engine
