// PCProduct, the goods offer of the ordering computer, and the computer's delivery of what it sells:
// the row's texts through Add/Subtract, the money test against the rounded total, refusals that change
// nothing, and an order of several boxes arriving one by one, each filled with a box's worth of items.

#include "shop/stock/pc_product.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc_shop_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace shop {
namespace {

class GoodsRow : public test::PcShop {
protected:
    PCProduct& MakeRow(ObjectType kind) {
        engine::GameObject& go = Row("pcProduct");
        PCProduct& row = go.AddComponent<PCProduct>();
        row.pc = pc;
        row.objectType = kind;
        row.productNameText = Label(go, "productNameText");
        row.buyNumberText = Label(go, "buyNumberText");
        row.totalPriceText = Label(go, "totalPriceText");
        row.quantityABoxText = Label(go, "quantityABoxText");
        row.priceAboxText = Label(go, "priceAboxText");
        row.productImage = &world->CreateObjectWith<engine::RectTransform>("productImage", &go.transform())
                                .AddComponent<engine::Image>();
        return row;
    }

    static std::vector<std::string> Texts(const PCProduct& row) {
        return {row.productNameText->text(), row.buyNumberText->text(), row.totalPriceText->text(),
                row.quantityABoxText->text(), row.priceAboxText->text()};
    }
};

TEST_F(GoodsRow, StartUpShowsTheCatalogueRecordWithTheTotalInItsShortestForm) {
    PCProduct& row = MakeRow(ObjectType::Cereal);
    OpenScreen();
    EXPECT_EQ(Texts(row), (std::vector<std::string>{"Cereal名", "购买箱数：1", "总价：25", "一箱数量：12",
                                                    "一箱定价：25"}));
    EXPECT_EQ(row.productImage->sprite(), "M62/Sprites/Cereal");
    EXPECT_EQ(row.buyNumber(), 1);
    EXPECT_EQ(row.quantityABox, 12);
    EXPECT_EQ(row.totalPrice(), 25.0f);
}

TEST_F(GoodsRow, AddAndSubtractShowBoxesAndTheTotalWithTwoDecimals) {
    PCProduct& row = MakeRow(ObjectType::Milk);
    OpenScreen();
    struct Step {
        void (PCProduct::*press)();
        const char* boxes;
        const char* total;
    };
    const Step steps[] = {
        {&PCProduct::Add, "购买箱数：2", "总价：24.70"},
        {&PCProduct::Add, "购买箱数：3", "总价：37.05"},
        {&PCProduct::Subtract, "购买箱数：2", "总价：24.70"},
        {&PCProduct::Subtract, "购买箱数：1", "总价：12.35"},
        // Not below one box: nothing changes.
        {&PCProduct::Subtract, "购买箱数：1", "总价：12.35"},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        (row.*s.press)();
        EXPECT_EQ(row.buyNumberText->text(), s.boxes);
        EXPECT_EQ(row.totalPriceText->text(), s.total);
    }
    // The items per box and the box price stay as they were.
    EXPECT_EQ(row.quantityABoxText->text(), "一箱数量：6");
    EXPECT_EQ(row.priceAboxText->text(), "一箱定价：12.35");
}

TEST_F(GoodsRow, TheTotalIsRoundedSoMoneyOfTheShownAmountPays) {
    struct Case {
        ObjectType kind;
        int boxes;
        float money;
    };
    // In plain floats 12.35 x 3 is 37.050003 and 1.1 x 3 is 3.3000002, both above the money shown.
    for (const Case& c : {Case{ObjectType::Milk, 3, 37.05f}, Case{ObjectType::Water, 3, 3.3f}}) {
        SCOPED_TRACE(int(c.kind));
        PCProduct& row = MakeRow(c.kind);
        OpenScreen();
        row.SetBuyNumber(c.boxes);
        save->SetMoney(c.money);
        popups->messageQueue.clear();
        row.BuyProduct();
        EXPECT_EQ(save->money(), 0.0f);
        EXPECT_EQ(Popups().back(), "下单成功！请前往商店门口验收！");
        world->Destroy(&row.gameObject());
        world->Frames(1);
    }
}

TEST_F(GoodsRow, TooLittleMoneyShowsTheRefusalAndChangesNothing) {
    PCProduct& row = MakeRow(ObjectType::Cereal);
    OpenScreen();
    row.Add();
    row.Add();  // 75
    save->SetMoney(74.99f);
    row.BuyProduct();
    EXPECT_EQ(Popups(), (std::vector<std::string>{"金钱不足！购买失败！"}));
    world->RunFor(3);
    EXPECT_EQ(save->money(), 74.99f);
    EXPECT_EQ(world->prefs().GetFloat("Money", -1), 74.99f);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(TaskProgress(), 0);
    EXPECT_EQ(row.buyNumber(), 3);
    EXPECT_FALSE(world->log().Contains("进货:"));
}

TEST_F(GoodsRow, SeveralBoxesArriveOneByOneAtTheStockPoint) {
    PCProduct& row = MakeRow(ObjectType::Cereal);
    OpenScreen();
    row.Add();
    row.Add();
    save->SetMoney(75);  // spending the last unit is allowed
    row.BuyProduct();
    EXPECT_EQ(save->money(), 0.0f);
    EXPECT_EQ(Popups(), (std::vector<std::string>{"下单成功！请前往商店门口验收！"}));
    EXPECT_TRUE(world->log().Contains("进货:Cereal3件"));
    // The first box at once, the others 1.2 s apart; the screen may close meanwhile.
    EXPECT_EQ(Boxes().size(), 1u);
    CloseScreen();
    world->RunFor(1.1f);
    EXPECT_EQ(Boxes().size(), 1u);
    world->RunFor(0.15f);
    EXPECT_EQ(Boxes().size(), 2u);
    world->RunFor(1.2f);
    EXPECT_EQ(Boxes().size(), 3u);
    world->RunFor(5);
    ASSERT_EQ(Boxes().size(), 3u);
    EXPECT_EQ(row.buyNumber(), 3);
    for (Box* box : Boxes()) {
        EXPECT_EQ(box->products.size(), 12u);
        EXPECT_EQ(box->boxProductType, ObjectType::Cereal);
        EXPECT_FALSE(box->IsFilling());
        EXPECT_NEAR(box->transform().position().x, 4, 1e-4);
        EXPECT_NEAR(box->transform().position().z, -2, 1e-4);
        EXPECT_NEAR(box->transform().eulerAngles().y, 90, 1e-3);
    }
}

TEST_F(GoodsRow, AnOrderAdvancesEachGoodsTaskByItsBoxes) {
    PCProduct& row = MakeRow(ObjectType::Water);
    OpenScreen();
    for (TaskName task : {TaskName::采购1个商品, TaskName::采购3个商品, TaskName::采购5个商品}) {
        SCOPED_TRACE(int(task));
        ActiveTask(task);
        row.SetBuyNumber(4);
        save->SetMoney(4.4f);
        row.BuyProduct();
        EXPECT_EQ(TaskProgress(), 4);
    }
    // Other tasks do not hear of goods.
    ActiveTask(TaskName::采购1个货架);
    save->SetMoney(4.4f);
    row.BuyProduct();
    EXPECT_EQ(TaskProgress(), 0);
}

TEST_F(GoodsRow, ABoxIsFilledItemByItem) {
    PCProduct& row = MakeRow(ObjectType::Cereal);
    OpenScreen();
    save->SetMoney(25);
    row.BuyProduct();
    ASSERT_EQ(Boxes().size(), 1u);
    Box* box = Boxes().front();
    // Still filling: the box does not yet tell its kind.
    EXPECT_LT(box->products.size(), 12u);
    EXPECT_EQ(box->boxProductType, ObjectType::None);
    world->Frames(12 * Box::kEncasementFrames);
    EXPECT_EQ(box->products.size(), 12u);
    EXPECT_EQ(box->boxProductType, ObjectType::Cereal);
}

TEST_F(GoodsRow, AnOrderThatCannotBeDeliveredTakesNoMoney) {
    // Bread has no catalogue record.
    PCProduct& row = MakeRow(ObjectType::Bread);
    OpenScreen();
    save->SetMoney(100);
    row.BuyProduct();
    world->Frames(10);
    EXPECT_EQ(save->money(), 100.0f);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(world->log().Contains("cannot be delivered"));
}

}  // namespace
}  // namespace shop
