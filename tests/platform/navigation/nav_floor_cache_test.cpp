// Bakes that start from the remembered voxelised floors: as furniture is added, moved and taken away one
// piece after another, every mesh is byte for byte that of a bake from scratch; other floors or other
// settings are voxelised afresh.

#include "platform/navigation/nav_floor_cache.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/log/log.h"
#include "platform/navigation/nav_bake_cache.h"
#include "platform/navigation/nav_bake_file.h"
#include "platform/navigation/nav_mesh_bake.h"
#include "platform/navigation/navigation_system.h"

namespace engine {
namespace {

using Bytes = std::vector<unsigned char>;

// A solid box's twelve triangles, wound outwards (as the navigation system gathers a box).
void AddSlab(NavBakeInput& in, float x0, float x1, float y0, float y1, float z0, float z1) {
    const int base = int(in.verts.size() / 3);
    for (int i = 0; i < 8; ++i)
        in.verts.insert(in.verts.end(), {i & 1 ? x1 : x0, i & 2 ? y1 : y0, i & 4 ? z1 : z0});
    const int faces[12][3] = {{0, 1, 5}, {0, 5, 4}, {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2},
                              {1, 3, 7}, {1, 7, 5}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
    for (const auto& f : faces) in.tris.insert(in.tris.end(), {base + f[0], base + f[1], base + f[2]});
}

// A footprint: a rectangle turned by `turn` (a shear of z into x), from its floor to `height`.
NavBakeInput::Footprint Piece(float x, float z, float depth, float length, float turn, float height) {
    NavBakeInput::Footprint f;
    const float hx = depth / 2, hz = length / 2;
    for (auto [cx, cz] : {std::pair{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}})
        f.verts.insert(f.verts.end(), {x + cx + turn * cz, 0, z + cz - turn * cx});
    f.ymin = 0;
    f.ymax = height;
    return f;
}

// The shop's layout in small: a street and a sales floor, the till and the walls.
NavBakeInput Shop() {
    NavBakeInput in;
    AddSlab(in, -20, -7, -1, 0, -15, 15);
    AddSlab(in, -7, 12, -1, 0, -8, 8);
    in.obstacles.push_back(Piece(-7, 5.5f, 0.3f, 5, 0, 3));
    in.obstacles.push_back(Piece(-7, -5.5f, 0.3f, 5, 0, 3));
    in.obstacles.push_back(Piece(-3.5f, -4, 1, 3, 0, 1));
    return in;
}

Bytes Full(const NavBakeInput& in, const NavMeshBuildSettings& s) {
    Log log;
    return nav_detail::MeshBytes(BakeNavMesh(in, s, log));
}

Bytes FromFloors(const NavBakeInput& in, const NavMeshBuildSettings& s, NavFloorCache& floors) {
    Log log;
    return nav_detail::MeshBytes(BakeNavMesh(in, s, log, &floors));
}

TEST(NavFloorCache, FurnitureBoughtOneAfterAnotherBakesTheMeshesOfFullBakes) {
    NavFloorCache floors;
    const NavMeshBuildSettings settings;
    NavBakeInput shop = Shop();
    ASSERT_FALSE(Full(shop, settings).empty());
    EXPECT_EQ(FromFloors(shop, settings, floors), Full(shop, settings));
    EXPECT_EQ(floors.hits(), 0u) << "the first bake voxelises";

    // Pieces bought in their slots, a turned one, one that reaches the floor's edge, one on another, one
    // moved, one sold again.
    const std::vector<NavBakeInput::Footprint> bought = {
        Piece(-0.5f, 5.5f, 1, 3, 0, 2),   Piece(2.5f, 5.5f, 1, 3, 0, 2),  Piece(5.5f, 1.5f, 1, 2, 0.3f, 1.5f),
        Piece(11.6f, -2.5f, 1, 3, 0, 2),  Piece(2.5f, 6.5f, 1, 1, 0, 1), Piece(-0.5f, -6.5f, 0.8f, 2.4f, 0, 1),
    };
    uint64_t hits = 0;
    for (const auto& piece : bought) {
        shop.obstacles.push_back(piece);
        EXPECT_EQ(FromFloors(shop, settings, floors), Full(shop, settings)) << shop.obstacles.size() << " pieces";
        EXPECT_EQ(floors.hits(), ++hits);
    }
    shop.obstacles[4] = Piece(8.5f, -10, 1, 3, 0, 2);  // moved out to the floor's south end
    EXPECT_EQ(FromFloors(shop, settings, floors), Full(shop, settings));
    shop.obstacles.erase(shop.obstacles.begin() + 5);
    EXPECT_EQ(FromFloors(shop, settings, floors), Full(shop, settings));
    EXPECT_EQ(floors.hits(), hits + 2);
}

TEST(NavFloorCache, OtherFloorsOrSettingsAreVoxelisedAfresh) {
    NavFloorCache floors;
    const NavMeshBuildSettings plain;
    NavMeshBuildSettings narrow;
    narrow.agentRadius = 0.3f;
    NavMeshBuildSettings coarse;
    coarse.cellSize = 0.25f;
    NavBakeInput shop = Shop();
    NavBakeInput wider = shop;
    AddSlab(wider, 12, 15, -1, 0, -8, 8);  // an enlargement's floor
    NavBakeInput lower = shop;
    lower.verts[1] = -1.0001f;  // one number of the floor changed

    FromFloors(shop, plain, floors);
    for (const NavMeshBuildSettings* s : {&narrow, &coarse}) {
        EXPECT_EQ(FromFloors(shop, *s, floors), Full(shop, *s));
        EXPECT_EQ(floors.hits(), 0u);
    }
    for (const NavBakeInput* in : {&wider, &lower}) {
        EXPECT_EQ(FromFloors(*in, plain, floors), Full(*in, plain));
        EXPECT_EQ(floors.hits(), 0u);
    }
    // The last two floors are still remembered: the lower floor's, then the wider one's.
    lower.obstacles.push_back(Piece(2.5f, 1.5f, 1, 3, 0, 2));
    EXPECT_EQ(FromFloors(lower, plain, floors), Full(lower, plain));
    wider.obstacles.push_back(Piece(13.5f, 1.5f, 1, 3, 0, 2));
    EXPECT_EQ(FromFloors(wider, plain, floors), Full(wider, plain));
    EXPECT_EQ(floors.hits(), 2u);

    floors.Clear();
    EXPECT_EQ(FromFloors(wider, plain, floors), Full(wider, plain));
    EXPECT_EQ(floors.hits(), 0u);
}

TEST(NavFloorCache, TheSharedCacheStartsRebakesFromTheFloorsAndForgetsThemOnClear) {
    NavBakeCache& cache = NavBakeCache::Shared();
    cache.Clear();
    Log log;
    const NavMeshBuildSettings settings;
    NavBakeInput shop = Shop();
    const Bytes first = nav_detail::MeshBytes(cache.Bake(shop, settings, log));
    shop.obstacles.push_back(Piece(2.5f, 1.5f, 1, 3, 0, 2));
    const Bytes second = nav_detail::MeshBytes(cache.Bake(shop, settings, log));
    EXPECT_EQ(cache.misses(), 2u);
    EXPECT_EQ(cache.floorHits(), 1u);
    EXPECT_EQ(second, Full(shop, settings));
    EXPECT_NE(second, first);
    cache.Clear();
    EXPECT_EQ(cache.floorHits(), 0u);
    shop.obstacles.pop_back();
    EXPECT_EQ(nav_detail::MeshBytes(cache.Bake(shop, settings, log)), first);
    EXPECT_EQ(cache.floorHits(), 0u) << "cleared: voxelised afresh";
    cache.Clear();
}

}  // namespace
}  // namespace engine
