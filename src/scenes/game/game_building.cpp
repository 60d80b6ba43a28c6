// The ground, the shop building and the fixed places of the shop floor.

#include <string>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_source.h"
#include "platform/physics/collider.h"
#include "scenes/game/game_layout.h"
#include "scenes/game/game_parts.h"

namespace scenes::game {

using engine::GameObject;
using engine::Transform;

GameObject& StaticBox(engine::World& w, std::string name, Vec3 center, Vec3 size, Nav navigation,
                      Transform* parent) {
    GameObject& go = w.CreateObject(std::move(name), parent);
    go.transform().SetPosition(center);
    go.AddComponent<engine::BoxCollider>().size = size;
    if (navigation != Nav::None)
        go.AddComponent<engine::NavMeshSource>().kind = navigation == Nav::Walkable
                                                            ? engine::NavMeshSourceKind::Walkable
                                                            : engine::NavMeshSourceKind::Obstacle;
    return go;
}

namespace {

// A wall along x (at z) or along z (at x), from `from` to `to`, standing on the ground. Walls carry the
// "Wall" tag: a box dropped into one is put back at the player's feet instead of falling through it.
GameObject& WallAlongX(engine::World& w, std::string name, float z, float from, float to, Transform* parent) {
    GameObject& wall = StaticBox(w, std::move(name), {(from + to) / 2, kWallHeight / 2, z},
                                 {to - from, kWallHeight, kWallThickness}, Nav::Obstacle, parent);
    wall.SetTag("Wall");
    return wall;
}

GameObject& WallAlongZ(engine::World& w, std::string name, float x, float from, float to, Transform* parent,
                       Nav navigation = Nav::Obstacle) {
    GameObject& wall = StaticBox(w, std::move(name), {x, kWallHeight / 2, (from + to) / 2},
                                 {kWallThickness, kWallHeight, to - from}, navigation, parent);
    wall.SetTag("Wall");
    return wall;
}

}  // namespace

Building BuildBuilding(engine::World& w) {
    // The street and the shop floor are one walkable slab each, their tops at y = 0; the slab under the
    // shop reaches to the last strip, so the navigation mesh never needs re-baking for an enlargement.
    // The street slab reaches a metre beyond the street rectangle on its open sides, so that the mesh,
    // which keeps an agent's radius from every edge, still covers the rectangle's corners.
    constexpr float kMargin = 1;
    GameObject& street = StaticBox(
        w, "street", {(kStreetMinX - kMargin + kWallX) / 2, -0.5f, 0},
        {kWallX - kStreetMinX + kMargin, 1, kStreetMaxZ - kStreetMinZ + 2 * kMargin}, Nav::Walkable);
    street.SetTag("Ground");
    GameObject& floor = StaticBox(w, "floor", {(kWallX + kShopMaxX) / 2, -0.5f, 0},
                                  {kShopMaxX - kWallX, 1, kShopMaxZ - kShopMinZ}, Nav::Walkable);
    floor.SetTag("Ground");

    GameObject& walls = w.CreateObject("walls");
    Transform* wp = &walls.transform();
    WallAlongX(w, "northWall", kShopMaxZ, kWallX, kShopMaxX, wp);
    WallAlongX(w, "southWall", kShopMinZ, kWallX, kShopMaxX, wp);
    WallAlongZ(w, "eastWall", kShopMaxX, kShopMinZ, kShopMaxZ, wp);
    WallAlongZ(w, "frontWallNorth", kWallX, kDoorHalfWidth, kShopMaxZ, wp);
    WallAlongZ(w, "frontWallSouth", kWallX, kShopMinZ, -kDoorHalfWidth, wp);

    // Enlargement strip k: a barrier at its west edge until it opens, then its floor marking. The
    // barriers stop the player; they are no navigation obstacles, because customers only walk to bought
    // furniture, which a closed strip never holds.
    Building building;
    GameObject& strips = w.CreateObject("storeExpansion");
    building.root = &strips;
    for (int k = 0; k < kExpansionSteps; ++k) {
        const float x0 = kBaseMaxX + kStripWidth * float(k);
        const std::string index = std::to_string(k);
        GameObject& barrier = WallAlongZ(w, "expansionLevels" + index, x0, kShopMinZ, kShopMaxZ,
                                         &strips.transform(), Nav::None);
        GameObject& open = w.CreateObject("unExpansionLevels" + index, &strips.transform());
        open.transform().SetPosition({x0 + kStripWidth / 2, 0, 0});
        open.SetActive(false);
        building.expansionLevels.emplace_back(&barrier);
        building.unExpansionLevels.emplace_back(&open);
    }
    return building;
}

namespace {

Transform* Place(engine::World& w, const char* name, Vec3 position, Transform* parent, float yaw = 0) {
    GameObject& go = w.CreateObject(name, parent);
    go.transform().SetPosition(position);
    go.transform().SetEulerAngles({0, yaw, 0});
    return &go.transform();
}

std::vector<Transform*> PlaceList(engine::World& w, const char* name, Transform* parent, int count,
                                  auto&& positionOf, float yaw = 0) {
    GameObject& list = w.CreateObject(name, parent);
    std::vector<Transform*> places;
    for (int i = 0; i < count; ++i)
        places.push_back(Place(w, std::to_string(i).c_str(), positionOf(i), &list.transform(), yaw));
    return places;
}

}  // namespace

Places BuildPlaces(engine::World& w) {
    GameObject& root = w.CreateObject("Places");
    Transform* p = &root.transform();
    Places places;
    // Yaw 0 looks along +z; 90 along +x; 270 along -x (towards the front).
    places.pcPoint = Place(w, "pcPoint", kPCPoint, p, 0);
    places.counterPoint = Place(w, "counterPoint", kCounterPoint, p, 180);
    places.boxPoint = Place(w, "boxPoint", kBoxPoint, p, 270);
    places.shelfPoint = Place(w, "shelfPoint", kShelfPoint, p, 90);
    places.boardPoint = Place(w, "boardPoint", kBoardPoint, p, 270);
    places.guidePCPoint = Place(w, "guidePCPoint", kGuidePCPoint, p, 0);
    places.guideCounterPoint = Place(w, "guideCounterPoint", kGuideCounterPoint, p, 180);
    places.guideNPCPoint = Place(w, "guideNPCPoint", kGuideNPCPoint, p, 90);
    places.checkoutPoint = Place(w, "checkoutPoint", kCheckoutPoint, p, 0);
    places.checkoutPositions = PlaceList(
        w, "checkoutPositions", p, kQueueSpots,
        [](int i) {
            return kQueueFirst - Vec3{0, 0, kQueueSpacing * float(i)};
        },
        0);
    places.npcPoints =
        PlaceList(w, "npcPoints", p, int(std::size(kNpcPoints)), [](int i) { return kNpcPoints[i]; });
    places.destroyPoint = Place(w, "destroyPoint", kDestroyPoint, p);
    places.checkoutProductPoints = PlaceList(w, "checkoutProductPoints", p, kCounterProductSpots, [](int i) {
        return kCounterProductFirst + Vec3{kCounterProductSpacing * float(i), 0, 0};
    });
    places.stockPoint = Place(w, "stockPoint", kStockPoint, p, 90);
    StaticBox(w, "deliveryPallet", kDeliveryPallet, kDeliveryPalletSize, Nav::Obstacle);
    return places;
}

}  // namespace scenes::game
