#include "platform/render/material_library.h"

#include "platform/core/world.h"
#include "platform/resources/resources.h"

namespace engine {

// The library does no frame work, so its order does not matter.
MaterialLibrary::MaterialLibrary(World& world) : WorldSystem(world, 0) {}

MaterialLibrary& MaterialLibrary::Of(World& world) {
    return world.GetSystem<MaterialLibrary>();
}

MaterialRef MaterialLibrary::Load(std::string_view path) {
    if (auto it = materials_.find(path); it != materials_.end()) return it->second;
    auto& slot = materials_[std::string(path)];
    if (const Material* descriptor = world().resources().LoadMaterial(path))
        slot = std::make_shared<MaterialInstance>(*descriptor);
    return slot;
}

}  // namespace engine
