#pragma once
// 3D physics for a world (on Bullet, single precision; game code sees only
// these engine types). Created on first use by the physics components or
// through World::GetSystem<PhysicsSystem>().
//
// Stepping. Each engine fixed step (Time::fixedDeltaTime of game time), after
// every FixedUpdate, the system
//   1. takes in structural changes (components enabled, disabled, changed)
//      and every transform written since the last step (teleports),
//   2. applies the forces and torques added since the last step,
//   3. advances the simulation by exactly one step of that length,
//   4. writes the poses of moving bodies to their transforms,
//   5. reports contacts (below).
// Queries (Raycast, RaycastAll, CharacterController::Move) first take in
// changes as in 1, so they see the scene as the code left it.
//
// Layers: every layer collides with every layer; layer masks select what
// queries see (bit i = layer i, see physics_types.h).
//
// Determinism: bodies enter the simulation in component activation order and
// the simulation runs on one thread, so the same scene and inputs give the
// same motion.
//
// Contacts, checked after each step, with the poses the step ended in:
//   Triggers: a pair of colliders of which at least one is a trigger, and at
//   least one belongs to an object with a Rigidbody or a CharacterController
//   (the conventional rule: two static colliders never report), gets
//   OnTriggerEnter in the first step they overlap, OnTriggerStay in each
//   later step while they overlap (sleeping bodies included), OnTriggerExit
//   in the first step they do not. A collider that is disabled, deactivated
//   or destroyed while overlapping drops its pairs without an exit; enabled
//   again, it enters again.
//   Collisions: two non-trigger colliders that start touching, at least one
//   carried by a dynamic (non-kinematic) Rigidbody, get OnCollisionEnter.
//   Each call goes to every component of the collider's object with the
//   other collider as argument, disabled components included (so that a
//   contact can enable a behaviour), both objects in turn. Pairs are
//   reported in a fixed order (by creation of the colliders).
//
// Hierarchy: colliders of an object and of its ancestors or descendants
// never collide or report contacts with each other (goods inside a box, a
// box carried under its carrier, the colliders on a body's child objects).
// This is checked at every step, so reparenting takes effect at once.

#include <memory>
#include <optional>
#include <vector>

#include "platform/camera/ray.h"
#include "platform/core/world_system.h"
#include "platform/math/vec.h"
#include "platform/physics/physics_types.h"

namespace engine {

class PhysicsPicker;
namespace physics_detail {
class Backend;
}

class PhysicsSystem : public WorldSystem {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    // Metres per second squared; (0, -9.81, 0) by default.
    Vec3 gravity() const;
    void SetGravity(Vec3 gravity);
    // Whether queries report triggers unless told otherwise.
    bool queriesHitTriggers = true;

    // The nearest collider hit by the ray within maxDistance (cut to
    // kMaxRayDistance) on the layers of `layerMask`. A ray that starts inside
    // a convex collider (box, sphere, capsule, convex mesh) does not hit it;
    // triangle meshes are hit from either side. A zero direction hits nothing.
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kMaxRayDistance,
                                      LayerMask layerMask = kAllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kMaxRayDistance,
                                      LayerMask layerMask = kAllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider hit, nearest first (one hit per collider).
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kMaxRayDistance,
                                       LayerMask layerMask = kAllLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into a caller's buffer (cleared first), for per-frame use
    // without allocation; returns the number of hits.
    int RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance = kMaxRayDistance,
                   LayerMask layerMask = kAllLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Takes in structural changes and transform writes now (queries and
    // steps do this themselves).
    void SyncTransforms();

    // The tap picker of this world: the nearest collider under a screen
    // point, through the main camera. It is handed to the world's
    // EventSystem (created if need be) when this system is created, so that
    // taps that miss the interface reach 3D objects.
    PhysicsPicker& picker() { return *picker_; }

    void OnFixedStep() override;

    // The Bullet side; for the physics module's own components only.
    physics_detail::Backend& backend() { return *backend_; }

private:
    std::unique_ptr<physics_detail::Backend> backend_;
    std::unique_ptr<PhysicsPicker> picker_;
    std::vector<RaycastHit> nearestScratch_;
};

}  // namespace engine
