#pragma once
// The preference keys of the guessing game: everything it keeps between runs and everything its menu and
// match scenes hand to each other. There is no other save file.
//
// Keys share one store with the shop and the shell and are compared byte for byte: "MUSIC" here and the
// shell's "music" are different keys, as are "LANGUAGE" and "lang". A missing integer key reads as 0 and a
// missing text key as the empty text; `creado` is the value a start writes when it creates the key while
// it is missing, and for keys that nobody creates it is the value they stand for while absent (0).
//
// Readers that clamp: only the ones below that feed an index into a fixed table (ReadBoard, ReadP1C,
// ReadP2C, ReadPlayerColor), so a damaged store or a bad forced board cannot index out of bounds. Every
// other key is read with the store's own GetInt / GetString and taken as it is.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/wall_clock.h"
#include "platform/prefs/pref_store.h"

namespace guessing::claves {

struct IntKey {
    std::string_view name;
    std::int32_t creado;
};

struct TextKey {
    std::string_view name;
    std::string_view creado;
};

// A UTC moment kept as text in the form of engine::FormatIsoUtc ("2026-01-01T09:00:00Z"); created with the
// current time, so it has no fixed creation value.
struct MomentKey {
    std::string_view name;
};

inline constexpr int kNumBoards = 3;        // character board variants 0..2
inline constexpr int kNumBoardColors = 14;  // board colours 0..13, indices into the menu's colour table

// Coin balance; never negative by the purchase rules.
inline constexpr IntKey kCoins{"COINS", 0};
// Lifetime coins earned; rises with every coin grant, never falls. The menu creates it with the value of
// COINS at that moment (COINS is created first, so a first run starts both at 0).
inline constexpr IntKey kHistoryCoins{"HISTORY_COINS", 0};
// Board colours of player 1 and player 2 (the computer in one-player games), 0..13.
inline constexpr IntKey kP1C{"P1C", 0};
inline constexpr IntKey kP2C{"P2C", 1};
// Character board of the next match, 0..2.
inline constexpr IntKey kBoard{"BOARD", 0};
// Human players of the match: 1 against the computer, 2 on one device. Written before each match.
inline constexpr IntKey kPlayers{"PLAYERS", 0};
// First turn of the next match: 0 coin toss, 1 player 1, 2 player 2 or the computer. 0 at every menu start.
inline constexpr IntKey kWhoStarts{"WHOSTARTS", 0};
// Language code of the texts: "EN", "ES", "FR", "DE", "IT", "PT", "PL" or "NL".
inline constexpr TextKey kLanguage{"LANGUAGE", "ES"};
// 1 when music (sound effects) play.
inline constexpr IntKey kMusic{"MUSIC", 1};
inline constexpr IntKey kSfx{"SFX", 1};
// The match assistant is on at 1; 1 at every match start.
inline constexpr IntKey kAssistant{"ASSISTANT", 1};
// What the pending rewarded video pays: 0 a hint, 1 the match coins once more, 2 twenty menu coins.
inline constexpr IntKey kRewardType{"REWARD_TYPE", 0};
// 1 watched to the end, 0 nothing watched, -1 pending. 0 when the menu or the match interface starts.
inline constexpr IntKey kRewardStatus{"REWARD_STATUS", 0};
// Games finished since the last roulette spin; absent until the first result.
inline constexpr IntKey kGamesDone{"GAMES_DONE", 0};
// Wins of the human against the computer; two-player games finished.
inline constexpr IntKey kGamesWon{"GAMES_WON", 0};
inline constexpr IntKey kGames2PPlayed{"GAMES_2P_PLAYED", 0};
// Star rating 1..5 the player gave; absent until rated, and once present the prompt never shows again.
inline constexpr IntKey kRateScore{"RATESCORE", 0};
// When the chest can next be opened; created with the current time, so the first chest is ready at once.
inline constexpr MomentKey kNextChest{"NEXT_CHEST"};
// First start of the menu, written once.
inline constexpr MomentKey kInstallDate{"INSTALLDATE"};

// Keys built from parts (the number in decimal, no padding):
// "BOARD_<board>": 1 when the player owns that board. The menu creates "BOARD_0" as 1; the others stay
// absent until bought.
[[nodiscard]] std::string BoardOwnedKey(int board);
[[nodiscard]] std::int32_t BoardOwnedCreado(int board);
// "BOARD_COLOR_<colour>": 1 when the player owns that colour; created as 1 for colours 0 and 1, 0 otherwise.
[[nodiscard]] std::string BoardColorKey(int colour);
[[nodiscard]] std::int32_t BoardColorCreado(int colour);
// "HELP<player>" for player 1 or 2: 1 once that player used the video hint this match; 0 at match start.
[[nodiscard]] std::string HelpKey(int player);
// "P<player>C": "P1C" or "P2C".
[[nodiscard]] std::string PlayerColorKey(int player);

// Writes the key's creation value when the key is missing; true when it wrote.
bool CreateIfMissing(engine::PrefStore& prefs, const IntKey& key);
bool CreateIfMissing(engine::PrefStore& prefs, const TextKey& key);

// "BOARD" as a board index: a value outside 0..boardCount-1 reads as board 0, the default set, as if the
// key were missing. `boardCount` is the number of variants the scene holds; below 1 it reads 0.
[[nodiscard]] int ReadBoard(const engine::PrefStore& prefs, int boardCount = kNumBoards);
// "P1C" / "P2C" clamped to 0..13: below 0 reads 0, above 13 reads 13.
[[nodiscard]] int ReadP1C(const engine::PrefStore& prefs);
[[nodiscard]] int ReadP2C(const engine::PrefStore& prefs);
// The colour of player 1 or 2, clamped as above; any other player number reads player 2's key, the
// opponent's board.
[[nodiscard]] int ReadPlayerColor(const engine::PrefStore& prefs, int player);

// A moment key: nothing when it is missing or its text does not read back in the stored form.
[[nodiscard]] std::optional<engine::UtcTime> ReadMoment(const engine::PrefStore& prefs, const MomentKey& key);
void WriteMoment(engine::PrefStore& prefs, const MomentKey& key, engine::UtcTime moment);

}  // namespace guessing::claves
