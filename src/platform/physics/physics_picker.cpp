/*
 * Finds the object under a screen point with one ray through the main camera, and checks
 * separately that an object has a live collider.
 */
#include "platform/physics/physics_picker.h"

#include "platform/camera/camera.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"

namespace engine {

GameObject* PhysicsPicker::Pick(Vec2 screenPoint) {
    Camera* camera = Camera::main(world_);
    if (!camera) return nullptr;
    // With no trigger argument, queriesHitTriggers decides whether a trigger can be picked.
    auto hit = world_.GetSystem<PhysicsSystem>().Raycast(camera->ScreenPointToRay(screenPoint),
                                                         camera->farClipPlane, layerMask);
    return hit ? hit->gameObject : nullptr;
}

bool PhysicsPicker::IsTappable(const GameObject& object) {
    for (Collider* c : object.GetComponents<Collider>())
        if (c->isActiveAndEnabled()) return true;
    return false;
}

}  // namespace engine
