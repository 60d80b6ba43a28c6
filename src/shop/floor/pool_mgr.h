#pragma once
// PoolMgr: the shop's object pool. Customers, popup texts and the card hands of table players are taken
// from it and handed back instead of being created and destroyed.
//
// Idle objects wait, inactive, in one first-in first-out queue per template name. A copy made by
// Instantiate is named "<template>(Clone)"; removing "(Clone)" from an object's name gives its key. Idle
// copies lie under a holder object "<template>Pool", itself under the root "ObjectPool" of the current
// scene.
//
// Get (all four forms):
//   1. If the root is gone (first use, or destroyed with the previous scene), a new empty root
//      "ObjectPool" is created in the active scene and the queues are replaced by an empty map: idle
//      objects of an earlier scene are forgotten.
//   2. If the template's queue is missing or empty, a copy of the template is made and pushed, and moved
//      under its holder "<template>Pool" (the scene object of that name, created under the root if there
//      is none).
//   3. The oldest queued object is taken, placed as the form says, activated and returned.
//   Placement:  Get(template)                                  none: the object keeps its last placement
//               Get(template, position)                        world position
//               Get(template, position, rotation)              world rotation, then world position
//               Get(template, localPosition, localRotation, parent)
//                                                              parent, then local rotation, then local
//                                                              position
//   A queued object that was destroyed meanwhile is dropped when it comes up, never handed out.
//
// Push(object) deactivates the object and appends it to the queue of its key (created if missing). It
// does not move the object and does not check whether the object is queued already: each object is
// pushed once per use, by its user, so pushing twice would hand the same object out twice.
//
// One pool per world, created by the first Instance(world) and kept as long as the world lives; its
// root and queues live for one scene.

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "platform/math/vec.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace shop {

class PoolMgr {
public:
    // The pool of `world`, created with an empty map on first access.
    static PoolMgr& Instance(engine::World& world);

    explicit PoolMgr(engine::World& world) : world_(world) {}
    PoolMgr(const PoolMgr&) = delete;
    PoolMgr& operator=(const PoolMgr&) = delete;

    // Idle objects by template name, oldest first.
    std::map<std::string, std::deque<engine::Ref<engine::GameObject>>> objectPool;
    // Root of the holders in the current scene, "ObjectPool".
    engine::Ref<engine::GameObject> pool;

    engine::GameObject& Get(const engine::GameObject& prefab);
    engine::GameObject& Get(const engine::GameObject& prefab, engine::Vec3 position);
    engine::GameObject& Get(const engine::GameObject& prefab, engine::Vec3 position, engine::Quat rotation);
    engine::GameObject& Get(const engine::GameObject& prefab, engine::Vec3 localPosition,
                            engine::Quat localRotation, engine::Transform& parent);
    void Push(engine::GameObject& object);

    // The queue key of an object name: the name with every "(Clone)" removed.
    [[nodiscard]] static std::string KeyOf(std::string_view name);

private:
    // Steps 1 to 3 up to placement: the oldest idle object of the template, still inactive.
    engine::GameObject& Take(const engine::GameObject& prefab);

    engine::World& world_;
};

}  // namespace shop
