#include "platform/lighting/render_settings.h"

#include "platform/core/world.h"
#include "platform/render/material_library.h"

namespace engine {

// The settings do no frame work, so their order does not matter.
RenderSettings::RenderSettings(World& world) : WorldSystem(world, 0) {}

RenderSettings& RenderSettings::Of(World& world) {
    return world.GetSystem<RenderSettings>();
}

bool RenderSettings::SetSkybox(std::string_view materialPath) {
    MaterialRef m = MaterialLibrary::Of(world()).Load(materialPath);
    if (!m) return false;
    skybox_ = std::move(m);
    return true;
}

void RenderSettings::UpdateEnvironment() {
    ++environmentUpdates_;
    if (skybox_)
        environmentSky_ = skybox_->floats();
    else
        environmentSky_.clear();
}

}  // namespace engine
