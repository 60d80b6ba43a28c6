// The shop's navigation mesh as furniture is bought: each purchase bakes the mesh again (the obstacles
// changed), and the bake starts from the floors voxelised by the load's bake, because buying furniture
// never changes the walkable geometry (the floor slab reaches under every enlargement strip).

#include <gtest/gtest.h>

#include "driver_session.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_bake_cache.h"
#include "shop/catalogue/shop_enums.h"
#include "shop/stock/shelf_manager.h"

namespace {

class GameNavigation : public scenes_test::DriverSession {
protected:
    void TearDown() override { engine::NavBakeCache::Shared().Clear(); }
};

TEST_F(GameNavigation, APurchaseBakesAgainFromTheLoadsFloors) {
    engine::NavBakeCache& bakes = engine::NavBakeCache::Shared();
    bakes.Clear();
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
