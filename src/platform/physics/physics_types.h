#pragma once
// Value types of the physics API: layer masks, force modes, ray hits.

#include <cstdint>

#include "platform/math/vec.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// Bit i selects physics layer i (GameObject::layer(), 0..31): the mask 512
// selects layer 9 only.
using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask{1} << layer : 0;
}

// Rays longer than this are cut to it, so that hit distances keep their
// precision in single-precision physics (scenes are far smaller).
constexpr float kMaxRayDistance = 1000.0f;

// How AddForce and AddTorque change motion at the next fixed step:
//   Force          continuous, mass-dependent (N, N m), over one step
//   Acceleration   continuous, mass-independent (m/s^2, rad/s^2), over one step
//   Impulse        instant, mass-dependent (N s, N m s)
//   VelocityChange instant, mass-independent (m/s, rad/s)
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Whether a query reports trigger colliders: UseGlobal follows
// PhysicsSystem::queriesHitTriggers (true by default, as is conventional).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    // The collider's object.
    GameObject* gameObject = nullptr;
    // The Rigidbody on the collider's object, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
    Vec3 point;
    // Unit surface normal at the point, facing the ray's origin side.
    Vec3 normal;
    // From the ray's origin to the point, world units.
    float distance = 0;
};

// Which sides of a character controller touched something during a Move.
enum CollisionFlags : unsigned {
    kCollidedNone = 0,
    kCollidedSides = 1,
    kCollidedAbove = 2,
    kCollidedBelow = 4,
};

}  // namespace engine
