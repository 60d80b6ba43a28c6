// The shop bot's card play over a game day: packs opened, cards shown in the cabinets and sold, the play
// table bought and its fee set, card players paying it; the books balance with the table fees and every
// dealt card is in the store or sold.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/autoplay/shop_autoplay.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"

namespace app::autoplay {
namespace {

TEST(ShopCards, ARichShopSellsCardsAndRentsTheTableWithTheBooksBalanced) {
    ShopOptions options;
    std::optional<int> tables;
    std::optional<float> fee;
    // A shop past its tutorial, with money for the table from the start.
    options.beforeLoad = [](engine::World& world) {
        world.prefs().SetInt("Guided", 1);
        world.prefs().SetFloat("Money", 1000);
    };
    ShopSummary s;
    {
        std::ostringstream progress;
        s = PlayShop(options, progress);
        ASSERT_FALSE(s.setupError) << *s.setupError;
        ASSERT_FALSE(s.stuck) << *s.stuck << "\n" << progress.str();
        if (s.cardsDealt == 0) ADD_FAILURE() << progress.str();
    }
    ASSERT_EQ(s.days.size(), 1u);
    const ShopDay& day = s.days[0];
    EXPECT_GT(s.cardsDealt, 0) << FormatShopSummary(s);
    EXPECT_GT(day.cardsSold, 0);
    EXPECT_GT(day.cardRevenue, 0);
    EXPECT_LE(day.cardRevenue, day.revenue);
    EXPECT_GT(day.tableFees, 0) << "card players paid for the table; purchases " << ::testing::PrintToString(s.purchases) << FormatShopSummary(s);
    EXPECT_FALSE(s.tableFees.empty());
    // Each player of a pair pays the same fee for the pair's play time.
    EXPECT_EQ(s.tableFees.size() % 2, 0u);
    EXPECT_TRUE(s.bookErrors.empty()) << s.bookErrors.front();
    long long sales = 0, purchases = 0, fees = 0, rewards = 0;
    for (double v : s.rewards) rewards += std::llround(v * 100);
    for (double v : s.sales) sales += std::llround(v * 100);
    for (double v : s.purchases) purchases += std::llround(v * 100);
    for (double v : s.tableFees) fees += std::llround(v * 100);
    EXPECT_EQ(std::llround(s.storedMoney * 100), 100000 + sales + fees + rewards - purchases);
    ASSERT_TRUE(s.storedCards);
    EXPECT_EQ(*s.storedCards + day.cardsSold, s.cardsDealt);
}

}  // namespace
}  // namespace app::autoplay
