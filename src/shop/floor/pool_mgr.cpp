/*
 * Hands out copies of template objects and takes them back, keyed by template name. The Get
 * overloads share Take, which finds or makes an inactive object and removes it from its queue,
 * then they place and activate it. Push is the way back in, and Take also uses it to queue a fresh
 * copy. The root reference doubles as the sign that the queues belong to the present scene.
 */
#include "shop/floor/pool_mgr.h"

#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/core/world_system.h"

namespace shop {

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";
constexpr std::string_view kRootName = "ObjectPool";
constexpr std::string_view kHolderSuffix = "Pool";

// Owns the world's pool so that it lives exactly as long as the world; takes no part in the frame.
class PoolHolder final : public engine::WorldSystem {
public:
    explicit PoolHolder(engine::World& world) : WorldSystem(world, 0), mgr(world) {}
    PoolMgr mgr;
};

}  // namespace

PoolMgr& PoolMgr::Instance(engine::World& world) {
    return world.GetSystem<PoolHolder>().mgr;
}

std::string PoolMgr::KeyOf(std::string_view name) {
    std::string key(name);
    // The search resumes where the text was cut, so suffixes in a row all go: "Desk(Clone)(Clone)"
    // is cut twice at index 4 and gives "Desk".
    for (size_t at = key.find(kCloneSuffix); at != std::string::npos; at = key.find(kCloneSuffix, at))
        key.erase(at, kCloneSuffix.size());
    return key;
}

engine::GameObject& PoolMgr::Take(const engine::GameObject& prefab) {
    if (!pool) {
        pool = &world_.CreateObject(std::string(kRootName));
        // Must come before the queue reference below is taken, since clearing the map would leave
        // that reference dangling.
        objectPool.clear();
    }
    const std::string& name = prefab.name();
    auto& queue = objectPool[name];
    // Objects destroyed while idle (with their holder, or by someone else) cannot be handed out.
    while (!queue.empty() && !queue.front()) queue.pop_front();
    if (queue.empty()) {
        engine::GameObject& copy = world_.Instantiate(prefab);
        // Queues the copy in this same deque, as "Desk(Clone)" has the key "Desk", so the shared
        // exit below finds it at the front.
        Push(copy);
        const std::string holderName = name + std::string(kHolderSuffix);
        engine::GameObject* holder = world_.Find(holderName);
        if (!holder) holder = &world_.CreateObject(holderName, &pool->transform());
        copy.transform().SetParent(&holder->transform());
    }
    engine::GameObject& object = *queue.front();
    // Removes only the queue's reference; the object itself belongs to the world.
    queue.pop_front();
    return object;
}

engine::GameObject& PoolMgr::Get(const engine::GameObject& prefab) {
    engine::GameObject& object = Take(prefab);
    object.SetActive(true);
    return object;
}

engine::GameObject& PoolMgr::Get(const engine::GameObject& prefab, engine::Vec3 position) {
    engine::GameObject& object = Take(prefab);
    // Placed while still inactive, so the object never becomes active at its previous spot.
    object.transform().SetPosition(position);
    object.SetActive(true);
    return object;
}

engine::GameObject& PoolMgr::Get(const engine::GameObject& prefab, engine::Vec3 position,
                                 engine::Quat rotation) {
    engine::GameObject& object = Take(prefab);
    object.transform().SetRotation(rotation);
    object.transform().SetPosition(position);
    object.SetActive(true);
    return object;
}

engine::GameObject& PoolMgr::Get(const engine::GameObject& prefab, engine::Vec3 localPosition,
                                 engine::Quat localRotation, engine::Transform& parent) {
    engine::GameObject& object = Take(prefab);
    // The parent comes first because the local values are relative to it.
    object.transform().SetParent(&parent);
    object.transform().SetLocalRotation(localRotation);
    object.transform().SetLocalPosition(localPosition);
    object.SetActive(true);
    return object;
}

void PoolMgr::Push(engine::GameObject& object) {
    object.SetActive(false);
    objectPool[KeyOf(object.name())].emplace_back(&object);
}

}  // namespace shop
