// The driver's records: what the games showed and played, each drained by its own command. Game code adds
// to a named record (engine::Records) and `record` drains any of them by name; the sounds come from the
// audio facility's own record. Each answer says how many entries the record had to drop since its last
// drain ("dropped"), so a script that reads late knows it.

#include "app/driver/driver.h"
#include "app/driver/driver_args.h"
#include "platform/audio/audio_system.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/log/records.h"

namespace app {

namespace {

OrderedJson DrainRecord(engine::World& world, std::string_view name, const char* key) {
    engine::Records& records = engine::Records::Of(world);
    const std::size_t dropped = records.dropped(name);
    OrderedJson entries = OrderedJson::array();
    for (const engine::Json& e : records.Drain(name)) entries.push_back(ToOrdered(e));
    return {{key, entries}, {"dropped", dropped}};
}

}  // namespace

OrderedJson Driver::CmdRecord(const OrderedJson& r) {
    return DrainRecord(*world_, StringArg(r, "name"), "entries");
}

// The shop's analytics events, as DataEmbeddingPointManager records them: {kind, data}.
OrderedJson Driver::CmdEvents(const OrderedJson&) {
    return DrainRecord(*world_, "events", "events");
}

OrderedJson Driver::CmdPopups(const OrderedJson&) {
    return DrainRecord(*world_, "popups", "popups");
}

OrderedJson Driver::CmdSounds(const OrderedJson&) {
    engine::AudioSystem& audio = engine::AudioSystem::Of(*world_);
    const std::size_t dropped = audio.droppedPlays();
    OrderedJson sounds = OrderedJson::array();
    for (const engine::AudioPlay& p : audio.DrainPlayed())
        sounds.push_back({{"clip", p.clip},
                          {"source", p.source},
                          {"oneShot", p.oneShot},
                          {"volume", ToOrdered(engine::FloatJson(p.volume))}});
    return {{"sounds", sounds}, {"dropped", dropped}};
}

}  // namespace app
