#pragma once
// The pieces the shop scene is assembled from, shared by its builders (one file per piece).

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/vec.h"
#include "shop/floor/game_manager.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace shop {
class GuideMask;
class PlayerPrefsManager;
class ShelfManager;
}

namespace scenes::game {

// The fixed places of the shop floor, each a scene object named after the waypoint field that
// references it; lists are a parent of that name with one child per element, named by index.
struct Places {
    engine::Transform* pcPoint = nullptr;
    engine::Transform* counterPoint = nullptr;
    engine::Transform* boxPoint = nullptr;
    engine::Transform* shelfPoint = nullptr;
    engine::Transform* boardPoint = nullptr;
    engine::Transform* guidePCPoint = nullptr;
    engine::Transform* guideCounterPoint = nullptr;
    engine::Transform* guideNPCPoint = nullptr;
    engine::Transform* checkoutPoint = nullptr;
    std::vector<engine::Transform*> checkoutPositions;
    std::vector<engine::Transform*> npcPoints;
    engine::Transform* destroyPoint = nullptr;
    std::vector<engine::Transform*> checkoutProductPoints;
    engine::Transform* stockPoint = nullptr;
};

// The enlargement strips: `expansionLevels` are what stands before strip k opens (its barrier),
// `unExpansionLevels` what is shown once it has (its floor); index k is strip k.
struct Building {
    engine::GameObject* root = nullptr;
    std::vector<engine::Ref<engine::GameObject>> expansionLevels;
    std::vector<engine::Ref<engine::GameObject>> unExpansionLevels;
};

// Physics layer of everything the player can use (the selection ray's mask is this layer).
inline constexpr int kInteractableLayer = 9;

// What the furniture builder hands back: the play table's places, and where to stand in front of the
// first shelf (the tutorial stocks it).
struct Furniture {
    shop::GameManager::TableSeats tableSeats;
    engine::Vec3 firstShelfFront;
};

Building BuildBuilding(engine::World& w);
// Builds every piece (inactive) into the manager's lists, in unlock order.
Furniture BuildFurniture(engine::World& w, shop::ShelfManager& manager);

struct Hud;
// The ordering computer on `pc` with the rows of its screen, and the enlargement manager on
// `expansionRoot`.
void BuildComputer(engine::World& w, const Hud& hud, engine::GameObject& pc, engine::Transform& stockPoint,
                   const Building& building, engine::GameObject& expansionRoot);
// The till on `counter`: its screen, the card terminal and the cash drawer.
void BuildTill(engine::World& w, const Hud& hud, engine::GameObject& counter);
Places BuildPlaces(engine::World& w);
// The card shop's pieces: the card and book-entry templates under `templates`, the pack opening's stage
// (its card display area under the player's `camera`), the card book, the card and table price panels.
void BuildCards(engine::World& w, const Hud& hud, engine::Transform& templates, engine::Transform& camera);
// The analytics service, built before everything else so that it hears the events of every other
// object's waking; WireAnalytics, once the scene stands, points the shop's event hooks at it.
void BuildAnalyticsService(engine::World& w);
// The tutorial's steps (targets, hints, their places) on the guide; once the HUD and the computer stand.
void BuildTutorialSteps(engine::World& w, const Hud& hud, shop::GuideMask& guide);
// The daily sign-in (its manager started by the save manager) and its panels in the HUD.
void BuildSignIn(engine::World& w, const Hud& hud, shop::PlayerPrefsManager& prefs);
// The rewarded videos, the hired cashier behind `counter` and its countdown.
void BuildRewards(engine::World& w, const Hud& hud, shop::GameManager& gameManager, engine::GameObject& counter);
// The sound service's effect clips and the buttons' click sounds (game_sound.cpp); after every button is
// built.
void WireSound(engine::World& w, const Hud& hud);
void WireAnalytics(engine::World& w);

// A static box: a collider (and, when `navigation` is set, a navigation source of that kind).
enum class Nav { None, Walkable, Obstacle };
engine::GameObject& StaticBox(engine::World& w, std::string name, engine::Vec3 center, engine::Vec3 size,
                              Nav navigation, engine::Transform* parent = nullptr);

}  // namespace scenes::game
