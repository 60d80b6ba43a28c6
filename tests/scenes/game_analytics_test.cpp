// The shop scene's analytics: the service is there from the scene's first frame, and the events of the
// classes wired to it (a level rise, the bank's money video) come out of the driver's "events" record
// in order, with their kinds.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/driver/driver.h"
#include "driver_session.h"
#include "platform/core/world.h"
#include "scenes/scene_catalogue.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/stock/pc_bank_panel.h"

namespace {

using nlohmann::json;

struct GameAnalytics : scenes_test::DriverSession {};

TEST_F(GameAnalytics, WiredEventsReachTheDriverInOrder) {
    Cmd({{"cmd", "boot"}, {"host", {{"video", "instant"}}}});
    PresetReturningShopOwner();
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
