#pragma once
// Finger taps on 3D objects: a ray from the main camera (Camera::main)
// through the screen point, reaching as far as the camera's far clip plane;
// the object of the nearest collider hit on `layerMask` is the one tapped.
// Without a main camera nothing is picked.

#include "platform/input/pointer_picker.h"
#include "platform/physics/physics_types.h"

namespace engine {

class World;

class PhysicsPicker : public PointerPicker {
public:
    explicit PhysicsPicker(World& world) : world_(world) {}

    LayerMask layerMask = kAllLayers;

    GameObject* Pick(Vec2 screenPoint) override;
    // True if the object has a collider that is active and enabled.
    bool IsTappable(const GameObject& object) override;

private:
    World& world_;
};

}  // namespace engine
