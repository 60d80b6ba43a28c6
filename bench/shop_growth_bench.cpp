// What a game day costs as the shop grows, and what loading the shop costs with and without a remembered
// navigation bake.
//
// BM_ShopDayFromStore/N plays day N of the bot's shop (seed 1) from the store the bot saved at the end of
// day N - 1: the store is made at the start of the benchmark by the bot itself (kept in the temporary folder
// as duopack-bench-stores/day<N-1>.db, and made again when missing), copied afresh for every iteration, and
// the day is played on the copy as `duopack autoplay shop --days 1 --store COPY` would, counting the disk
// syncs the store makes. The same run measures the floor: the time spent in the physics library's step and
// the navigation library's queries (engine::LibraryTime), so that a day is stated as a multiple of it.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/autoplay/autoplay_world.h"
#include "app/autoplay/shop_autoplay.h"
#include "platform/core/library_time.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_bake_cache.h"
#include "platform/navigation/nav_mesh_source.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/collider.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/sqlite_sync_counter.h"
#include "scenes/scene_catalogue.h"
#include "shop/catalogue/shop_enums.h"
#include "shop/stock/shelf_manager.h"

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

// The days' time and, inside it, the libraries' (engine::LibraryTime), both on the same steady clock.
class FloorMeter {
public:
    FloorMeter() { engine::LibraryTime::Enable(true); }
    ~FloorMeter() { engine::LibraryTime::Enable(false); }
    FloorMeter(const FloorMeter&) = delete;
    FloorMeter& operator=(const FloorMeter&) = delete;

    void Start() {
        engine::LibraryTime::Reset();
        start_ = std::chrono::steady_clock::now();
    }
    void Stop() {
        day_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        floor_ += engine::LibraryTime::Seconds(engine::LibraryTime::PhysicsStep) +
                  engine::LibraryTime::Seconds(engine::LibraryTime::NavigationQuery);
    }
    // The days as a multiple of their floor, and the floor's own speed against real time.
    void Report(benchmark::State& state, double gameSeconds) const {
        if (!(floor_ > 0)) return;
        state.counters["times_floor"] = day_ / floor_;
        state.counters["floor_real_time_ratio"] = gameSeconds / floor_;
    }

private:
    std::chrono::steady_clock::time_point start_;
    double day_ = 0, floor_ = 0;
};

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
    FloorMeter floor;
    for (auto _ : state) {
        state.PauseTiming();
        RemoveStore(copy);
        if (day > 1) fs::copy_file(saved, copy);
        state.ResumeTiming();
        ShopOptions options;
        options.store = copy.string();
        std::ostringstream progress;
        const uint64_t syncsBefore = engine::SqliteSyncCounter::syncs();
        floor.Start();
        const ShopSummary summary = app::autoplay::PlayShop(options, progress);
        floor.Stop();
        syncs += engine::SqliteSyncCounter::syncs() - syncsBefore;
        if (summary.ExitCode() != 0) {
            state.SkipWithError("the bot's day did not end cleanly");
            break;
        }
        gameSeconds += summary.gameSeconds;
    }
    RemoveStore(copy);
    state.counters["real_time_ratio"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    floor.Report(state, gameSeconds);
    // Disk syncs of the day's store (SQLite's own, counted in its file layer).
    state.counters["syncs_per_day"] = static_cast<double>(syncs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShopDayFromStore)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A day of the shop with every piece of furniture owned and plenty of money: before the bot's first action
// every kind of piece is unlocked, one by one, as buying them would, until the scene holds no more.
void BM_ShopDayFurnished(benchmark::State& state) {
    double gameSeconds = 0;
    int pieces = 0;
    FloorMeter floor;
    for (auto _ : state) {
        ShopOptions options;
        options.beforeLoad = [](engine::World& world) { world.prefs().SetFloat("Money", 100000); };
        options.onLoaded = [&pieces](engine::World& world) {
            pieces = 0;
            auto* shelves = world.FindObjectOfType<shop::ShelfManager>();
            if (!shelves) return;
            for (shop::ShelfType type : {shop::ShelfType::Shelf, shop::ShelfType::ShelfDouble, shop::ShelfType::Fridge,
                                         shop::ShelfType::FridgeDouble, shop::ShelfType::Freezer,
                                         shop::ShelfType::CardShelf, shop::ShelfType::Table})
                while (shelves->CanUnLockShelf(type) && shelves->UnLockShelf(type)) ++pieces;
        };
        std::ostringstream progress;
        floor.Start();
        const ShopSummary summary = app::autoplay::PlayShop(options, progress);
        floor.Stop();
        if (summary.ExitCode() != 0) {
            state.SkipWithError("the bot's day did not end cleanly");
            break;
        }
        gameSeconds += summary.gameSeconds;
    }
    state.counters["real_time_ratio"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["pieces_unlocked"] = pieces;
    floor.Report(state, gameSeconds);
}
BENCHMARK(BM_ShopDayFurnished)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

std::unique_ptr<engine::World> GameWorld() {
    auto world = std::make_unique<engine::World>();
    scenes::RegisterAll(world->sceneRegistry());
    app::autoplay::PrepareBotWorld(*world, 1, "memory");
    world->prefs().SetInt("Guided", 1);
    return world;
}

// Loading "Game" in a fresh world and its first frame; range(0) = 1 keeps the process's remembered
// navigation bakes (warm: the scene is loaded once before the timed loads), 0 forgets them before each load
// and asks no shipped bake (cold: the load bakes), 2 forgets them and takes the shipped bake from the asset
// folder (a first load of the new shop).
void BM_GameLoadAndFirstFrame(benchmark::State& state) {
    const bool warm = state.range(0) == 1;
    engine::NavBakeCache::Shared().UseShipped(state.range(0) != 0);
    if (warm) {
        auto world = GameWorld();
        world->LoadSceneNow("Game");
        world->Frames(1);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto world = GameWorld();
        if (!warm) engine::NavBakeCache::Shared().Clear();
        state.ResumeTiming();
        world->LoadSceneNow("Game");
        world->Frames(1);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    engine::NavBakeCache::Shared().UseShipped(true);
}
BENCHMARK(BM_GameLoadAndFirstFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The shop's navigation mesh baked again after a piece of furniture is bought: a shelf-sized box stands on
// the sales floor, a little further along each time, so that every bake is of an input not seen before.
// range(0) = 1 keeps what earlier bakes remembered (the voxelised floors: what a purchase costs in play), 0
// forgets everything first (a bake from scratch).
void BM_NavRebakeAfterPurchase(benchmark::State& state) {
    const bool floors = state.range(0) == 1;
    auto world = GameWorld();
    world->LoadSceneNow("Game");
    world->Frames(1);
    engine::GameObject& piece = world->CreateObject("benchShelf");
    piece.AddComponent<engine::BoxCollider>().size = engine::Vec3{1, 2, 3};
    piece.AddComponent<engine::NavMeshSource>().kind = engine::NavMeshSourceKind::Obstacle;
    auto& nav = world->GetSystem<engine::NavigationSystem>();
    int step = 0;
    for (auto _ : state) {
        if (!floors) {
            state.PauseTiming();
            engine::NavBakeCache::Shared().Clear();
            state.ResumeTiming();
        }
        piece.transform().SetPosition({2.5f + float(step++ % 1024) / 1024, 1, 1.5f});
        nav.RequestRebake();
        nav.EnsureBaked();
    }
}
BENCHMARK(BM_NavRebakeAfterPurchase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
