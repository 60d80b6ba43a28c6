// PC, the ordering computer itself: leaving it, the tutorial steps it ends, gift boxes stocked before
// its own start-up, and the furniture and enlargement calls the rows make.

#include "shop/stock/pc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc_shop_fixture.h"
#include "shop/floor/point_movement_manager.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/progression/guide_mask.h"
#include "shop/stock/pc_product.h"
#include "shop/stock/pc_shelf.h"
#include "shop/stock/player_state_manager.h"

namespace shop {
namespace {

// Tests the computer through its own calls and through the rows that use it. Action sends the
// player to the seat, the screen opens on arrival, and CancelAction closes it and restores the
// player's state. Buying and leaving also report to the tutorial, which moves on only from the
// matching step. Stock, BuyShelf and ExpandStore act directly on the boxes, furniture and floor,
// so checks such as CanStock and CanBuyShelf belong to the caller.
class Computer : public test::PcShop {
protected:
    // Puts a guide straight into a running tutorial by setting its state by hand. The 15 step
    // entries leave room for the highest step reached here, 11.
    GuideMask& GuideAt(int step) {
        engine::GameObject& go = world->CreateObjectWith<engine::RectTransform>("GuideMask", canvasTransform);
        GuideMask& guide = go.AddComponent<GuideMask>();
        guide._steps.resize(15);
        guide._isInitialized = true;
        guide.guideing = true;
        guide._currentStep = step;
        return guide;
    }

    // Only the computer and the kind are set. The labels are left unset, as these tests look at
    // deliveries and tutorial steps, not at texts.
    PCProduct& GoodsRow(ObjectType kind) {
        PCProduct& row = Row("pcProduct").AddComponent<PCProduct>();
        row.pc = pc;
        row.objectType = kind;
        return row;
    }
};

TEST_F(Computer, UsingWalksToTheSeatAndOpensTheScreenLeavingClosesIt) {
    auto& ui = world->CreateObject("GameUIManager").AddComponent<GameUIManager>();
    ui.pcCanvas = pcCanvas;
    pc->gameUIManager = &ui;
    auto& player = world->CreateObject("PlayerStateManager").AddComponent<PlayerStateManager>();
    engine::GameObject& seat = world->CreateObject("pcPoint");
    seat.transform().SetPosition({-3, 0, 4});
    engine::GameObject& body = world->CreateObject("Player");
    auto& mover = body.AddComponent<PointMovementManager>();
    mover.pcPoint = &seat.transform();
    mover.gameUIManager = &ui;
    std::vector<int> states;
    // Records every state code the mover sends out, so the test can check that the walk sends 7
    // once and nothing else.
    mover.changeState = [&states](int code) { states.push_back(code); };
    // A row wakes when the screen first opens.
    PCShelf& row = Row("pcShelf").AddComponent<PCShelf>();
    row.shelfType = ShelfType::Shelf;
    // One frame lets the newly added components start before the computer is used.
    world->Frames(1);

    pc->Action();
    EXPECT_TRUE(world->log().Contains("点击PC交互事件"));
    // The walk takes simulated time, and the screen opens only at its end. The position check
    // below compares with the seat's z of 4.
    world->RunFor(1.1f);
    EXPECT_TRUE(pcCanvas->activeSelf());
    EXPECT_EQ(player.state, PlayerState::PC);
    EXPECT_EQ(states, (std::vector<int>{7}));
    EXPECT_NEAR(body.transform().position().z, 4, 1e-3);
    // The row was never refreshed by hand: the opening screen woke it, and it found 3 - 1 = 2
    // shelves allowed.
    EXPECT_EQ(row.canBuyNumber(), 2);

    pc->CancelAction();
    EXPECT_FALSE(pcCanvas->activeSelf());
    EXPECT_EQ(player.state, PlayerState::Default);
}

TEST_F(Computer, BuyingGoodsEndsStepNineAndLeavingEndsStepTen) {
    struct Case {
        int step;
        bool buy;  // else leave
        int after;
    };
    // Each action ends just one step: buying moves 9 to 10, leaving moves 10 to 11. The last two
    // cases swap the actions, and the step must stay where it is.
    const Case cases[] = {
        {9, true, 10},
        {10, false, 11},
        // Elsewhere in the tutorial neither does anything.
        {8, true, 8},
        {9, false, 9},
        {10, true, 10},
    };
    PCProduct& row = GoodsRow(ObjectType::Cereal);
    OpenScreen();
    GuideMask& guide = GuideAt(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << (c.buy ? " buy" : " leave"));
        // Set anew in each round, so a case does not depend on where the previous one left the
        // tutorial.
        guide._currentStep = c.step;
        if (c.buy) {
            // Exactly the price of one box of Cereal. It is refilled for every purchase, since an
            // order refused for lack of money would not test the step.
            save->SetMoney(25);
            row.BuyProduct();
        } else {
            pc->CancelAction();
        }
        EXPECT_EQ(guide._currentStep, c.after);
    }
}

TEST_F(Computer, AGiftBoxCanBeStockedBeforeTheComputerHasStarted) {
    engine::GameObject& desk = world->CreateObject("PC2");
    PC& fresh = desk.AddComponent<PC>();
    fresh.stockPoint = stockPoint;
    // No frame has run since the component was added, so Stock has to work without the computer's
    // start-up. It returns the box at once, while the products go in over the following frames.
    Box* box = fresh.Stock(ObjectType::Water, Box::kCapacity);
    ASSERT_NE(box, nullptr);
    // Packing takes kEncasementFrames per product, so a full box needs that many frames times
    // kCapacity. Checking earlier would find it partly filled.
    world->Frames(Box::kCapacity * Box::kEncasementFrames);
    EXPECT_EQ(box->products.size(), std::size_t(Box::kCapacity));
    EXPECT_TRUE(box->GetIsFull());
    EXPECT_EQ(box->boxProductType, ObjectType::Water);
    // Gifts advance no task.
    EXPECT_EQ(TaskProgress(), 0);
}

TEST_F(Computer, StockingAKindWithoutARecordDeliversNothing) {
    // The fixture's catalogue holds only Cereal, Milk and Water. A caller must expect a null box
    // for other kinds, or ask CanStock first.
    EXPECT_EQ(pc->Stock(ObjectType::Bread, 10), nullptr);
    EXPECT_FALSE(pc->CanStock(ObjectType::Bread));
    EXPECT_TRUE(pc->CanStock(ObjectType::Cereal));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(world->log().Contains("no product record of Bread"));
}

TEST_F(Computer, AnOrderOfNoBoxesDeliversNothing) {
    PCProduct& row = GoodsRow(ObjectType::Cereal);
    OpenScreen();
    pc->BuyProduct(row, 0);
    // Time is allowed to pass so that a delivery arriving late would also be noticed.
    world->RunFor(3);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(TaskProgress(), 0);
}

TEST_F(Computer, FurnitureTasksCountOnlyThePiecesPutUp) {
    // Two ordinary shelves left in the scene, three asked for.
    shelfManager->ListOf(ShelfType::Shelf).resize(3);
    ActiveTask(TaskName::采购1个货架);
    EXPECT_FALSE(pc->CanBuyShelf(ShelfType::Shelf, 3));
    EXPECT_TRUE(pc->CanBuyShelf(ShelfType::Shelf, 2));
    // Called directly with more than CanBuyShelf accepts. With one owned of three, pieces 1 and 2
    // go up and the third is left out, so the count ends at 1 + 2 = 3 and the task at 2. The money
    // is 0 here, so paying is left to the row.
    pc->BuyShelf(ShelfType::Shelf, 3);
    EXPECT_EQ(save->purchasedShelfNum(), 3);
    EXPECT_EQ(TaskProgress(), 2);
}

TEST_F(Computer, ExpandStoreOpensThatStep) {
    // Steps are numbered from 1 while the lists start at 0, so step 2 is index 1. Only that step
    // opens: the first stays closed, and earlier steps are not filled in.
    pc->ExpandStore(2);
    EXPECT_TRUE(expansion->unExpansionLevels[1]->activeSelf());
    EXPECT_FALSE(expansion->expansionLevels[1]->activeSelf());
    EXPECT_FALSE(expansion->unExpansionLevels[0]->activeSelf());
    EXPECT_TRUE(expansion->expansionLevels[0]->activeSelf());
}

}  // namespace
}  // namespace shop
