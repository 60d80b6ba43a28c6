// The shop bot's pace: a game day of the card shop played by the bot (720 s of play, 43,200 frames of
// 1/60 s, the shop open and customers coming), as a ratio of game time to wall time, and the two parts it
// is made of, one frame of the busy shop and the bot's own looking.

#include <benchmark/benchmark.h>

#include <sstream>
#include <utility>

#include "app/autoplay/shop_autoplay.h"
#include "app/autoplay/shop_bot.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"

namespace {

using app::autoplay::ShopOptions;
using app::autoplay::ShopSummary;

constexpr float kDaySeconds = 720;

// Iterations of the bot's run with `options`, each from a fresh world: the load of the shop scene and
// 720 s of play (the day from 08:00, the night, and the next morning once the bot has slept), exactly as
// `duopack autoplay shop --days 2` plays them until then. `real_time_ratio` is game seconds per second of
// the benchmark's timing (wall or CPU): 1,000 means a day of 720 s in 0.72 s.
void PlayTheDay(benchmark::State& state, ShopOptions options) {
    options.days = 2;
    options.playSeconds = kDaySeconds;
    double gameSeconds = 0;
    long long served = 0, players = 0, cards = 0;
    for (auto _ : state) {
        std::ostringstream progress;
        const ShopSummary summary = app::autoplay::PlayShop(options, progress);
        if (summary.ExitCode() != 0) {
            state.SkipWithError("the bot's run did not end cleanly");
            return;
        }
        gameSeconds += summary.gameSeconds;
        for (const auto& day : summary.days) {
            served += day.served;
            players += day.tablePlayers;
            cards += day.cardsSold;
        }
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["real_time_ratio"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["served_per_day"] = static_cast<double>(served) / n;
    state.counters["table_players"] = static_cast<double>(players) / n;
    state.counters["cards_sold"] = static_cast<double>(cards) / n;
}

// A fresh store (the tutorial first; no table yet in the first day), timed by the wall clock.
void BM_AutoplayShopDay(benchmark::State& state) {
    PlayTheDay(state, ShopOptions());
}
BENCHMARK(BM_AutoplayShopDay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The card shop with the play table: a shop past its tutorial starts with 1,000, so the bot buys the
// table on its first visit to the computer and pairs of card players sit and play through the day, next to the customers at
// the till, the packs opened and the cards sold. Timed by CPU, the figure to read on a loaded machine.
void BM_AutoplayShopDayWithTable(benchmark::State& state) {
    ShopOptions options;
    options.beforeLoad = [](engine::World& world) {
        // A store that was never guided starts afresh (with the tutorial and the starting money).
        world.prefs().SetInt("Guided", 1);
        world.prefs().SetFloat("Money", 1000);
    };
    PlayTheDay(state, std::move(options));
}
BENCHMARK(BM_AutoplayShopDayWithTable)->Unit(benchmark::kMillisecond)->Iterations(3);

// A frame of the shop at midday with the bot's morning done: shelves stocked and priced, the sign open,
// customers strolling, shopping and queueing, the bot behind the till.
void BM_ShopFrameBusy(benchmark::State& state) {
    ShopOptions options;
    options.playSeconds = 150;
    std::ostringstream progress;
    app::autoplay::ShopBot bot(options, progress);
    const ShopSummary summary = bot.Run();
    if (summary.setupError) {
        state.SkipWithError("the shop did not load");
        return;
    }
    for (auto _ : state) bot.world_.Frames(1);
}
BENCHMARK(BM_ShopFrameBusy)->Unit(benchmark::kMicrosecond);

// The bot's looking while it serves, in the same shop: whether anyone waits at the till (the queue
// spots, a payment held out, an open till panel), which it asks every few frames, and a look down at the
// counter's spots (two short rays), which it takes when a customer stands at the till.
void BM_ShopBotLooksAtTheTill(benchmark::State& state) {
    ShopOptions options;
    options.playSeconds = 150;
    std::ostringstream progress;
    app::autoplay::ShopBot bot(options, progress);
    const ShopSummary summary = bot.Run();
    if (summary.setupError) {
        state.SkipWithError("the shop did not load");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(bot.CustomerWaiting());
        benchmark::DoNotOptimize(bot.screen_.GoodsOnCounter());
    }
}
BENCHMARK(BM_ShopBotLooksAtTheTill)->Unit(benchmark::kMicrosecond);

}  // namespace
