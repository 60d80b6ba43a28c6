#include "scenes/scene_catalogue.h"

#include "platform/core/scene.h"
#include "platform/physics/test_scene.h"
#include "scenes/example/counter_scene.h"
#include "scenes/game/game_scene.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/room1/room1_scene.h"

namespace scenes {

void RegisterAll(engine::SceneRegistry& registry) {
    registry.Register("counter", BuildCounterScene);
    engine::RegisterPhysicsTestScene(registry);
    registry.Register("room1", BuildRoom1Scene);
    registry.Register("menu", BuildMenuScene);
    registry.Register("Game", BuildGameScene);
}

}  // namespace scenes
