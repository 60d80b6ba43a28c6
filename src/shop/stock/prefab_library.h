#pragma once
// PrefabLibrary: the shop's templates by resource path ("M62/InteractableObject/Box",
// "M62/InteractableObject/Cereal", ...), the way a conventional engine loads a prefab from its
// resources folder. The engine's resources hold data, pictures and materials only; templates are objects
// that a scene builder makes (World::CreatePrefab) and registers here under their path. Whoever needs a
// template by path (InteractableObject.boxObj, LoadObject, a product's productPrefab) asks Load.
//
// One library per world, created on first use. Registering a path again replaces the earlier template.
// A path with no template, or whose template is gone, answers null and is reported once (as a missing
// resource is); later loads of it stay quiet, so the many objects that load the same path at start-up do
// not flood the log.

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/world_system.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace shop {

class PrefabLibrary : public engine::WorldSystem {
public:
    explicit PrefabLibrary(engine::World& world);
    static PrefabLibrary& Of(engine::World& world);

    void Register(std::string path, engine::GameObject& prefab);
    // The template at `path`, or null (reported once per path).
    [[nodiscard]] engine::GameObject* Load(std::string_view path);
    [[nodiscard]] bool Contains(std::string_view path) const;

private:
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> prefabs_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace shop
