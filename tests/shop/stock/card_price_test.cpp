// A card's market price follows from its base price and quality; the card price panel's slider runs from
// half the market price to three times it.

#include <gtest/gtest.h>

#include "shop/catalogue/card_quality_table.h"
#include "shop/stock/card.h"
#include "shop/stock/card_price_manager.h"

namespace shop {
namespace {

TEST(CardMarketPrice, IsTheBasePriceTimesTheQualitysMultiplierToTheCent) {
    struct Case {
        float base;
        CardQualityType quality;
        float market;
    };
    const Case cases[] = {
        {10, CardQualityType::基本普通, 10},     {10, CardQualityType::黄金版普通, 113},
        {10, CardQualityType::全图普通闪, 1124}, {0.3f, CardQualityType::黄金版普通, 3.39f},
        {0.8f, CardQualityType::EX普通闪, 60.24f}, {1.25f, CardQualityType::第一版普通, 2.62f},
        {0, CardQualityType::全图普通闪, 0},
    };
    const CardQualityTable standard;
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(standard.MarketPrice(c.base, c.quality), c.market) << c.base << " " << int(c.quality);
        EXPECT_FLOAT_EQ(CardMarketPrice(c.base, c.quality), c.market);
    }
}

TEST(CardPriceSlider, RunsFromHalfTheMarketPriceToThreeTimesItWithTheMarketPriceAtOneFifth) {
    struct Case {
        float v, price;
    };
    for (const Case& c : {Case{0, 50}, Case{0.2f, 100}, Case{1, 300}, Case{-1, 50}, Case{2, 300}}) {
        EXPECT_FLOAT_EQ(CardPriceManager::SliderToCardPrice(c.v, 100), c.price) << c.v;
    }
    EXPECT_FLOAT_EQ(CardPriceManager::CardPriceToSlider(100, 100), 0.2f);
    // A stored price outside the range is pulled to the nearer end; no market price puts it at 0.
    EXPECT_FLOAT_EQ(CardPriceManager::CardPriceToSlider(10, 100), 0);
    EXPECT_FLOAT_EQ(CardPriceManager::CardPriceToSlider(1000, 100), 1);
    EXPECT_FLOAT_EQ(CardPriceManager::CardPriceToSlider(5, 0), 0);
}

}  // namespace
}  // namespace shop
