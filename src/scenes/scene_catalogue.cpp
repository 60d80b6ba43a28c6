#include "scenes/scene_catalogue.h"

#include "platform/core/scene.h"

namespace scenes {

void RegisterAll(engine::SceneRegistry& registry) { (void)registry; }

}  // namespace scenes
