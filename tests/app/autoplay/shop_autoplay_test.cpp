// The shop bot's whole run: a game day played through the shop's interface ends with the books
// balanced against the store (the "Money" key equals the starting money plus every sale booked minus
// every purchase) and a table that adds up; the same options give the same output; a shop the bot
// cannot serve in is reported as stuck, with what it was trying to do.

#include "app/autoplay/shop_autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "shop/floor/counter.h"

namespace app::autoplay {
namespace {

struct RunOutput {
    int exitCode = 0;
    std::string out, err;
};

RunOutput Autoplay(const ShopOptions& options) {
    std::ostringstream out, err;
    RunOutput run;
    run.exitCode = RunShopAutoplay(options, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

long long Cents(double money) {
    return std::llround(money * 100);
}

// From a fresh store: the tutorial first (the guided customer's sale is booked like any other), then the
// day goes on to the night with the shop open, a hired cashier serving for a while.
TEST(ShopAutoplay, OneDayBalancesTheBooksAgainstTheStoredMoney) {
    ShopOptions options;
    std::ostringstream progress;
    const ShopSummary s = PlayShop(options, progress);
    ASSERT_FALSE(s.setupError) << *s.setupError;
    ASSERT_FALSE(s.stuck) << *s.stuck << "\n" << progress.str();
    ASSERT_TRUE(s.tutorialSeconds);
    EXPECT_GT(*s.tutorialSeconds, 10);
    ASSERT_EQ(s.days.size(), 1u);
    const ShopDay& day = s.days[0];
    EXPECT_TRUE(day.slept);
    EXPECT_GT(day.served, 5) << "a day of the open shop serves customers";
    EXPECT_GT(s.purchases.size(), 0u) << "the shop was stocked through the computer";

    // The store's money against the bot's own books, to the cent.
    long long sales = 0, purchases = 0, rewards = 0;
    for (double v : s.sales) sales += Cents(v);
    for (double v : s.purchases) purchases += Cents(v);
    for (double v : s.rewards) rewards += Cents(v);
    EXPECT_EQ(Cents(s.startMoney), 10000);
    EXPECT_EQ(Cents(s.storedMoney), Cents(s.startMoney) + sales + rewards - purchases);
    // The day's sign-in was claimed (doubled by its video) and the computer's money video watched.
    EXPECT_EQ(s.signIns.size(), 1u);
    EXPECT_GT(rewards, 0);
    // The day's row: its revenue and spending are the run's, the money is what it started with plus
    // the profit.
    EXPECT_EQ(Cents(day.revenue), sales);
    EXPECT_EQ(Cents(day.spent), purchases);
    EXPECT_EQ(Cents(day.rewards), rewards);
    EXPECT_EQ(Cents(day.money), Cents(s.startMoney) + Cents(day.revenue) + rewards - Cents(day.spent));
    EXPECT_EQ(static_cast<int>(s.sales.size()), day.served);
    // Both ways of paying came up and were settled: the exact amount typed, the exact change given.
    EXPECT_GT(s.cardPayments, 0);
    EXPECT_GT(s.cashPayments, 0);
    EXPECT_EQ(s.cardPayments + s.cashPayments + s.cashierSales, day.served);
    // A cashier was hired by video while customers waited, and its sales are among those booked.
    EXPECT_GT(s.cashiersHired, 0);
    EXPECT_GT(s.cashierSales, 0);
    EXPECT_GE(day.level, 1);
    EXPECT_TRUE(s.bookErrors.empty()) << s.bookErrors.front();
    EXPECT_EQ(s.ExitCode(), 0);
    // Progress names the game day and hour, from opening to the night.
    EXPECT_NE(progress.str().find("day 1 08:00"), std::string::npos) << progress.str();
    EXPECT_NE(progress.str().find("day 1 23:00"), std::string::npos);
}

TEST(ShopAutoplay, TheBookCheckFindsAStoreThatDisagrees) {
    ShopSummary s;
    s.startMoney = 100;
    s.sales = {7.35, 12.5};
    s.purchases = {30};
    ShopDay day;
    day.day = 1;
    day.revenue = 19.85;
    day.spent = 30;
    day.money = 89.85f;
    s.days = {day};
    s.storedMoney = 89.85f;
    EXPECT_TRUE(CheckBooks(s).empty());
    // A cent missing in the store; a day whose money is not its profit away from the day before.
    s.storedMoney = 89.84f;
    ASSERT_EQ(CheckBooks(s).size(), 1u);
    EXPECT_NE(CheckBooks(s)[0].find("89.84"), std::string::npos) << CheckBooks(s)[0];
    s.storedMoney = 89.85f;
    s.days[0].money = 90;
    EXPECT_EQ(CheckBooks(s).size(), 1u);
}

// Notes the most log lines and host calls the world held undrained at the end of any frame.
class BacklogWatch : public engine::Component {
    ENGINE_COMPONENT(BacklogWatch)
public:
    size_t* most = nullptr;
    void LateUpdate() override {
        *most = std::max({*most, world().log().Pending().size(), world().hostCalls().Pending().size()});
    }
};

// A long run keeps only what came since the bot's last look: the world's log and host record are emptied
// as it goes, so they do not grow with the days played.
TEST(ShopAutoplay, TheWorldsRecordsStayShortOverALongRun) {
    ShopOptions options;
    options.playSeconds = 300;
    size_t most = 0;
    options.onLoaded = [&most](engine::World& world) {
        world.CreateObject("backlogWatch").AddComponent<BacklogWatch>().most = &most;
    };
    std::ostringstream progress;
    const ShopSummary s = PlayShop(options, progress);
    ASSERT_FALSE(s.stuck) << *s.stuck;
    EXPECT_GT(most, 0u) << "the watch saw the game log";
    EXPECT_LT(most, 100u) << "lines pile up undrained: " << most;
}

TEST(ShopAutoplay, TheSameOptionsGiveTheSameOutput) {
    ShopOptions options;
    options.seed = 7;
    options.playSeconds = 90;
    const RunOutput first = Autoplay(options);
    const RunOutput second = Autoplay(options);
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.err, second.err);
    EXPECT_NE(first.out.find("(cut short)"), std::string::npos) << first.out;
}

TEST(ShopAutoplay, AShopWithoutAWorkingTillIsReportedAsStuck) {
    ShopOptions options;
    options.stuckSeconds = 40;
    // A shop past its tutorial, today's sign-in claimed: no boxes but the ones the bot orders.
    options.beforeLoad = [](engine::World& world) {
        world.prefs().SetInt("Guided", 1);
        world.prefs().SetString("LastSignInDate", "2026-01-01");
        world.prefs().SetInt("SignInDay_0", 1);
    };
    // The counter can no longer be used: the bot cannot get behind the till.
    options.onLoaded = [](engine::World& world) {
        if (engine::GameObject* counter = world.FindByPath("Counter"))
            if (shop::Counter* c = counter->GetComponent<shop::Counter>()) c->objectInfo.clear();
    };
    const RunOutput run = Autoplay(options);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("error: stuck: no progress for 40 s of game time"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("walking behind the till"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("stuck:"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace app::autoplay
