// The guessing bot's verdict: the store check, the summary and the exit code.

#include <fmt/format.h>

#include <exception>
#include <ostream>

#include "app/autoplay/guess_autoplay.h"

namespace app::autoplay {

namespace {

// Both rates serve CheckStoredCounters and the coins line of FormatSummary, so the check and the
// printed sum use the same figures: 3 wins and 2 losses give 3 x 4 + 2 x 2 = 16.
constexpr int kCoinsPerWin = 4;
constexpr int kCoinsPerLoss = 2;

// Only exactly 1 takes the singular, so zero reads "0 matches".
std::string Plural(int n, const char* one, const char* many) {
    return fmt::format("{} {}", n, n == 1 ? one : many);
}

// Compares the rise of a counter rather than its value, so a store that already held progress
// before the run can be checked too. With before 10, after 22 and 16 expected, it adds a line
// saying the counter rose by 12; a match adds nothing. The expected rise may be negative.
void Expect(std::vector<std::string>& errors, const char* key, int before, int after, int expected,
            const std::string& because) {
    const int rose = after - before;
    if (rose != expected)
        errors.push_back(fmt::format("stored {} rose by {} (from {} to {}), but {}: {} expected", key, rose,
                                     before, after, because, expected));
}

// A run that ended no match prints 0.00 here instead of the result of a division by zero.
double PerMatch(double total, int matches) {
    return matches > 0 ? total / matches : 0.0;
}

}  // namespace

// A setup error takes precedence and gives 2. Otherwise one fault, a stuck run or one store error
// is enough for 1, and 0 needs all three to be absent.
int GuessSummary::ExitCode() const {
    if (setupError) return 2;
    return faults.empty() && !stuck && storeErrors.empty() ? 0 : 1;
}

// Works out from the tally what each counter should have gained and leaves the comparison to
// Expect. No mismatch ends the check early, so the list can name several counters; an empty list
// means the store agrees.
std::vector<std::string> CheckStoredCounters(int players, const StoredCounters& before,
                                             const StoredCounters& after, const GuessTally& tally) {
    std::vector<std::string> errors;
    const std::string ended = fmt::format("{} ended", Plural(tally.matches, "match", "matches"));
    const MenuTally& menu = tally.menu;
    // Gift coins count towards both COINS and HISTORY_COINS, in one-player and two-player runs
    // alike.
    const int gifts = menu.chestCoins + menu.rouletteCoins;
    // The gifts and the purchases are named only when there were any.
    const std::string giftsEarned =
        menu.chests + menu.spins == 0 ? std::string()
                                      : fmt::format(", {} from {} and {} from {}", menu.chestCoins,
                                                    Plural(menu.chests, "chest", "chests"),
                                                    menu.rouletteCoins, Plural(menu.spins, "spin", "spins"));
    const std::string spent = menu.coinsSpent == 0
                                  ? std::string()
                                  : fmt::format(", {} spent on {} and {}", menu.coinsSpent,
                                                Plural(menu.coloursBought, "colour", "colours"),
                                                Plural(menu.boardsBought, "board", "boards"));
    if (players == 1) {
        // Index 0 is player 1, the only side whose results earn coins. With 3 wins, 2 losses, 10
        // gift coins and 20 spent, COINS must rise by 16 + 10 - 20 = 6 and HISTORY_COINS by 26.
        const int coins = kCoinsPerWin * tally.wins[0] + kCoinsPerLoss * tally.losses[0];
        const std::string earned =
            fmt::format("{} and {} against the computer earn {} a win and {} a loss{}",
                        Plural(tally.wins[0], "win", "wins"), Plural(tally.losses[0], "loss", "losses"),
                        kCoinsPerWin, kCoinsPerLoss, giftsEarned);
        Expect(errors, "COINS", before.coins, after.coins, coins + gifts - menu.coinsSpent, earned + spent);
        // Spending does not lower this counter, so neither the expected value nor the reason
        // mentions the purchases.
        Expect(errors, "HISTORY_COINS", before.historyCoins, after.historyCoins, coins + gifts, earned);
        Expect(
            errors, "GAMES_WON", before.gamesWon, after.gamesWon, tally.wins[0],
            fmt::format("player 1 won {} against the computer", Plural(tally.wins[0], "match", "matches")));
        // The counter of the other mode must stay where it was; the two-player branch does the
        // same with GAMES_WON.
        Expect(errors, "GAMES_2P_PLAYED", before.games2PPlayed, after.games2PPlayed, 0,
               "no two-player match was played");
    } else {
        const std::string none = "two-player matches pay no coins" + giftsEarned;
        // With no match income the expected rise goes below zero when purchases exceed gifts: 10
        // from gifts and 20 spent give -10.
        Expect(errors, "COINS", before.coins, after.coins, gifts - menu.coinsSpent, none + spent);
        Expect(errors, "HISTORY_COINS", before.historyCoins, after.historyCoins, gifts, none);
        Expect(errors, "GAMES_WON", before.gamesWon, after.gamesWon, 0,
               "no match against the computer was played");
        Expect(errors, "GAMES_2P_PLAYED", before.games2PPlayed, after.games2PPlayed, tally.matches,
               fmt::format("{} between two players", ended));
    }
    // After a spin GAMES_DONE is expected to hold the matches since that spin, not a rise over its
    // old value. Subtracting the old value turns this into the rise Expect wants: with 5 before
    // and 2 matches since the spin, the expected rise is -3, which is a stored 2.
    if (menu.spins > 0)
        Expect(errors, "GAMES_DONE", before.gamesDone, after.gamesDone,
               tally.matchesSinceSpin - before.gamesDone,
               fmt::format("{} since the last roulette spin",
                           Plural(tally.matchesSinceSpin, "match", "matches")));
    else
        Expect(errors, "GAMES_DONE", before.gamesDone, after.gamesDone, tally.matches, ended);
    return errors;
}

// Takes the verdict from s.storeErrors, so the result of the store check must be in the summary
// before this is called.
std::string FormatSummary(const GuessSummary& s) {
    const GuessOptions& o = s.options;
    const GuessTally& t = s.tally;
    const bool one = o.players != 2;
    const char* side2 = one ? "computer" : "player 2";
    std::string out;
    out +=
        fmt::format("autoplay guess: {} of {} played, {}, board {}, seed {}{}\n", t.matches,
                    Plural(o.matches, "match", "matches"), one ? "1 player" : "2 players", o.board, o.seed,
                    o.rematch ? ", rematches by the repeat button" : "");
    // Side 0 is player 1 and side 1 the opponent, in the same order as the wins, losses and
    // questions arrays.
    for (int side = 0; side < 2; ++side)
        out += fmt::format("{}: {}, {}\n", side == 0 ? "player 1" : side2,
                           Plural(t.wins[side], "win", "wins"), Plural(t.losses[side], "loss", "losses"));
    out += fmt::format("endings: {} solved right, {} guessed wrong", t.solvedRight, t.solvedWrong);
    if (one) out += fmt::format(", {} solved by the computer", t.computerSolved);
    out += '\n';
    out += fmt::format("questions per match: player 1 {:.2f}, {} {:.2f}\n",
                       PerMatch(t.questions[0], t.matches), side2, PerMatch(t.questions[1], t.matches));
    out += fmt::format("game time per match: {:.2f} s\n", PerMatch(t.gameSeconds, t.matches));
    const StoredCounters& a = s.after;
    out +=
        fmt::format("stored: COINS {}, HISTORY_COINS {}, GAMES_WON {}, GAMES_DONE {}, GAMES_2P_PLAYED {}\n",
                    a.coins, a.historyCoins, a.gamesWon, a.gamesDone, a.games2PPlayed);
    const MenuTally& m = t.menu;
    out +=
        fmt::format("menu: {} bought, {} bought, {} unlocked by video, {} coins spent\n",
                    Plural(m.coloursBought, "colour", "colours"), Plural(m.boardsBought, "board", "boards"),
                    Plural(m.videoUnlocks, "board", "boards"), m.coinsSpent);
    out += fmt::format("gifts: {} ({} coins), {} ({} coins, {}, {})\n", Plural(m.chests, "chest", "chests"),
                       m.chestCoins, Plural(m.spins, "roulette spin", "roulette spins"), m.rouletteCoins,
                       Plural(m.chestResets, "chest reset", "chest resets"),
                       Plural(m.colourPrizes, "colour prize", "colour prizes"));
    // This is the change in COINS, negative when more was spent than earned. The sum printed
    // beside it follows the COINS expectation in CheckStoredCounters, so a new source of coins has
    // to be added in both places.
    const int coins = a.coins - s.before.coins;
    const int gifts = m.chestCoins + m.rouletteCoins;
    // The word covers all the store errors, not just the coins: the two coin figures can be equal
    // while it says DISAGREE because GAMES_WON is off.
    const char* verdict = s.storeErrors.empty() ? "agree" : "DISAGREE";
    if (one)
        out += fmt::format("coins: {:+} stored, {} x {} + {} x {} + {} gifts - {} spent = {:+} counted: {}\n",
                           coins, t.wins[0], kCoinsPerWin, t.losses[0], kCoinsPerLoss, gifts, m.coinsSpent,
                           kCoinsPerWin * t.wins[0] + kCoinsPerLoss * t.losses[0] + gifts - m.coinsSpent,
                           verdict);
    else
        out += fmt::format(
            "coins: {:+} stored, none from two-player matches, {} gifts - {} spent = {:+} counted: {}\n",
            coins, gifts, m.coinsSpent, gifts - m.coinsSpent, verdict);
    out += fmt::format("faults: {}\n", s.faults.size());
    if (s.stuck) out += fmt::format("stuck: {}\n", *s.stuck);
    return out;
}

// The err stream also goes to PlayGuess, while out receives nothing but the finished summary, so
// the two can be redirected separately.
int RunGuessAutoplay(const GuessOptions& options, std::ostream& out, std::ostream& err) {
    GuessSummary summary;
    // Nothing in a run is expected to throw; should the library or the store do so, the run ends with a
    // message instead of an abort.
    try {
        summary = PlayGuess(options, err);
    } catch (const std::exception& e) {
        // An exception leaves no summary to print, and the code returned is the same 2 as for a
        // setup error.
        err << "duopack autoplay guess: " << e.what() << '\n';
        return 2;
    }
    if (summary.setupError) {
        err << "duopack autoplay guess: " << *summary.setupError << '\n';
        return summary.ExitCode();
    }
    out << FormatSummary(summary);
    // Flushed before the error lines, so that the summary comes first when both streams go to the
    // same terminal.
    out.flush();
    if (summary.stuck) err << "error: " << *summary.stuck << '\n';
    for (const std::string& e : summary.storeErrors) err << "error: " << e << '\n';
    if (!summary.faults.empty())
        err << "error: " << Plural(static_cast<int>(summary.faults.size()), "fault", "faults")
            << " seen while playing (listed above)\n";
    return summary.ExitCode();
}

}  // namespace app::autoplay
