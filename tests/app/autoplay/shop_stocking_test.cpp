// The shop bot's stocking in the shop scene "Game": a delivered box carried from the stock point and
// emptied onto the first shelf's layers (one kind per layer, the rest of a box on the next free layer),
// every stocked layer priced one slider step below the market price, and a box of a storage kind the shop
// has no furniture for left where it lies.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/autoplay/shop_bot.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/prefs/pref_store.h"
#include "shop/stock/pc.h"

namespace app::autoplay {
namespace {

using shop::ObjectType;

// A shop past its tutorial, with today's sign-in already claimed, so that neither the overlay nor the
// sign-in panel covers the shop.
void SignedInToday(engine::World& world) {
    world.prefs().SetInt("Guided", 1);
    world.prefs().SetString("LastSignInDate", "2026-01-01");
    world.prefs().SetInt("SignInDay_0", 1);
}

class ShopStockingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bot.Boot(summary)) << summary.setupError.value_or(""); }
    static ShopOptions Options() {
        ShopOptions o;
        o.beforeLoad = SignedInToday;
        return o;
    }

    // Stands in for an order on the computer: one box of `kind` at the stock point, filled as a
    // delivery fills it.
    void Deliver(ObjectType kind, int items) {
        engine::GameObject* pcObject = bot.world_.FindByPath("PC");
        ASSERT_NE(pcObject, nullptr);
        shop::PC* pc = pcObject->GetComponent<shop::PC>();
        if (!pc) {
            pc = &pcObject->AddComponent<shop::PC>();
            pc->stockPoint = &bot.world_.FindByPath("Places/stockPoint")->transform();
            bot.world_.Frames(1);
        }
        ASSERT_NE(pc->Stock(kind, items), nullptr);
        ++bot.expectedBoxes_;
    }

    std::vector<ShopScreen::Layer> FirstShelf() {
        std::vector<ShopScreen::Layer> out;
        for (const ShopScreen::Layer& l : bot.screen_.Layers())
            if (l.name.rfind("货架1_", 0) == 0) out.push_back(l);
        return out;
    }

    ShopOptions options = Options();
    std::ostringstream progress;
    ShopBot bot{options, progress};
    ShopSummary summary;
};

TEST_F(ShopStockingTest, ABoxOfBreadFillsALayerAndStartsTheNextAndEveryLayerIsPriced) {
    Deliver(ObjectType::Bread, 20);
    ASSERT_TRUE(bot.ShelveBoxes()) << bot.activity_;
    std::vector<ShopScreen::Layer> layers = FirstShelf();
    ASSERT_EQ(layers.size(), 4u);
    const int capacity = layers[0].capacity;
    ASSERT_GT(capacity, 10);
    ASSERT_LT(capacity, 20);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(layers[i].kind, ObjectType::Bread) << layers[i].name;
        EXPECT_EQ(layers[i].items, i == 0 ? capacity : 20 - capacity) << layers[i].name;
        EXPECT_EQ(layers[i].tag, "未设置价格") << layers[i].name;
    }
    EXPECT_EQ(layers[2].items, 0);
    // The emptied box is gone, and the player's hands are free.
    EXPECT_TRUE(bot.screen_.Boxes().empty());
    EXPECT_TRUE(bot.pilot_.CanWalk());

    int priced = 0;
    while (bot.PriceLayers()) ++priced;
    EXPECT_EQ(priced, 2);
    // Market price 2.2, cost 1.2: one step of the slider's lower half is (2.2 - 1.2) / 50.
    for (const ShopScreen::Layer& l : FirstShelf())
        if (l.items > 0) {
            EXPECT_EQ(l.tag, "面包: 2.18") << l.name;
        }
    EXPECT_FALSE(bot.stopped_);
}

TEST_F(ShopStockingTest, TwoKindsTakeALayerEachAndAFridgeBoxStaysOnTheFloor) {
    const int capacity = FirstShelf()[0].capacity;
    Deliver(ObjectType::Oil, capacity + 2);
    bot.Wait(80);
    Deliver(ObjectType::Milk, 16);
    bot.Wait(80);
    // Nothing of the shop's stores milk: that box has nowhere to go and is left alone.
    EXPECT_FALSE(bot.LayerFor(ObjectType::Milk).has_value());
    ASSERT_TRUE(bot.ShelveBoxes());
    EXPECT_FALSE(bot.ShelveBoxes());
    std::vector<ShopScreen::Layer> layers = FirstShelf();
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[0].kind, ObjectType::Oil);
    EXPECT_EQ(layers[0].items, capacity);
    EXPECT_EQ(layers[1].kind, ObjectType::Oil);
    EXPECT_EQ(layers[1].items, 2);
    EXPECT_EQ(layers[2].items, 0);
    ASSERT_EQ(bot.screen_.Boxes().size(), 1u);
    EXPECT_EQ(bot.screen_.Boxes()[0].kind, ObjectType::Milk);
    EXPECT_EQ(bot.screen_.Boxes()[0].items, 16);
    // Oil has room for the rest of its second layer, and two free layers.
    EXPECT_EQ(bot.RoomFor(ObjectType::Oil), (capacity - 2) + 2 * capacity);
}

// A box that lies where none of the square sides can be stood on (posts stand on all four, as furniture or
// another box might) is picked up from between them.
TEST_F(ShopStockingTest, ABoxHemmedInOnItsFourSidesIsPickedUpFromACorner) {
    Deliver(ObjectType::Bread, 20);
    bot.Wait(80);
    ASSERT_EQ(bot.screen_.Boxes().size(), 1u);
    engine::GameObject& box = *bot.screen_.Boxes()[0].object;
    // Due south of the player on open floor, so that its first try is a square side too.
    const engine::Vec3 at{bot.pilot_.Feet().x, 0.3f, bot.pilot_.Feet().z - 3};
    box.transform().SetPosition(at);
    box.transform().SetRotation(engine::Quat::Identity());
    for (engine::Vec3 d : {engine::Vec3{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}}) {
        engine::GameObject& post = bot.world_.CreateObject("post");
        post.transform().SetPosition(at + d * 1.35f + engine::Vec3{0, 0.7f, 0});
        post.AddComponent<engine::BoxCollider>().size = {0.4f, 2, 0.4f};
    }
    bot.Wait(60);
    ASSERT_TRUE(bot.PickUp(box)) << bot.activity_;
    EXPECT_TRUE(bot.screen_.CarriedBox().has_value());
}

// A box on the pallet's far half, seen from across the shop: the sides whose standing places lie on the
// pallet or behind the wall are not walked to; it is picked up from a side the player can stand at, within
// seconds (it took the bot 48 s of walking into the pallet and the wall before).
TEST_F(ShopStockingTest, ABoxOnThePalletsFarHalfIsPickedUpWithoutWalkingIntoThePallet) {
    Deliver(ObjectType::Bread, 20);
    bot.Wait(80);
    ASSERT_EQ(bot.screen_.Boxes().size(), 1u);
    engine::GameObject& box = *bot.screen_.Boxes()[0].object;
    box.transform().SetPosition({-5.95f, 0.62f, 4.58f});
    box.transform().SetRotation(engine::Quat::Identity());
    ASSERT_TRUE(bot.pilot_.WalkTo({-1.87f, 0, 1.51f}));
    bot.Wait(60);
    const long long before = bot.frames_;
    ASSERT_TRUE(bot.PickUp(box)) << bot.activity_;
    EXPECT_LT(bot.frames_ - before, 60 * 5);
}

// With money to spare after the goods for the first shelf, the computer sells the bot a second shelf (the
// first furniture row that allows a piece), which stands in the shop at once, and goods for it; every
// purchase is booked.
TEST(ShopStockingMoney, MoneyToSpareBuysASecondShelfAndGoodsForIt) {
    ShopOptions options;
    // The first shelf's four layers take up to 2048 of goods (64 legend packs).
    options.beforeLoad = [](engine::World& world) {
        SignedInToday(world);
        world.prefs().SetFloat("Money", 3000);
    };
    std::ostringstream progress;
    ShopBot bot(options, progress);
    ShopSummary summary;
    ASSERT_TRUE(bot.Boot(summary));
    ASSERT_EQ(bot.screen_.Layers().size(), 4u);
    ASSERT_TRUE(bot.Order()) << bot.activity_;
    EXPECT_TRUE(bot.pilot_.CanWalk()) << "the bot left the computer";
    std::vector<ShopScreen::Layer> layers = bot.screen_.Layers();
    ASSERT_EQ(layers.size(), 8u);
    EXPECT_EQ(layers[4].name, "货架2_第1层");
    ASSERT_GE(bot.summary_.purchases.size(), 2u);
    EXPECT_NE(std::find(bot.summary_.purchases.begin(), bot.summary_.purchases.end(), 120.0),
              bot.summary_.purchases.end());
    double spent = 0;
    for (double p : bot.summary_.purchases) spent += p;
    EXPECT_EQ(std::llround(spent * 100), 300000 - *bot.screen_.Money());
    // What was ordered fits the eight layers and arrives at the stock point.
    EXPECT_GT(bot.expectedBoxes_, 0);
    EXPECT_TRUE(bot.WaitFor(
        [&] { return static_cast<int>(bot.screen_.Boxes().size()) == bot.expectedBoxes_; }, 60 * 30))
        << bot.screen_.Boxes().size() << " of " << bot.expectedBoxes_;
}

// A fridge stands in the shop (one enlargement made, one fridge bought): the bot orders the goods that
// need it too, and a box of them goes into the fridge, never onto the ordinary shelf.
TEST(ShopStockingMoney, FridgeGoodsGoIntoTheFridge) {
    ShopOptions options;
    options.beforeLoad = [](engine::World& world) {
        SignedInToday(world);
        // Enough for a box of cheese (40), the best-paying goods this money buys.
        world.prefs().SetFloat("Money", 40);
        world.prefs().SetInt("ExpansionCount", 1);
        world.prefs().SetInt("PurchasedFridgeNum", 1);
    };
    std::ostringstream progress;
    ShopBot bot(options, progress);
    ShopSummary summary;
    ASSERT_TRUE(bot.Boot(summary));
    ASSERT_TRUE(bot.HasLayersOf(shop::DepositType::Fridge));
    // Milk is stored in a fridge; the fridge takes it, the ordinary shelf does not.
    const std::optional<ShopScreen::Layer> milk = bot.LayerFor(shop::ObjectType::Milk);
    ASSERT_TRUE(milk.has_value());
    EXPECT_EQ(milk->storage, shop::DepositType::Fridge);
    EXPECT_EQ(milk->name.rfind("冰柜1_", 0), 0u) << milk->name;
    const auto plan = bot.PlanOrder();
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].first, shop::ObjectType::Cheese);

    ASSERT_TRUE(bot.Order());
    ASSERT_TRUE(bot.WaitFor([&] { return !bot.screen_.Boxes().empty(); }, 60 * 5));
    ASSERT_TRUE(bot.ShelveBoxes()) << bot.activity_;
    for (const ShopScreen::Layer& l : bot.screen_.Layers()) {
        if (l.items == 0) continue;
        EXPECT_EQ(bot.Record(l.kind)->shelfType, l.storage) << l.name;
    }
    int inFridge = 0;
    for (const ShopScreen::Layer& l : bot.screen_.Layers())
        if (l.storage == shop::DepositType::Fridge) inFridge += l.items;
    EXPECT_GT(inFridge, 0);
}

// With the store level and the money for it, the computer's enlargement row opens the next strip of the
// floor; the money it costs is booked.
TEST(ShopStockingMoney, MoneyAndLevelBuyAnEnlargement) {
    ShopOptions options;
    // Enough for goods for two shelves, the second shelf and the enlargement (1000) with its reserve.
    options.beforeLoad = [](engine::World& world) {
        SignedInToday(world);
        world.prefs().SetFloat("Money", 9000);
    };
    std::ostringstream progress;
    ShopBot bot(options, progress);
    ShopSummary summary;
    ASSERT_TRUE(bot.Boot(summary));
    engine::GameObject* strip = bot.world_.FindByPath("storeExpansion/unExpansionLevels0");
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->activeSelf());
    ASSERT_TRUE(bot.Order());
    EXPECT_TRUE(strip->activeSelf());
    EXPECT_EQ(bot.world_.prefs().GetInt("ExpansionCount"), 1);
    EXPECT_NE(std::find(bot.summary_.purchases.begin(), bot.summary_.purchases.end(), 1000.0),
              bot.summary_.purchases.end());
    double spent = 0;
    for (double p : bot.summary_.purchases) spent += p;
    EXPECT_EQ(std::llround(spent * 100), 900000 - *bot.screen_.Money());
}

}  // namespace
}  // namespace app::autoplay
