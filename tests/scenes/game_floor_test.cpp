// The shop scene's floor as a player meets it: a box dropped against any wall stays in the shop, the
// computer's list opens at its first row and offers nothing for free, and the till screen starts idle.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/driver/driver.h"
#include "driver_session.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "scenes/game/game_layout.h"
#include "scenes/scene_catalogue.h"
#include "shop/catalogue/shop_enums.h"
#include "shop/stock/box.h"
#include "shop/stock/pc.h"
#include "shop/stock/player_controller.h"

namespace {

using nlohmann::json;

class GameFloor : public scenes_test::DriverSession {
protected:
    void SetUp() override {
        PresetReturningShopOwner();
        Cmd({{"cmd", "load"}, {"scene", "Game"}});
    }
};

// The player stands against each wall facing it, the carried box poking into the wall, and drops it: the box
// ends up inside the shop, on the floor, not behind the wall.
TEST_F(GameFloor, ABoxDroppedAgainstAnyWallStaysInTheShop) {
    using scenes::game::kBaseMaxX;
    using scenes::game::kShopMaxZ;
    using scenes::game::kShopMinZ;
    using scenes::game::kWallX;
    struct Stand {
        const char* wall;
        engine::Vec3 at;
        float yaw;
    };
    const Stand stands[] = {
        {"north wall", {2, 0, kShopMaxZ - 0.6f}, 0},
        {"south wall", {2, 0, kShopMinZ + 0.6f}, 180},
        {"front wall, north of the door", {kWallX + 0.6f, 0, 7}, 270},
        {"front wall, south of the door", {kWallX + 0.6f, 0, -9.5f}, 270},
        {"barrier of the first closed strip", {kBaseMaxX - 0.6f, 0, 0}, 90},
    };
    auto* pc = world().FindObjectOfType<shop::PC>();
    auto* player = world().FindObjectOfType<shop::PlayerController>();
    ASSERT_TRUE(pc && player);
    for (const Stand& s : stands) {
        SCOPED_TRACE(s.wall);
        shop::Box* box = pc->Stock(shop::ObjectType::Cereal, 3);
        ASSERT_NE(box, nullptr);
        Cmd({{"cmd", "step"}, {"frames", 20}});
        engine::Ref<shop::Box> held = box;
        player->transform().SetPosition(s.at);
        player->transform().SetEulerAngles({0, s.yaw, 0});
        Cmd({{"cmd", "step"}, {"frames", 2}});
        box->Action();
        Cmd({{"cmd", "step"}, {"frames", 2}});
        box->CancelAction();
        Cmd({{"cmd", "step"}, {"seconds", 3}});
        ASSERT_TRUE(held) << "a box with goods is never destroyed";
        const engine::Vec3 p = held->transform().position();
        EXPECT_GT(p.x, kWallX);
        EXPECT_LT(p.x, kBaseMaxX);
        EXPECT_GT(p.z, kShopMinZ);
        EXPECT_LT(p.z, kShopMaxZ);
        EXPECT_GT(p.y, -0.5f) << "on the floor";
        world().Destroy(&held->gameObject());
        Cmd({{"cmd", "step"}, {"frames", 1}});
    }
}

// The computer's list shows its first rows when it opens, and has no row for a kind that has no box price.
TEST_F(GameFloor, TheComputersListOpensAtItsFirstRowAndSellsNothingForFree) {
    world().FindObjectOfType<shop::PC>()->Action();
    Cmd({{"cmd", "step"}, {"seconds", 2}});
    const std::string content = "pcCanvas/pcScreen/pcScrollRect/Content/";
    json first = Cmd({{"cmd", "click"}, {"path", content + "productCereal/buy"}});
    EXPECT_EQ(first["received"], content + "productCereal/buy") << "the first row is in view and takes taps";
    json rows = Cmd({{"cmd", "tree"}, {"path", "pcCanvas/pcScreen/pcScrollRect/Content"}, {"depth", 1}});
    for (const json& row : rows["tree"]["children"]) EXPECT_NE(row["name"], "productCard");
    const json texts = Cmd({{"cmd", "texts"}, {"path", "pcCanvas"}});
    for (const json& label : texts["texts"])
        EXPECT_EQ(label["text"].get<std::string>().find("定价：0"), std::string::npos) << label["path"];
}

// Before any sale the till screen shows the idle state: nothing due, no card tip, no change lines.
TEST_F(GameFloor, TheTillScreenStartsIdle) {
    json texts = Cmd({{"cmd", "texts"}, {"name", "cashierScreen"}})["texts"];
    ASSERT_EQ(texts.size(), 1u) << texts.dump();
    EXPECT_EQ(texts[0]["text"], "需收取金额:0");
}

}  // namespace
