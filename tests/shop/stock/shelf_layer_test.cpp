// ShelfLayer: the storage-kind rule, one product kind per layer, capacity, put-in and take-out with their
// popups, the empty-hands take-out, the price carried by items, and the snapshot saved after every change.

#include "shop/stock/shelf_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stock_world.h"

namespace shop {
namespace {

using test::kFrame;

// Stocks the first layer of an ordinary shelf with two layers of six placement points each. The
// usual path is to Carry a filled box, LookAt a layer, which sets up its buttons, and Click them;
// results are read from the popups, the description, the price tag and the saved snapshot. Some
// tests call the layer's methods directly to reach the checks behind a disabled or outdated
// button. There TakeProduct moves an item from the box to the layer, and ReplaceProduct moves one
// from the layer to the box.
class ShelfLayerTest : public test::StockWorld {
protected:
    void SetUp() override {
        Open();
        shelf = &ActiveShelf("S1", DepositType::Normal, 2, 6);
        layer = shelf->shelfLayers[0].get();
        // Reading the popups also clears them, so this drops whatever the setup produced and each
        // test sees only its own messages.
        Popups();
    }
    // Puts `n` items of the carried box on the layer through the put-in button.
    void PutIn(int n) {
        // Needs a carried box and an earlier LookAt on the layer, because the button acts on the
        // layer being looked at.
        for (int i = 0; i < n; ++i) Click("putInProductButton");
    }
    std::size_t LayerCount() { return layer->LiveProducts().size(); }

    Shelf* shelf = nullptr;
    ShelfLayer* layer = nullptr;
};

TEST_F(ShelfLayerTest, WrongStorageKindTurnsTheDescriptionRedAndKeepsPutInOff) {
    struct Case {
        DepositType shelfKind;
        ObjectType goods;
        std::string line;
    };
    // The expected line depends on the goods and not on the shelf: the last two rows use different
    // shelves and share one text.
    const Case cases[] = {
        {DepositType::Normal, ObjectType::Milk, "该商品只能放在冰柜"},
        {DepositType::Normal, ObjectType::Cake, "该商品只能放在冰箱"},
        {DepositType::Fridge, ObjectType::Cereal, "该商品只能放在货架"},
        {DepositType::Freezer, ObjectType::CommonCardPack, "该商品只能放在货架"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each row gets a new name, K0, K1 and so on, because a second shelf under a name already
        // taken is not registered.
        Shelf& other = ActiveShelf("K" + std::to_string(n++), c.shelfKind, 1, 6);
        ShelfLayer& target = *other.shelfLayers[0];
        Box& box = Carry(FilledBox(c.goods, 4));
        LookAt(target);
        EXPECT_EQ(Description(), c.line);
        EXPECT_EQ(DescriptionColour(), engine::Color::Red());
        EXPECT_FALSE(Enabled("putInProductButton"));
        // A stale press moves nothing.
        target.TakeProduct();
        EXPECT_TRUE(target.GetIsNull());
        EXPECT_EQ(box.LiveProducts().size(), 4u);
        // The box is let go and the layer deselected before the next row, so the player carries
        // nothing over; the frame lets the destruction go through.
        box.CancelAction();
        target.selected(false);
        world.Destroy(&box.gameObject());
        world.Step(kFrame);
    }
}

TEST_F(ShelfLayerTest, RightStorageKindShowsShelfAndLayerNameInWhite) {
    Carry(FilledBox(ObjectType::Cereal, 3));
    LookAt(*layer);
    // The layer number shown counts from one, so index 0 of S1 reads as layer 1.
    EXPECT_EQ(Description(), "S1_1层");
    EXPECT_EQ(DescriptionColour(), engine::Color::White());
    EXPECT_TRUE(Enabled("putInProductButton"));
    EXPECT_FALSE(Enabled("takeOutProductButton")) << "nothing on the layer yet";
    EXPECT_FALSE(Enabled("setPriceButton"));
    EXPECT_EQ(player->currentShelfLayer.get(), layer);
}

TEST_F(ShelfLayerTest, LayerBoundToOneKindRefusesAnotherOfTheSameStorageKind) {
    Box& cereal = Carry(FilledBox(ObjectType::Cereal, 3));
    LookAt(*layer);
    PutIn(1);
    // The first item put in binds the layer to its kind; from here on only cereal fits.
    EXPECT_EQ(layer->shelfLayerProductType, ObjectType::Cereal);
    // The cereal box has to be let go before the player can carry the flour.
    cereal.CancelAction();

    Box& flour = Carry(FilledBox(ObjectType::Flour, 3));
    LookAt(*layer);
    EXPECT_EQ(Description(), "S1_1层") << "flour belongs on this kind of shelf";
    EXPECT_FALSE(Enabled("putInProductButton"));
    EXPECT_FALSE(Enabled("takeOutProductButton")) << "the box holds another kind";
    // Both calls go past the disabled buttons, so the methods' own kind checks must refuse. The
    // counts below, still 1 and 3, show that nothing moved in either direction.
    layer->TakeProduct();
    layer->ReplaceProduct();
    EXPECT_EQ(LayerCount(), 1u);
    EXPECT_EQ(flour.LiveProducts().size(), 3u);
    EXPECT_EQ(layer->LiveProducts()[0]->objectType, ObjectType::Cereal);

    // The other layer is free and takes the flour.
    LookAt(*shelf->shelfLayers[1]);
    EXPECT_TRUE(Enabled("putInProductButton"));
}

TEST_F(ShelfLayerTest, LayerTakesExactlyOneItemPerPlacementPoint) {
    Box& box = Carry(FilledBox(ObjectType::Cereal, 12));
    LookAt(*layer);
    PutIn(5);
    EXPECT_TRUE(Enabled("putInProductButton"));
    EXPECT_TRUE(Popups().empty());
    // The sixth item fills the six points, and the popup comes together with it. A further attempt
    // is refused with a different text, which names the layer, and the box keeps its 12 - 6 = 6
    // items.
    PutIn(1);
    EXPECT_EQ(LayerCount(), 6u);
    EXPECT_EQ(Popups(), std::vector<std::string>{"该货架商品已满"});
    EXPECT_FALSE(Enabled("putInProductButton"));
    EXPECT_TRUE(Enabled("takeOutProductButton"));

    layer->TakeProduct();  // a press that slipped through
    EXPECT_EQ(Popups(), std::vector<std::string>{"1层商品已满"});
    EXPECT_EQ(LayerCount(), 6u);
    EXPECT_EQ(box.LiveProducts().size(), 6u);
    EXPECT_TRUE(layer->GetIsFull());
}

TEST_F(ShelfLayerTest, ItemsMoveToTheirPointsAndTurnToTheLayer) {
    Carry(FilledBox(ObjectType::Cereal, 3));
    LookAt(*layer);
    PutIn(3);
    // Items travel to their points by tween, so positions are compared only after enough world
    // time for the placement to end.
    world.RunFor(1.2f);
    const auto& items = layer->LiveProducts();
    ASSERT_EQ(items.size(), 3u);
    // Item n stands on point n - 1 (the first two share point 0 by the placement rule).
    EXPECT_NEAR(engine::Vec3::Distance(items[2]->transform().position(), layer->productPoints[2]->position()),
                0, 1e-4f);
    EXPECT_NEAR(engine::Vec3::Distance(items[0]->transform().position(), layer->productPoints[0]->position()),
                0, 1e-4f);
    for (const auto& item : items) {
        EXPECT_EQ(item->transform().parent(), &layer->transform());
        EXPECT_EQ(item->state, ProductCurrentState::ProductLayer);
    }
}

TEST_F(ShelfLayerTest, EmptiedBoxIsDroppedAndDestroyedWithItsPopup) {
    Box& box = Carry(FilledBox(ObjectType::Cereal, 2));
    // The box reference must not be used after the frame below, so the handle is what tells
    // whether the box still exists.
    engine::Ref<Box> handle(&box);
    LookAt(*layer);
    PutIn(2);
    EXPECT_EQ(Popups(), std::vector<std::string>{"箱中商品已清空"});
    // The player's hands are freed at once, while the box object itself is checked only after a
    // frame. The layer holds 2 of 6 items, so the box's popup is the only one.
    EXPECT_EQ(player->state, PlayerState::Default);
    EXPECT_FALSE(player->currentBox);
    world.Step(kFrame);
    EXPECT_FALSE(handle) << "an empty box never stays behind";
    // Empty hands: put-in off, take-out on (it would bring a new box).
    EXPECT_FALSE(Enabled("putInProductButton"));
    EXPECT_TRUE(Enabled("takeOutProductButton"));
}

TEST_F(ShelfLayerTest, TakeOutWithEmptyHandsBringsAnEmptyBoxAndFillsItOne) {
    Carry(FilledBox(ObjectType::Cereal, 3));
    LookAt(*layer);
    PutIn(3);
    // Lets the emptied box disappear, so that the click below starts with truly empty hands; its
    // popup is then discarded.
    world.Step(kFrame);
    ASSERT_FALSE(player->currentBox);
    Popups();

    // One click does two things: it brings a new box to the player's box point and moves one item
    // into it. The layer goes from 3 to 2, and the new box takes over the kind of that item.
    Click("takeOutProductButton");
    Box* fresh = player->currentBox.get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(player->state, PlayerState::TakeBox);
    EXPECT_EQ(fresh->transform().parent(), controller->boxPoint.get());
    EXPECT_EQ(fresh->LiveProducts().size(), 1u);
    EXPECT_EQ(fresh->boxProductType, ObjectType::Cereal);
    EXPECT_EQ(LayerCount(), 2u);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(ShelfLayerTest, TakingTheLastItemOffAPricedLayerForgetsPriceAndKind) {
    engine::Ref<Box> first(&Carry(FilledBox(ObjectType::Cereal, 2)));
    LookAt(*layer);
    PutIn(2);
    layer->SetPrice(4.5f);
    EXPECT_EQ(layer->priceTag->Text(), "麦片: 4.5");
    Popups();

    // The first click leaves one item, so price and kind stay and no popup appears. The second
    // empties the layer, which clears price, kind and tag together, so the next goods do not
    // inherit 4.5.
    Click("takeOutProductButton");
    EXPECT_TRUE(Popups().empty());
    Click("takeOutProductButton");
    EXPECT_EQ(Popups(), std::vector<std::string>{"该货架商品已清空"});
    EXPECT_EQ(layer->price(), 0);
    EXPECT_EQ(layer->shelfLayerProductType, ObjectType::None);
    EXPECT_EQ(layer->priceTag->Text(), "无商品");
    Box* inHands = player->currentBox.get();
    ASSERT_NE(inHands, nullptr);
    EXPECT_FALSE(first) << "the first box was emptied and destroyed";
    // The price is cleared on the items as well, including the one taken out while the layer was
    // still priced.
    for (const auto& item : inHands->LiveProducts()) EXPECT_EQ(item->productLayerPrice, 0);
    EXPECT_FALSE(Enabled("takeOutProductButton"));
    EXPECT_FALSE(Enabled("setPriceButton"));
}

TEST_F(ShelfLayerTest, FullBoxRefusesMoreWithItsPopup) {
    Carry(FilledBox(ObjectType::Cereal, 3));
    LookAt(*layer);
    PutIn(3);
    world.Step(kFrame);
    // A box holds 20, so 19 leaves room for exactly one more: the click fills it, and the direct
    // call below is refused with the same popup. The layer drops from 3 to 2 and stays there.
    Box& box = Carry(FilledBox(ObjectType::Cereal, 19));
    LookAt(*layer);
    Popups();
    EXPECT_TRUE(Enabled("takeOutProductButton"));
    Click("takeOutProductButton");
    EXPECT_TRUE(box.GetIsFull());
    EXPECT_EQ(Popups(), std::vector<std::string>{"箱中商品已满"});
    EXPECT_FALSE(Enabled("takeOutProductButton"));
    layer->ReplaceProduct();
    EXPECT_EQ(Popups(), std::vector<std::string>{"箱中商品已满"});
    EXPECT_EQ(LayerCount(), 2u);
    EXPECT_EQ(box.LiveProducts().size(), 20u);
}

TEST_F(ShelfLayerTest, BoxOfTwelveIsNotFullAndTakesItemsBack) {
    Box& box = Carry(FilledBox(ObjectType::Cereal, 12));
    LookAt(*layer);
    PutIn(6);
    box.CancelAction();
    Box& other = Carry(FilledBox(ObjectType::Cereal, 12));
    // Fullness is measured against the capacity of 20 and not against what the box came with: 12 +
    // 6 = 18 still leaves room.
    EXPECT_FALSE(other.GetIsFull());
    LookAt(*layer);
    for (int i = 0; i < 6; ++i) Click("takeOutProductButton");
    EXPECT_EQ(other.LiveProducts().size(), 18u);
    EXPECT_FALSE(other.GetIsFull());
}

TEST_F(ShelfLayerTest, ItemCarriesTheLayerPriceFromTheMomentItIsOnTheLayer) {
    Carry(FilledBox(ObjectType::Cereal, 4));
    LookAt(*layer);
    PutIn(1);
    // One item has to be on the layer first, since an empty layer ignores SetPrice. The second
    // item then arrives on a layer that is already priced.
    layer->SetPrice(5);
    PutIn(1);
    // No frame has passed: the placement tweens have not even started.
    ASSERT_EQ(LayerCount(), 2u);
    EXPECT_EQ(layer->LiveProducts()[1]->productLayerPrice, 5);
    // Running past the placement shows that the end of the tween does not overwrite the price.
    world.RunFor(1.5f);
    EXPECT_EQ(layer->LiveProducts()[1]->productLayerPrice, 5);
}

TEST_F(ShelfLayerTest, SetPriceCopiesThePriceIntoEveryItem) {
    Carry(FilledBox(ObjectType::Cereal, 4));
    LookAt(*layer);
    PutIn(4);
    world.Step(kFrame);
    EXPECT_EQ(layer->priceTag->Text(), "未设置价格");
    ASSERT_TRUE(Enabled("setPriceButton"));
    Click("setPriceButton");
    EXPECT_TRUE(ui->setPriceCanvas->activeSelf());
    EXPECT_FALSE(ui->virtualJoystickCanvas->activeSelf());
    // Opening the price panel reports its state code exactly once, and the joystick stays hidden
    // until the price is confirmed.
    EXPECT_EQ(stateCodes, std::vector<int>{ShelfLayer::kSetPriceStateCode});
    priceManager->myPriceSlider->SetValue(0.75f);  // cereal: market 4 -> 4 + 0.25 * 2 * 8 = 8
    priceManager->SetPrice();
    EXPECT_FALSE(ui->setPriceCanvas->activeSelf());
    EXPECT_TRUE(ui->virtualJoystickCanvas->activeSelf());
    EXPECT_EQ(layer->price(), 8);
    for (const auto& item : layer->LiveProducts()) EXPECT_EQ(item->productLayerPrice, 8);
    EXPECT_EQ(layer->priceTag->Text(), "麦片: 8");
    // A Layer entry reads shelf name, layer index from zero, kind, item count and price. An empty
    // layer is written as None,0,0, so the entries keep their positions.
    EXPECT_EQ(SavedShelfInfo(), "Shelf:S1;Layer:S1,0,Cereal,4,8;Layer:S1,1,None,0,0;");
}

TEST_F(ShelfLayerTest, EveryChangeSavesTheShelfSnapshot) {
    Box& box = Carry(FilledBox(ObjectType::Cereal, 3));
    LookAt(*layer);
    const std::string before = SavedShelfInfo();
    PutIn(1);
    EXPECT_EQ(SavedShelfInfo(), "Shelf:S1;Layer:S1,0,Cereal,1,0;Layer:S1,1,None,0,0;");
    PutIn(1);
    EXPECT_EQ(SavedShelfInfo(), "Shelf:S1;Layer:S1,0,Cereal,2,0;Layer:S1,1,None,0,0;");
    Click("setPriceButton");
    // Right of the middle the slider runs from 4 to 12, so 0.01 adds 0.01 * 2 * 8 = 0.16 and the
    // price becomes 4.16.
    priceManager->myPriceSlider->SetValue(0.5f + 0.01f);  // one plus step above the market price 4
    priceManager->SetPrice();
    EXPECT_EQ(SavedShelfInfo(), "Shelf:S1;Layer:S1,0,Cereal,2,4.16;Layer:S1,1,None,0,0;");
    LookAt(*layer);
    Click("takeOutProductButton");
    EXPECT_EQ(SavedShelfInfo(), "Shelf:S1;Layer:S1,0,Cereal,1,4.16;Layer:S1,1,None,0,0;");
    // The box had 1 item left after two were put in, and the one taken out makes 2. Putting both
    // back brings the layer to 3.
    EXPECT_EQ(box.LiveProducts().size(), 2u);

    // Customers take them one by one: every take is saved, and the last one resets the layer.
    PutIn(2);
    // Kept so that the same item can be offered for removal again at the end, when RemoveProduct
    // must answer false because the layer no longer lists it.
    Product& last = *layer->LiveProducts().back();
    EXPECT_EQ(SavedShelfInfo(), "Shelf:S1;Layer:S1,0,Cereal,3,4.16;Layer:S1,1,None,0,0;");
    ASSERT_TRUE(layer->RemoveProduct(last));
    EXPECT_EQ(SavedShelfInfo(), "Shelf:S1;Layer:S1,0,Cereal,2,4.16;Layer:S1,1,None,0,0;");
    EXPECT_TRUE(layer->RemoveProduct(*layer->LiveProducts().back()));
    EXPECT_TRUE(layer->RemoveProduct(*layer->LiveProducts().back()));
    EXPECT_EQ(SavedShelfInfo(), "Shelf:S1;Layer:S1,0,None,0,0;Layer:S1,1,None,0,0;");
    EXPECT_EQ(layer->priceTag->Text(), "无商品");
    EXPECT_FALSE(layer->RemoveProduct(last)) << "not on the layer any more";
    EXPECT_NE(before, SavedShelfInfo());
}

TEST_F(ShelfLayerTest, StaleButtonsCheckAgainAfterACustomerEmptiedTheLayer) {
    Carry(FilledBox(ObjectType::Cereal, 1));
    LookAt(*layer);
    PutIn(1);
    // The only item emptied the box, and this frame removes it. The player's hands are therefore
    // empty when ReplaceProduct is called below.
    world.Step(kFrame);
    ASSERT_TRUE(Enabled("setPriceButton"));
    // The buttons were wired while the item was there; a customer takes it.
    ASSERT_TRUE(layer->RemoveProduct(*layer->LiveProducts().back()));
    layer->SetPriceAction();
    EXPECT_FALSE(ui->setPriceCanvas->activeSelf()) << "nothing to price";
    // The layer has to look for an item before it fetches a box; in the other order the player
    // would be left holding an empty one.
    layer->ReplaceProduct();
    EXPECT_FALSE(player->currentBox) << "no empty box brought for nothing";
    layer->SetPrice(3);  // a panel confirmed late
    EXPECT_EQ(layer->price(), 0);
    EXPECT_TRUE(ui->virtualJoystickCanvas->activeSelf());
}

TEST_F(ShelfLayerTest, DroppingABoxWhileLookingAtALayerRefreshesItsButtons) {
    Box& box = Carry(FilledBox(ObjectType::Cereal, 5));
    LookAt(*layer);
    PutIn(2);
    EXPECT_TRUE(Enabled("putInProductButton"));
    // No second LookAt follows: letting the box go must itself refresh the buttons of the layer
    // still being looked at. Put-in needs a box and goes off, while take-out works with empty
    // hands and stays on.
    box.CancelAction();
    EXPECT_FALSE(Enabled("putInProductButton"));
    EXPECT_TRUE(Enabled("takeOutProductButton"));
    EXPECT_EQ(player->currentShelfLayer.get(), layer);
    EXPECT_EQ(box.transform().parent(), nullptr);
}

TEST_F(ShelfLayerTest, DeselectingHidesTheButtonsAndForgetsTheLayer) {
    LookAt(*layer);
    EXPECT_TRUE(ui->shelfButtons->activeSelf());
    layer->selected(false);
    EXPECT_FALSE(ui->shelfButtons->activeSelf());
    EXPECT_FALSE(player->currentShelfLayer);
    EXPECT_FALSE(ui->objectInfoText->gameObject().activeSelf());
}

// A pack that opens whenever asked.
class OpeningPack : public Product {
    ENGINE_COMPONENT(OpeningPack)
public:
    // Destroys its own object and returns true to report success, so the layer has to cope with an
    // item that vanishes during the call.
    bool OpenPack() override {
        world().Destroy(&gameObject());
        return true;
    }
};

TEST_F(ShelfLayerTest, OpeningPacksSavesEachTimeAndTheLastKeepsPriceAndKind) {
    for (int i = 0; i < 2; ++i) {
        OpeningPack& pack = world.CreateObject("pack").AddComponent<OpeningPack>();
        pack.objectType = ObjectType::CommonCardPack;
        // Stocked by hand without a box: the item goes into the list first, and Putaway then
        // places it on the layer.
        layer->products.emplace_back(&pack);
        layer->Putaway(pack);
    }
    layer->SetPrice(7);
    LookAt(*layer);
    ASSERT_TRUE(ui->openCardPackButton->gameObject().activeSelf());
    Click("openCardPackButton");
    EXPECT_EQ(SavedShelfInfo(), "Shelf:S1;Layer:S1,0,CommonCardPack,1,7;Layer:S1,1,None,0,0;");
    Click("openCardPackButton");
    // Opening the last pack differs from taking the last item out: kind and price stay, so the
    // snapshot holds a kind with a count of 0. Only the price button goes off, as there is no item
    // to price.
    EXPECT_EQ(SavedShelfInfo(), "Shelf:S1;Layer:S1,0,CommonCardPack,0,7;Layer:S1,1,None,0,0;");
    EXPECT_FALSE(ui->openCardPackButton->gameObject().activeSelf());
    EXPECT_EQ(layer->shelfLayerProductType, ObjectType::CommonCardPack);
    EXPECT_EQ(layer->priceTag->Text(), "普通卡包: 7");
    EXPECT_FALSE(Enabled("setPriceButton"));
    layer->selected(false);
    EXPECT_FALSE(ui->openCardPackButton->gameObject().activeSelf());
}

// The tutorial steps that the layer ends, each only at its own step.
TEST_F(ShelfLayerTest, TutorialAdvancesAtEmptyBoxSetPriceAndConfirm) {
    engine::GameObject& guideGo = world.CreateObjectWith<engine::RectTransform>("GuideMask", canvasT);
    GuideMask& guide = guideGo.AddComponent<GuideMask>();
    // The guide is put into its running state by hand, with ten steps so that the steps reached
    // here, 3 to 7, stay inside the list.
    guide._steps.resize(10);
    guide._isInitialized = true;
    guide.guideing = true;
    // Step 3 ends when the box is emptied, 4 when the price panel opens, 5 with the first move of
    // the slider and 6 when the price is confirmed.
    guide._currentStep = 3;

    Carry(FilledBox(ObjectType::Cereal, 2));
    LookAt(*layer);
    PutIn(1);
    EXPECT_EQ(guide._currentStep, 3) << "the box is not empty yet";
    PutIn(1);
    EXPECT_EQ(guide._currentStep, 4);
    Click("setPriceButton");
    EXPECT_EQ(guide._currentStep, 5);
    priceManager->AddPrice();
    EXPECT_EQ(guide._currentStep, 6) << "moving the slider ends step 5";
    priceManager->AddPrice();
    EXPECT_EQ(guide._currentStep, 6);
    priceManager->SetPrice();
    EXPECT_EQ(guide._currentStep, 7);
    // The same actions are repeated at step 7, where none of these hooks may advance the guide.
    Click("setPriceButton");
    priceManager->SetPrice();
    EXPECT_EQ(guide._currentStep, 7) << "each hook fires only at its own step";
}

}  // namespace
}  // namespace shop
