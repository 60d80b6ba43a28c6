// The shop bot's card play over a game day: packs opened, cards shown in the cabinets and sold, the play
// table saved for, bought and its fee set, card players paying it and counted at the table; the books
// balance with the table fees and the videos' money, and every dealt card is in the store or sold.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "app/autoplay/shop_autoplay.h"
#include "app/autoplay/shop_bot.h"
#include "platform/core/game_object.h"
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
    // Every player who paid was seen sitting down to play: counted at the table, not as turned away.
    EXPECT_EQ(static_cast<std::size_t>(day.tablePlayers), s.tableFees.size()) << FormatShopSummary(s);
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

// The bot saves for the play table: on its first visit to the computer it watches the money video and,
// while the table is still out of reach, the bank's video too; other furniture waits for the table; the
// table is bought once 60 is left for goods after it, and its fee is set to the highest, 20. The videos'
// money is booked as rewards.
struct SavingCase {
    float money;
    bool buysTable;
};

class ShopSavesForTheTable : public ::testing::TestWithParam<SavingCase> {};

TEST_P(ShopSavesForTheTable, OnTheFirstVisitToTheComputer) {
    const SavingCase c = GetParam();
    ShopOptions options;
    options.beforeLoad = [&](engine::World& world) {
        // Past the tutorial, today's sign-in already claimed, so that neither covers the shop.
        world.prefs().SetInt("Guided", 1);
        world.prefs().SetString("LastSignInDate", "2026-01-01");
        world.prefs().SetInt("SignInDay_0", 1);
        world.prefs().SetFloat("Money", c.money);
    };
    std::ostringstream progress;
    ShopBot bot(options, progress);
    ShopSummary summary;
    ASSERT_TRUE(bot.Boot(summary)) << summary.setupError.value_or("");
    const std::size_t layers = bot.screen_.Layers().size();
    bot.today_.day = 1;
    ASSERT_TRUE(bot.WantsMoneyVideo());
    ASSERT_TRUE(bot.Order()) << bot.activity_;
    EXPECT_FALSE(bot.WantsMoneyVideo()) << "once a day";
    // 700 (400 and both videos) is short of the table's 680 and 60 for goods, so no shelf either, though
    // one (120) would leave 100 to stock it; 750 buys the table and goods with the rest.
    EXPECT_EQ(bot.summary_.rewards, (std::vector<double>{200, 100}));
    EXPECT_EQ(bot.screen_.Layers().size(), layers) << "no furniture bought";
    const engine::GameObject* table = bot.world_.FindByPath("Furniture/tables/0");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->activeInHierarchy(), c.buysTable);
    EXPECT_EQ(std::count(bot.summary_.purchases.begin(), bot.summary_.purchases.end(), 680.0), c.buysTable ? 1 : 0);
    double spent = 0;
    for (double p : bot.summary_.purchases) spent += p;
    EXPECT_EQ(std::llround((c.money + 300 - spent) * 100), *bot.screen_.Money());
    EXPECT_GT(spent, c.buysTable ? 680 : 0) << "goods ordered with what is left";
    if (!c.buysTable) return;
    ASSERT_TRUE(bot.PlayCards()) << bot.activity_;
    EXPECT_FLOAT_EQ(bot.world_.prefs().GetFloat("TablePrice"), 20);
}

INSTANTIATE_TEST_SUITE_P(Money, ShopSavesForTheTable,
                         ::testing::Values(SavingCase{400, false}, SavingCase{450, true}));

}  // namespace
}  // namespace app::autoplay
