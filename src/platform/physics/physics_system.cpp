/*
 * Forwards the world's physics calls to a Bullet backend that this system owns. Fixed steps,
 * syncs, gravity and ray queries go straight to that backend, so almost no simulation state is
 * held here. The ray overloads differ in how they hand back results: one nearest hit, a new
 * vector, or the caller's buffer.
 */
#include "platform/physics/physics_system.h"

#include "platform/core/world.h"
#include "platform/physics/physics_backend.h"
#include "platform/physics/physics_picker.h"
#include "platform/ui/event_system.h"

namespace engine {

PhysicsSystem::PhysicsSystem(World& world)
    : WorldSystem(world, system_order::kPhysics),
      backend_(std::make_unique<physics_detail::Backend>(world)),
      picker_(std::make_unique<PhysicsPicker>(world)) {
    world.GetSystem<EventSystem>().SetPicker(picker_.get());
}

// The event system was created before this system (at the latest by the
// constructor above), and the world destroys its systems in creation order:
// it is gone before the picker it points at, so there is nothing to clear.
PhysicsSystem::~PhysicsSystem() = default;

Vec3 PhysicsSystem::gravity() const {
    return backend_->gravity();
}

void PhysicsSystem::SetGravity(Vec3 gravity) {
    backend_->SetGravity(gravity);
}

void PhysicsSystem::SyncTransforms() {
    backend_->Sync();
}

void PhysicsSystem::OnFixedStep() {
    // The step length is read afresh each time, so a changed fixedDeltaTime applies from the next
    // step.
    backend_->Step(world().time().fixedDeltaTime);
}

namespace {
// An explicit choice overrides the global flag: with global false, Collide still gives true, and
// with global true, Ignore still gives false.
bool HitTriggers(QueryTriggerInteraction q, bool global) {
    return q == QueryTriggerInteraction::UseGlobal ? global : q == QueryTriggerInteraction::Collide;
}
}  // namespace

std::optional<RaycastHit> PhysicsSystem::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                 LayerMask layerMask, QueryTriggerInteraction triggers) {
    return Raycast(Ray{origin, direction}, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> PhysicsSystem::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask,
                                                 QueryTriggerInteraction triggers) {
    // Reusing the member buffer keeps its capacity between calls. It is not cleared here, so the
    // empty check below relies on the backend resetting it. The hit is returned by value, so a
    // later query cannot change it.
    std::vector<RaycastHit>& hits = nearestScratch_;
    backend_->Raycast(
        {ray.origin, ray.direction, maxDistance, layerMask, HitTriggers(triggers, queriesHitTriggers), true},
        hits);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask,
                                                  QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    RaycastAll(ray, hits, maxDistance, layerMask, triggers);
    return hits;
}

int PhysicsSystem::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance,
                              LayerMask layerMask, QueryTriggerInteraction triggers) {
    backend_->Raycast(
        {ray.origin, ray.direction, maxDistance, layerMask, HitTriggers(triggers, queriesHitTriggers), false},
        hits);
    return int(hits.size());
}

}  // namespace engine
