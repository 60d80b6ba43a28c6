#pragma once
// "Game": the shop scene of the card-shop game, built in code. docs/scenes.md lists its objects.
//
//   3D     the street, the shop building with its walls, door and the seven enlargement strips, the till
//          counter with its queue and counter spots, the ordering computer, the open/closed sign, every
//          piece of furniture the shop can own (inactive until bought), the player with its camera, and
//          the customer places;
//   logic  "GameManager" (store control, day clock, levels, save state), the popup service and the
//          object pool's templates under "Templates";
//   2D     the HUD canvases named after the fields of the HUD registry that reference them.

namespace engine {
class World;
}

namespace scenes {

void BuildGameScene(engine::World& world);

}  // namespace scenes
