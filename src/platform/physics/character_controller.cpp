/*
 * Lists the controller's fields, describes it to the physics code as a Y-axis capsule, and passes
 * moves on to the physics backend, which does the colliding.
 */
#include "platform/physics/character_controller.h"

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/physics/physics_backend.h"
#include "platform/physics/physics_system.h"

namespace engine {

void CharacterController::Fields(FieldList& f) {
    Component::Fields(f);
    f.Add("center", center);
    f.Add("radius", radius);
    f.Add("height", height);
    f.Add("stepOffset", stepOffset);
    f.Add("slopeLimit", slopeLimit);
    f.Add("skinWidth", skinWidth);
    f.Add("minMoveDistance", minMoveDistance);
}

ColliderGeometry CharacterController::Geometry() const {
    ColliderGeometry g;
    g.shape = ColliderGeometry::Shape::Capsule;
    g.center = center;
    g.radius = radius;
    // A height below both round ends is raised to fit them: radius 0.5 and height 0.6 give 1.0.
    g.height = std::max(height.get(), 2 * radius);
    g.direction = 1;
    return g;
}

CollisionFlags CharacterController::Move(Vec3 delta) {
    if (!isActiveAndEnabled()) {
        // This return leaves flags_ and velocity_ untouched, so isGrounded() still answers from
        // before.
        world().log().Warningf("CharacterController.Move on \"{}\": the controller is not active and enabled",
                               gameObject().name());
        return kCollidedNone;
    }
    return world().GetSystem<PhysicsSystem>().backend().Move(*this, delta);
}

}  // namespace engine
