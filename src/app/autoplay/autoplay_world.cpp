/*
 * Readies a world for a bot run and afterwards tells whether its store kept what was written. Both
 * functions report trouble as a returned sentence, with nothing meaning success.
 */
#include "app/autoplay/autoplay_world.h"

#include <fmt/format.h>

#include <memory>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "platform/random/random.h"
#include "shell/save_notice.h"

namespace app::autoplay {

std::optional<std::string> PrepareBotWorld(engine::World& world, std::uint32_t seed,
                                           const std::string& store) {
    world.SetRandom(std::make_unique<engine::Random>(seed));
    if (store == "memory") {
        world.SetPrefs(std::make_unique<engine::MemoryPrefStore>());
    } else {
        auto file = std::make_unique<engine::SqlitePrefStore>(store, world.log());
        // Tested before the store is handed over, so on failure the world keeps the preferences it
        // had. The reasons are gathered from the error lines in the log, which draining empties.
        if (!file->Persistent()) {
            std::string why;
            for (const engine::LogLine& line : world.log().Drain())
                if (line.level == engine::LogLevel::Error) why += (why.empty() ? "" : "; ") + line.text;
            return fmt::format("the store \"{}\" cannot be used: {}", store, why);
        }
        // Remembered navigation bakes live beside the store.
        world.SetCacheFolder(file->Folder().string());
        // The move empties file, so its folder has to be read first.
        world.SetPrefs(std::move(file));
    }
    world.GetSystem<shell::SaveNotice>();
    world.SetFrameLength(1.0f / 60.0f);
    return std::nullopt;
}

std::optional<std::string> UnsavedStore(engine::World& world) {
    const std::string& problem = world.prefs().savingProblem();
    if (problem.empty()) return std::nullopt;
    return fmt::format("the store was not saved: {}", problem);
}

}  // namespace app::autoplay
