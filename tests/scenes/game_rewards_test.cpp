// The shop's rewarded videos and the hired cashier, through the driver: each video button pays once per
// watched video and nothing for a closed one; the legend pack's unlock holds across a restart; a cashier
// hired by video stands behind the till for 120 s of game time, steps aside while the player works the
// till, and is gone with its trial (and after a restart).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/world.h"
#include "shop/floor/game_manager.h"
#include "shop/floor/npc_controller.h"
#include "shop/progression/video_manager.h"
#include "driver_session.h"

namespace {

using nlohmann::json;

class Rewards : public scenes_test::DriverSession {
protected:
    // A guided shop whose sign-in is done for today; videos wait for the driver's answer unless instant.
    void Start(const char* video) {
        Cmd({{"cmd", "boot"}, {"host", {{"test", false}, {"video", video}}}});
        PresetReturningShopOwner();
        Load();
    }
    void Load() {
        Cmd({{"cmd", "load"}, {"scene", "Game"}});
        Cmd({{"cmd", "step"}, {"seconds", 1}});
        Cmd({{"cmd", "events"}});
    }
    shop::VideoManager& Videos() { return *driver.world().FindObjectOfType<shop::VideoManager>(true); }
    float Money() { return Cmd({{"cmd", "getpref"}, {"key", "Money"}})["value"]["float"]; }
    bool Active(const std::string& path, const char* which = "active") {
        return Cmd({{"cmd", "get"}, {"path", path}, {"what", "active"}})[which];
    }
    std::string Text(const std::string& path) {
        return Cmd({{"cmd", "get"}, {"path", path}, {"what", "text"}})["text"];
    }
    int Boxes() {
        const json tree = Cmd({{"cmd", "tree"}, {"depth", 1}})["tree"];
        int boxes = 0;
        for (const json& n : tree)
            if (n["name"] == "Box(Clone)") ++boxes;
        return boxes;
    }
};

TEST_F(Rewards, AWatchedVideoPaysOnceAClosedOneNothing) {
    Start("manual");
    const float before = Money();
    Videos().GetMoney();
    Cmd({{"cmd", "video"}, {"result", "complete"}});
    Cmd({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(Money(), before + 200);
    // The host repeating its answer grants nothing more.
    EXPECT_FALSE(json::parse(driver.HandleLine(R"({"cmd":"video","result":"complete"})"))["ok"]);
    Videos().GetMoney();
    Cmd({{"cmd", "video"}, {"result", "cancel"}});
    Cmd({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(Money(), before + 200);
    EXPECT_EQ(Cmd({{"cmd", "events"}})["events"], json::parse(R"([
        {"kind":"Video","data":{"id":30001,"statu":"点击"}},
        {"kind":"Video","data":{"id":30001,"statu":"成功"}},
        {"kind":"Video","data":{"id":30001,"statu":"点击"}}])"));

    // The legend pack video: one box of two legend packs in front of the shop.
    const int boxes = Boxes();
    Videos().GetCardPack();
    Cmd({{"cmd", "video"}, {"result", "complete"}});
    Cmd({{"cmd", "step"}, {"seconds", 2}});
    EXPECT_EQ(Boxes(), boxes + 1);
    EXPECT_EQ(Cmd({{"cmd", "events"}})["events"][1]["data"], json::parse(R"({"id":30002,"statu":"成功"})"));
}

TEST_F(Rewards, TheLegendPackUnlockHoldsAcrossARestart) {
    Start("instant");
    const std::string lock = "pcCanvas/pcScreen/pcScrollRect/Content/productLegendCardPack/cardPackBuyLock";
    EXPECT_TRUE(Active(lock, "activeSelf"));
    Videos().UnlockCardPackBuyButton();
    EXPECT_FALSE(Active(lock, "activeSelf"));
    EXPECT_EQ(Cmd({{"cmd", "getpref"}, {"key", "CardPackBuyUnLock"}})["value"]["int"], 1);
    Load();
    EXPECT_FALSE(Active(lock, "activeSelf"));
}

TEST_F(Rewards, AHiredCashierServesForItsTrialAndStepsAsideAtTheTill) {
    Start("instant");
    EXPECT_FALSE(Active("aICashier"));
    Cmd({{"cmd", "click"}, {"path", "gameCanvas/cashierPanel/hireCashier"}});
    EXPECT_TRUE(Active("aICashier"));
    EXPECT_FALSE(Active("gameCanvas/cashierPanel"));
    EXPECT_EQ(Cmd({{"cmd", "getpref"}, {"key", "HaveCashier"}})["value"]["int"], 1);
    const std::string label = "Counter/cashierTime/cashierTimeRemainingText";
    EXPECT_EQ(Text(label), "120 秒");
    Cmd({{"cmd", "step"}, {"seconds", 1}});
    EXPECT_EQ(Text(label), "119 秒");

    // The player behind the till takes over; the countdown goes on; leaving brings the cashier back.
    Cmd({{"cmd", "click"}, {"path", "gameCanvas/leftUpUI/goToCounter"}});
    Cmd({{"cmd", "step"}, {"seconds", 2.5}});
    EXPECT_FALSE(Active("aICashier"));
    Cmd({{"cmd", "click"}, {"path", "gameCanvas/leaveCounter"}});
    Cmd({{"cmd", "step"}, {"frames", 2}});
    EXPECT_TRUE(Active("aICashier"));
    EXPECT_EQ(Text(label), "117 秒");

    Cmd({{"cmd", "log"}});
    Cmd({{"cmd", "until"}, {"path", "aICashier"}, {"active", false}, {"timeout", 130}});
    const double endedAt = Cmd({{"cmd", "step"}, {"frames", 1}})["time"];
    EXPECT_NEAR(endedAt, 121, 1.5);
    EXPECT_TRUE(Active("gameCanvas/cashierPanel"));
    EXPECT_EQ(Cmd({{"cmd", "getpref"}, {"key", "HaveCashier"}})["value"]["int"], 0);
    const json calls = Cmd({{"cmd", "host"}})["calls"];
    bool tipped = false;
    for (const json& c : calls)
        if (c["call"] == "showTip" && c["args"][0] == "自动收银员体验已到期！") tipped = true;
    EXPECT_TRUE(tipped) << calls.dump();
    // With nobody to serve the cashier only said so, every 3 s.
    const json lines = Cmd({{"cmd", "log"}})["lines"];
    int idle = 0;
    for (const json& l : lines)
        if (l["text"] == "没有待结账的顾客！") ++idle;
    EXPECT_GE(idle, 30);

    // A trial never survives a restart.
    Cmd({{"cmd", "click"}, {"path", "gameCanvas/cashierPanel/hireCashier"}});
    EXPECT_TRUE(Active("aICashier"));
    Load();
    EXPECT_FALSE(Active("aICashier"));
    EXPECT_EQ(Cmd({{"cmd", "getpref"}, {"key", "HaveCashier"}})["value"]["int"], 0);
}

// A cashier hired by video serves the queue on its own while the player works elsewhere: customers
// queue, the cashier scans each one's goods on the counter and books the sale (the money and a "收银："
// popup of the total), the next customer is called; when the trial ends, a customer at the till waits
// with its goods unscanned.
TEST_F(Rewards, AHiredCashierChecksOutTheQueueUntilItsTrialEnds) {
    Cmd({{"cmd", "boot"}, {"seed", 2}, {"host", {{"test", false}, {"video", "instant"}}}});
    PresetReturningShopOwner();
    // Every layer under or at its market price, so that customers buy.
    Cmd({{"cmd", "setpref"},
         {"key", "ShelfInfo"},
         {"string",
          "Shelf:货架1;Layer:货架1,0,Cereal,16,3.5;Layer:货架1,1,Bread,16,2.2;Layer:货架1,2,Pasta,16,2.5;"
          "Layer:货架1,3,None,0,0;"}});
    Load();
    // The sign turned to open, from in front of it; the player stays there, away from the till.
    Cmd({{"cmd", "set"}, {"path", "Player"}, {"component", "Transform"}, {"field", "localPosition"},
         {"value", {-5.4, 0, 3.2}}});
    Cmd({{"cmd", "set"}, {"path", "Player"}, {"component", "Transform"}, {"field", "localRotation"},
         {"value", {0, 270, 0}}});
    Cmd({{"cmd", "step"}, {"frames", 2}});
    ASSERT_EQ(Text("gameCanvas/objectInfoText"), "营业牌");
    Cmd({{"cmd", "click"}, {"path", "gameCanvas/actionButton"}});
    Cmd({{"cmd", "step"}, {"seconds", 1.1}});
    ASSERT_TRUE(Field("GameManager", "GameManager", "isBusiness"));

    const float start = Money();
    Click("gameCanvas/cashierPanel/hireCashier");
    ASSERT_TRUE(Active("aICashier"));
    Cmd({{"cmd", "popups"}});
    Log();
    // The trial, second by second: each sale is the total of the goods the front customer laid out.
    float booked = 0;
    int sales = 0;
    auto bookPopups = [&] {
        const json popups = Cmd({{"cmd", "popups"}})["popups"];
        for (const json& p : popups) {
            const std::string text = p["text"];
            if (text.rfind("收银：", 0) != 0) continue;
            booked += std::stof(text.substr(std::string("收银：").size()));
            ++sales;
        }
    };
    for (int second = 0; second < 125 && Active("aICashier"); ++second) {
        Cmd({{"cmd", "step"}, {"seconds", 1}});
        bookPopups();
        // Popups show one after another, so the money may be ahead of them, never behind.
        EXPECT_GE(Money() + 0.005f, start + booked) << "after " << second + 1 << " s";
    }
    EXPECT_FALSE(Active("aICashier"));
    Cmd({{"cmd", "step"}, {"seconds", 5}});
    bookPopups();
    EXPECT_NEAR(Money(), start + booked, 0.005f);
    EXPECT_GE(sales, 2) << "the cashier served the queue";
    EXPECT_GT(booked, 0);
    EXPECT_EQ(Pref("HaveCashier"), 0);

    // After the trial nobody serves: the next customer's goods lie on the counter, unscanned.
    Cmd({{"cmd", "until"}, {"log", "展示商品"}, {"timeout", 300}});
    Cmd({{"cmd", "step"}, {"seconds", 10}});
    ASSERT_FALSE(shop::GameManager::instance->currentCustomers.empty());
    auto* front = dynamic_cast<shop::NPCController*>(shop::GameManager::instance->currentCustomers.front().get());
    ASSERT_NE(front, nullptr);
    EXPECT_FALSE(front->productsToCheckout.empty());
    EXPECT_NEAR(Money(), start + booked, 0.005f);
}

}  // namespace
