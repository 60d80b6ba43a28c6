// What a game day costs as the shop grows, and what loading the shop costs with and without a remembered
// navigation bake.
//
// BM_ShopDayFromStore/N plays day N of the bot's shop (seed 1) from the store the bot saved at the end of
// day N - 1: the store is made at the start of the benchmark by the bot itself (kept in the temporary folder
// as duopack-bench-stores/day<N-1>.db, and made again when missing), copied afresh for every iteration, and
// the day is played on the copy as `duopack autoplay shop --days 1 --store COPY` would, counting the disk
// syncs the store makes.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/autoplay/autoplay_world.h"
#include "app/autoplay/shop_autoplay.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_bake_cache.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/sqlite_sync_counter.h"
#include "scenes/scene_catalogue.h"

namespace {

namespace fs = std::filesystem;
using app::autoplay::ShopOptions;
using app::autoplay::ShopSummary;

void RemoveStore(const fs::path& path) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path.string() + suffix, ec);
}

// The bot's store after `days` game days, made once.
fs::path StoreAfter(int days) {
    const fs::path dir = fs::temp_directory_path() / "duopack-bench-stores";
    fs::create_directories(dir);
    const fs::path path = dir / ("day" + std::to_string(days) + ".db");
    if (!fs::exists(path)) {
        ShopOptions options;
        options.days = days;
        options.store = path.string();
        std::ostringstream out, err;
        if (app::autoplay::RunShopAutoplay(options, out, err) != 0) RemoveStore(path);
    }
    return path;
}

void BM_ShopDayFromStore(benchmark::State& state) {
    const int day = static_cast<int>(state.range(0));
    const fs::path saved = day > 1 ? StoreAfter(day - 1) : fs::path();
    if (day > 1 && !fs::exists(saved)) {
        state.SkipWithError("the bot could not make the store");
        return;
    }
    const fs::path copy = fs::temp_directory_path() / ("duopack-bench-day-" + std::to_string(::getpid()) + ".db");
    engine::SqliteSyncCounter::Install();
    double gameSeconds = 0;
    uint64_t syncs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RemoveStore(copy);
        if (day > 1) fs::copy_file(saved, copy);
        state.ResumeTiming();
        ShopOptions options;
        options.store = copy.string();
        std::ostringstream progress;
        const uint64_t syncsBefore = engine::SqliteSyncCounter::syncs();
        const ShopSummary summary = app::autoplay::PlayShop(options, progress);
        syncs += engine::SqliteSyncCounter::syncs() - syncsBefore;
        if (summary.ExitCode() != 0) {
            state.SkipWithError("the bot's day did not end cleanly");
            break;
        }
        gameSeconds += summary.gameSeconds;
    }
    RemoveStore(copy);
    state.counters["real_time_ratio"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    // Disk syncs of the day's store (SQLite's own, counted in its file layer).
    state.counters["syncs_per_day"] = static_cast<double>(syncs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShopDayFromStore)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Loading "Game" in a fresh world and its first frame; range(0) = 1 keeps the process's remembered
// navigation bakes (warm), 0 forgets them before each load (cold).
void BM_GameLoadAndFirstFrame(benchmark::State& state) {
    const bool warm = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        scenes::RegisterAll(world->sceneRegistry());
        app::autoplay::PrepareBotWorld(*world, 1, "memory");
        world->prefs().SetInt("Guided", 1);
        if (!warm) engine::NavBakeCache::Shared().Clear();
        state.ResumeTiming();
        world->LoadSceneNow("Game");
        world->Frames(1);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameLoadAndFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
