#pragma once
// The scripted driver: JSON Lines in, JSON Lines out. Each request line is one
// command on the world (boot, load, step, click, get, ...), each response line
// says `"ok": true` with results or `"ok": false` with an "error" message. Bad
// input never ends the run; the next line is handled as usual. The same seed
// and the same lines give the same responses, byte for byte.
//
// The protocol is documented in docs/driver.md.

#include <functional>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {
class World;
class SceneRegistry;
class DesktopHost;
class GameObject;
}  // namespace engine

namespace app {

using OrderedJson = nlohmann::ordered_json;

struct DriverOptions {
    // Registers the scenes a booted world can load.
    std::function<void(engine::SceneRegistry&)> registerScenes;
};

class Driver {
public:
    explicit Driver(DriverOptions options);
    ~Driver();

    // Handles one request line and returns its response line (no newline).
    std::string HandleLine(std::string_view line);
    // Reads request lines until the input ends or a "quit"; 0 on a clean end.
    int Run(std::istream& in, std::ostream& out);
    bool quitRequested() const { return quit_; }
    engine::World& world() { return *world_; }

private:
    struct Command;
    OrderedJson Dispatch(const OrderedJson& request);
    void Boot(const OrderedJson& request);

    OrderedJson CmdBoot(const OrderedJson& r);
    OrderedJson CmdLoad(const OrderedJson& r);
    OrderedJson CmdStep(const OrderedJson& r);
    OrderedJson CmdUntil(const OrderedJson& r);
    OrderedJson CmdClick(const OrderedJson& r);
    OrderedJson CmdTap(const OrderedJson& r);
    OrderedJson CmdTouch(const OrderedJson& r);
    OrderedJson CmdDrag(const OrderedJson& r);
    OrderedJson CmdKey(const OrderedJson& r);
    OrderedJson CmdVideo(const OrderedJson& r);
    OrderedJson CmdGet(const OrderedJson& r);
    OrderedJson CmdSet(const OrderedJson& r);
    OrderedJson CmdTexts(const OrderedJson& r);
    OrderedJson CmdTree(const OrderedJson& r);
    OrderedJson CmdPrefs(const OrderedJson& r);
    OrderedJson CmdSetPref(const OrderedJson& r);
    OrderedJson CmdGetPref(const OrderedJson& r);
    OrderedJson CmdDelPref(const OrderedJson& r);
    OrderedJson CmdLog(const OrderedJson& r);
    OrderedJson CmdHost(const OrderedJson& r);
    OrderedJson CmdEvents(const OrderedJson& r);
    OrderedJson CmdRecord(const OrderedJson& r);
    OrderedJson CmdPopups(const OrderedJson& r);
    OrderedJson CmdSounds(const OrderedJson& r);
    OrderedJson CmdTimescale(const OrderedJson& r);
    OrderedJson CmdSetHost(const OrderedJson& r);
    OrderedJson CmdQuit(const OrderedJson& r);
    OrderedJson CmdScreen(const OrderedJson& r);
    OrderedJson CmdClock(const OrderedJson& r);

    // Addressing: "path" or "name"; throws a driver error when it matches nothing.
    engine::GameObject& Address(const OrderedJson& r);
    engine::GameObject* AddressOptional(const OrderedJson& r);
    OrderedJson StepResult() const;
    bool ConditionHolds(const OrderedJson& r);

    DriverOptions options_;
    std::unique_ptr<engine::World> world_;
    engine::DesktopHost* host_ = nullptr;
    bool quit_ = false;
};

}  // namespace app
