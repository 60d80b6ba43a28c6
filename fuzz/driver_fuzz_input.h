#pragma once
// One fuzz input for the driver: lines handed to Driver::HandleLine one by
// one, each response checked to be one JSON object with "ok" (and an "error"
// when it is false). Shared by the fuzz target and the test that replays the
// committed corpus through the ordinary build.
//
// A few lines are skipped before they reach the driver, because they are slow
// or touch the machine rather than because they are wrong: a file store (it
// would create files wherever the path points) and more than a few frames of
// stepping (the driver allows ten million per line; the fuzzer needs many
// executions a second). The driver's own checks are all still exercised on
// those arguments by the lines that pass.
//
// Lines that build or tear down a whole scene are rationed by a WorldBudget
// (when one is given): building or freeing a scene costs about the same per
// object whatever the scene (20 to 30 µs under the sanitizers), and one load
// of the shop's 3,000-object scene costs as much as hundreds of ordinary
// inputs. So the fuzzer still loads every scene, but the big ones only now
// and then; between loads the inputs play their other lines on whatever
// scene the world holds.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver/driver.h"
#include "app/driver/driver_line.h"
#include "platform/core/world.h"

namespace fuzzing {

inline bool TooCostly(const nlohmann::json& r) {
    if (!r.is_object()) return false;
    if (auto s = r.find("store"); s != r.end() && *s != "memory") return true;
    auto number = [&](const char* key, double fallback) {
        auto it = r.find(key);
        return it != r.end() && it->is_number() ? it->get<double>() : fallback;
    };
    auto cmd = r.find("cmd");
    if (cmd == r.end() || !cmd->is_string()) return false;
    if (*cmd == "boot") return number("frame", 1.0 / 60) < 0.01;
    if (*cmd == "step") return number("frames", 0) > 120 || number("seconds", 0) > 2;
    if (*cmd == "until") return number("timeout", 60) > 2;
    if (*cmd == "drag") return number("frames", 10) > 120;
    return false;
}

// Credit for scene work, in objects built, freed or written out (an object
// is about one build of it; a frame on a scene costs about an object's build
// per 1,250 objects alive). Each kind of work has its own account (a boot,
// the load of each scene, a tree, frames), and every input adds
// kCreditPerInput in all, shared by the accounts: a line whose account cannot
// pay for it is skipped, so a cheap scene reloaded often never starves a big
// one. A scene's size is learned at its first load (played for free); a load
// by the game itself (a button that changes scenes) is charged to that
// scene's account after the fact. So the world's work per input stays
// bounded on average whatever the inputs hold. Deterministic: the same inputs
// in the same order play the same lines.
class WorldBudget {
public:
    static constexpr int64_t kCreditPerInput = 10;

    void NewInput() {
        if (accounts_.empty()) return;
        const int64_t share = kCreditPerInput * kMilli / int64_t(accounts_.size());
        for (auto& [work, credit] : accounts_) credit = std::min(credit + share, cap_);
    }
    void NewWorld() { objects_ = 0; }

    // False when the line must be skipped for want of credit.
    bool Allows(const nlohmann::json& r) {
        std::string work;
        const int64_t cost = CostOf(r, work) * kMilli;
        if (work.empty()) return true;
        auto [account, added] = accounts_.try_emplace(work, 0);
        if (added) return true;  // new work: learnt, not refused
        if (cost > account->second) return false;
        account->second -= cost;
        return true;
    }
    // After a line has run: learns the size of a scene that was loaded, and
    // charges a load the line caused without asking for it by name.
    void Played(const nlohmann::json& r, app::Driver& driver, uint64_t loadsBefore) {
        engine::World& world = driver.world();
        if (world.sceneLoadCount() < loadsBefore || (IsCmd(r, "boot") && world.sceneLoadCount() == 0)) {
            objects_ = 0;  // booted: a new, empty world
            return;
        }
        if (world.sceneLoadCount() == loadsBefore) return;
        int64_t objects = 0;
        world.VisitHierarchy([&](engine::GameObject&) { ++objects; });
        const std::string scene = world.activeScene() ? world.activeScene()->name() : std::string();
        const bool named = IsCmd(r, "load") && r.contains("scene") && r["scene"] == scene;
        if (!named) accounts_["load " + scene] -= (objects_ + objects) * kMilli;
        sceneObjects_[scene] = objects;
        objects_ = objects;
        cap_ = std::max(cap_, 5 * objects * kMilli);  // room for a tree of the biggest scene
    }

private:
    static constexpr int64_t kMilli = 1000;  // accounts hold thousandths of an object
    static constexpr int64_t kBootCost = 20;

    static bool IsCmd(const nlohmann::json& r, const char* name) {
        auto cmd = r.find("cmd");
        return cmd != r.end() && *cmd == name;
    }
    // The line's cost and the account it is charged to (none: free).
    int64_t CostOf(const nlohmann::json& r, std::string& work) const {
        if (!r.is_object()) return 0;
        if (IsCmd(r, "boot")) {
            // The old world is freed, and the new one builds again what worlds
            // do not share (physics shapes, parsed assets) when it loads a scene.
            work = "boot";
            return objects_ + kBootCost;
        }
        if (IsCmd(r, "load")) {
            auto scene = r.find("scene");
            if (scene == r.end() || !scene->is_string()) return 0;
            work = "load " + scene->get<std::string>();
            auto known = sceneObjects_.find(scene->get<std::string>());
            return objects_ + (known == sceneObjects_.end() ? 0 : known->second);
        }
        if (IsCmd(r, "tree")) {
            // The whole hierarchy written out, every component of every object:
            // about four times what building it costs.
            auto depth = r.find("depth");
            const bool shallow = depth != r.end() && depth->is_number_integer() && depth->get<int64_t>() >= 0 &&
                                 depth->get<int64_t>() <= 2;
            if (shallow) return 0;
            work = "tree";
            return 4 * objects_;
        }
        auto number = [&](const char* key, double fallback) {
            auto it = r.find(key);
            return it != r.end() && it->is_number() ? it->get<double>() : fallback;
        };
        double frames = 0;
        if (IsCmd(r, "step")) frames = std::max(number("frames", 0), number("seconds", 0) * 60);
        if (IsCmd(r, "until")) frames = number("timeout", 60) * 60;
        if (IsCmd(r, "drag")) frames = number("frames", 10);
        if (frames <= 0) return 0;
        work = "frames";
        return int64_t(std::clamp(frames, 0.0, 1000.0) * double(objects_) / 1250);
    }

    int64_t cap_ = 1000 * kMilli;
    int64_t objects_ = 0;  // in the world's loaded scenes, as of the last load
    std::map<std::string, int64_t, std::less<>> accounts_;
    std::map<std::string, int64_t, std::less<>> sceneObjects_;
};

// Reads a JSON text without building it: keeps the top-level members named
// in `wanted` (scalars as they are, an object or array as an empty object),
// so that a line or a response is looked at for the price of one pass.
class TopLevel : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit TopLevel(std::initializer_list<std::string_view> wanted) : wanted_(wanted.begin(), wanted.end()) {}
    nlohmann::json members;  // null unless the text is one object
    bool object = false;

    bool null() override { return Value(nullptr); }
    bool boolean(bool v) override { return Value(v); }
    bool number_integer(number_integer_t v) override { return Value(v); }
    bool number_unsigned(number_unsigned_t v) override { return Value(v); }
    bool number_float(number_float_t v, const string_t&) override { return Value(v); }
    bool string(string_t& v) override { return Value(v); }
    bool binary(binary_t&) override { return Value(nullptr); }
    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return --depth_, true; }
    bool end_array() override { return --depth_, true; }
    bool key(string_t& k) override {
        if (depth_ == 1) {
            keep_ = false;
            for (std::string_view w : wanted_) keep_ = keep_ || k == w;
            if (keep_) key_ = k;
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool Value(nlohmann::json v) {
        if (depth_ == 1 && keep_) members[key_] = std::move(v);
        return true;
    }
    bool Open(bool isObject) {
        if (depth_ == 0 && isObject) {
            object = true;
            members = nlohmann::json::object();
        } else if (depth_ == 1 && keep_) {
            members[key_] = nlohmann::json::object();
        }
        ++depth_;
        return true;
    }

    std::vector<std::string_view> wanted_;
    int depth_ = 0;
    bool keep_ = false;
    std::string key_;
};

inline void CheckResponse(const std::string& response) {
    TopLevel top{"ok", "error"};
    if (!nlohmann::json::sax_parse(response, &top) || !top.object) std::abort();
    const nlohmann::json& r = top.members;
    if (!r.contains("ok") || !r["ok"].is_boolean()) std::abort();
    if (!r["ok"].get<bool>() && !(r.contains("error") && r["error"].is_string())) std::abort();
}

// Every line of `input` (split at newlines) through `driver`; with a
// `budget`, scene work is rationed by it.
inline void RunDriverInput(app::Driver& driver, std::string_view input, WorldBudget* budget = nullptr) {
    if (budget) budget->NewInput();
    while (!input.empty()) {
        const size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        // Lines the driver refuses unparsed go straight in; the rest are parsed
        // here only to look for the costly ones.
        nlohmann::json parsed;
        if (!app::ScreenLine(line)) {
            TopLevel top{"cmd", "store", "frame", "frames", "seconds", "timeout", "scene", "depth"};
            if (nlohmann::json::sax_parse(line, &top)) parsed = std::move(top.members);
            if (TooCostly(parsed)) continue;
            if (budget && !budget->Allows(parsed)) continue;
        }
        const uint64_t loadsBefore = driver.world().sceneLoadCount();
        CheckResponse(driver.HandleLine(line));
        if (budget) budget->Played(parsed, driver, loadsBefore);
    }
}

}  // namespace fuzzing
