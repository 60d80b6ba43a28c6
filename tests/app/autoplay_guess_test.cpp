// The guessing bot: whole matches started from the menu and played through the match interface, one player
// and two, with the results, purchases and gifts it counts checked against the preference store it played
// on; the same run twice; a covered screen reported as a stuck match; and the store check itself.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/autoplay/guess_autoplay.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scenes/room1/room1_scene.h"
#include "scenes/scene_catalogue.h"

namespace app::autoplay {
namespace {

struct RunOutput {
    int exitCode = 0;
    std::string out, err;
};

RunOutput Autoplay(const GuessOptions& options) {
    std::ostringstream out, err;
    RunOutput run;
    run.exitCode = RunGuessAutoplay(options, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class StoreFile {
public:
    StoreFile() {
        path_ = std::filesystem::temp_directory_path() /
                ("duopack-autoplay-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++) + ".db");
        Remove();
    }
    ~StoreFile() { Remove(); }
    const std::filesystem::path& path() const { return path_; }

private:
    void Remove() {
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(path_.string() + suffix, ec);
    }
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

// One player against the computer on a store that already holds a history: on the first visit to the menu
// the bot opens the chest, spins the roulette (nine games are done) and buys a colour, on the second it buys
// a board with what is left and plays on it; both matches start from the menu with the toss; the store,
// opened afresh after the run, holds the old values plus exactly what was earned and spent; the summary
// prints them as stored.
TEST(AutoplayGuess, OnePlayerMatchesAddWhatTheyEarnToTheStore) {
    StoreFile file;
    {
        engine::Log log;
        engine::SqlitePrefStore store(file.path(), log);
        ASSERT_TRUE(store.Persistent());
        store.SetInt("COINS", 100);
        store.SetInt("HISTORY_COINS", 130);
        store.SetInt("GAMES_WON", 5);
        store.SetInt("GAMES_DONE", 9);
        store.SetInt("WHOSTARTS", 2);  // what an earlier run left; the menu's 0 must win
    }
    GuessOptions options;
    options.matches = 2;
    options.seed = 7;
    options.store = file.path().string();
    std::ostringstream progress;
    const GuessSummary summary = PlayGuess(options, progress);
    ASSERT_FALSE(summary.setupError);
    ASSERT_FALSE(summary.stuck) << *summary.stuck;
    EXPECT_TRUE(summary.faults.empty()) << progress.str();
    EXPECT_TRUE(summary.storeErrors.empty()) << progress.str();
    EXPECT_EQ(summary.ExitCode(), 0);

    const GuessTally& t = summary.tally;
    EXPECT_EQ(t.matches, 2);
    EXPECT_EQ(t.wins[0] + t.losses[0], 2);
    EXPECT_EQ(t.wins[1], t.losses[0]) << "every loss of player 1 is a win of the computer";
    EXPECT_EQ(t.solvedRight + t.solvedWrong + t.computerSolved, 2);
    EXPECT_GE(t.questions[0], 2) << "24 characters are not told apart in fewer questions";
    EXPECT_EQ(CountOf(progress.str(), "by the toss"), 2) << "every match from the menu is tossed";
    const MenuTally& m = t.menu;
    EXPECT_EQ(m.chests, 1);
    EXPECT_GE(m.chestCoins, 20);
    EXPECT_LE(m.chestCoins, 35);
    EXPECT_EQ(m.spins, 1);
    EXPECT_EQ(m.coloursBought, 1);
    EXPECT_EQ(m.boardsBought, 1);
    EXPECT_EQ(m.coinsSpent, 120);

    engine::Log log;
    engine::SqlitePrefStore store(file.path(), log);
    const int coins = 4 * t.wins[0] + 2 * t.losses[0] + m.chestCoins + m.rouletteCoins;
    EXPECT_EQ(store.GetInt("COINS"), 100 + coins - 120);
    EXPECT_EQ(store.GetInt("HISTORY_COINS"), 130 + coins);
    EXPECT_EQ(store.GetInt("GAMES_WON"), 5 + t.wins[0]);
    EXPECT_EQ(store.GetInt("GAMES_DONE"), 2) << "the spin reset it before the two matches";
    EXPECT_EQ(store.GetInt("GAMES_2P_PLAYED"), 0);
    EXPECT_EQ(store.GetInt("PLAYERS"), 1);
    EXPECT_TRUE(store.HasKey("lang")) << "the run started as the app, through the start-up notice";
    EXPECT_EQ(store.GetInt("P1C"), 2) << "player 1 plays with the colour bought";
    EXPECT_EQ(store.GetInt("BOARD_COLOR_2"), 1);
    EXPECT_EQ(store.GetInt("BOARD_1"), 1);
    EXPECT_EQ(store.GetInt("BOARD"), 1) << "the second match is played on the board bought";
    EXPECT_EQ(summary.after.coins, store.GetInt("COINS"));

    const std::string text = FormatSummary(summary);
    EXPECT_NE(text.find("stored: COINS " + std::to_string(100 + coins - 120) + ", HISTORY_COINS " +
                        std::to_string(130 + coins) + ", GAMES_WON " + std::to_string(5 + t.wins[0]) +
                        ", GAMES_DONE 2, GAMES_2P_PLAYED 0\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("menu: 1 colour bought, 1 board bought"), std::string::npos) << text;
    EXPECT_NE(text.find("coins: " + fmt::format("{:+}", coins - 120) + " stored"), std::string::npos) << text;
}

// A player who comes back twelve hours after each match finds the chest ready every time; with coins
// saved up after a colour the bot buys a board and plays the next match on it.
TEST(AutoplayGuess, ComingBackLaterOpensEveryChestAndABoardIsBoughtAndPlayed) {
    GuessOptions options;
    options.matches = 3;
    options.seed = 2;
    options.awayHours = 12;
    std::ostringstream progress;
    const GuessSummary summary = PlayGuess(options, progress);
    ASSERT_FALSE(summary.stuck) << *summary.stuck;
    EXPECT_TRUE(summary.faults.empty()) << progress.str();
    EXPECT_TRUE(summary.storeErrors.empty()) << progress.str();
    EXPECT_GE(summary.tally.menu.chests, 3);
    EXPECT_GE(summary.tally.menu.coloursBought, 1);
}

// With --rematch every match after the first comes from the result's repeat button: the match scene is
// loaded again, without the coin toss, and the last winner moves first (checked by the bot, so a fault
// would show); the menu is seen once, at the start, and the counters add up as from the menu.
TEST(AutoplayGuess, RematchesByTheRepeatButtonBeginWithTheLastWinner) {
    GuessOptions options;
    options.matches = 3;
    options.seed = 5;
    options.rematch = true;
    const RunOutput run = Autoplay(options);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("autoplay guess: 3 of 3 matches played, 1 player, board 0, seed 5, rematches by the "
                           "repeat button\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(CountOf(run.err, "by the toss;"), 1) << run.err;
    EXPECT_EQ(CountOf(run.err, "as the last winner;"), 2) << run.err;
    EXPECT_NE(run.out.find(", GAMES_DONE 3, "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("faults: 0\n"), std::string::npos) << run.out;
}

// The bot plays both seats of a two-player match, handing the device over between turns. Both runs of the
// same seed say the same thing, byte for byte, on both streams. One match a run keeps the sanitizer build
// quick; the rematch is played in the one-player test.
TEST(AutoplayGuess, TwoPlayerMatchesCompleteAndRepeatExactly) {
    GuessOptions options;
    options.matches = 1;
    options.players = 2;
    options.board = 2;
    options.seed = 3;
    const RunOutput first = Autoplay(options);
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    EXPECT_NE(first.out.find("autoplay guess: 1 of 1 match played, 2 players, board 2, seed 3\n"),
              std::string::npos)
        << first.out;
    EXPECT_NE(first.out.find(", GAMES_WON 0, GAMES_DONE 1, GAMES_2P_PLAYED 1\n"), std::string::npos)
        << first.out;
    EXPECT_NE(first.out.find("none from two-player matches"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("gifts: 1 chest ("), std::string::npos) << "the first visit opens the chest";
    EXPECT_NE(first.out.find("faults: 0\n"), std::string::npos) << first.out;
    EXPECT_EQ(CountOf(first.out, ": 1 win, 0 losses\n"), 1) << first.out;
    EXPECT_EQ(CountOf(first.out, ": 0 wins, 1 loss\n"), 1) << first.out;
    EXPECT_EQ(CountOf(first.err, "player 1 won (") + CountOf(first.err, "player 2 won ("), 1) << first.err;

    const RunOutput second = Autoplay(options);
    EXPECT_EQ(second.exitCode, first.exitCode);
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(second.err, first.err);
}

// A glass over the whole screen takes every tap: the bot says which tap went where, the match cannot go on,
// and the run ends as stuck with the panels that show, instead of hanging.
TEST(AutoplayGuess, ACoveredScreenIsReportedAsAStuckMatch) {
    GuessOptions options;
    options.matches = 3;
    options.matchBudgetSeconds = 4;
    options.registerScenes = [](engine::SceneRegistry& registry) {
        scenes::RegisterAll(registry);
        registry.Register("room1", [](engine::World& w) {
            scenes::BuildRoom1Scene(w);
            engine::GameObject& cover = w.CreateObjectWith<engine::RectTransform>("Cover");
            cover.AddComponent<engine::Canvas>().SetSortingOrder(10);
            engine::GameObject& glass =
                w.CreateObjectWith<engine::RectTransform>("glass", &cover.transform());
            auto& rt = static_cast<engine::RectTransform&>(glass.transform());
            rt.SetAnchorMin({0, 0});
            rt.SetAnchorMax({1, 1});
            rt.SetSizeDelta({0, 0});
            glass.AddComponent<engine::Image>().SetColor({0, 0, 0, 0});
        });
    };
    const RunOutput run = Autoplay(options);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("fault: match 1: a tap on \"Canvas/panelElegirFicha/"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("was taken by \"Cover/glass\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("error: match 1 did not end within 4 s of game time; showing: "),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("panelElegirFicha"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("autoplay guess: 0 of 3 matches played"), std::string::npos) << run.out;
}

TEST(AutoplayGuess, AStoreThatCannotBeOpenedStopsTheRunBeforeItStarts) {
    GuessOptions options;
    options.store = "/proc/duopack-no-such-place/store.db";
    const RunOutput run = Autoplay(options);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("the store \"/proc/duopack-no-such-place/store.db\" cannot be used"),
              std::string::npos)
        << run.err;
}

// The store check compares how far each counter moved with what the counted results earn.
TEST(AutoplayGuess, StoreCheckNamesEveryCounterThatDisagrees) {
    GuessTally tally;
    tally.matches = 5;
    tally.wins[0] = 3;
    tally.losses[0] = 2;
    const StoredCounters before{10, 40, 1, 4, 6};
    struct Case {
        const char* what;
        int players;
        StoredCounters after;
        std::vector<std::string> keys;  // the counters named, in order
    };
    const Case cases[] = {
        {"one player, all agree", 1, {26, 56, 4, 9, 6}, {}},
        {"a loss paid as a win", 1, {28, 58, 4, 9, 6}, {"COINS", "HISTORY_COINS"}},
        {"history not raised", 1, {26, 40, 4, 9, 6}, {"HISTORY_COINS"}},
        {"a win not counted", 1, {26, 56, 3, 9, 6}, {"GAMES_WON"}},
        {"a result counted twice", 1, {26, 56, 4, 10, 6}, {"GAMES_DONE"}},
        {"a one-player match counted as two-player", 1, {26, 56, 4, 9, 7}, {"GAMES_2P_PLAYED"}},
        {"two players, all agree", 2, {10, 40, 1, 9, 11}, {}},
        {"two players paid coins", 2, {14, 44, 1, 9, 11}, {"COINS", "HISTORY_COINS"}},
        {"two-player matches not counted", 2, {10, 40, 1, 9, 6}, {"GAMES_2P_PLAYED"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> errors = CheckStoredCounters(c.players, before, c.after, tally);
        ASSERT_EQ(errors.size(), c.keys.size());
        for (size_t i = 0; i < errors.size(); ++i)
            EXPECT_EQ(errors[i].rfind("stored " + c.keys[i] + " rose by ", 0), 0u) << errors[i];
    }
    // What the menu paid and took: 30 from a chest and 5 from a spin, 20 for a colour; the spin set the
    // games done to 0 before the last two matches.
    GuessTally menuTally = tally;
    menuTally.menu.chests = 1;
    menuTally.menu.chestCoins = 30;
    menuTally.menu.spins = 1;
    menuTally.menu.rouletteCoins = 5;
    menuTally.menu.coloursBought = 1;
    menuTally.menu.coinsSpent = 20;
    menuTally.matchesSinceSpin = 2;
    EXPECT_TRUE(CheckStoredCounters(1, before, {41, 91, 4, 2, 6}, menuTally).empty());
    const std::vector<std::string> menuErrors = CheckStoredCounters(1, before, {61, 91, 4, 9, 6}, menuTally);
    ASSERT_EQ(menuErrors.size(), 2u);
    EXPECT_EQ(menuErrors[0].rfind("stored COINS rose by 51", 0), 0u) << "the colour was not charged";
    EXPECT_EQ(menuErrors[1].rfind("stored GAMES_DONE rose by 5", 0), 0u)
        << "the spin did not reset the games";

    const std::vector<std::string> errors = CheckStoredCounters(1, before, {28, 56, 4, 9, 6}, tally);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(
        errors[0],
        "stored COINS rose by 18 (from 10 to 28), but 3 wins and 2 losses against the computer earn 4 a win "
        "and 2 a loss: 16 expected");
}

}  // namespace
}  // namespace app::autoplay
