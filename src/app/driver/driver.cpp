/*
 * Drives a game world by text: one JSON request per input line, one JSON reply per output line.
 * Run reads the lines, HandleLine parses each and guards against errors, and Dispatch looks the
 * command up in a table and calls its handler. The handlers shown here work on world_, which Boot
 * replaces as a whole, and on host_, a plain pointer into that world that is renewed with it. A
 * handler reports trouble through Fail, whose exception HandleLine turns into a reply with "ok"
 * false, so a bad request does not end the session.
 */
#include "app/driver/driver.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

#include "app/driver/driver_args.h"
#include "app/driver/driver_line.h"
#include "platform/clock/date_text.h"
#include "platform/clock/wall_clock.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/host/desktop_host.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "platform/random/random.h"
#include "platform/screen/screen_system.h"
#include "platform/text/number_format.h"
#include "shell/health.h"
#include "shell/save_notice.h"

namespace app {

using engine::GameObject;
using engine::World;

// One row per command: its name, its handler and every argument it takes
// besides "cmd" and "id". A member not listed is an error naming it, so a
// misspelt option is never silently ignored. Nested objects (boot's "host")
// are checked by their command with CheckArguments.
struct Driver::Command {
    const char* name;
    // The handler gets the whole request and returns only its own fields: Dispatch puts "ok" in
    // front and HandleLine the "id". Failure leaves as an exception, so a value that comes back
    // means success.
    OrderedJson (Driver::*run)(const OrderedJson&);
    // The views point into the string literals of Dispatch's static table, which last as long as
    // the program.
    std::vector<std::string_view> arguments;
};

Driver::Driver(DriverOptions options) : options_(std::move(options)) {
    // Booting with no arguments gives world_ and host_ their values, so a first command such as
    // "step" or "video" works without a "boot" before it.
    Boot(OrderedJson::object());
}

Driver::~Driver() = default;

namespace {

// Reads one line of at most kMaxLineBytes (+1, so that an overlong one is
// seen as such); the rest of an overlong line is skipped, not kept. False at
// the end of the input.
bool ReadBoundedLine(std::istream& in, std::string& line) {
    line.clear();
    // Reading from the buffer directly passes by the stream's own state, which is why the end of
    // input has to be marked by hand below.
    std::streambuf* buf = in.rdbuf();
    bool any = false;
    for (;;) {
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a newline still counts: for input "abc" this call returns true
            // with "abc", and the next returns false.
            return any;
        }
        any = true;
        if (c == '\n') return true;
        // The test comes before the push, so a line grows to kMaxLineBytes + 1 and no further,
        // while the loop goes on eating bytes up to the newline. The next call then starts at a
        // real line start.
        if (line.size() <= limits::kMaxLineBytes) line.push_back(char(c));
    }
}

}  // namespace

int Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!quit_ && ReadBoundedLine(in, line)) {
        // Blank lines are ignored; an overlong one is kept one byte over the
        // bound, whatever it holds, so that it is refused rather than skipped.
        if (line.size() <= limits::kMaxLineBytes && line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        out << HandleLine(line) << '\n';
        // Flushed after each reply, because a caller at the other end of a pipe may wait for the
        // answer before it sends its next request.
        out.flush();
    }
    return 0;
}

std::string Driver::HandleLine(std::string_view line) {
    OrderedJson response;
    if (auto refused = ScreenLine(line)) {
        response = {{"ok", false}, {"error", *refused}};
        // Indent -1 keeps the reply on one line, as the protocol needs, and the replace handler
        // swaps invalid UTF-8 for a replacement character where dump would otherwise throw.
        return response.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which must be tested
    // before anything else is done with it.
    OrderedJson request = OrderedJson::parse(line, nullptr, false);
    if (request.is_discarded()) {
        response = {{"ok", false}, {"error", "malformed JSON"}};
        return response.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    }
    // Any JSON value is an id, null included.
    const bool hasId = request.is_object() && request.contains("id");
    // Set before the body is merged in, so that "id" leads the reply and error replies carry it
    // too.
    if (hasId) response["id"] = request["id"];
    OrderedJson body;
    try {
        if (!request.is_object()) Fail("a request must be a JSON object");
        body = Dispatch(request);
    } catch (const DriverError& e) {
        // The body is replaced whole, so no part of a failed command's result reaches the reply.
        body = {{"ok", false}, {"error", e.message}};
    } catch (const nlohmann::json::exception& e) {
        body = {{"ok", false}, {"error", std::string("bad argument: ") + e.what()}};
    }
    for (auto& [k, v] : body.items()) response[k] = v;
    return response.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

OrderedJson Driver::Dispatch(const OrderedJson& r) {
    // Built once, on the first request, and searched from top to bottom. A new command needs a row
    // here that lists each of its arguments, or the check below refuses them.
    static const Command kCommands[] = {
        {"boot", &Driver::CmdBoot, {"seed", "clock", "store", "frame", "host", "screen", "app"}},
        {"load", &Driver::CmdLoad, {"scene", "fields"}},
        {"step", &Driver::CmdStep, {"seconds", "frames"}},
        {"until",
         &Driver::CmdUntil,
         {"timeout", "path", "name", "active", "text", "component", "field", "equals", "log", "scene"}},
        {"click", &Driver::CmdClick, {"path", "name"}},
        {"tap", &Driver::CmdTap, {"path", "name"}},
        {"touch", &Driver::CmdTouch, {"finger", "phase", "x", "y"}},
        {"drag", &Driver::CmdDrag, {"from", "to", "frames", "finger", "hold"}},
        {"key", &Driver::CmdKey, {"key"}},
        {"video", &Driver::CmdVideo, {"result", "repeat"}},
        {"get", &Driver::CmdGet, {"path", "name", "what", "component", "field"}},
        {"set", &Driver::CmdSet, {"path", "name", "component", "field", "value"}},
        {"texts", &Driver::CmdTexts, {"path", "name"}},
        {"tree", &Driver::CmdTree, {"path", "name", "depth"}},
        {"prefs", &Driver::CmdPrefs, {}},
        {"setpref", &Driver::CmdSetPref, {"key", "int", "float", "string"}},
        {"getpref", &Driver::CmdGetPref, {"key"}},
        {"delpref", &Driver::CmdDelPref, {"key"}},
        {"log", &Driver::CmdLog, {}},
        {"host", &Driver::CmdHost, {}},
        {"quit", &Driver::CmdQuit, {}},
        {"events", &Driver::CmdEvents, {}},
        {"screen", &Driver::CmdScreen, {"size"}},
        {"record", &Driver::CmdRecord, {"name"}},
        {"popups", &Driver::CmdPopups, {}},
        {"sounds", &Driver::CmdSounds, {}},
        {"timescale", &Driver::CmdTimescale, {"value"}},
        {"sethost", &Driver::CmdSetHost, {"online", "signedIn"}},
        {"clock", &Driver::CmdClock, {"advance"}},
    };
    const OrderedJson* cmd = Member(r, "cmd");
    if (!cmd) Fail("missing \"cmd\"");
    if (!cmd->is_string()) Fail("\"cmd\" must be a string");
    std::string name = cmd->get<std::string>();
    for (const Command& c : kCommands)
        if (name == c.name) {
            // Runs before the handler, so a request with a misspelt option changes nothing in the
            // world.
            for (auto it = r.begin(); it != r.end(); ++it) {
                if (it.key() == "cmd" || it.key() == "id") continue;
                bool known = false;
                for (std::string_view a : c.arguments) known = known || it.key() == a;
                if (!known) Fail("unknown argument \"" + it.key() + "\" for \"" + name + "\"");
            }
            OrderedJson result = (this->*c.run)(r);
            OrderedJson out = {{"ok", true}};
            for (auto& [k, v] : result.items()) out[k] = v;
            return out;
        }
    Fail("unknown command \"" + name + "\"");
}

// --- boot, load, time ------------------------------------------------------------

void Driver::Boot(const OrderedJson& r) {
    // The arguments are read and checked before the old world is touched, so a refused "boot"
    // leaves the running one in place. The seed is held to 32 bits because it is cast to uint32_t
    // further down.
    int64_t seed = IntArg(r, "seed", 1, 0, UINT32_MAX);
    std::string clockText = StringArg(r, "clock", "2026-01-01T09:00:00Z");
    auto start = engine::ParseIsoUtc(clockText);
    if (!start) Fail("\"clock\" must be a UTC time like 2026-01-01T09:00:00Z");
    // The wall clock counts nanoseconds in 64 bits (up to 2262); the bound
    // leaves room for the longest run the driver can step.
    if (*start < limits::kEarliestClock || *start > limits::kLatestClock)
        Fail("argument \"clock\" must be between " + engine::FormatIsoUtc(limits::kEarliestClock) + " and " +
             engine::FormatIsoUtc(limits::kLatestClock));
    // Only the exact word "memory" picks the in-memory store; other text goes to the SQLite store
    // as its location.
    std::string store = StringArg(r, "store", "memory");
    double frame = NumberArg(r, "frame", 1.0 / 60.0, limits::kMinFrame, limits::kMaxFrame);

    // The screen a finger can reach: the shop's landscape unless told otherwise.
    engine::Vec2 screen{1920, 1080};
    if (const OrderedJson* sz = Member(r, "screen")) {
        if (!sz->is_array() || sz->size() != 2 || !(*sz)[0].is_number_integer() || !(*sz)[1].is_number_integer())
            Fail("argument \"screen\" must be [width, height] in whole pixels");
        for (int i = 0; i < 2; ++i)
            if ((*sz)[i].get<int64_t>() < 1 || (*sz)[i].get<int64_t>() > 100000)
                Fail("argument \"screen\" must hold sizes between 1 and 100000 pixels");
        // Whole numbers up to 100000 are exact in a float, which holds integers exactly up to
        // 16777216, so no pixel is lost here.
        screen = {float((*sz)[0].get<int64_t>()), float((*sz)[1].get<int64_t>())};
    }

    engine::DesktopHostConfig hostConfig;
    bool signedIn = false;
    bool online = true;
    if (const OrderedJson* h = Member(r, "host")) {
        if (!h->is_object()) Fail("\"host\" must be an object");
        CheckArguments(*h, {"channel", "test", "video", "signedIn", "online", "age", "reward", "rightsHolder"}, "host.");
        online = BoolArg(*h, "online", true);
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
    {
        // The host's answers that the start-up shell asks for.
        const OrderedJson none = OrderedJson::object();
        // Both branches are const lvalues, so the reference binds without a copy. Member is asked
        // first because the const operator[] must not be used on a key that is absent; without
        // "host" the empty object yields the defaults below.
        const OrderedJson& h = Member(r, "host") ? r["host"] : none;
        hostConfig.ints["getAge"] = int(IntArg(h, "age", 8, 0, 100));
        hostConfig.bools["getReward"] = BoolArg(h, "reward", false);
        hostConfig.strings["getRuanZhu"] = StringArg(h, "rightsHolder", "");
    }
    const bool app = BoolArg(r, "app", false);

    // Everything is validated: only now is the old world replaced.
    world_.reset();
    // The old world has already been destroyed, along with the host and prefs it owned, so two
    // worlds never share a store file. From the reset until host_ is set again below, host_ points
    // at nothing usable.
    world_ = std::make_unique<World>();
    World& w = *world_;
    w.SetRandom(std::make_unique<engine::Random>(uint32_t(seed)));
    w.SetClock(std::make_unique<engine::SteppedClock>(*start));
    if (store == "memory")
        w.SetPrefs(std::make_unique<engine::MemoryPrefStore>());
    else {
        // The cache folder is taken from the store before SetPrefs, since the move leaves this
        // pointer null.
        auto file = std::make_unique<engine::SqlitePrefStore>(store, w.log());
        // Remembered navigation bakes live beside the store.
        w.SetCacheFolder(file->Folder().string());
        w.SetPrefs(std::move(file));
    }
    w.SetFrameLength(float(frame));
    w.GetSystem<shell::SaveNotice>();
    auto host = std::make_unique<engine::DesktopHost>(w.hostCalls(), hostConfig);
    // The world owns the host. The plain pointer is taken before the move and is valid only as
    // long as this world is.
    host_ = host.get();
    w.SetHost(std::move(host));
    w.SetGamesService(std::make_unique<engine::OfflineGamesService>(w.hostCalls(), signedIn));
    w.SetScreenSize(screen);
    if (!online)
        engine::ScreenSystem::Of(w).SetInternetReachability(engine::NetworkReachability::NotReachable);
    // Needed at each boot, because the scene registry belongs to the world and the new world has
    // its own.
    if (options_.registerScenes) options_.registerScenes(w.sceneRegistry());
    // As the app starts: whatever scene is loaded first, the start-up notice follows.
    if (app) shell::Health::InstallStartHook(w);
}

OrderedJson Driver::CmdBoot(const OrderedJson& r) {
    Boot(r);
    return OrderedJson::object();
}

// The common answer of "step" and "until": where the world stands now, with an empty scene name
// when no scene is active.
OrderedJson Driver::StepResult() const {
    const engine::Time& t = world_->time();
    return {{"time", Seconds(t.time)},
            {"frame", t.frameCount},
            {"scene", world_->activeScene() ? world_->activeScene()->name() : ""}};
}

OrderedJson Driver::CmdStep(const OrderedJson& r) {
    bool hasSeconds = r.contains("seconds"), hasFrames = r.contains("frames");
    // Equal flags mean both or neither was given; either way the length of the step would be
    // unclear.
    if (hasSeconds == hasFrames) Fail("give exactly one of \"seconds\" or \"frames\"");
    int64_t frames;
    if (hasFrames) {
        frames = IntArg(r, "frames", {}, 0, limits::kMaxFrames);
    } else {
        // Bounded as a double, before it becomes a frame count.
        const double most = double(limits::kMaxFrames) * world_->frameLength();
        // Part of a frame rounds up: 0.03 s of 0.02 s frames is 1.5 and runs 2. As a float, 0.02
        // is slightly too small, so 1 s gives about 50.000001, which would round up to 51; taking
        // off 1e-4 first makes it 50.
        double s = NumberArg(r, "seconds", {}, 0, most);
        // A tolerance keeps 1 s of 0.02 s frames at 50 despite float frame lengths.
        frames = std::min<int64_t>(int64_t(std::ceil(s / world_->frameLength() - 1e-4)), limits::kMaxFrames);
    }
    // Frames run singly so that quit_ is looked at between them. Zero frames is allowed and just
    // reports the current state.
    for (int64_t i = 0; i < frames && !quit_; ++i) world_->Frames(1);
    return StepResult();
}

bool Driver::ConditionHolds(const OrderedJson& r) {
    // The first kind of condition found decides and the others are ignored, in the order scene,
    // log, active, text, component. Scene and log come before the address because they need no
    // object.
    if (r.contains("scene"))
        return world_->activeScene() && world_->activeScene()->name() == StringArg(r, "scene");
    if (r.contains("log")) return world_->log().Contains(StringArg(r, "log"));
    GameObject* go = AddressOptional(r);
    if (r.contains("active")) {
        bool want = BoolArg(r, "active", true);
        // An object that is not found counts as inactive, so "active": false also holds once the
        // object is gone.
        return (go && go->activeInHierarchy()) == want;
    }
    // For the remaining conditions a missing object means not yet, so "until" keeps waiting for it
    // to appear.
    if (!go) return false;
    if (r.contains("text")) {
        // Holds if any component has a string field "text" equal to the whole wanted text; part of
        // it is not enough.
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
        // A missing component may still be added, so the wait goes on, whereas a field the
        // component lacks ends the command at once.
        if (!c) return false;
        engine::FieldList f = engine::FieldsOf(*c);
        engine::Json v;
        if (!f.Get(StringArg(r, "field"), v)) Fail("no field \"" + StringArg(r, "field") + "\"");
        if (!r.contains("equals")) Fail("missing argument \"equals\"");
        // Compared as JSON values: 1 equals 1.0, but the string "1" does not equal 1.
        return ToOrdered(v) == r["equals"];
    }
    Fail("no condition: give \"active\", \"text\", \"component\"+\"field\"+\"equals\", \"log\" or \"scene\"");
}

OrderedJson Driver::CmdUntil(const OrderedJson& r) {
    // Frames are bounded like a step's, so that no timeout runs for minutes.
    const double most = double(limits::kMaxFrames) * world_->frameLength();
    double timeout = NumberArg(r, "timeout", 60.0, 0, most);
    // The deadline is in game time, which can stand still or run slowly; the frame count below
    // ends the wait in those cases. At 0.02 s frames, a timeout of 1 s allows 51 + 1 = 52 frames.
    double end = world_->time().time + timeout;
    // Paused game time must not hang the driver: frames are bounded too.
    int64_t maxFrames = std::min<int64_t>(int64_t(std::ceil(timeout / world_->frameLength())) + 1,
                                          limits::kMaxFrames);
    // The condition is tested before the first frame and again after the last, so a timeout of 0
    // succeeds if it holds already and otherwise fails without running a frame.
    for (int64_t i = 0; !ConditionHolds(r); ++i) {
        if (world_->time().time >= end - 1e-9 || i >= maxFrames)
            Fail("timed out after " + engine::FormatShortest(float(timeout)) + " s");
        world_->Frames(1);
    }
    return StepResult();
}

// --- addressing ----------------------------------------------------------------------

GameObject* Driver::AddressOptional(const OrderedJson& r) {
    // A path wins over a name when both are given. Unlike Address, this returns null for no match,
    // and also for a name that several objects share, so that a condition can be asked again
    // later.
    if (r.contains("path")) return world_->FindByPath(StringArg(r, "path"));
    if (r.contains("name")) {
        auto all = world_->FindAllByName(StringArg(r, "name"));
        return all.size() == 1 ? all.front() : nullptr;
    }
    return nullptr;
}

// For commands that need their object now: the failure says whether it was missing or its name was
// shared. The reference is to an object the world owns.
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
    // A host that reports a completion again, or late (after the game moved on): the receiver hears it.
    if (BoolArg(r, "repeat", false)) {
        // A repeat is handled before the pending check, because it concerns a video that need not
        // be pending any more.
        if (result != "complete") Fail("only a completion can be repeated");
        if (!host_->RepeatVideoCompletion()) Fail("no rewarded video was ever requested");
        return OrderedJson::object();
    }
    // Checked first so that a result sent with no video waiting is reported as an error.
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
    // The key names the stored type, so an int 1 reads {"int": 1} and a string "1" reads
    // {"string": "1"}. These are the names "setpref" takes.
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            // The type T has lost its const and reference, without which these comparisons would
            // never match.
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
    // Counts which keys are present, whatever their values: "int" with "string" makes 2 and is
    // refused, as is none at all.
    int given = int(r.contains("int")) + int(r.contains("float")) + int(r.contains("string"));
    if (given != 1) Fail("give exactly one of \"int\", \"float\" or \"string\"");
    if (r.contains("int")) {
        world_->prefs().SetInt(key, int32_t(IntArg(r, "int", {}, INT32_MIN, INT32_MAX)));
    } else if (r.contains("float")) {
        world_->prefs().SetFloat(key, FloatArg(r, "float"));
    } else {
        world_->prefs().SetString(key, StringArg(r, "string"));
    }
    return OrderedJson::object();
}

OrderedJson Driver::CmdGetPref(const OrderedJson& r) {
    std::string key = StringArg(r, "key");
    // Searching the entries finds the value with its type, which the caller did not name, and
    // tells an absent key from a stored zero or empty string.
    for (const engine::PrefEntry& e : world_->prefs().Entries())
        if (e.key == key) return {{"key", key}, {"value", PrefValueJson(e.value)}};
    // An absent key is an answer, not an error: "ok" stays true and the value is null.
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
    // Run looks at the flag only before it reads the next line, so this command still gets its
    // reply.
    quit_ = true;
    return OrderedJson::object();
}

}  // namespace app
