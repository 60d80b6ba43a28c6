#pragma once
// Every scene the package can load, registered by name.

namespace engine {
class SceneRegistry;
}

namespace scenes {

void RegisterAll(engine::SceneRegistry& registry);

}  // namespace scenes
