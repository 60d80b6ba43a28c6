// The guessing bot's pace: whole one-player matches per second, and the two parts a match's time is made
// of, the load of the match scene (every rematch reloads it) and one frame in the middle of a match.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/autoplay/guess_autoplay.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/event_system.h"
#include "scenes/scene_catalogue.h"

namespace {

using app::autoplay::GuessOptions;
using app::autoplay::GuessSummary;

// One iteration is one run of the bot: a fresh world, the first load, and `range(0)` matches joined by the
// rematch button, exactly as `duopack autoplay guess --matches N` plays them.
void BM_AutoplayGuessOnePlayerMatches(benchmark::State& state) {
    GuessOptions options;
    options.matches = static_cast<int>(state.range(0));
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
BENCHMARK(BM_AutoplayGuessOnePlayerMatches)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// A frame of a match under way: characters chosen, the coin thrown and lying on the table, the camera
// seated and the game panel (or, once the computer has asked, its answer) on the screen.
void BM_Room1FrameMidMatch(benchmark::State& state) {
    engine::World world;
    SetUpWorld(world);
    world.LoadSceneNow("room1");
    auto& events = world.GetSystem<engine::EventSystem>();
    auto tap = [&](const char* path) {
        if (engine::GameObject* go = world.FindByPath(path); go && go->activeInHierarchy()) events.Click(*go);
    };
    world.RunFor(3);
    tap("Canvas/panelElegirFicha/7");
    tap("Canvas/panelElegirFicha/close");
    tap("Canvas/panelCoin/cara");
    world.RunFor(5);
    engine::GameObject* juego = world.FindByPath("Canvas/panelJuego");
    if (!juego || !juego->activeInHierarchy()) {
        state.SkipWithError("the match did not reach the game panel");
        return;
    }
    for (auto _ : state) world.Frames(1);
}
BENCHMARK(BM_Room1FrameMidMatch)->Unit(benchmark::kMicrosecond);

}  // namespace
