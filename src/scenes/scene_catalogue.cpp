/*
 * Ties each scene name to the function that builds it, in the registry the caller hands in; no
 * builder is called here.
 */
#include "scenes/scene_catalogue.h"

#include "platform/core/scene.h"
#include "platform/physics/test_scene.h"
#include "scenes/example/counter_scene.h"
#include "scenes/game/game_scene.h"
#include "scenes/main/main_scene.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/room1/room1_scene.h"
#include "scenes/shell/shell_scenes.h"

namespace scenes {

void RegisterAll(engine::SceneRegistry& registry) {
    registry.Register("counter", BuildCounterScene);
    engine::RegisterPhysicsTestScene(registry);
    // Scene-changing buttons refer to scenes by these strings, so renaming one means changing its
    // users too.
    registry.Register("room1", BuildRoom1Scene);
    registry.Register("menu", BuildMenuScene);
    registry.Register("Game", BuildGameScene);
    registry.Register("health", BuildHealthScene);
    registry.Register("SelectScene", BuildSelectScene);
    registry.Register("Main", BuildMainScene);
}

}  // namespace scenes
