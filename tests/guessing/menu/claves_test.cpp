// The guessing game's preference keys: the stored names and creation values other scenes depend on, the
// keys built from parts, and readers that keep damaged values inside the tables they index.

#include "guessing/menu/claves.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>

#include "platform/prefs/memory_pref_store.h"

namespace guessing::claves {
namespace {

// The names are written out as literals because saved preferences are found by them: after a
// rename, a value stored under the old name would no longer be read.
TEST(GuessPrefKeys, StoredNamesAndCreationValues) {
    const struct {
        IntKey key;
        const char* name;
        int creado;
    } ints[] = {
        {kCoins, "COINS", 0},
        {kHistoryCoins, "HISTORY_COINS", 0},
        {kP1C, "P1C", 0},
        {kP2C, "P2C", 1},
        {kBoard, "BOARD", 0},
        {kPlayers, "PLAYERS", 0},
        {kWhoStarts, "WHOSTARTS", 0},
        {kMusic, "MUSIC", 1},
        {kSfx, "SFX", 1},
        {kAssistant, "ASSISTANT", 1},
        {kRewardType, "REWARD_TYPE", 0},
        {kRewardStatus, "REWARD_STATUS", 0},
        {kGamesDone, "GAMES_DONE", 0},
        {kGamesWon, "GAMES_WON", 0},
        {kGames2PPlayed, "GAMES_2P_PLAYED", 0},
        {kRateScore, "RATESCORE", 0},
    };
    for (const auto& c : ints) {
        EXPECT_EQ(c.key.name, c.name);
        EXPECT_EQ(c.key.creado, c.creado) << c.name;
    }
    EXPECT_EQ(kLanguage.name, "LANGUAGE");
    EXPECT_EQ(kLanguage.creado, "ES");
    // The two moments are checked by name only; a reader has to cope with their absence, as the
    // ReadMoment test shows.
    EXPECT_EQ(kNextChest.name, "NEXT_CHEST");
    EXPECT_EQ(kInstallDate.name, "INSTALLDATE");
}

TEST(GuessPrefKeys, KeysBuiltFromPartsAndFirstRunOwnership) {
    EXPECT_EQ(BoardOwnedKey(0), "BOARD_0");
    EXPECT_EQ(BoardOwnedKey(2), "BOARD_2");
    EXPECT_EQ(BoardColorKey(0), "BOARD_COLOR_0");
    EXPECT_EQ(BoardColorKey(13), "BOARD_COLOR_13");
    // Help keys join the number directly, while board keys put an underscore before it.
    EXPECT_EQ(HelpKey(1), "HELP1");
    EXPECT_EQ(HelpKey(2), "HELP2");
    // Players count from 1, boards and colours from 0.
    EXPECT_EQ(PlayerColorKey(1), kP1C.name);
    EXPECT_EQ(PlayerColorKey(2), kP2C.name);
    // A first run owns board 0 and colours 0 and 1 only.
    for (int board = 0; board < kNumBoards; ++board) EXPECT_EQ(BoardOwnedCreado(board), board == 0) << board;
    // Colours 0 and 1 are also the creation values of P1C and P2C, so both players begin with a
    // colour that is owned. Changing one side means changing the other.
    for (int colour = 0; colour < kNumBoardColors; ++colour)
        EXPECT_EQ(BoardColorCreado(colour), colour <= 1 ? 1 : 0) << colour;
}

TEST(GuessPrefKeys, CreateIfMissingNeverOverwrites) {
    engine::MemoryPrefStore prefs;
    // 57 differs from the creation value 0, so an overwrite would be noticed.
    prefs.SetInt("COINS", 57);
    EXPECT_FALSE(CreateIfMissing(prefs, kCoins));
    EXPECT_EQ(prefs.GetInt("COINS"), 57);
    EXPECT_TRUE(CreateIfMissing(prefs, kP2C));
    EXPECT_EQ(prefs.GetInt("P2C"), 1);
    // The result tells whether the key was created by this call. It is false here even though the
    // stored value equals the creation value.
    EXPECT_FALSE(CreateIfMissing(prefs, kP2C));
    EXPECT_TRUE(CreateIfMissing(prefs, kLanguage));
    EXPECT_EQ(prefs.GetString("LANGUAGE"), "ES");
    prefs.SetString("LANGUAGE", "FR");
    EXPECT_FALSE(CreateIfMissing(prefs, kLanguage));
    EXPECT_EQ(prefs.GetString("LANGUAGE"), "FR");
}

// A value of a key as a test writes it: missing, an integer, or a text under an integer key.
struct Stored {
    enum { Missing, Int, Text } kind;
    int value = 0;
};

// Missing writes nothing. The text is "2", a valid board and colour number, so a reader that
// turned text into a number would be caught.
void Store(engine::PrefStore& prefs, std::string_view key, Stored s) {
    if (s.kind == Stored::Int) prefs.SetInt(key, s.value);
    if (s.kind == Stored::Text) prefs.SetString(key, "2");
}

// A bad board falls back to 0 and is not moved to the nearest valid one: 3 of 3 boards gives 0,
// not 2. The count decides what is valid, so a stored 2 is kept with 3 boards and dropped with 1.
// With no boards the answer is still 0, which therefore does not prove that a board exists.
TEST(GuessPrefReaders, BoardOutsideTheVariantsReadsTheDefaultBoard) {
    const struct {
        Stored stored;
        int boardCount;
        int expected;
    } cases[] = {
        {{Stored::Missing}, 3, 0},      {{Stored::Int, 0}, 3, 0},       {{Stored::Int, 1}, 3, 1},
        {{Stored::Int, 2}, 3, 2},       {{Stored::Int, 3}, 3, 0},       {{Stored::Int, -1}, 3, 0},
        {{Stored::Int, INT_MAX}, 3, 0}, {{Stored::Int, INT_MIN}, 3, 0}, {{Stored::Text}, 3, 0},
        {{Stored::Int, 2}, 1, 0},       {{Stored::Int, 0}, 0, 0},       {{Stored::Int, 4}, 5, 4},
    };
    for (const auto& c : cases) {
        engine::MemoryPrefStore prefs;
        Store(prefs, "BOARD", c.stored);
        EXPECT_EQ(ReadBoard(prefs, c.boardCount), c.expected) << c.stored.value << " of " << c.boardCount;
    }
    engine::MemoryPrefStore prefs;
    prefs.SetInt("BOARD", 7);
    // Without a count the reader uses its default, and 7 lies outside that too.
    EXPECT_EQ(ReadBoard(prefs), 0);
}

TEST(GuessPrefReaders, PlayerColoursAreClampedToTheColourTable) {
    // Colours go to the nearest end instead of back to a default: 14 becomes 13, the last index,
    // and -1 becomes 0.
    const struct {
        Stored stored;
        int expected;
    } cases[] = {
        {{Stored::Missing}, 0},  {{Stored::Int, 0}, 0},       {{Stored::Int, 5}, 5},
        {{Stored::Int, 13}, 13}, {{Stored::Int, 14}, 13},     {{Stored::Int, INT_MAX}, 13},
        {{Stored::Int, -1}, 0},  {{Stored::Int, INT_MIN}, 0}, {{Stored::Text}, 0},
    };
    for (const auto& c : cases) {
        engine::MemoryPrefStore p1;
        Store(p1, "P1C", c.stored);
        EXPECT_EQ(ReadP1C(p1), c.expected) << "P1C " << c.stored.value;
        EXPECT_EQ(ReadPlayerColor(p1, 1), c.expected);
        engine::MemoryPrefStore p2;
        Store(p2, "P2C", c.stored);
        // A missing P2C reads as 0, not as its creation value 1. The readers do not apply creation
        // values, so the second player's starting colour depends on the key having been created
        // first.
        EXPECT_EQ(ReadP2C(p2), c.expected) << "P2C " << c.stored.value;
        EXPECT_EQ(ReadPlayerColor(p2, 2), c.expected);
    }
    engine::MemoryPrefStore prefs;
    prefs.SetInt("P1C", 3);
    prefs.SetInt("P2C", 99);
    EXPECT_EQ(ReadPlayerColor(prefs, 1), 3);
    EXPECT_EQ(ReadPlayerColor(prefs, 2), 13);
    // Player 0 is answered from P2C, giving 99 clamped to 13, and not from P1C, which holds 3.
    EXPECT_EQ(ReadPlayerColor(prefs, 0), 13);
}

TEST(GuessPrefReaders, MomentsReadBackOnlyInTheStoredForm) {
    using namespace std::chrono;
    engine::MemoryPrefStore prefs;
    EXPECT_EQ(ReadMoment(prefs, kNextChest), std::nullopt);
    const engine::UtcTime moment = sys_days{2026y / 3 / 7} + 21h + 4min + 5s;
    WriteMoment(prefs, kNextChest, moment);
    // The stored form is UTC to the second, with a "T" between date and time and a closing "Z".
    EXPECT_EQ(prefs.GetString("NEXT_CHEST"), "2026-03-07T21:04:05Z");
    EXPECT_EQ(ReadMoment(prefs, kNextChest), moment);
    // The third text lacks the "T" and the "Z". The last has the right form but names a day that
    // does not exist, so the reader must check the calendar as well as the layout.
    for (const char* damaged : {"", "tomorrow", "2026-03-07 21:04:05", "2026-02-30T00:00:00Z"}) {
        prefs.SetString("INSTALLDATE", damaged);
        EXPECT_EQ(ReadMoment(prefs, kInstallDate), std::nullopt) << damaged;
    }
    prefs.SetInt("INSTALLDATE", 5);
    // An integer under the key gives the same empty result as a missing key or a damaged text, so
    // callers cannot tell these cases apart.
    EXPECT_EQ(ReadMoment(prefs, kInstallDate), std::nullopt);
}

}  // namespace
}  // namespace guessing::claves
