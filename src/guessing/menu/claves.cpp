/*
 * Builds the numbered key names and wraps the preference store with create-once writes,
 * range-limited reads and moments kept as text. Nothing is cached, so each read reflects the store
 * at that time. The readers never write, so an out-of-range value stays stored as it was.
 */
#include "guessing/menu/claves.h"

#include <algorithm>

#include "platform/clock/date_text.h"

namespace guessing::claves {

std::string BoardOwnedKey(int board) {
    return "BOARD_" + std::to_string(board);
}

std::int32_t BoardOwnedCreado(int board) {
    return board == 0 ? 1 : 0;
}

std::string BoardColorKey(int colour) {
    return "BOARD_COLOR_" + std::to_string(colour);
}

std::int32_t BoardColorCreado(int colour) {
    return colour == 0 || colour == 1 ? 1 : 0;
}

std::string HelpKey(int player) {
    return "HELP" + std::to_string(player);
}

std::string PlayerColorKey(int player) {
    return "P" + std::to_string(player) + "C";
}

// Presence decides, not value: a stored 0 counts as existing and is kept.
bool CreateIfMissing(engine::PrefStore& prefs, const IntKey& key) {
    if (prefs.HasKey(key.name)) return false;
    prefs.SetInt(key.name, key.creado);
    return true;
}

bool CreateIfMissing(engine::PrefStore& prefs, const TextKey& key) {
    if (prefs.HasKey(key.name)) return false;
    prefs.SetString(key.name, key.creado);
    return true;
}

int ReadBoard(const engine::PrefStore& prefs, int boardCount) {
    const std::int32_t board = prefs.GetInt(kBoard.name);
    return board >= 0 && board < boardCount ? board : 0;
}

// Out-of-range colours go to the nearest end, unlike boards, which fall back to 0: a stored 20
// reads 13.
int ReadP1C(const engine::PrefStore& prefs) {
    return std::clamp(prefs.GetInt(kP1C.name), 0, kNumBoardColors - 1);
}

// While the key is missing this gives 0, not the creation value 1, so creation must come first for
// the players' default colours to differ.
int ReadP2C(const engine::PrefStore& prefs) {
    return std::clamp(prefs.GetInt(kP2C.name), 0, kNumBoardColors - 1);
}

int ReadPlayerColor(const engine::PrefStore& prefs, int player) {
    return player == 1 ? ReadP1C(prefs) : ReadP2C(prefs);
}

std::optional<engine::UtcTime> ReadMoment(const engine::PrefStore& prefs, const MomentKey& key) {
    if (!prefs.HasKey(key.name)) return std::nullopt;
    return engine::ParseIsoUtc(prefs.GetString(key.name));
}

void WriteMoment(engine::PrefStore& prefs, const MomentKey& key, engine::UtcTime moment) {
    prefs.SetString(key.name, engine::FormatIsoUtc(moment));
}

}  // namespace guessing::claves
