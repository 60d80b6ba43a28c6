// The price slider's two halves and their inverse, computed in 32-bit floats.

#include "shop/stock/price_slider.h"

#include <gtest/gtest.h>

namespace shop {
namespace {

struct SliderCase {
    float cost, market, value, price;
};

TEST(PriceSlider, HalvesRunFromCostToMarketAndOnToThreeTimesMarket) {
    const SliderCase cases[] = {
        {2, 5, 0.0f, 2},
        {2, 5, 0.25f, 3.5f},
        {2, 5, 0.5f, 5},
        {2, 5, 0.75f, 10},
        {2, 5, 1.0f, 15},
        {2, 5, 0.49f, 4.94f},
        // A market price below the cost: the left half runs downwards.
        {8, 5, 0.0f, 8},
        {8, 5, 0.25f, 6.5f},
        {8, 5, 0.5f, 5},
        {8, 5, 1.0f, 15},
        // A product given away: everything right of the middle is three times nothing.
        {0, 0, 0.75f, 0},
    };
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "cost " << c.cost << " market " << c.market << " v " << c.value);
        EXPECT_FLOAT_EQ(SliderToPrice(c.value, c.cost, c.market), c.price);
    }
}

TEST(PriceSlider, MiddleAndEndsAreExactInFloats) {
    // The ends and the middle carry no rounding noise, so a price set there is exactly c, m or 3m.
    EXPECT_EQ(SliderToPrice(0.0f, 2.35f, 4.7f), 2.35f);
    EXPECT_EQ(SliderToPrice(0.5f, 2.35f, 4.7f), 4.7f);
    EXPECT_EQ(SliderToPrice(1.0f, 2.35f, 4.7f), 4.7f + 2.0f * 4.7f * 1.0f);
}

TEST(PriceSlider, PriceFindsItsPlaceOnTheSlider) {
    const SliderCase cases[] = {
        {2, 5, 0.0f, 2},
        {2, 5, 0.0f, 1},  // at or below the cost: the left end
        {2, 5, 0.25f, 3.5f},
        {2, 5, 0.5f, 5},  // the left half and the middle
        {2, 5, 0.75f, 10},
        {2, 5, 1.0f, 15},  // the right half and its end
        {2, 5, 1.0f, 20},  // above three times the market price: the right end
        {8, 5, 0.0f, 5},
        {8, 5, 0.0f, 8},  // market below cost: everything up to the cost is 0
        {8, 5, 0.5f + (9 - 5) / 10.0f * 0.5f, 9},
        {0, 0, 1.0f, 3},  // no market price: nothing to divide by, the right end
    };
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "cost " << c.cost << " market " << c.market << " p " << c.price);
        EXPECT_FLOAT_EQ(PriceToSlider(c.price, c.cost, c.market), c.value);
    }
}

}  // namespace
}  // namespace shop
