/*
 * Holds a body's settings and requests, while the live motion belongs to the Bullet body reached
 * through link_. Enabling, disabling and destroying only tell the backend that the object changed.
 * Velocity calls reach the Bullet body at once when there is one and otherwise use the stored
 * fields, whereas forces and moves collect in pending_ for the backend to take.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/physics/physics_backend.h"
#include "platform/physics/physics_system.h"

namespace engine {

using physics_detail::ToBt;
using physics_detail::ToVec;

// A copy (Instantiate) takes the settings, not the motion.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      freezeRotation(other.freezeRotation),
      maxAngularVelocity(other.maxAngularVelocity) {}

Rigidbody::~Rigidbody() {
    // A body that is not tied to a proxy has nothing to forget.
    if (link_.backend && link_.proxy) link_.backend->Forget(*this);
}

void Rigidbody::Fields(FieldList& f) {
    Component::Fields(f);
    f.Add("mass", mass);
    f.Add("drag", drag);
    f.Add("angularDrag", angularDrag);
    f.Add("useGravity", useGravity);
    f.Add("isKinematic", isKinematic);
    f.Add("freezeRotation", freezeRotation);
    f.Add("maxAngularVelocity", maxAngularVelocity);
}

void Rigidbody::OnEnable() {
    world().GetSystem<PhysicsSystem>().backend().ObjectChanged(gameObject());
}

void Rigidbody::OnDisable() {
    // FindSystem may return null, so disabling does not create a physics system just to report a
    // change, unlike GetSystem in OnEnable.
    if (auto* s = world().FindSystem<PhysicsSystem>()) s->backend().ObjectChanged(gameObject());
}

void Rigidbody::OnDestroy() {
    if (auto* s = world().FindSystem<PhysicsSystem>()) s->backend().ObjectChanged(gameObject());
}

Vec3 Rigidbody::velocity() const {
    // Bullet's value wins while a body exists, since simulation changes it without passing through
    // SetVelocity.
    if (auto* b = link_.backend ? link_.backend->RigidOf(link_.proxy) : nullptr)
        return ToVec(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
    // Stored even without a Bullet body, so the value set before one exists can still be read
    // back.
    velocity_ = v;
    if (auto* b = link_.backend ? link_.backend->RigidOf(link_.proxy) : nullptr) {
        b->setLinearVelocity(ToBt(v));
        // Setting a velocity does not wake a sleeping Bullet body, which would otherwise stay
        // where it is.
        b->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (auto* b = link_.backend ? link_.backend->RigidOf(link_.proxy) : nullptr)
        return ToVec(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    angularVelocity_ = w;
    if (auto* b = link_.backend ? link_.backend->RigidOf(link_.proxy) : nullptr) {
        b->setAngularVelocity(ToBt(w));
        b->activate(true);
    }
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    // Each mode has its own sum because mass and step length affect them differently. Calls add
    // up: two forces of (0, 5, 0) before a step leave (0, 10, 0) in pending_.force.
    switch (mode) {
        case ForceMode::Force:
            pending_.force += force;
            break;
        case ForceMode::Acceleration:
            pending_.accel += force;
            break;
        case ForceMode::Impulse:
            pending_.impulse += force;
            break;
        case ForceMode::VelocityChange:
            pending_.velocityChange += force;
            break;
    }
    pending_.any = true;
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pending_.torque += torque;
            break;
        case ForceMode::Acceleration:
            pending_.angularAccel += torque;
            break;
        case ForceMode::Impulse:
            pending_.torqueImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            pending_.angularVelocityChange += torque;
            break;
    }
    pending_.any = true;
}

void Rigidbody::MovePosition(Vec3 position) {
    // The last call wins, unlike forces, which are summed.
    pending_.movePosition = position;
    pending_.any = true;
}

void Rigidbody::MoveRotation(Quat rotation) {
    // Only unit quaternions are pure rotations, so scaled input is brought to unit length first.
    pending_.moveRotation = rotation.Normalized();
    pending_.any = true;
}

bool Rigidbody::IsSleeping() const {
    auto* b = link_.backend ? link_.backend->RigidOf(link_.proxy) : nullptr;
    // False without a Bullet body, and also for one that is merely about to fall asleep.
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (auto* b = link_.backend ? link_.backend->RigidOf(link_.proxy) : nullptr) b->activate(true);
}

}  // namespace engine
