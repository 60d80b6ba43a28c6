// ShelfManager and the shelves' part of the save: owned furniture activated at start, unlocking, the
// limit tables, registration under the shelf's name, and the shelf snapshot written by real shelves and
// restored into them.

#include "shop/stock/shelf_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/memory_pref_store.h"
#include "stock_world.h"

namespace shop {
namespace {

using test::kFrame;

// Prepares furniture that exists in the scene but is inactive, then opens the shop and watches
// which pieces become active. The purchase counts in the preference store decide this, so tests
// write them and call Furnish before Open. A piece registers with the save manager when it is
// activated, and Registered reads those names back in order.
class ShelfManagerTest : public test::StockWorld {
protected:
    // Five ordinary shelves and two fridges in the manager's lists, none active yet.
    void Furnish() {
        // List order matters: pieces are activated from the front, so the number owned is also the
        // index of the next piece to unlock.
        for (int i = 0; i < 5; ++i)
            shelfManager->shelfs.emplace_back(
                &MakeShelf("S" + std::to_string(i), DepositType::Normal, 2, 4).gameObject());
        for (int i = 0; i < 2; ++i)
            shelfManager->fridges.emplace_back(
                &MakeShelf("F" + std::to_string(i), DepositType::Fridge, 1, 4).gameObject());
    }
    std::vector<std::string> Registered() const {
        std::vector<std::string> out;
        for (const auto& r : prefs->shelfInfo()) out.push_back(r.name);
        return out;
    }
};

TEST_F(ShelfManagerTest, StartActivatesTheOwnedPiecesWhichRegisterUnderTheirNames) {
    world.prefs().SetInt("PurchasedShelfNum", 2);
    world.prefs().SetInt("PurchasedFridgeNum", 1);
    Furnish();
    Open();
    EXPECT_TRUE(shelfManager->shelfs[0]->activeSelf());
    EXPECT_TRUE(shelfManager->shelfs[1]->activeSelf());
    EXPECT_FALSE(shelfManager->shelfs[2]->activeSelf());
    EXPECT_TRUE(shelfManager->fridges[0]->activeSelf());
    EXPECT_FALSE(shelfManager->fridges[1]->activeSelf());
    EXPECT_EQ(Registered(), (std::vector<std::string>{"S0", "S1", "F0"}));
    EXPECT_EQ(ShelfManager::AllShelves(world).size(), 3u);
    // Inactive pieces are not counted: two shelves with two layers each and one fridge with one
    // layer make 5.
    EXPECT_EQ(ShelfManager::AllShelfLayers(world).size(), 5u);
}

TEST_F(ShelfManagerTest, UnlockingActivatesTheNextPieceAndCountsIt) {
    Furnish();
    Open();
    // With nothing stored, the shop starts with one shelf and no fridge, so the next shelf to
    // unlock is index 1 and the next fridge index 0.
    ASSERT_EQ(prefs->purchasedShelfNum(), 1);
    EXPECT_TRUE(shelfManager->UnLockShelf(ShelfType::Shelf));
    EXPECT_TRUE(shelfManager->shelfs[1]->activeSelf());
    EXPECT_EQ(world.prefs().GetInt("PurchasedShelfNum", 0), 2);
    EXPECT_EQ(Registered(), (std::vector<std::string>{"S0", "S1"}));
    EXPECT_TRUE(shelfManager->UnLockShelf(ShelfType::Fridge));
    EXPECT_EQ(Registered(), (std::vector<std::string>{"S0", "S1", "F0"}));

    // No further piece in the scene: refused, nothing counted.
    ASSERT_TRUE(shelfManager->UnLockShelf(ShelfType::Fridge));
    EXPECT_FALSE(shelfManager->CanUnLockShelf(ShelfType::Fridge));
    EXPECT_FALSE(shelfManager->UnLockShelf(ShelfType::Fridge));
    EXPECT_EQ(prefs->purchasedFridgeNum(), 2);
    EXPECT_FALSE(shelfManager->UnLockShelf(ShelfType::Table)) << "the test scene has no table";
}

TEST_F(ShelfManagerTest, LimitTablesByExpansionCount) {
    Open();
    EXPECT_EQ(shelfManager->CanBuyNum(ShelfType::Shelf, 0), 3);
    EXPECT_EQ(shelfManager->CanBuyNum(ShelfType::ShelfDouble, 0), 1);
    EXPECT_EQ(shelfManager->CanBuyNum(ShelfType::Fridge, 0), 0);
    EXPECT_EQ(shelfManager->CanBuyNum(ShelfType::CardShelf, 0), 1);
    EXPECT_EQ(shelfManager->CanBuyNum(ShelfType::FridgeDouble, 6), 3);
    EXPECT_EQ(shelfManager->CanBuyNum(ShelfType::Freezer, 7), 7);
    EXPECT_EQ(shelfManager->CanBuyNum(ShelfType::Table, 3), 1);
    // The tables cover expansion counts 0 to 7. Anything outside, on either side, gives a limit of
    // 0 instead of reading beyond the table.
    EXPECT_EQ(shelfManager->CanBuyNum(ShelfType::Shelf, 8), 0);
    EXPECT_EQ(shelfManager->CanBuyNum(ShelfType::Shelf, -1), 0);
}

TEST_F(ShelfManagerTest, CatalogueAnswersByFixtureKind) {
    Open();
    const ShelfData* shelf = shelfManager->GetShelfByType(ShelfType::Fridge);
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->shelfType, ShelfType::Fridge);
}

TEST_F(ShelfManagerTest, ALaterManagerHandsItsSceneToTheFirstAndGoes) {
    Open();
    ShelfManager* first = ShelfManager::instance.get();
    ASSERT_EQ(first, shelfManager);
    engine::GameObject& piece = world.CreateObject("newScenePiece");
    engine::GameObject& go = world.CreateObject("ShelfManager2");
    // Kept inactive while its lists are filled, because the handover happens once the object
    // becomes active and would otherwise find them empty.
    go.SetActive(false);
    ShelfManager& later = go.AddComponent<ShelfManager>();
    later.shelfs.emplace_back(&piece);
    // One entry for each expansion count from 0 to 7. The value 4 differs from the usual 3, which
    // shows below that the first manager took over the table too.
    later.canBuyShelfNum = {4, 4, 4, 4, 4, 4, 4, 4};
    go.SetActive(true);
    world.Step(kFrame);
    EXPECT_EQ(ShelfManager::instance.get(), first);
    ASSERT_EQ(first->shelfs.size(), 1u);
    EXPECT_EQ(first->shelfs[0].get(), &piece);
    EXPECT_EQ(first->CanBuyNum(ShelfType::Shelf, 0), 4);
    EXPECT_EQ(world.Find("ShelfManager2"), nullptr);
}

TEST_F(ShelfManagerTest, DuplicateShelfNamesLeaveTheSecondUnregistered) {
    Open();
    ActiveShelf("Same", DepositType::Normal, 1, 2);
    // The name is the key of the registration, so the second shelf adds no entry under it.
    ActiveShelf("Same", DepositType::Normal, 1, 2);
    EXPECT_EQ(Registered(), std::vector<std::string>{"Same"});
}

TEST(ShelfRegistration, AShelfWithoutASaveManagerSaysSo) {
    engine::World world;
    engine::GameObject& go = world.CreateObject("lonely");
    // Activation triggers the registration, so the name is set first. This bare world has no save
    // manager, and the shelf must log that and carry on.
    go.SetActive(false);
    go.AddComponent<Shelf>().objectInfo = "lonely";
    go.SetActive(true);
    EXPECT_TRUE(world.log().Contains("No PlayerPrefsManager"));
}

// --- the snapshot written by shelves and restored into them ---------------------------------------------

// Two shops one after the other on the same store: the first stocks and prices shelves and ends, the
// second starts from what the first saved.
class ShelfSnapshotRoundTrip : public ::testing::Test {
protected:
    class Shop : public test::StockWorld {
    public:
        // StockWorld is a test fixture with a pure virtual TestBody; the empty override allows a
        // Shop to be created as an ordinary object. The framework does not run SetUp on it, so the
        // tests call Furnish and Open themselves.
        void TestBody() override {}
        void Furnish() {
            shelfManager->shelfs.emplace_back(&MakeShelf("S0", DepositType::Normal, 3, 6).gameObject());
            shelfManager->shelfs.emplace_back(&MakeShelf("S1", DepositType::Normal, 1, 6).gameObject());
            shelfManager->fridges.emplace_back(&MakeShelf("F0", DepositType::Fridge, 2, 6).gameObject());
        }
        ShelfLayer& LayerOf(int shelf, int layer) {
            // The index counts active shelves only. With two shelves and one fridge owned, 0 is
            // S0, 1 is S1 and 2 is F0.
            Shelf* s = ShelfManager::AllShelves(world)[std::size_t(shelf)];
            return *s->shelfLayers[std::size_t(layer)];
        }
    };
};

TEST_F(ShelfSnapshotRoundTrip, StockedShelvesComeBackAsTheyWereSaved) {
    const std::string expected =
        "Shelf:S0;Layer:S0,0,Cereal,3,4.5;Layer:S0,1,None,0,0;Layer:S0,2,Flour,2,0;"
        "Shelf:S1;Layer:S1,0,None,0,0;"
        "Shelf:F0;Layer:F0,0,Milk,6,2.8;Layer:F0,1,None,0,0;";
    std::string saved;
    {
        // The first shop ends with this block, before the second is created, so only the saved
        // text passes from one to the other.
        auto shop = std::make_unique<Shop>();
        shop->world.prefs().SetInt("PurchasedShelfNum", 2);
        shop->world.prefs().SetInt("PurchasedFridgeNum", 1);
        shop->Furnish();
        shop->Open();
        // The box holds exactly the n items that are put in, so it ends up empty and is gone after
        // the frame, leaving the hands free for the next call. A price of 0 leaves the layer
        // unpriced.
        const auto stock = [&](int shelf, int layer, ObjectType kind, int n, float price) {
            Box& box = shop->Carry(shop->FilledBox(kind, n));
            ShelfLayer& target = shop->LayerOf(shelf, layer);
            shop->LookAt(target);
            for (int i = 0; i < n; ++i) shop->Click("putInProductButton");
            if (price > 0) target.SetPrice(price);
            shop->world.Step(kFrame);
            (void)box;
        };
        stock(0, 0, ObjectType::Cereal, 3, 4.5f);
        stock(0, 2, ObjectType::Flour, 2, 0);
        stock(2, 0, ObjectType::Milk, 6, 2.8f);
        shop->prefs->SaveShelfInfo();
        saved = shop->SavedShelfInfo();
        EXPECT_EQ(saved, expected);
    }

    Shop shop;
    shop.world.prefs().SetInt("PurchasedShelfNum", 2);
    shop.world.prefs().SetInt("PurchasedFridgeNum", 1);
    // The snapshot must be in the store before Open, which restores the shelves from it.
    shop.world.prefs().SetString("ShelfInfo", saved);
    shop.Furnish();
    shop.Open();
    ShelfLayer& cereal = shop.LayerOf(0, 0);
    ASSERT_EQ(cereal.LiveProducts().size(), 3u);
    EXPECT_EQ(cereal.shelfLayerProductType, ObjectType::Cereal);
    EXPECT_EQ(cereal.price(), 4.5f);
    EXPECT_EQ(cereal.priceTag->Text(), "麦片: 4.5");
    for (const auto& item : cereal.LiveProducts()) {
        EXPECT_EQ(item->productLayerPrice, 4.5f);
        EXPECT_EQ(item->productName, "麦片");
        EXPECT_EQ(item->state, ProductCurrentState::ProductLayer);
    }
    ShelfLayer& flour = shop.LayerOf(0, 2);
    EXPECT_EQ(flour.LiveProducts().size(), 2u);
    // A stocked layer with price 0 shows the tag for a missing price, which differs from the tag
    // of an empty layer.
    EXPECT_EQ(flour.priceTag->Text(), "未设置价格");
    EXPECT_EQ(shop.LayerOf(0, 1).priceTag->Text(), "无商品");
    EXPECT_EQ(shop.LayerOf(2, 0).LiveProducts().size(), 6u);
    EXPECT_TRUE(shop.LayerOf(2, 0).GetIsFull());

    // The restored items are placed on their points and are as good as stocked ones.
    shop.world.RunFor(1.2f);
    EXPECT_NEAR(engine::Vec3::Distance(cereal.LiveProducts()[2]->transform().position(),
                                       cereal.productPoints[2]->position()),
                0, 1e-4f);
    // Saving the restored shop must give the same text again, so repeated loading and saving does
    // not change the stock.
    shop.prefs->SaveShelfInfo();
    EXPECT_EQ(shop.SavedShelfInfo(), expected);
}

TEST_F(ShelfSnapshotRoundTrip, SavedContentsThatNoLongerFitAreCutOrSkipped) {
    Shop shop;
    // One shelf owned; the text names a second, an index past the layers, too many items, a price on an
    // empty layer, and goods that belong in a fridge.
    shop.world.prefs().SetString("ShelfInfo",
                                 "Shelf:S0;Layer:S0,0,Cereal,9,3;Layer:S0,1,None,0,2;Layer:S0,7,Cereal,1,1;"
                                 "Layer:S0,2,Milk,2,2;Shelf:S1;Layer:S1,0,Cereal,2,2;");
    shop.Furnish();
    shop.Open();
    ASSERT_EQ(ShelfManager::AllShelves(shop.world).size(), 1u);
    EXPECT_EQ(shop.LayerOf(0, 0).LiveProducts().size(), 6u) << "cut to the layer's six points";
    EXPECT_TRUE(shop.LayerOf(0, 2).GetIsNull()) << "milk does not go on an ordinary shelf";
    // Counts the products in the whole world: the six cereals are all there is, so skipped entries
    // leave no stray items behind.
    EXPECT_EQ(shop.world.FindObjectsOfType<Product>().size(), 6u);
}

}  // namespace
}  // namespace shop
