#pragma once
// A stand-in for the guessing game's menu "menu" until the real menu is built: one button "playButton"
// that opens the match scene "room1" (a SelectSceneBtn reporting nothing).

namespace engine {
class World;
}

namespace scenes {

void BuildMenuPlaceholderScene(engine::World& world);

}  // namespace scenes
