#pragma once
// What the menu scene sells and gives, and what it promotes: the roulette's arrows with their chances and
// prize pictures, and the promoted games. docs/content.md explains the numbers.

#include <array>
#include <string_view>

namespace scenes::menu {

struct RouletteArrow {
    int chanceFrom;  // the light lands on this arrow for a draw of 1..100 in [chanceFrom, chanceTo]
    int chanceTo;
    std::string_view loot;  // prize picture
};

// In prize order (see giftsController): 5 coins, 5 coins, chest reset, 30 coins, colour, colour, 15 coins,
// 10 coins. The ranges cover 1..100 without gaps or overlaps.
inline constexpr std::array<RouletteArrow, 8> kRouletteArrows{{
    {1, 20, "R904/gifts/coins5"},
    {21, 40, "R904/gifts/coins5"},
    {41, 50, "R904/gifts/chestReset"},
    {51, 55, "R904/gifts/coins30"},
    {56, 63, "R904/gifts/colour"},
    {64, 71, "R904/gifts/colour"},
    {72, 83, "R904/gifts/coins15"},
    {84, 100, "R904/gifts/coins10"},
}};

inline constexpr std::string_view kChestLoot = "R904/gifts/chestLoot";

struct PromotedGame {
    std::string_view name;
    std::string_view storeId;
    std::string_view clip;
};

inline constexpr std::array<PromotedGame, 2> kPromotedGames{{
    {"Pebblewick Ferry", "com.Tarn.PebblewickFerry", "R904/promo/pebblewickFerry"},
    {"Lanternfold", "com.Tarn.Lanternfold", "R904/promo/lanternfold"},
}};

}  // namespace scenes::menu
