// Product: initialisation from the catalogue and the scan guards (on the counter, player at the till,
// not scanned before), the slide out of view and what a slide cut short leaves behind.

#include "shop/stock/product.h"

#include <gtest/gtest.h>

#include "shop/catalogue/enum_identifier.h"
#include "shop/floor/npc_controller.h"
#include "stock_world.h"

namespace shop {
namespace {

using test::kFrame;

// Works on a StockWorld shop whose products stand on the counter, each made from its catalogue
// record by OnCounter. A test sets the player's state, scans by OnTap, Checkout or AICheckout, and
// then runs world time past the slide, at whose end the item is destroyed. The scan flag isBePay
// changes at once, while the item's end takes time, so the two are checked at different moments.
class ProductTest : public test::StockWorld {
protected:
    void SetUp() override { Open(); }

    // The record has to be assigned before InitializeProduct, which copies its fields into the
    // product. The world owns the returned product, so the reference dangles once a scan has run
    // its course; tests that look later hold an engine::Ref.
    Product& OnCounter(ObjectType kind) {
        engine::GameObject& go = world.Instantiate(*PrefabLibrary::Of(world).Load(
            std::string(InteractableObject::kObjectPathPrefix) + std::string(IdentifierOf(kind))));
        Product& p = *go.GetComponent<Product>();
        p.productData = &Record(kind);
        p.InitializeProduct();
        p.state = ProductCurrentState::Counter;
        p.transform().SetPosition({1, 1, 1});
        world.Step(kFrame);
        return p;
    }
};

TEST_F(ProductTest, InitialisationCopiesTheCatalogueRecord) {
    Product& p = OnCounter(ObjectType::Cheese);
    EXPECT_EQ(p.objectType, ObjectType::Cheese);
    EXPECT_EQ(p.shelfType, DepositType::Fridge);
    EXPECT_EQ(p.productName, "奶酪");
    EXPECT_FLOAT_EQ(p.cost, 4);
    EXPECT_FLOAT_EQ(p.marketPrice, 6.5f);
    EXPECT_EQ(p.quantityABox, 10);
    EXPECT_EQ(p.productPrefab, "M62/InteractableObject/Cheese");
}

TEST_F(ProductTest, ScanByThePlayerNeedsTheCounterOnBothSides) {
    struct Case {
        ProductCurrentState item;
        PlayerState playerState;
        bool scans;
    };
    const Case cases[] = {
        {ProductCurrentState::Counter, PlayerState::Counter, true},
        {ProductCurrentState::Counter, PlayerState::Default, false},
        {ProductCurrentState::ProductLayer, PlayerState::Counter, false},
        {ProductCurrentState::None, PlayerState::Counter, false},
    };
    for (const Case& c : cases) {
        Product& p = OnCounter(ObjectType::Cereal);
        // The handle turns false when the product is destroyed, which makes it the only way to ask
        // about the item after time has run. isBePay is therefore read before RunFor.
        engine::Ref<Product> handle(&p);
        p.state = c.item;
        player->state = c.playerState;
        p.OnTap();
        EXPECT_EQ(p.isBePay, c.scans);
        world.RunFor(0.6f);
        EXPECT_EQ(!handle, c.scans) << "a scanned item is gone after its slide";
        // Items that were refused are still alive and are removed here, so each row starts with
        // its own product on the counter.
        if (handle) world.Destroy(&p.gameObject());
    }
}

TEST_F(ProductTest, ScanSlidesTwoUnitsInHalfASecondAndCountsOnce) {
    Product& p = OnCounter(ObjectType::Cereal);
    engine::Ref<Product> handle(&p);
    player->state = PlayerState::Counter;
    p.Checkout();
    p.Checkout();  // a second tap during the slide
    // The slide goes from x = 1 to x = -1. At 0.25 seconds the item is strictly between the two,
    // and at 0.25 + 0.3 = 0.55 seconds the half second is over and it is gone.
    world.RunFor(0.25f);
    ASSERT_TRUE(handle);
    EXPECT_LT(p.transform().position().x, 1);
    EXPECT_GT(p.transform().position().x, -1);
    world.RunFor(0.3f);
    EXPECT_FALSE(handle);
}

TEST_F(ProductTest, CashierScansWhateverThePlayerDoes) {
    Product& p = OnCounter(ObjectType::Cereal);
    engine::Ref<Product> handle(&p);
    player->state = PlayerState::Default;
    p.AICheckout();
    EXPECT_TRUE(p.isBePay);
    world.RunFor(0.6f);
    EXPECT_FALSE(handle);
}

TEST_F(ProductTest, SlideCutShortLeavesTheItemScannable) {
    Product& p = OnCounter(ObjectType::Cereal);
    player->state = PlayerState::Counter;
    p.Checkout();
    // Killing the tween clears isBePay, so the guard against a second scan lets the next Checkout
    // through.
    engine::Tweens(world).KillTweensOf(&p.transform());
    EXPECT_FALSE(p.isBePay);
    p.Checkout();
    EXPECT_TRUE(p.isBePay);
}

class ProductBookingTest : public ProductTest {
protected:
    void SetUp() override {
        ProductTest::SetUp();
        customer = &world.CreateObject("customer").AddComponent<NPCController>();
    }
    // Links both ways: the product knows its customer and the customer lists the product, so a
    // scan can book the sale and strike the item off the list.
    Product& Bought(float price) {
        Product& p = OnCounter(ObjectType::Cereal);  // cost 2.5
        p.productLayerPrice = price;
        p.npc = customer;
        customer->productsToCheckout.emplace_back(&p);
        return p;
    }
    NPCController* customer = nullptr;
};

TEST_F(ProductBookingTest, ScanBooksTheShelfPriceAndTheProfitToTheCustomer) {
    Product& a = Bought(3.5f);
    Product& b = Bought(2.1f);  // sold below cost
    player->state = PlayerState::Counter;
    a.Checkout();
    world.RunFor(0.6f);
    // Experience is price minus cost: 3.5 - 2.5 = 1. The second sale adds 2.1 - 2.5 = -0.4, giving
    // 0.6, so a loss is subtracted and not cut off at zero.
    EXPECT_FLOAT_EQ(customer->productsPrice(), 3.5f);
    EXPECT_FLOAT_EQ(customer->productsExperience(), 1);
    EXPECT_EQ(customer->productsToCheckout.size(), 1u);
    b.Checkout();
    world.RunFor(0.6f);
    EXPECT_FLOAT_EQ(customer->productsPrice(), 5.6f);
    EXPECT_FLOAT_EQ(customer->productsExperience(), 0.6f) << "the second item's profit is -0.4";
    EXPECT_TRUE(customer->productsToCheckout.empty());
}

TEST_F(ProductTest, ActionOnlyWritesItsLine) {
    Product& p = OnCounter(ObjectType::Cereal);
    // Earlier lines are drained first, so the line found below comes from Action.
    world.log().Drain();
    p.Action();
    EXPECT_TRUE(world.log().Contains("点击货物:" + p.gameObject().name() + " 交互事件"));
}

}  // namespace
}  // namespace shop
