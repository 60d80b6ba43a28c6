/*
 * Maps resource paths to references to scene-built templates, and remembers which failed paths
 * were already logged. Load fills that memory and Register clears it per path.
 */
#include "shop/stock/prefab_library.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace shop {

PrefabLibrary::PrefabLibrary(engine::World& world) : WorldSystem(world, 0) {}

PrefabLibrary& PrefabLibrary::Of(engine::World& world) {
    return world.GetSystem<PrefabLibrary>();
}

void PrefabLibrary::Register(std::string path, engine::GameObject& prefab) {
    // Must precede the move of path below. Forgetting the report lets a replacement template that
    // later disappears be logged once more.
    reported_.erase(path);
    prefabs_[std::move(path)] = &prefab;
}

engine::GameObject* PrefabLibrary::Load(std::string_view path) {
    if (auto it = prefabs_.find(path); it != prefabs_.end())
        if (engine::GameObject* prefab = it->second.get()) return prefab;
    if (reported_.emplace(path).second) world().log().Errorf("PrefabLibrary: no template at \"{}\"", path);
    return nullptr;
}

bool PrefabLibrary::Contains(std::string_view path) const {
    auto it = prefabs_.find(path);
    return it != prefabs_.end() && it->second;
}

}  // namespace shop
