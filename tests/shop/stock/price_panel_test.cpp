// ProductPriceManager: the slider halves as the panel shows them (two-decimal prices and profits), where
// a stored price puts the slider, the plus and minus steps at the ends, and the profit colour.

#include "shop/stock/price_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "stock_world.h"

namespace shop {
namespace {

class PricePanelTest : public test::StockWorld {
protected:
    void SetUp() override {
        Open();
        // Two test products: cost 2 / market 5, and one that sells below its cost (8 / 5).
        for (ProductData& d : ProductManager::instance->productDataManager->productDataList) {
            if (d.objectType == ObjectType::Cereal) d.cost = 2, d.marketPrice = 5;
            if (d.objectType == ObjectType::Flour) d.cost = 8, d.marketPrice = 5;
        }
        panel = priceManager;
        slider = panel->myPriceSlider.get();
    }
    void OpenFor(ObjectType kind, float price) {
        panel->Init();
        panel->ShowProductInfo(kind, price);
    }
    std::string Text(const engine::Ref<engine::Text>& t) { return t->text(); }
    engine::Color ProfitColour() { return panel->profitText->color(); }

    ProductPriceManager* panel = nullptr;
    engine::Slider* slider = nullptr;
};

TEST_F(PricePanelTest, SliderHalvesGivePricesAndProfitsWithTwoDecimals) {
    struct Case {
        float value;
        float price;
        float profit;
        const char* priceText;
        const char* profitText;
    };
    const Case cases[] = {
        {0, 2, 0, "我的定价：2", "利润：0"},
        {0.25f, 3.5f, 1.5f, "我的定价：3.5", "利润：1.5"},
        {0.5f, 5, 3, "我的定价：5", "利润：3"},
        {0.75f, 10, 8, "我的定价：10", "利润：8"},
        {1, 15, 13, "我的定价：15", "利润：13"},
        // Off the round points the price is rounded to the hundredth: 5 - 0.17 * 2 * 3 = 3.98 (3.9799998)
        {0.33f, 3.98f, 1.98f, "我的定价：3.98", "利润：1.98"},
        // 5 + 0.123 * 2 * 10 = 7.46
        {0.623f, 7.46f, 5.46f, "我的定价：7.46", "利润：5.46"},
    };
    OpenFor(ObjectType::Cereal, 0);
    EXPECT_EQ(Text(panel->productNameText), "麦片");
    EXPECT_EQ(Text(panel->costText), "成本：2");
    EXPECT_EQ(Text(panel->marketPriceText), "市场价：5");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        slider->SetValue(c.value);
        EXPECT_EQ(panel->myPrice(), c.price);
        EXPECT_EQ(panel->profit, c.profit);
        EXPECT_EQ(Text(panel->myPriceText), c.priceText);
        EXPECT_EQ(Text(panel->profitText), c.profitText);
    }
}

TEST_F(PricePanelTest, LayerPriceDecidesWhereTheSliderOpens) {
    struct Case {
        float stored;
        float slider;
        float shown;
    };
    const Case cases[] = {
        {0, 0.5f, 5},  // no price yet: the market price, in the middle
        {3.5f, 0.25f, 3.5f}, {10, 0.75f, 10},
        {20, 1, 15},  // above three times the market price: pulled to the end
        {1, 0, 2},    // below the cost: pulled to the cost
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        OpenFor(ObjectType::Cereal, c.stored);
        EXPECT_FLOAT_EQ(slider->value(), c.slider);
        EXPECT_FLOAT_EQ(panel->myPrice(), c.shown);
    }
}

TEST_F(PricePanelTest, PlusAndMinusMoveOnePercentAndStopAtTheEnds) {
    OpenFor(ObjectType::Cereal, 0);
    panel->AddPrice();
    EXPECT_FLOAT_EQ(slider->value(), 0.51f);
    EXPECT_EQ(panel->myPrice(), 5.2f) << "one step above the market price is 4 x 5 / 100";
    panel->SubtractPrice();
    panel->SubtractPrice();
    EXPECT_EQ(panel->myPrice(), 4.94f) << "one step below it is (5 - 2) / 50";

    OpenFor(ObjectType::Cereal, 15);
    ASSERT_FLOAT_EQ(slider->value(), 1);
    panel->AddPrice();
    EXPECT_FLOAT_EQ(slider->value(), 1);
    EXPECT_EQ(panel->myPrice(), 15);

    OpenFor(ObjectType::Cereal, 2);
    ASSERT_FLOAT_EQ(slider->value(), 0);
    panel->SubtractPrice();
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_EQ(panel->myPrice(), 2);
}

TEST_F(PricePanelTest, ProfitTurnsRedBelowCostAndGreenOnTheRightHalf) {
    // Sold below cost: the left half runs from 8 down to 5.
    OpenFor(ObjectType::Flour, 0);
    EXPECT_EQ(ProfitColour(), ProductPriceManager::kProfitGreen) << "Init makes it green";
    EXPECT_FLOAT_EQ(slider->value(), 0) << "the market price lies below the cost: the left end";
    EXPECT_EQ(panel->myPrice(), 8);
    for (float v : {0.1f, 0.25f, 0.49f}) {
        slider->SetValue(v);
        EXPECT_EQ(ProfitColour(), ProductPriceManager::kProfitRed) << v;
        EXPECT_LT(panel->profit, 0);
    }
    slider->SetValue(0);
    EXPECT_EQ(panel->profit, 0);
    EXPECT_EQ(ProfitColour(), ProductPriceManager::kProfitRed) << "once red it stays red on the left half";
    slider->SetValue(0.5f);
    EXPECT_EQ(ProfitColour(), ProductPriceManager::kProfitGreen);

    // An ordinary product never turns red.
    OpenFor(ObjectType::Cereal, 0);
    for (float v : {0.0f, 0.2f, 0.4f, 0.8f}) {
        slider->SetValue(v);
        EXPECT_EQ(ProfitColour(), ProductPriceManager::kProfitGreen) << v;
    }
}

TEST_F(PricePanelTest, UnknownKindLeavesThePanelAsItWas) {
    OpenFor(ObjectType::Cereal, 0);
    panel->ShowProductInfo(ObjectType::None, 3);
    EXPECT_EQ(Text(panel->productNameText), "麦片");
    EXPECT_EQ(panel->myPrice(), 5);
}

TEST_F(PricePanelTest, ConfirmWithNobodyInFrontClosesThePanel) {
    ui->setPriceCanvas->SetActive(true);
    ui->virtualJoystickCanvas->SetActive(false);
    panel->SetPrice();
    EXPECT_FALSE(ui->setPriceCanvas->activeSelf());
    EXPECT_TRUE(ui->virtualJoystickCanvas->activeSelf());
}

TEST_F(PricePanelTest, FirstOpeningOfAHiddenPanelAlreadyListensToItsSlider) {
    // A panel made while hidden, whose fields are set before it ever wakes.
    engine::GameObject& hidden = world.CreateObjectWith<engine::RectTransform>("hiddenPanel", canvasT);
    hidden.SetActive(false);
    ProductPriceManager& other = hidden.AddComponent<ProductPriceManager>();
    other.myPriceSlider = &world.CreateObjectWith<engine::RectTransform>("slider", &hidden.transform())
                               .AddComponent<engine::Slider>();
    other.Init();
    other.ShowProductInfo(ObjectType::Cereal, 20);
    EXPECT_EQ(other.myPrice(), 15) << "the stored price is pulled into range on the first opening too";
}

}  // namespace
}  // namespace shop
