#pragma once
// The market-price multiplier of each print quality: a card's market price is its character's base price
// times the multiplier of its quality, rounded to two decimals. The table is the data asset
// "M62/Data/CardQualityDataManager":
//   {"qualities": [{"cardQualityType": "基本普通", "multiplier": 1}, ...]}
// one entry per quality, by identifier. A quality the asset leaves out keeps the shop's standard
// multiplier (kStandardMultipliers); a missing or malformed asset is reported and the
// whole standard table applies (a warning), so a card never loses its price to bad content.

#include <array>
#include <string_view>

#include "shop/catalogue/shop_enums.h"

namespace engine {
class Log;
class Resources;
}  // namespace engine

namespace shop {

struct CardQualityTable {
    static constexpr std::string_view kResourcePath = "M62/Data/CardQualityDataManager";
    // By quality value 0..11.
    static constexpr std::array<float, 12> kStandardMultipliers{1,    2.1f, 5.1f,  11.3f, 7.1f,  13.5f,
                                                                23.5f, 35.3f, 25.1f, 50.1f, 75.3f, 112.4f};

    std::array<float, 12> multipliers = kStandardMultipliers;

    [[nodiscard]] float MultiplierOf(CardQualityType quality) const;
    // basePrice x multiplier in 32-bit floats, rounded to two decimals (ties to the even hundredth).
    [[nodiscard]] float MarketPrice(float basePrice, CardQualityType quality) const;

    [[nodiscard]] static CardQualityTable Load(engine::Resources& resources, engine::Log& log);
};

}  // namespace shop
