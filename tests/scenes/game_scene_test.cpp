// The shop scene "Game": its contract with the code that runs in it (the customers' street lies on the
// navigation mesh, every fixed place and template exists under the name its field has) and a first
// session through the scripted driver.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/driver/driver.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/navigation/navigation_system.h"
#include "scenes/scene_catalogue.h"

namespace {

using nlohmann::json;

class GameScene : public ::testing::Test {
protected:
    app::Driver driver{app::DriverOptions{scenes::RegisterAll}};

    json Cmd(json request) {
        json response = json::parse(driver.HandleLine(request.dump()));
        EXPECT_TRUE(response.value("ok", false)) << request.dump() << " -> " << response.dump();
        return response;
    }
    engine::World& world() { return driver.world(); }
};

TEST_F(GameScene, TheWholeStreetLiesOnTheNavigationMesh) {
    Cmd({{"cmd", "load"}, {"scene", "Game"}});
    auto& nav = world().GetSystem<engine::NavigationSystem>();
    ASSERT_TRUE(nav.hasNavMesh());
    // The customers' street points are drawn from x in [-40, -7], z in [-30, 30]: corners, edges, middle.
    for (float x : {-40.0f, -23.5f, -7.0f})
        for (float z : {-30.0f, 0.0f, 30.0f}) {
            // Along the shop front the mesh keeps an agent's radius from the wall: those points snap to it.
            auto on = nav.SamplePosition({x, 0, z}, x > -7.5f ? 0.8f : 0.3f);
            ASSERT_TRUE(on.has_value()) << x << ", " << z;
        }
    // From the street through the door to the till and back out to the exit.
    bool partial = true;
    nav.CalculatePath({-30, 0, -20}, {-5.2f, 0, -6}, &partial);
    EXPECT_FALSE(partial);
    nav.CalculatePath({-5.2f, 0, -7.6f}, {-38, 0, 28}, &partial);
    EXPECT_FALSE(partial);
}

TEST_F(GameScene, PlacesAndTemplatesAreNamedAfterTheirFields) {
    Cmd({{"cmd", "load"}, {"scene", "Game"}});
    for (const char* path : {"Places/pcPoint",
                             "Places/counterPoint",
                             "Places/boxPoint",
                             "Places/shelfPoint",
                             "Places/boardPoint",
                             "Places/guidePCPoint",
                             "Places/guideCounterPoint",
                             "Places/guideNPCPoint",
                             "Places/checkoutPoint",
                             "Places/checkoutPositions/0",
                             "Places/checkoutPositions/2",
                             "Places/npcPoints/0",
                             "Places/destroyPoint",
                             "Places/checkoutProductPoints/0",
                             "Places/checkoutProductPoints/1",
                             "Places/stockPoint",
                             "Player/playerCamera/boxPoint",
                             "Counter",
                             "PC",
                             "Board",
                             "storeExpansion/expansionLevels0",
                             "storeExpansion/unExpansionLevels6"})
        EXPECT_NE(world().FindByPath(path), nullptr) << path;
    for (const char* field : {"dollar1", "dollar5", "dollar10", "dollar20", "dollar50", "bankCard", "cards"})
        EXPECT_EQ(Cmd({{"cmd", "get"},
                       {"path", "GameManager"},
                       {"component", "GameManager"},
                       {"field", field}})["value"],
                  std::string("Templates/") + field)
            << field;
}

TEST_F(GameScene, AFreshShopStartsWithItsDefaults) {
    Cmd({{"cmd", "setpref"}, {"key", "Guided"}, {"int", 1}});
    Cmd({{"cmd", "load"}, {"scene", "Game"}});
    EXPECT_EQ(Cmd({{"cmd", "get"}, {"path", "gameCanvas/gameMoney"}, {"what", "text"}})["text"],
              "金钱：100.00");
    // Two game minutes per second: an hour passes in 30 s.
    Cmd({{"cmd", "until"}, {"path", "gameCanvas/timeText"}, {"text", "当前时间：09:00"}, {"timeout", 31}});
    json prefs = Cmd({{"cmd", "prefs"}})["prefs"];
    EXPECT_EQ(prefs["Money"]["float"], 100);
}

}  // namespace
