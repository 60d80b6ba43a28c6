// The shop scene's analytics: the service is there from the scene's first frame, and the events of the
// classes wired to it (a level rise, the bank's money video) come out of the driver's "events" record
// in order, with their kinds.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/driver/driver.h"
#include "platform/core/world.h"
#include "scenes/scene_catalogue.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/stock/pc_bank_panel.h"

namespace {

using nlohmann::json;

struct GameAnalytics : ::testing::Test {
    app::Driver driver{app::DriverOptions{scenes::RegisterAll}};
    json Cmd(json request) {
        json response = json::parse(driver.HandleLine(request.dump()));
        EXPECT_TRUE(response.value("ok", false)) << request.dump() << " -> " << response.dump();
        return response;
    }
};

TEST_F(GameAnalytics, WiredEventsReachTheDriverInOrder) {
    Cmd({{"cmd", "boot"}, {"host", {{"video", "instant"}}}});
    Cmd({{"cmd", "setpref"}, {"key", "Guided"}, {"int", 1}});
    // Today's sign-in already claimed, so that its panel does not open over the shop.
    Cmd({{"cmd", "setpref"}, {"key", "LastSignInDate"}, {"string", "2026-01-01"}});
    Cmd({{"cmd", "setpref"}, {"key", "SignInDay_0"}, {"int", 1}});
    Cmd({{"cmd", "load"}, {"scene", "Game"}});
    Cmd({{"cmd", "step"}, {"frames", 2}});
    Cmd({{"cmd", "events"}});

    engine::World& w = driver.world();
    ASSERT_NE(shop::PlayerPrefsManager::instance.get(), nullptr);
    shop::PlayerPrefsManager::instance->SetExperience(60);  // past the first level's 50
    auto* bank = w.FindObjectOfType<shop::PCBankPanel>(true);
    ASSERT_NE(bank, nullptr);
    bank->GetMoney(100);

    const json events = Cmd({{"cmd", "events"}})["events"];
    const json expected = json::array({
        {{"kind", "Level"}, {"data", {{"id", 20001}, {"statu", 2}}}},
        {{"kind", "Video"}, {"data", {{"id", 30001}, {"statu", "点击"}}}},
        {{"kind", "Video"}, {"data", {{"id", 30001}, {"statu", "成功"}}}},
    });
    EXPECT_EQ(events, expected);
    EXPECT_EQ(Cmd({{"cmd", "events"}})["events"], json::array());
}

}  // namespace
