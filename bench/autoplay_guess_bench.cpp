// The guessing bot's pace: whole one-player matches per second, and the two parts a match's time is made
// of, the load of the match scene (every rematch reloads it) and one frame in the middle of a match.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "allocation_counter.h"
#include "app/autoplay/guess_autoplay.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/event_system.h"
#include "scenes/scene_catalogue.h"

namespace {

using app::autoplay::GuessOptions;
using app::autoplay::GuessSummary;

// One iteration is one run of the bot with these options: a fresh world, the menu, and the matches, exactly
// as `duopack autoplay guess` plays them.
void PlayRuns(benchmark::State& state, const GuessOptions& options) {
    int64_t matches = 0;
    double gameSeconds = 0;
    for (auto _ : state) {
        std::ostringstream progress;
        const GuessSummary summary = app::autoplay::PlayGuess(options, progress);
        if (summary.ExitCode() != 0) {
            state.SkipWithError("the bot's run did not end cleanly");
            return;
        }
        matches += summary.tally.matches;
        gameSeconds += summary.tally.gameSeconds;
    }
    state.SetItemsProcessed(matches);
    state.counters["matches_per_s"] =
        benchmark::Counter(static_cast<double>(matches), benchmark::Counter::kIsRate);
    state.counters["frames_per_match"] = gameSeconds * 60 / static_cast<double>(matches);
}

// `range(0)` matches, each started from the menu and left by the result's exit button
// (`duopack autoplay guess --matches N`).
void BM_AutoplayGuessOnePlayerMatches(benchmark::State& state) {
    GuessOptions options;
    options.matches = static_cast<int>(state.range(0));
    PlayRuns(state, options);
}
BENCHMARK(BM_AutoplayGuessOnePlayerMatches)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same run with every match after the first started by the result's repeat button
// (`duopack autoplay guess --rematch`): the match scene reloaded back to back, no menu in between, and
// no coin toss (a rematch begins with the last winner).
void BM_AutoplayGuessRematches(benchmark::State& state) {
    GuessOptions options;
    options.matches = static_cast<int>(state.range(0));
    options.rematch = true;
    PlayRuns(state, options);
}
BENCHMARK(BM_AutoplayGuessRematches)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

void SetUpWorld(engine::World& world) {
    scenes::RegisterAll(world.sceneRegistry());
    world.prefs().SetInt("PLAYERS", 1);
    world.prefs().SetString("LANGUAGE", "ES");
}

// A reload of "room1" as the rematch does it: the old match torn down, the new one built and started.
void BM_Room1SceneLoad(benchmark::State& state) {
    engine::World world;
    SetUpWorld(world);
    world.LoadSceneNow("room1");
    for (auto _ : state) world.LoadSceneNow("room1");
}
BENCHMARK(BM_Room1SceneLoad)->Unit(benchmark::kMillisecond);

// A load of "menu" as the result's exit button does it: the match torn down, the menu built and started.
void BM_MenuSceneLoadFromMatch(benchmark::State& state) {
    engine::World world;
    SetUpWorld(world);
    for (auto _ : state) {
        state.PauseTiming();
        world.LoadSceneNow("room1");
        world.Frames(1);
        state.ResumeTiming();
        world.LoadSceneNow("menu");
        // The frame that follows, as in a run (it also drops the calls the old scene left behind).
        world.Frames(1);
    }
}
BENCHMARK(BM_MenuSceneLoadFromMatch)->Unit(benchmark::kMillisecond);

// A match under way: characters chosen, the coin thrown and lying on the table, the camera seated and
// the game panel (or, once the computer has asked, its answer) on the screen.
struct MidMatch {
    engine::World world;
    engine::GameObject* juego = nullptr;

    MidMatch() {
        SetUpWorld(world);
        world.LoadSceneNow("room1");
        auto& events = world.GetSystem<engine::EventSystem>();
        auto tap = [&](const char* path) {
            if (engine::GameObject* go = world.FindByPath(path); go && go->activeInHierarchy())
                events.Click(*go);
        };
        world.RunFor(3);
        tap("Canvas/panelElegirFicha/7");
        tap("Canvas/panelElegirFicha/close");
        tap("Canvas/panelCoin/cara");
        world.RunFor(5);
        juego = world.FindByPath("Canvas/panelJuego");
        if (juego && !juego->activeInHierarchy()) juego = nullptr;
    }
};

// One frame of it, and the heap allocations a frame makes.
void BM_Room1FrameMidMatch(benchmark::State& state) {
    MidMatch m;
    if (!m.juego) {
        state.SkipWithError("the match did not reach the game panel");
        return;
    }
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) m.world.Frames(1);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(bench::AllocationCount() - before) / double(state.iterations()));
}
BENCHMARK(BM_Room1FrameMidMatch)->Unit(benchmark::kMicrosecond);

// The hit test of one of the bot's taps (at the game panel's "resolve" button), without the tap itself:
// every screen-space canvas searched from the top down to the first graphic under the point.
void BM_Room1RaycastMidMatch(benchmark::State& state) {
    MidMatch m;
    engine::GameObject* button = m.world.FindByPath("Canvas/panelJuego/resolver");
    if (!m.juego || !button) {
        state.SkipWithError("the match did not reach the game panel");
        return;
    }
    auto& events = m.world.GetSystem<engine::EventSystem>();
    const engine::Vec2 at = events.ScreenCenter(*button);
    for (auto _ : state) benchmark::DoNotOptimize(events.Raycast(at));
}
BENCHMARK(BM_Room1RaycastMidMatch)->Unit(benchmark::kMicrosecond);

}  // namespace
