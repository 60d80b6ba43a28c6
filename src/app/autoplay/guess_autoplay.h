#pragma once
// `duopack autoplay guess`: a bot that plays matches of the guessing game the way a person does, in one
// world stepped frame by frame (1/60 s of game time each, as fast as the engine runs). It starts as the app
// does, through the start-up notice "health" and the game chooser's guessing button. Every match is
// started from the menu scene "menu" with the menu's own buttons (see guess_menu.h: the gifts, purchases,
// the board and colour pickers and the start button) and played in "room1" through the buttons and panels
// of the match interface; the result's exit button returns to the menu for the next one.
//
// What the bot may look at: which panels show, the texts on them, the entries of the tile and choice
// panels (crossed, marked by the assistant, their names), the turn arrows, whether a button is greyed out,
// and the boards on the table (the faces of the tiles and whether each stands). It never reads the match
// controller's records to decide anything. What it remembers: its own secret character, the question it is
// asking and the answer it read. It reads the texts as a person who knows the language does: what "yes",
// "no" or "player 2 chooses" look like comes from the game's text table. Every tap goes through the
// interface's hit testing (EventSystem::Click), so a panel that covers a button gets the tap instead, which
// the bot reports as a fault.
//
// How it plays one human seat (player 1, and with two players player 2 as well, each seat knowing only its
// own secret and looking at its own board):
//   - it picks its secret character at random and confirms it; player 1 calls the coin at random;
//   - on its turn, with one tile standing it solves with that character; otherwise it asks, among the
//     questions whose answers split its standing tiles, one that splits them most evenly (ties drawn at
//     random), answering each candidate question for each standing face by the catalogue's rule;
//   - it reads the answer from the answer panel, lowers in the tile panel exactly the standing tiles that
//     answer rules out, and closes the panel (which ends the turn);
//   - when no question tells its standing tiles apart (characters with the same attributes) it solves with
//     one of them drawn at random: a guess, which may lose;
//   - it dismisses the computer's answers and the computer's solution, taps the hand-over panel, and after
//     each result presses the exit button back to the menu, until the requested number of matches is
//     played. With `awayHours` it moves the wall clock on by that much after each match, as a player who
//     comes back later would, so the chest is ready again after 12 hours. With `rematch` it presses the
//     result's repeat button instead, so that every match after the first reloads the match scene and
//     begins with the last winner, and only the last match returns to the menu.
//
// Checks made while playing, each reported once as a fault naming the match it was first seen in: a tap
// taken by another object than the one aimed at; a button the bot needs that is missing or greyed out on
// its turn; a turn button of the game panel that can be pressed on the computer's turn; an answer that reads
// neither yes nor no; assistant marks that differ from the tiles the answer
// rules out; a tile panel entry whose name or lowered state differs from its tile; a "remaining" count that
// differs from the tiles standing on that player's board; a question text on the confirm or answer panel that
// is not the question picked; a match from the menu that does not toss the coin; a
// rematch that tosses it, or gives the first turn to another side than the last winner; a
// hand-over panel that names no player, names the player who just moved, or gives the turn to another player
// than the one it names; a solve with the only character left standing that loses; a one-player reward that
// is not "+4" for a win and "+2" for a loss; a panel that opens without being asked for (it is closed again).
// After the last match the counters in the store are compared with the results counted (see
// CheckStoredCounters).
//
// A match that has not ended after `matchBudgetSeconds` of game time is reported as stuck, with the panels
// that show, and the run stops there. The same options give the same run, byte for byte, on both streams.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/guess_menu.h"

namespace engine {
class SceneRegistry;
}

namespace app::autoplay {

struct GuessOptions {
    int matches = 10;
    std::uint32_t seed = 1;
    int players = 1;  // 1: player 1 against the computer; 2: both seats played by the bot
    int board = 0;    // the character board played until the bot buys another, 0..2
    // Hours of wall clock that pass between two matches (0: none; 12 makes every chest ready again).
    double awayHours = 0;
    // Every match after the first is a rematch: started by the result's repeat button instead of from the
    // menu (the last match still returns to the menu).
    bool rematch = false;
    // "memory", or the path of a preference store file (kept, so counters add up over runs).
    std::string store = "memory";
    // Game time one match may take before it counts as stuck; the longest matches take a few minutes.
    float matchBudgetSeconds = 900;
    // The scenes the world can load; empty means every scene of the package.
    std::function<void(engine::SceneRegistry&)> registerScenes;
};

// The store's counters of the guessing game; a missing key reads 0.
struct StoredCounters {
    int coins = 0;
    int historyCoins = 0;
    int gamesWon = 0;
    int gamesDone = 0;
    int games2PPlayed = 0;
    bool operator==(const StoredCounters&) const = default;
};

// What the bot counted over the matches that ended. With one player side 2 is the computer.
struct GuessTally {
    int matches = 0;
    int wins[2] = {0, 0};
    int losses[2] = {0, 0};
    int questions[2] = {0, 0};
    // How the matches ended: a seat solved right, a seat guessed wrong, the computer solved.
    int solvedRight = 0;
    int solvedWrong = 0;
    int computerSolved = 0;
    double gameSeconds = 0;
    // What the bot did in the menu: purchases, chests and roulette prizes.
    MenuTally menu;
    // Matches ended since the last roulette spin (the spin sets "GAMES_DONE" to 0).
    int matchesSinceSpin = 0;
    bool operator==(const GuessTally&) const = default;
};

struct GuessSummary {
    GuessOptions options;
    GuessTally tally;
    StoredCounters before;  // as stored before the first match
    StoredCounters after;   // as stored after the last one
    std::vector<std::string> faults;
    // Why the run could not start (an unusable store, no match scene); nothing was played then.
    std::optional<std::string> setupError;
    // The report of a match that did not end within its budget.
    std::optional<std::string> stuck;
    // Disagreements between the store and the results counted.
    std::vector<std::string> storeErrors;

    // 0 when everything agreed, 1 after a fault, a stuck match or a store disagreement, 2 when the run
    // could not start.
    int ExitCode() const;
};

// The counters must have moved by exactly what was earned and spent: "HISTORY_COINS" by every coin earned
// (with one player 4 per win and 2 per loss, and in both the chests' and the roulette's coins) and "COINS"
// by that less the prices paid in the menu; with one player "GAMES_WON" by the wins; with two players
// "GAMES_2P_PLAYED" by the matches; "GAMES_DONE" by the matches, or after a roulette spin, which resets it,
// to the matches since the last spin. One clear message per disagreement; empty when all agree.
std::vector<std::string> CheckStoredCounters(int players, const StoredCounters& before,
                                             const StoredCounters& after, const GuessTally& tally);

// Plays the run; progress lines (one per match, faults as they are seen) go to `progress`.
GuessSummary PlayGuess(const GuessOptions& options, std::ostream& progress);

// The summary printed on standard output: results per side, questions and game time per match, the
// counters as stored, and the verdict of the store check.
std::string FormatSummary(const GuessSummary& summary);

// PlayGuess, then the summary on `out` and every error on `err`; returns the exit code.
int RunGuessAutoplay(const GuessOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app::autoplay
