// The driver's set-up commands: field values applied before a scene's creation calls (load's "fields"),
// the time scale, and the host's settings that can change during a run.

#include <string>
#include <vector>

#include "app/driver/driver.h"
#include "app/driver/driver_args.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/core/world_system.h"
#include "platform/host/desktop_host.h"
#include "platform/screen/screen_system.h"

namespace app {

namespace {

// One entry of load's "fields", kept as plain text and JSON because the object it names does not
// exist until the scene is built.
struct FieldValue {
    std::string path, component, field;
    engine::Json value;
};

// Writes the given field values once the next scene is built, before any of its objects wakes up (so a
// value read in Awake or Start, like a forced board, is the one set here). Failures are kept for the
// driver to report after the load.
class PreCreationFields final : public engine::WorldSystem {
public:
    explicit PreCreationFields(engine::World& world) : WorldSystem(world, 0) {}
    std::vector<FieldValue> pending;
    std::vector<std::string> errors;

    // The list is swapped out before anything is written, so pending is already empty while values
    // are applied and another scene built later does not get them again. Each entry is tried on
    // its own: a failure adds one message to errors and the rest are still written, in the order
    // given.
    void OnSceneBuilt(engine::Scene&) override {
        std::vector<FieldValue> values;
        values.swap(pending);
        for (FieldValue& v : values) {
            engine::GameObject* go = world().FindByPath(v.path);
            engine::Component* c = go ? go->GetComponentByTypeName(v.component) : nullptr;
            std::string error;
            if (!go)
                errors.push_back("no object at path \"" + v.path + "\"");
            else if (!c)
                errors.push_back("\"" + v.path + "\" has no component " + v.component);
            else if (!engine::FieldsOf(*c).Set(v.field, v.value, world(), error))
                errors.push_back(v.path + " " + v.component + "." + v.field + ": " + error);
        }
    }
};

// Checks and converts the whole list before CmdLoad hands any of it on, so a malformed entry fails
// the command while the current scene is still untouched.
std::vector<FieldValue> ReadFieldValues(const OrderedJson& list) {
    if (!list.is_array()) Fail("argument \"fields\" must be an array of {path, component, field, value}");
    std::vector<FieldValue> out;
    for (const OrderedJson& item : list) {
        if (!item.is_object()) Fail("each of \"fields\" must be an object {path, component, field, value}");
        CheckArguments(item, {"path", "component", "field", "value"}, "fields.");
        // The value may be of any JSON type, so only its presence is checked here; whether it
        // suits the field is decided by Set once the component is found.
        if (!item.contains("value")) Fail("missing argument \"fields.value\"");
        // The request uses the ordered JSON type and the engine its own, so the value crosses over
        // as text.
        out.push_back({StringArg(item, "path"), StringArg(item, "component"), StringArg(item, "field"),
                       engine::Json::parse(item["value"].dump())});
    }
    return out;
}

}  // namespace

// The scene name and the fields are checked before the load starts. The values then wait in
// PreCreationFields, whose OnSceneBuilt runs inside LoadSceneNow and fills errors for the report
// below.
OrderedJson Driver::CmdLoad(const OrderedJson& r) {
    std::string scene = StringArg(r, "scene");
    if (!world_->sceneRegistry().Find(scene)) Fail("unknown scene \"" + scene + "\"");
    std::vector<FieldValue> values;
    if (const OrderedJson* fields = Member(r, "fields")) values = ReadFieldValues(*fields);
    auto& setup = world_->GetSystem<PreCreationFields>();
    setup.pending = std::move(values);
    setup.errors.clear();
    world_->LoadSceneNow(scene);
    // Drops values that were not taken up during this load, so they cannot reach a scene loaded
    // later.
    setup.pending.clear();
    // The command fails here although the scene stays loaded and the other fields keep their new
    // values; the message says so.
    if (!setup.errors.empty()) {
        std::string message = "scene \"" + scene + "\" loaded, but a field was not set:";
        for (const std::string& e : setup.errors) message += " " + e + ";";
        // Each error was added with a closing semicolon, so the last one is cut off.
        message.pop_back();
        Fail(message);
    }
    return {{"scene", scene}};
}

// Without "value" this only reads the scale. The answer comes from the stored float, so it shows
// the value after narrowing from double.
OrderedJson Driver::CmdTimescale(const OrderedJson& r) {
    if (r.contains("value")) world_->time().timeScale = float(NumberArg(r, "value", {}, 0, 100));
    return {{"timeScale", ToOrdered(engine::FloatJson(world_->time().timeScale))}};
}

// Each setting is changed only when its argument is present, and the answer is read back from the
// world, so an empty request serves as a query.
OrderedJson Driver::CmdSetHost(const OrderedJson& r) {
    if (r.contains("online")) {
        const bool online = BoolArg(r, "online", true);
        engine::ScreenSystem::Of(*world_).SetInternetReachability(
            online ? engine::NetworkReachability::ViaLocalArea : engine::NetworkReachability::NotReachable);
    }
    if (r.contains("signedIn")) {
        // Sign-in can be set only on the offline service. With another service the argument
        // changes nothing, and the answer still reports that service's own state.
        if (auto* service = dynamic_cast<engine::OfflineGamesService*>(&world_->gamesService()))
            service->SetSignedIn(BoolArg(r, "signedIn", false));
    }
    const bool online =
        engine::ScreenSystem::Of(*world_).internetReachability() != engine::NetworkReachability::NotReachable;
    return {{"online", online}, {"signedIn", world_->gamesService().IsSignedIn()}};
}

}  // namespace app
