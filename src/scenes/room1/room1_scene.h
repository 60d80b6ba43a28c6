#pragma once
// "room1": the match scene of the guessing game, built in code. docs/scenes.md lists its objects.
//
//   3D     the table with its collider, the coin (tag "coin", a rigid disc lying on the table), the boards of
//          every variant under "boards" (player 1's "allP1Boards[b]" and player 2's "allP2Boards[b]", the
//          list index b being the variant), the seats "spot1" / "spot2" (tags) and the points they face
//          ("lookAt1", "lookAt2"), the main camera (tag "MainCamera") with the touch camera, and the sound
//          players (tags "audioSourceSfx", "music");
//   logic  "GameController" (tag "GameController") with ControlPartida, "UIController" (tag "UIController")
//          with ControlInterfaz;
//   2D     one screen-space canvas "Canvas" with every panel of the match interface, wired to its
//          operations, and the message banner (tag "mensaje").

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace guessing {
class ControlInterfaz;
}

namespace scenes {

void BuildRoom1Scene(engine::World& world);

namespace room1 {
// The canvas and its panels, with `ui`'s panel and label fields pointing at them. `nombres` are the
// characters of the variant in tile order, for the captions of the tile panel's pictures.
void BuildInterface(engine::World& world, guessing::ControlInterfaz& ui,
                    const std::vector<std::string>& nombres);
}  // namespace room1

}  // namespace scenes
