#pragma once
// The seam between input and the 3D world: given a screen point, which object
// would a finger touch? The physics layer provides the real picker (a ray
// from the main camera through the point, nearest collider); without one
// nothing in 3D can be tapped.

#include "platform/math/vec.h"

namespace engine {

class GameObject;

class PointerPicker {
public:
    virtual ~PointerPicker() = default;
    // The object under `screenPoint` (pixels, origin bottom-left), or null.
    virtual GameObject* Pick(Vec2 screenPoint) = 0;
    // Whether a finger could tap `object` at all (it has an enabled collider).
    virtual bool IsTappable(const GameObject& object) = 0;
};

}  // namespace engine
