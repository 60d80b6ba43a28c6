#pragma once
// "physics-test": a small room for exercising physics, navigation and taps
// by hand, from the driver or from tests.
//
//   floor       20 x 20, top at y = 0, walkable, tag "Ground"
//   obstacleA   2 x 2 x 2 box at (-4, 1, 0), a navigation obstacle
//   obstacleB   2 x 2 x 4 box at (4, 1, 2), a navigation obstacle
//   wall        16 x 3 x 0.5 at (0, 1.5, 8), a navigation obstacle, tag "Wall"
//   usableBox   0.5 m dynamic box resting at (0, 0.25, -3), layer 9
//   coin        dynamic disc (CoinHull(0.15, 0.03) as a convex MeshCollider),
//               mass 1, lying at (2, 0.015, -3), tag "coin"; its faces are
//               its local +Y and -Y, so at rest one face up reads
//               transform().eulerAngles().z near 0 and the other near 180
//               (x near 0 either way: flat means no tilt)
//   Main Camera at (0, 1.6, -10) looking along +Z, tag "MainCamera"

#include <vector>

#include "platform/core/scene.h"
#include "platform/math/vec.h"

namespace engine {

class World;

void BuildPhysicsTestScene(World& world);
// Hull points of a coin lying in its local XZ plane: `radius` and `thickness`
// in world units, with a rounded rim.
std::vector<Vec3> CoinHull(float radius, float thickness);
void RegisterPhysicsTestScene(SceneRegistry& registry);

}  // namespace engine
