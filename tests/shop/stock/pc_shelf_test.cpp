// PCShelf, the furniture offer of the ordering computer: the pieces still allowed by the limit table of
// the store size, the buy button that follows them, buying (money, popup, pieces unlocked, task), and
// refusals that change nothing.

#include "shop/stock/pc_shelf.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pc_shop_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace shop {
namespace {

// Drives a PCShelf row through the fixture's shop and reads the results from its labels, the save,
// the scene pieces and the popups. MakeRow builds a row under the hidden screen, and OpenScreen
// makes it refresh, so store size and purchase counts are set before opening. A purchase goes from
// the row's chosen number through the computer to the shelf manager, which keeps the pieces of
// each kind in unlock order. The save's purchased count ties these together: it is taken off the
// limit and is also the index of the next piece to put up.
class FurnitureRow : public test::PcShop {
protected:
    PCShelf& MakeRow(ShelfType type) {
        // The row goes under the still inactive pcCanvas, so every field below can be filled in
        // before the row first wakes.
        engine::GameObject& go = Row("pcShelf");
        PCShelf& row = go.AddComponent<PCShelf>();
        row.pc = pc;
        row.shelfType = type;
        row.shelfNameText = Label(go, "shelfNameText");
        row.canBuyNumberText = Label(go, "canBuyNumberText");
        row.buyNumberText = Label(go, "buyNumberText");
        row.totalPriceText = Label(go, "totalPriceText");
        row.priceText = Label(go, "priceText");
        row.buyBtn = &world->CreateObjectWith<engine::RectTransform>("buyBtn", &go.transform())
                          .AddComponent<engine::Button>();
        return row;
    }

    // Which pieces of a kind are standing, as "1" and "0" in unlock order.
    std::string Standing(ShelfType type) const {
        // One digit per listed piece, nine with the fixture's furniture. Piece i stands for the
        // purchase that raises the count from i to i + 1.
        std::string out;
        for (const auto& piece : shelfManager->ListOf(type)) out += piece->activeSelf() ? '1' : '0';
        return out;
    }
};

// Allowed is the limit for the kind at this enlargement count, less the pieces already bought, and
// never below 0.
TEST_F(FurnitureRow, PiecesStillAllowedFollowTheStoreSize) {
    struct Case {
        int expansionCount;
        ShelfType type;
        int bought;
        int allowed;
    };
    // For example, an ordinary shelf at count 0 has a limit of 3, so with 1 bought 2 remain. At
    // count 1 the limit is 7, and 7 - 1 gives 6. A freezer at count 7 also has 7, and 7 - 2 gives
    // 5.
    const Case cases[] = {
        {0, ShelfType::Shelf, 0, 3},
        {0, ShelfType::ShelfDouble, 0, 1},
        {0, ShelfType::Fridge, 0, 0},
        {0, ShelfType::CardShelf, 0, 1},
        {0, ShelfType::FridgeDouble, 0, 0},
        {6, ShelfType::FridgeDouble, 0, 3},
        {0, ShelfType::Shelf, 1, 2},
        {1, ShelfType::Shelf, 1, 6},
        {7, ShelfType::Freezer, 2, 5},
        // More bought than the table allows (a table configured smaller): nothing more, never negative.
        {0, ShelfType::ShelfDouble, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "count " << c.expansionCount << " type " << int(c.type) << " bought " << c.bought);
        // Both values must be in the save before OpenScreen, because the row works out its
        // allowance when the screen opens.
        save->SetExpansionCount(c.expansionCount);
        save->SetPurchasedCount(c.type, c.bought);
        PCShelf& row = MakeRow(c.type);
        OpenScreen();
        EXPECT_EQ(row.canBuyNumber(), c.allowed);
        EXPECT_EQ(row.canBuyNumberText->text(), "还可购买数量：" + std::to_string(c.allowed));
        EXPECT_EQ(row.buyBtn->interactable(), c.allowed > 0);
        CloseScreen();
        // Each case needs a row of another kind. The frame after Destroy lets the old row go
        // before the screen opens for the next case.
        world->Destroy(&row.gameObject());
        world->Frames(1);
    }
}

TEST_F(FurnitureRow, TheButtonAllowsOnlyWhatTheLimitAllowsAndTextsFollowAddAndSubtract) {
    // One ordinary shelf is owned at the start: two more are allowed.
    PCShelf& row = MakeRow(ShelfType::Shelf);
    // The fixture leaves the money at 0, yet the button is enabled below: it follows the limit,
    // while money is checked only when buying.
    OpenScreen();
    EXPECT_EQ(row.shelfNameText->text(), "Shelf名");
    EXPECT_EQ(row.priceText->text(), "定价：120");
    struct Step {
        // A member pointer lets one table mix presses of Add and Subtract on the same row, so each
        // step starts from the number the previous one left.
        void (PCShelf::*press)();
        const char* pieces;
        const char* total;
        bool enabled;
    };
    // The chosen number starts at 1. Add keeps counting past the limit and only the button reacts:
    // 3 pieces cost 3 x 120 = 360, but 3 exceeds the 2 allowed. Subtract stops at 1, which the
    // repeated last step shows.
    const Step steps[] = {
        {&PCShelf::Add, "购买数量：2", "总价：240", true},
        {&PCShelf::Add, "购买数量：3", "总价：360", false},
        {&PCShelf::Add, "购买数量：4", "总价：480", false},
        {&PCShelf::Subtract, "购买数量：3", "总价：360", false},
        {&PCShelf::Subtract, "购买数量：2", "总价：240", true},
        {&PCShelf::Subtract, "购买数量：1", "总价：120", true},
        {&PCShelf::Subtract, "购买数量：1", "总价：120", true},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        (row.*s.press)();
        EXPECT_EQ(row.buyNumberText->text(), s.pieces);
        EXPECT_EQ(row.totalPriceText->text(), s.total);
        EXPECT_EQ(row.buyBtn->interactable(), s.enabled);
        // Choosing a number buys nothing, so the allowance stays at 3 - 1 = 2 through every step.
        EXPECT_EQ(row.canBuyNumberText->text(), "还可购买数量：2");
    }
}

TEST_F(FurnitureRow, BuyingPutsThePiecesUpAndCountsThem) {
    PCShelf& row = MakeRow(ShelfType::Shelf);
    OpenScreen();
    ActiveTask(TaskName::采购1个货架);
    // One Add takes the order from 1 to 2 pieces, and 2 x 120 is exactly the 240 given next.
    // Having just enough money must be accepted and leave 0.
    row.Add();
    save->SetMoney(240);
    row.BuyShelf();
    EXPECT_EQ(save->money(), 0.0f);
    EXPECT_EQ(Popups(), (std::vector<std::string>{"新货架已安装！"}));
    // Piece 0 is the one owned from the start (restored by the shelf manager's Init in the shop).
    EXPECT_EQ(Standing(ShelfType::Shelf), "011000000");
    // One owned plus two bought makes 3. The next line reads the preference store directly, so the
    // count must be written by the purchase itself and not only kept in memory.
    EXPECT_EQ(save->purchasedShelfNum(), 3);
    EXPECT_EQ(world->prefs().GetInt("PurchasedShelfNum", -1), 3);
    // The task advances by pieces, not by orders: one purchase of two shelves counts 2.
    EXPECT_EQ(TaskProgress(), 2);
    EXPECT_EQ(row.canBuyNumber(), 0);
    EXPECT_EQ(row.canBuyNumberText->text(), "还可购买数量：0");
    EXPECT_FALSE(row.buyBtn->interactable());
    // The chosen number is not reset by a purchase, so the row still asks for 2 with 0 allowed,
    // which is why the button is now off.
    EXPECT_EQ(row.buyNumber(), 2);

    // A stale press of the disabled button buys nothing.
    save->SetMoney(1000);
    // There is money enough this time, so the limit alone refuses. BuyShelf has to check it again
    // itself, since a direct call does not pass through the button. The refusal is silent: the one
    // popup is still the earlier success.
    row.BuyShelf();
    EXPECT_EQ(save->money(), 1000.0f);
    EXPECT_EQ(save->purchasedShelfNum(), 3);
    EXPECT_EQ(Popups().size(), 1u);
}

TEST_F(FurnitureRow, EachKindHasItsTask) {
    struct Case {
        ShelfType type;
        std::optional<TaskName> task;
    };
    // Kinds with nullopt advance no task when bought. Only four kinds have one.
    const Case cases[] = {
        {ShelfType::Shelf, TaskName::采购1个货架},  {ShelfType::ShelfDouble, TaskName::采购1个大货架},
        {ShelfType::Fridge, TaskName::采购1个冰柜}, {ShelfType::Freezer, TaskName::采购1个冰箱},
        {ShelfType::FridgeDouble, std::nullopt},    {ShelfType::CardShelf, std::nullopt},
        {ShelfType::Table, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PC::ShelfTask(c.type), c.task) << int(c.type);
}

TEST_F(FurnitureRow, EachKindShowsItsPopupAndAdvancesItsTask) {
    struct Case {
        ShelfType type;
        int expansionCount;
        const char* popup;
    };
    // Each enlargement count is chosen so that at least one more piece is allowed. A fridge, for
    // instance, has a limit of 0 at count 0 and needs count 1 here.
    const Case cases[] = {
        {ShelfType::ShelfDouble, 0, "新货架已安装！"}, {ShelfType::Fridge, 1, "新货架已安装！"},
        {ShelfType::Freezer, 1, "新货架已安装！"},     {ShelfType::FridgeDouble, 6, "新货架已安装！"},
        {ShelfType::CardShelf, 1, "新货架已安装！"},   {ShelfType::Table, 0, "新拍卡桌已安装！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        save->SetExpansionCount(c.expansionCount);
        PCShelf& row = MakeRow(c.type);
        OpenScreen();
        // Read before buying because it serves twice: the count must end one higher, and the piece
        // at this index is the one that must stand up. With 1 owned, that is the second piece,
        // index 1.
        const int before = save->PurchasedCount(c.type);
        save->SetMoney(1000);
        // Drops messages still waiting from the previous kind, so that the last entry of Popups is
        // this purchase's message.
        popups->messageQueue.clear();
        const std::optional<TaskName> task = PC::ShelfTask(c.type);
        // A kind without a task still gets a live one, so that a wrongly reported purchase would
        // show as progress instead of passing unnoticed.
        ActiveTask(task.value_or(TaskName::采购1个货架));
        row.BuyShelf();
        EXPECT_EQ(Popups().back(), c.popup);
        EXPECT_EQ(save->PurchasedCount(c.type), before + 1);
        EXPECT_TRUE(shelfManager->ListOf(c.type)[std::size_t(before)]->activeSelf());
        EXPECT_EQ(TaskProgress(), task ? 1 : 0);
        CloseScreen();
        world->Destroy(&row.gameObject());
        world->RunFor(3);
    }
}

TEST_F(FurnitureRow, TooLittleMoneyShowsTheRefusalAndChangesNothing) {
    PCShelf& row = MakeRow(ShelfType::Shelf);
    OpenScreen();
    ActiveTask(TaskName::采购1个货架);
    // One hundredth below the price of a single shelf, the smallest order.
    save->SetMoney(119.99f);
    row.BuyShelf();
    EXPECT_EQ(Popups(), (std::vector<std::string>{"金钱不足！购买失败！"}));
    EXPECT_EQ(save->money(), 119.99f);
    EXPECT_EQ(save->purchasedShelfNum(), 1);
    // The owned piece is not standing either, because only the save knows of it in this fixture. A
    // 1 anywhere would mean the refused order had put something up.
    EXPECT_EQ(Standing(ShelfType::Shelf), "000000000");
    EXPECT_EQ(row.canBuyNumber(), 2);
    EXPECT_EQ(TaskProgress(), 0);
}

TEST_F(FurnitureRow, PiecesTheSceneDoesNotHoldAreNotCharged) {
    // The scene holds only two ordinary shelves: the owned one and one more.
    shelfManager->ListOf(ShelfType::Shelf).resize(2);
    PCShelf& row = MakeRow(ShelfType::Shelf);
    OpenScreen();
    // Two pieces are ordered, which the limit allows, but only index 1 is left in the scene. The
    // order is refused as a whole: the one available piece is not sold, nothing is paid, and the
    // only trace is a log line.
    row.Add();
    save->SetMoney(1000);
    row.BuyShelf();
    EXPECT_EQ(save->money(), 1000.0f);
    EXPECT_EQ(save->purchasedShelfNum(), 1);
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(world->log().Contains("cannot be installed"));
}

TEST_F(FurnitureRow, AnEnlargementRaisesTheLimitWhenTheScreenOpensAgain) {
    PCShelf& row = MakeRow(ShelfType::Fridge);
    OpenScreen();
    EXPECT_EQ(row.canBuyNumber(), 0);
    CloseScreen();
    // The count changes while the screen is closed, and opening it again brings the row up to
    // date. The fridge limit goes from 0 to 4 with none bought.
    save->SetExpansionCount(2);
    OpenScreen();
    EXPECT_EQ(row.canBuyNumber(), 4);
    EXPECT_TRUE(row.buyBtn->interactable());
}

}  // namespace
}  // namespace shop
