#pragma once
// Shared pieces of the host bridge tests: worlds whose host is the desktop host in or out of test mode,
// or a phone-like host, each with a bridge (Constant and RewardNode on one object) made as a scene would.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/host/desktop_host.h"
#include "platform/host/host.h"
#include "shell/host/constant.h"
#include "shell/host/reward_node.h"

namespace shell::host_test {

// A host that is not the desktop one: IsAndroid as configured, answers from maps, records every call in
// the world's host log, and reports a watched video when told to.
class ScriptedHost final : public engine::Host {
public:
    ScriptedHost(engine::HostCallLog& log, bool android) : log_(log), android_(android) {}
    bool IsAndroid() const override { return android_; }
    int CallInt(std::string_view method) override {
        log_.Record(std::string(method));
        return ints[std::string(method)];
    }
    bool CallBool(std::string_view method) override {
        log_.Record(std::string(method));
        return bools[std::string(method)];
    }
    std::string CallString(std::string_view method) override {
        log_.Record(std::string(method));
        return strings[std::string(method)];
    }
    void Call(std::string_view method, const std::vector<engine::HostArg>& args = {}) override {
        nlohmann::json a = nlohmann::json::array();
        for (const engine::HostArg& arg : args) std::visit([&](const auto& v) { a.push_back(v); }, arg);
        log_.Record(std::string(method), a);
    }
    void Quit() override { log_.Record("quit"); }
    void ReportVideo() { DeliverReward(); }

    std::map<std::string, int> ints;
    std::map<std::string, bool> bools;
    std::map<std::string, std::string> strings;

private:
    engine::HostCallLog& log_;
    bool android_;
};

// The desktop host of the run, replacing the world's default one.
inline engine::DesktopHost& UseDesktopHost(engine::World& world, engine::DesktopHostConfig config) {
    auto host = std::make_unique<engine::DesktopHost>(world.hostCalls(), std::move(config));
    engine::DesktopHost& ref = *host;
    world.SetHost(std::move(host));
    return ref;
}

inline ScriptedHost& UseScriptedHost(engine::World& world, bool android) {
    auto host = std::make_unique<ScriptedHost>(world.hostCalls(), android);
    ScriptedHost& ref = *host;
    world.SetHost(std::move(host));
    return ref;
}

// The bridge object of a shell scene.
inline Constant& MakeBridge(engine::World& world) {
    engine::GameObject& go = world.CreateObject("Constant");
    Constant& bridge = go.AddComponent<Constant>();
    go.AddComponent<RewardNode>();
    return bridge;
}

inline std::vector<std::string> CallNames(engine::World& world) {
    std::vector<std::string> names;
    for (const engine::HostCall& c : world.hostCalls().Drain()) names.push_back(c.call);
    return names;
}

}  // namespace shell::host_test
