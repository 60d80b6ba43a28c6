// The shop's rewarded videos and the hired cashier, through the driver: each video button pays once per
// watched video and nothing for a closed one; the legend pack's unlock holds across a restart; a cashier
// hired by video stands behind the till for 120 s of game time, steps aside while the player works the
// till, and is gone with its trial (and after a restart).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/world.h"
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

}  // namespace
