#include "app/driver/driver.h"

#include <cmath>
#include <istream>
#include <optional>
#include <ostream>

#include "app/driver/driver_args.h"
#include "platform/clock/date_text.h"
#include "platform/clock/wall_clock.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/host/desktop_host.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "platform/random/random.h"
#include "platform/text/number_format.h"

namespace app {

using engine::GameObject;
using engine::World;

struct Driver::Command {
    const char* name;
    OrderedJson (Driver::*run)(const OrderedJson&);
};

Driver::Driver(DriverOptions options) : options_(std::move(options)) {
    Boot(OrderedJson::object());
}

Driver::~Driver() = default;

int Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!quit_ && std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;  // blank lines are ignored
        out << HandleLine(line) << '\n';
        out.flush();
    }
    return 0;
}

std::string Driver::HandleLine(std::string_view line) {
    OrderedJson response;
    OrderedJson request = OrderedJson::parse(line, nullptr, false);
    OrderedJson id;
    if (request.is_discarded()) {
        response = {{"ok", false}, {"error", "malformed JSON"}};
        return response.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    }
    if (request.is_object() && request.contains("id")) id = request["id"];
    OrderedJson body;
    try {
        if (!request.is_object()) Fail("a request must be a JSON object");
        body = Dispatch(request);
    } catch (const DriverError& e) {
        body = {{"ok", false}, {"error", e.message}};
    } catch (const nlohmann::json::exception& e) {
        body = {{"ok", false}, {"error", std::string("bad argument: ") + e.what()}};
    }
    if (!id.is_null()) response["id"] = id;
    for (auto& [k, v] : body.items()) response[k] = v;
    return response.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

OrderedJson Driver::Dispatch(const OrderedJson& r) {
    static const Command kCommands[] = {
        {"boot", &Driver::CmdBoot},       {"load", &Driver::CmdLoad},       {"step", &Driver::CmdStep},
        {"until", &Driver::CmdUntil},     {"click", &Driver::CmdClick},     {"tap", &Driver::CmdTap},
        {"touch", &Driver::CmdTouch},     {"drag", &Driver::CmdDrag},       {"key", &Driver::CmdKey},
        {"video", &Driver::CmdVideo},     {"get", &Driver::CmdGet},         {"set", &Driver::CmdSet},
        {"texts", &Driver::CmdTexts},     {"tree", &Driver::CmdTree},       {"prefs", &Driver::CmdPrefs},
        {"setpref", &Driver::CmdSetPref}, {"getpref", &Driver::CmdGetPref}, {"delpref", &Driver::CmdDelPref},
        {"log", &Driver::CmdLog},         {"host", &Driver::CmdHost},       {"quit", &Driver::CmdQuit},
    };
    const OrderedJson* cmd = Member(r, "cmd");
    if (!cmd) Fail("missing \"cmd\"");
    if (!cmd->is_string()) Fail("\"cmd\" must be a string");
    std::string name = cmd->get<std::string>();
    for (const Command& c : kCommands)
        if (name == c.name) {
            OrderedJson result = (this->*c.run)(r);
            OrderedJson out = {{"ok", true}};
            for (auto& [k, v] : result.items()) out[k] = v;
            return out;
        }
    Fail("unknown command \"" + name + "\"");
}

// --- boot, load, time ------------------------------------------------------------

void Driver::Boot(const OrderedJson& r) {
    int64_t seed = IntArg(r, "seed", 1);
    if (seed < 0 || seed > UINT32_MAX) Fail("\"seed\" must be between 0 and 4294967295");
    std::string clockText = StringArg(r, "clock", "2026-01-01T09:00:00Z");
    auto start = engine::ParseIsoUtc(clockText);
    if (!start) Fail("\"clock\" must be a UTC time like 2026-01-01T09:00:00Z");
    std::string store = StringArg(r, "store", "memory");
    double frame = NumberArg(r, "frame", 1.0 / 60.0);
    if (!(frame > 0 && frame <= 1)) Fail("\"frame\" must be in (0, 1] seconds");

    std::optional<engine::Vec2> screen;
    if (const OrderedJson* v = Member(r, "screen")) {
        if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number_integer() || !(*v)[1].is_number_integer() ||
            (*v)[0].get<int64_t>() < 1 || (*v)[1].get<int64_t>() < 1 || (*v)[0].get<int64_t>() > 16384 ||
            (*v)[1].get<int64_t>() > 16384)
            Fail("\"screen\" must be [width, height] in pixels, each 1..16384");
        screen = engine::Vec2{(*v)[0].get<float>(), (*v)[1].get<float>()};
    }

    engine::DesktopHostConfig hostConfig;
    bool signedIn = false;
    if (const OrderedJson* h = Member(r, "host")) {
        if (!h->is_object()) Fail("\"host\" must be an object");
        hostConfig.channel = StringArg(*h, "channel", "none");
        hostConfig.test = BoolArg(*h, "test", true);
        std::string video = StringArg(*h, "video", "manual");
        if (video == "instant")
            hostConfig.video = engine::VideoPolicy::Instant;
        else if (video == "manual")
            hostConfig.video = engine::VideoPolicy::Manual;
        else if (video == "never")
            hostConfig.video = engine::VideoPolicy::Never;
        else
            Fail("\"host.video\" must be \"instant\", \"manual\" or \"never\"");
        signedIn = BoolArg(*h, "signedIn", false);
    }

    // Everything is validated: only now is the old world replaced.
    world_.reset();
    world_ = std::make_unique<World>();
    World& w = *world_;
    w.SetRandom(std::make_unique<engine::Random>(uint32_t(seed)));
    w.SetClock(std::make_unique<engine::SteppedClock>(*start));
    if (store == "memory")
        w.SetPrefs(std::make_unique<engine::MemoryPrefStore>());
    else
        w.SetPrefs(std::make_unique<engine::SqlitePrefStore>(store, w.log()));
    w.SetFrameLength(float(frame));
    if (screen) w.SetScreenSize(*screen);
    auto host = std::make_unique<engine::DesktopHost>(w.hostCalls(), hostConfig);
    host_ = host.get();
    w.SetHost(std::move(host));
    w.SetGamesService(std::make_unique<engine::OfflineGamesService>(w.hostCalls(), signedIn));
    if (options_.registerScenes) options_.registerScenes(w.sceneRegistry());
}

OrderedJson Driver::CmdBoot(const OrderedJson& r) {
    Boot(r);
    return OrderedJson::object();
}

OrderedJson Driver::CmdLoad(const OrderedJson& r) {
    std::string scene = StringArg(r, "scene");
    if (!world_->sceneRegistry().Find(scene)) Fail("unknown scene \"" + scene + "\"");
    world_->LoadSceneNow(scene);
    return {{"scene", scene}};
}

OrderedJson Driver::StepResult() const {
    const engine::Time& t = world_->time();
    return {{"time", Seconds(t.time)},
            {"frame", t.frameCount},
            {"scene", world_->activeScene() ? world_->activeScene()->name() : ""}};
}

OrderedJson Driver::CmdStep(const OrderedJson& r) {
    bool hasSeconds = r.contains("seconds"), hasFrames = r.contains("frames");
    if (hasSeconds == hasFrames) Fail("give exactly one of \"seconds\" or \"frames\"");
    int64_t frames;
    if (hasFrames) {
        frames = IntArg(r, "frames");
    } else {
        double s = NumberArg(r, "seconds");
        // A tolerance keeps 1 s of 0.02 s frames at 50 despite float frame lengths.
        frames = int64_t(std::ceil(s / world_->frameLength() - 1e-4));
    }
    if (frames < 0 || frames > 10'000'000) Fail("step count out of range");
    for (int64_t i = 0; i < frames && !quit_; ++i) world_->Frames(1);
    return StepResult();
}

bool Driver::ConditionHolds(const OrderedJson& r) {
    if (r.contains("scene"))
        return world_->activeScene() && world_->activeScene()->name() == StringArg(r, "scene");
    if (r.contains("log")) return world_->log().Contains(StringArg(r, "log"));
    GameObject* go = AddressOptional(r);
    if (r.contains("active")) {
        bool want = BoolArg(r, "active", true);
        return (go && go->activeInHierarchy()) == want;
    }
    if (!go) return false;
    if (r.contains("text")) {
        for (auto& c : go->components()) {
            engine::FieldList f = engine::FieldsOf(*c);
            engine::Json v;
            if (f.Get("text", v) && v.is_string() && v.get<std::string>() == StringArg(r, "text"))
                return true;
        }
        return false;
    }
    if (r.contains("component")) {
        engine::Component* c = go->GetComponentByTypeName(StringArg(r, "component"));
        if (!c) return false;
        engine::FieldList f = engine::FieldsOf(*c);
        engine::Json v;
        if (!f.Get(StringArg(r, "field"), v)) Fail("no field \"" + StringArg(r, "field") + "\"");
        if (!r.contains("equals")) Fail("missing argument \"equals\"");
        return ToOrdered(v) == r["equals"];
    }
    Fail("no condition: give \"active\", \"text\", \"component\"+\"field\"+\"equals\", \"log\" or \"scene\"");
}

OrderedJson Driver::CmdUntil(const OrderedJson& r) {
    double timeout = NumberArg(r, "timeout", 60.0);
    if (timeout < 0) Fail("\"timeout\" must not be negative");
    double end = world_->time().time + timeout;
    // Paused game time must not hang the driver: frames are bounded too.
    int64_t maxFrames = int64_t(std::ceil(timeout / world_->frameLength())) + 1;
    for (int64_t i = 0; !ConditionHolds(r); ++i) {
        if (world_->time().time >= end - 1e-9 || i >= maxFrames)
            Fail("timed out after " + engine::FormatShortest(float(timeout)) + " s");
        world_->Frames(1);
    }
    return StepResult();
}

// --- addressing ----------------------------------------------------------------------

GameObject* Driver::AddressOptional(const OrderedJson& r) {
    if (r.contains("path")) return world_->FindByPath(StringArg(r, "path"));
    if (r.contains("name")) {
        auto all = world_->FindAllByName(StringArg(r, "name"));
        return all.size() == 1 ? all.front() : nullptr;
    }
    return nullptr;
}

GameObject& Driver::Address(const OrderedJson& r) {
    if (r.contains("path")) {
        std::string path = StringArg(r, "path");
        GameObject* go = world_->FindByPath(path);
        if (!go) Fail("no object at path \"" + path + "\"");
        return *go;
    }
    if (r.contains("name")) {
        std::string name = StringArg(r, "name");
        auto all = world_->FindAllByName(name);
        if (all.empty()) Fail("no active object named \"" + name + "\"");
        if (all.size() > 1)
            Fail(std::to_string(all.size()) + " active objects are named \"" + name + "\"; use a path");
        return *all.front();
    }
    Fail("give \"path\" or \"name\"");
}

// --- video, prefs, log, host, quit -----------------------------------------------------

OrderedJson Driver::CmdVideo(const OrderedJson& r) {
    std::string result = StringArg(r, "result");
    if (result != "complete" && result != "cancel") Fail("\"result\" must be \"complete\" or \"cancel\"");
    if (!host_->videoPending()) Fail("no rewarded video is pending");
    if (result == "complete")
        host_->CompleteVideo();
    else
        host_->CancelVideo();
    return OrderedJson::object();
}

namespace {
OrderedJson PrefValueJson(const engine::PrefValue& v) {
    OrderedJson out;
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, float>)
                out["float"] = ToOrdered(engine::FloatJson(x));
            else if constexpr (std::is_same_v<T, std::string>)
                out["string"] = x;
            else
                out["int"] = x;
        },
        v);
    return out;
}
}  // namespace

OrderedJson Driver::CmdPrefs(const OrderedJson&) {
    OrderedJson all = OrderedJson::object();
    for (const engine::PrefEntry& e : world_->prefs().Entries()) all[e.key] = PrefValueJson(e.value);
    return {{"prefs", all}};
}

OrderedJson Driver::CmdSetPref(const OrderedJson& r) {
    std::string key = StringArg(r, "key");
    int given = int(r.contains("int")) + int(r.contains("float")) + int(r.contains("string"));
    if (given != 1) Fail("give exactly one of \"int\", \"float\" or \"string\"");
    if (r.contains("int")) {
        int64_t v = IntArg(r, "int");
        if (v < INT32_MIN || v > INT32_MAX) Fail("\"int\" must fit in 32 bits");
        world_->prefs().SetInt(key, int32_t(v));
    } else if (r.contains("float")) {
        world_->prefs().SetFloat(key, float(NumberArg(r, "float")));
    } else {
        world_->prefs().SetString(key, StringArg(r, "string"));
    }
    return OrderedJson::object();
}

OrderedJson Driver::CmdGetPref(const OrderedJson& r) {
    std::string key = StringArg(r, "key");
    for (const engine::PrefEntry& e : world_->prefs().Entries())
        if (e.key == key) return {{"key", key}, {"value", PrefValueJson(e.value)}};
    return {{"key", key}, {"value", nullptr}};
}

OrderedJson Driver::CmdDelPref(const OrderedJson& r) {
    world_->prefs().DeleteKey(StringArg(r, "key"));
    return OrderedJson::object();
}

OrderedJson Driver::CmdLog(const OrderedJson&) {
    OrderedJson lines = OrderedJson::array();
    for (const engine::LogLine& l : world_->log().Drain())
        lines.push_back({{"level", std::string(engine::LogLevelName(l.level))}, {"text", l.text}});
    return {{"lines", lines}};
}

OrderedJson Driver::CmdHost(const OrderedJson&) {
    OrderedJson calls = OrderedJson::array();
    for (const engine::HostCall& c : world_->hostCalls().Drain())
        calls.push_back({{"call", c.call}, {"args", ToOrdered(c.args)}});
    return {{"calls", calls}};
}

OrderedJson Driver::CmdQuit(const OrderedJson&) {
    quit_ = true;
    return OrderedJson::object();
}

}  // namespace app
