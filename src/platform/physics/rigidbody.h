#pragma once
// A rigid body: puts its object under the physics simulation. The colliders
// on the same object (not its children) make up its shape; without any
// enabled non-trigger collider the body is a point mass that touches nothing.
//
// Units: metres, kilograms, seconds; angles in radians for velocities.
// Velocities are in world space.
//
// Pose. After every fixed step the object's transform takes the body's pose.
// A write to the transform (by code, a tween, or a parent that moved) is a
// teleport picked up before the next step or query: the body jumps there and
// keeps its velocity. Hence a body whose object is parented to a moving
// object follows that parent exactly as long as nothing else moves it: make
// it kinematic, or turn gravity off and zero its velocity (a carried box with
// its collider off does exactly this). A dynamic body under a parent that
// does not move simulates as usual.
//
// Forces and torques added with AddForce/AddTorque act at the next fixed
// step, whatever their mode; SetVelocity and SetAngularVelocity act at once.
// Field changes take effect at the next fixed step or query.

#include <optional>

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/physics/physics_link.h"
#include "platform/physics/physics_types.h"

namespace engine {

class Rigidbody : public Component {
    ENGINE_COMPONENT(Rigidbody)
public:
    // Kilograms, > 0.
    float mass = 1;
    // Linear and angular damping per second: each step scales the velocity
    // by 1 / (1 + drag x step).
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    // A kinematic body is moved only by its transform or MovePosition and
    // MoveRotation; it pushes dynamic bodies but nothing pushes it.
    bool isKinematic = false;
    bool freezeRotation = false;
    // Upper bound of the angular speed in rad/s, enforced every step.
    float maxAngularVelocity = 7;

    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;
    void Fields(FieldList& f) override;

    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 w);

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Torque about the centre of mass, world axes.
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    // Kinematic bodies: move to the pose during the next step, with the speed
    // that takes (so that they push what they meet), unlike a transform write,
    // which teleports. On a dynamic body these teleport.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    // A resting body sleeps until something touches or moves it.
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class physics_detail::Backend;

    struct Pending {
        Vec3 force, accel, impulse, velocityChange;
        Vec3 torque, angularAccel, torqueImpulse, angularVelocityChange;
        std::optional<Vec3> movePosition;
        std::optional<Quat> moveRotation;
        bool any = false;
    };

    physics_detail::Link link_;
    // Motion kept while no proxy exists (before the first step, across a
    // rebuild after a field change).
    Vec3 velocity_, angularVelocity_;
    Pending pending_;
};

}  // namespace engine
