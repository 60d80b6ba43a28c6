/*
 * Plays a scene through a driver held in the same process, passing it JSON request lines and
 * reading its answers. Start comes first: it settles the screen size, boots, loads and opens the
 * recording. Each Frame then delivers input and advances the world by one step, with Send and
 * SendLine for other requests, and Finish closes the recording. The recorder is optional, and the
 * play runs the same without it.
 */
#include "app/play/play_session.h"

#include "app/driver/driver_args.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "scenes/scene_catalogue.h"

namespace app::play {

namespace {

constexpr engine::Vec2 kPhonePortrait{540, 960};

}  // namespace

// The recorder keeps a reference to the stream and flushes in its destructor, so the stream must
// outlive the session.
PlaySession::PlaySession(PlayOptions options, std::ostream* record)
    : options_(std::move(options)), driver_(DriverOptions{scenes::RegisterAll}) {
    if (record) recorder_.emplace(*record);
}

// Runs a request without recording it. Start uses this because the recorded opening differs from
// the one really run.
OrderedJson PlaySession::Run(const OrderedJson& request) {
    return OrderedJson::parse(driver_.HandleLine(request.dump()));
}

OrderedJson PlaySession::Send(const OrderedJson& request) {
    if (recorder_) recorder_->Request(request);
    return Run(request);
}

// The two forms differ only in the store: a recording names "memory", while the real boot uses the
// chosen store.
OrderedJson PlaySession::BootRequest(engine::Vec2 screen, bool forRecording) const {
    OrderedJson boot = {{"cmd", "boot"}, {"seed", options_.seed}};
    if (!options_.clock.empty()) boot["clock"] = options_.clock;
    boot["store"] = forRecording ? std::string("memory") : options_.store;
    boot["screen"] = {int(screen.x), int(screen.y)};
    boot["host"] = {{"video", options_.video}};
    if (options_.app) boot["app"] = true;
    return boot;
}

// One root overlay canvas with a reference wider than it is high is enough. A square reference
// does not count, and no such canvas means portrait.
bool PlaySession::WantsLandscape(engine::World& world) {
    for (engine::Canvas* c : world.FindObjectsOfType<engine::Canvas>())
        if (c->isRootCanvas() && c->renderMode() == engine::CanvasRenderMode::ScreenSpaceOverlay) {
            engine::Vec2 r = c->referenceResolution();
            if (r.x > r.y) return true;
        }
    return false;
}

std::optional<std::string> PlaySession::Start() {
    OrderedJson load = {{"cmd", "load"}, {"scene", options_.scene}};
    // Gives the error text, or nullopt on success. An answer without "ok" counts as a failure.
    auto run = [&](const OrderedJson& r) -> std::optional<std::string> {
        OrderedJson answer = Run(r);
        if (answer.value("ok", false)) return std::nullopt;
        return answer.value("error", std::string("failed"));
    };
    bool chosen = options_.width > 0 && options_.height > 0;
    screen_ = chosen ? engine::Vec2(float(options_.width), float(options_.height)) : kPhonePortrait;
    if (!chosen) {
        // The orientation is the scene's: a look at it in a throwaway world, so that
        // the player's store sees one load only.
        PlayOptions probe = options_;
        probe.store = "memory";
        // The probe gets no recorder, so its boot and load leave no trace in the recording. It
        // starts in portrait, and a landscape scene then turns 540 x 960 into 960 x 540.
        PlaySession look(probe);
        for (const OrderedJson& r : {look.BootRequest(screen_, true), load}) {
            OrderedJson answer = look.Run(r);
            if (!answer.value("ok", false)) return answer.value("error", std::string("failed"));
        }
        if (WantsLandscape(look.world())) screen_ = {kPhonePortrait.y, kPhonePortrait.x};
    }
    if (auto error = run(BootRequest(screen_, false))) return error;
    // A play on a store file is recorded on an in-memory store holding the file's keys.
    OrderedJson keys = OrderedJson::object();
    // Read after the boot has opened the store and before the load, since the scene's own code may
    // change keys as it starts.
    if (options_.store != "memory") keys = Run({{"cmd", "prefs"}})["prefs"];
    if (auto error = run(load)) return error;
    if (!recorder_) return std::nullopt;
    // Nothing is recorded until the real boot and load have both succeeded, so a failed Start
    // writes no lines.
    recorder_->Request(BootRequest(screen_, true));
    for (auto& [key, value] : keys.items()) {
        // The members of each stored value are copied beside the key: "k" holding {"t": 5} becomes
        // {"cmd": "setpref", "key": "k", "t": 5}.
        OrderedJson set = {{"cmd", "setpref"}, {"key", key}};
        for (auto& [type, v] : value.items()) set[type] = v;
        recorder_->Request(set);
    }
    recorder_->Request(load);
    return std::nullopt;
}

OrderedJson PlaySession::EventRequest(const MappedEvent& e) {
    if (e.kind == MappedEvent::Kind::Key)
        return {{"cmd", "key"}, {"key", engine::KeyWord(e.key)}};
    return {{"cmd", "touch"},
            {"finger", e.finger},
            {"phase", engine::TouchPhaseWord(e.phase)},
            {"x", e.position.x},
            {"y", e.position.y}};
}

// The driver gets the line as it stands, even when it is not JSON, and its answer is returned.
// Only a line that parses is recorded, because the recorder takes a parsed request.
std::string PlaySession::SendLine(const std::string& line) {
    std::string answer = driver_.HandleLine(line);
    if (recorder_) {
        OrderedJson request = OrderedJson::parse(line, nullptr, false);
        if (!request.is_discarded()) recorder_->Request(request);
    }
    return answer;
}

// Events go in before the step so that this frame sees them. The step is only counted, which lets
// the recorder join idle frames into one line.
void PlaySession::Frame(const std::vector<MappedEvent>& events) {
    for (const MappedEvent& e : events) Send(EventRequest(e));
    static const std::string kStep = R"({"cmd":"step","frames":1})";
    driver_.HandleLine(kStep);
    if (recorder_) recorder_->Steps(1);
}

PlaySession::Answers PlaySession::Finish() {
    Answers a;
    for (auto [cmd, out] : {std::pair{"prefs", &a.prefs}, std::pair{"texts", &a.texts}}) {
        OrderedJson request = {{"cmd", cmd}};
        if (recorder_) recorder_->Request(request);
        *out = driver_.HandleLine(request.dump());
    }
    if (recorder_) recorder_->Flush();
    return a;
}

}  // namespace app::play
