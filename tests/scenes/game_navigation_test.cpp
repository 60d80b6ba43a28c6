// The shop's navigation mesh as furniture is bought: each purchase bakes the mesh again (the obstacles
// changed), and the bake starts from the floors voxelised by the load's bake, because buying furniture
// never changes the walkable geometry (the floor slab reaches under every enlargement strip).
//
// The new shop's bake ships with the game (the asset folder's navmesh/): a first load takes it instead of
// baking, and every shipped file holds what a bake of its input gives here, to the byte. After a change
// to the shop's geometry or to the bake, DUOPACK_RECORD_NAVMESH=1 in the environment makes
// TheNewShopTakesItsShippedBake record the shipped bakes anew.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "driver_session.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_bake_cache.h"
#include "platform/navigation/nav_bake_file.h"
#include "platform/navigation/nav_mesh_bake.h"
#include "platform/resources/resources.h"
#include "shop/catalogue/shop_enums.h"
#include "shop/stock/shelf_manager.h"

namespace {

namespace fs = std::filesystem;

class GameNavigation : public scenes_test::DriverSession {
protected:
    void TearDown() override {
        engine::NavBakeCache::Shared().Clear();
        engine::NavBakeCache::Shared().UseShipped(true);
    }
};

TEST_F(GameNavigation, TheNewShopTakesItsShippedBake) {
    engine::NavBakeCache& bakes = engine::NavBakeCache::Shared();
    bakes.Clear();
    const fs::path shipped = engine::NavBakeCache::ShippedFolder(world().resources().Root());
    const char* record = std::getenv("DUOPACK_RECORD_NAVMESH");
    if (record && std::string(record) == "1") {
        // The load bakes (nothing shipped is asked) and writes its file where the shipped ones lie.
        std::error_code ec;
        fs::remove_all(shipped, ec);
        fs::create_directories(shipped);
        bakes.UseShipped(false);
        world().SetCacheFolder(shipped.string());
    }
    Cmd({{"cmd", "load"}, {"scene", "Game"}});
    Cmd({{"cmd", "step"}, {"frames", 1}});
    if (!bakes.usesShipped()) GTEST_SKIP() << "recorded the shipped bakes in " << shipped.string();
    EXPECT_EQ(bakes.shippedHits(), 1u) << "the new shop's bake is not shipped: record it (see the top of this file)";
    EXPECT_EQ(bakes.misses(), 0u);

    int files = 0;
    for (const auto& entry : fs::directory_iterator(shipped)) {
        SCOPED_TRACE(entry.path().string());
        std::optional<engine::nav_detail::StoredBake> stored = engine::nav_detail::ReadStoredBake(entry.path());
        ASSERT_TRUE(stored) << "not a bake file";
        EXPECT_EQ(entry.path().filename(), engine::NavBakeCache::FileOf({}, stored->input, stored->settings));
        const engine::NavMeshPtr fresh = engine::BakeNavMesh(stored->input, stored->settings, world().log());
        EXPECT_EQ(engine::nav_detail::MeshBytes(fresh), stored->mesh) << "a bake of its input here differs";
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(GameNavigation, APurchaseBakesAgainFromTheLoadsFloors) {
    engine::NavBakeCache& bakes = engine::NavBakeCache::Shared();
    bakes.Clear();
    bakes.UseShipped(false);  // the load bakes, voxelising the floors
    PresetReturningShopOwner();
    Cmd({{"cmd", "load"}, {"scene", "Game"}});
    Cmd({{"cmd", "step"}, {"frames", 1}});
    ASSERT_EQ(bakes.misses(), 1u) << "the load bakes once";
    EXPECT_EQ(bakes.floorHits(), 0u);

    shop::ShelfManager* furniture = shop::ShelfManager::instance.get();
    ASSERT_NE(furniture, nullptr);
    int bought = 0;
    for (shop::ShelfType kind : {shop::ShelfType::Shelf, shop::ShelfType::Table}) {
        ASSERT_TRUE(furniture->CanUnLockShelf(kind));
        ASSERT_TRUE(furniture->UnLockShelf(kind));
        Cmd({{"cmd", "step"}, {"frames", 1}});
        ++bought;
        EXPECT_EQ(bakes.misses(), 1u + bought) << "one bake per purchase";
        EXPECT_EQ(bakes.floorHits(), unsigned(bought)) << "from the remembered floors";
    }
    Cmd({{"cmd", "step"}, {"frames", 30}});
    EXPECT_EQ(bakes.misses(), 3u) << "nothing bakes while nothing changes";
}

}  // namespace
