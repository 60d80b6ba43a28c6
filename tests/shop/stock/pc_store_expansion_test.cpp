// PCStoreExpansion, the enlargement offer: cost text, tip and button by store level and expansion
// count, an enlargement bought (money, stored count, the floor opened through the computer, popup,
// task), and refusals that change nothing.

#include "shop/stock/pc_store_expansion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc_shop_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace shop {
namespace {

// Exercises the PCStoreExpansion row against the save's level and enlargement count. The count is
// the central value: it picks the next cost, and the level must be at least count + 1. ExpandStore
// on the row charges the money, raises the stored count and opens the floor step through the
// computer, after which the row refreshes its own texts. SetStore changes only the save, so the
// floor does not follow it, and Floor reads the scene separately.
class ExpansionRow : public test::PcShop {
protected:
    void SetUp() override {
        // The base set-up must come first: it creates the world, the screen and the computer that
        // the lines below use.
        PcShop::SetUp();
        // Replaces the goods task set by the base, since only the active task records progress.
        ActiveTask(TaskName::扩张超市一次);
        engine::GameObject& go = Row("pcStoreExpansion");
        row = &go.AddComponent<PCStoreExpansion>();
        row->pc = pc;
        row->expandTip = Label(go, "expandTip");
        row->expandCostText = Label(go, "expandCostText");
        row->expandButton = &world->CreateObjectWith<engine::RectTransform>("expandButton", &go.transform())
                                 .AddComponent<engine::Button>();
    }

    // Neither the row nor the floor is touched here. Tests open the screen afterwards, or call
    // UpdateExpansionUI, to see the new values in the texts.
    void SetStore(int level, int expansionCount) {
        save->SetLevel(level);
        save->SetExpansionCount(expansionCount);
    }

    // "o" for an opened floor step, "c" for a closed one, "?" for a mix.
    std::string Floor() const {
        std::string out;
        for (int k = 0; k < kExpansionSteps; ++k) {
            const bool floor = expansion->unExpansionLevels[std::size_t(k)]->activeSelf();
            const bool barrier = expansion->expansionLevels[std::size_t(k)]->activeSelf();
            // A step counts as open only when its floor is shown and its barrier is hidden.
            // Checking both catches a change that switches just one of them.
            out += floor && !barrier ? 'o' : !floor && barrier ? 'c' : '?';
        }
        return out;
    }

    PCStoreExpansion* row = nullptr;
};

TEST_F(ExpansionRow, CostTipAndButtonFollowLevelAndExpansionCount) {
    struct Case {
        int level, count;
        const char* cost;
        const char* tip;
        bool enabled;
    };
    // At level 5 with count 3, the next enlargement is the fourth: it costs 4000 and needs level
    // 4. The tip names the required level even when it is already reached. At count 7 no step is
    // left, so level 8 does not help.
    const Case cases[] = {
        {1, 0, "花费:1000", "需要商店等级为1级", true}, {1, 1, "无法扩张", "需要商店等级为2级", false},
        {0, 0, "无法扩张", "需要商店等级为1级", false}, {5, 3, "花费:4000", "需要商店等级为4级", true},
        {8, 6, "花费:7000", "需要商店等级为7级", true}, {8, 7, "无法扩张", "商店已扩张至最大", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " count " << c.count);
        // The store is set before the screen opens, as opening is what refreshes the row. Closing
        // it at the end of the round makes the next opening a real one.
        SetStore(c.level, c.count);
        OpenScreen();
        EXPECT_EQ(row->expandCostText->text(), c.cost);
        EXPECT_EQ(row->expandTip->text(), c.tip);
        EXPECT_EQ(row->expandButton->interactable(), c.enabled);
        CloseScreen();
    }
}

TEST_F(ExpansionRow, AnEnlargementOpensTheNextStripAndIsStoredAtOnce) {
    SetStore(1, 0);
    OpenScreen();
    // Exactly the first cost, so the purchase must succeed and leave 0.
    save->SetMoney(1000);
    row->ExpandStore();
    EXPECT_EQ(save->money(), 0.0f);
    EXPECT_EQ(save->expansionCount(), 1);
    // Read from the preference store itself: the new count is saved by the purchase, with no
    // separate save step.
    EXPECT_EQ(world->prefs().GetInt("ExpansionCount", -1), 1);
    EXPECT_EQ(Floor(), "occcccc");
    EXPECT_EQ(Popups(), (std::vector<std::string>{"商店扩张成功！"}));
    EXPECT_EQ(TaskProgress(), 1);
    // Still at level 1: the next one waits for level 2.
    EXPECT_EQ(row->expandCostText->text(), "无法扩张");
    EXPECT_EQ(row->expandTip->text(), "需要商店等级为2级");
    EXPECT_FALSE(row->expandButton->interactable());

    // The screen is not opened again, so ExpandStore must go by the current level and count. The
    // second enlargement costs 2000 and opens the second step while the first stays open.
    save->SetLevel(2);
    save->SetMoney(2000);
    row->ExpandStore();
    EXPECT_EQ(Floor(), "ooccccc");
    EXPECT_EQ(save->money(), 0.0f);
}

TEST_F(ExpansionRow, TheSeventhEnlargementIsTheLast) {
    SetStore(8, 6);
    OpenScreen();
    // SetStore raised the count to 6 without opening any floor. These calls open the six steps
    // already paid for, so that the last purchase can complete the row of seven.
    for (int k = 1; k <= 6; ++k) expansion->StoreExpansion(k);
    // The seventh costs 7000, which leaves the 3000 that the refused eighth attempt must not
    // touch.
    save->SetMoney(10000);
    row->ExpandStore();
    EXPECT_EQ(save->expansionCount(), 7);
    EXPECT_EQ(Floor(), "ooooooo");
    EXPECT_EQ(row->expandTip->text(), "商店已扩张至最大");
    EXPECT_EQ(row->expandCostText->text(), "无法扩张");
    EXPECT_FALSE(row->expandButton->interactable());
    // An eighth, even at a level that would allow it, is refused.
    save->SetLevel(9);
    // Clears waiting messages so that the last popup read below belongs to the refused attempt.
    popups->messageQueue.clear();
    row->ExpandStore();
    EXPECT_EQ(save->expansionCount(), 7);
    EXPECT_EQ(save->money(), 3000.0f);
    EXPECT_EQ(Popups().back(), "商店已扩张至最大！");
}

TEST_F(ExpansionRow, RefusalsChangeNothing) {
    struct Case {
        int level, count;
        float money;
        const char* popup;
    };
    // The first two lack money although the level is enough: 999.99 against 1000, and 2999 against
    // 3000. The last two have plenty of money, so only the level stops them.
    const Case cases[] = {
        {1, 0, 999.99f, "金钱不足！购买失败！"},
        {3, 2, 2999, "金钱不足！购买失败！"},
        // A stale button: the level does not allow the next one.
        {1, 1, 5000, "商店已扩张至最大！"},
        {0, 0, 5000, "商店已扩张至最大！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " count " << c.count);
        SetStore(c.level, c.count);
        save->SetMoney(c.money);
        popups->messageQueue.clear();
        // The floor is compared with its state before the call, because SetStore does not open the
        // steps that the count stands for.
        const std::string floor = Floor();
        // The screen stays closed in this test: ExpandStore is called directly and must make its
        // own checks, whatever the button shows.
        row->ExpandStore();
        EXPECT_EQ(Popups().back(), c.popup);
        EXPECT_EQ(save->money(), c.money);
        EXPECT_EQ(save->expansionCount(), c.count);
        EXPECT_EQ(Floor(), floor);
        EXPECT_EQ(TaskProgress(), 0);
    }
}

TEST_F(ExpansionRow, TheSceneMayConfigureOtherCosts) {
    // The enlargement count is the index into this list: count 1 picks the second entry, 20. A
    // list shorter than the floor's steps therefore also ends the offer early, here after two.
    row->expansionCosts = {10, 20};
    SetStore(3, 1);
    OpenScreen();
    EXPECT_EQ(row->expandCostText->text(), "花费:20");
    // No cost for the third: it cannot be bought.
    SetStore(3, 2);
    // The screen is already open, so the texts are refreshed by hand. Level 3 would be enough for
    // the third enlargement; the missing cost alone blocks it.
    row->UpdateExpansionUI();
    EXPECT_EQ(row->expandCostText->text(), "无法扩张");
    EXPECT_FALSE(row->expandButton->interactable());
}

}  // namespace
}  // namespace shop
