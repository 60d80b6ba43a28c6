#pragma once
// Internal to src/platform/physics: the Bullet world behind PhysicsSystem and
// the proxies that stand for engine components in it. Only the physics
// module's .cpp files include this header; nothing public exposes Bullet.
//
// One proxy is one Bullet collision object:
//   Static      a non-trigger collider on an object without a Rigidbody
//   Trigger     a trigger collider (kinematic, no contact response, never
//               asleep, so that overlaps are seen even next to sleeping bodies)
//   Body        a Rigidbody with the non-trigger colliders of its object
//   Controller  a CharacterController's upright capsule (kinematic)
// Proxies of an object are torn down the moment one of its physics
// components is enabled, disabled or destroyed, and rebuilt from the
// object's live components at the next Sync, so no proxy ever points at a
// dead component.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/vec.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_memo.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/pair_overlap_memo.h"
#include "platform/physics/ray_memo.h"
#include "platform/physics/sweep_memo.h"

namespace engine {
class CharacterController;
class Component;
class GameObject;
class Rigidbody;
class Transform;
class World;
}  // namespace engine

namespace engine::physics_detail {

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 ToVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat ToQuat(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

enum class ProxyKind { Static, Trigger, Body, Controller };

struct ColliderSnapshot {
    ColliderGeometry geometry;
    bool trigger = false;
    bool operator==(const ColliderSnapshot&) const = default;
};

struct Proxy {
    ProxyKind kind = ProxyKind::Static;
    GameObject* owner = nullptr;
    Rigidbody* body = nullptr;
    CharacterController* controller = nullptr;
    // Body: the compound's children in order (child i is colliders[i]);
    // Static and Trigger: the one collider.
    std::vector<Collider*> colliders;
    std::vector<ColliderSnapshot> snapshot;
    Vec3 builtScale;
    int builtLayer = 0;
    // The owner has a Rigidbody or a CharacterController (trigger rule).
    bool ownerHasBody = false;
    // Order of entry into Bullet (proxies_ keeps this order); what a Sync
    // changes it changes in this order, so that runs repeat exactly.
    uint64_t sequence = 0;
    // A field of one of its colliders was written since the last Sync.
    bool written = false;
    // Pose of the collision object in the owner's frame (collider centre).
    btTransform offset = btTransform::getIdentity();

    // Shared: boxes and hulls come from the process's cache (ShapeCache).
    std::shared_ptr<btCollisionShape> shape;
    std::vector<std::shared_ptr<btCollisionShape>> children;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btRigidBody> object;

    // The owner's world pose as last read back, to tell transform writes
    // from the engine apart from poses the physics wrote itself.
    Vec3 syncedPosition;
    Quat syncedRotation;
    // The world's transform clock when the pose above and the built scale
    // were last known to match the owner's: until a transform at or above the
    // owner changes after it, neither needs a look (Transform::ChangedSince).
    uint64_t syncedStamp = 0;

    // Body: values applied to Bullet, refreshed when the fields change.
    float builtMass = 0;
    bool builtKinematic = false;
    float appliedDrag = -1, appliedAngularDrag = -1, appliedStep = -1;
    bool appliedGravity = true, appliedFreeze = false;
    btTransform beforeStep;

    bool IsDynamicBody() const { return kind == ProxyKind::Body && !builtKinematic; }
    // The collider behind child `index` of this proxy's shape.
    Collider* ColliderAt(int index) const;
};

struct RawRayHit {
    const btCollisionObject* object;
    btScalar fraction;
    btVector3 normal;
    int child;
};

// Bullet's world, with two of the passes it makes over every collision object
// at each step (bounding the active ones; saving the poses of the kinematic
// ones) run over the objects that can be active at all. Static colliders never
// are: Bullet puts them to sleep as they enter and nothing wakes them (only
// bodies are woken), so a shop full of furniture costs these passes nothing.
// The active objects are bounded in the world's own order, as the full pass
// meets them, so that the broadphase sees the same updates in the same order.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    // An object other than a static collider entered or leaves the world.
    void AddMovable(btCollisionObject* object) {
        movable_.push_back(object);
        orderKnown_ = false;
    }
    void RemoveMovable(btCollisionObject* object);

    void updateAabbs() override;
    void saveKinematicState(btScalar timeStep) override;
    // Some object other than a static collider is awake (static colliders
    // never are).
    bool AnyAwake() const;

    // Objects entering or leaving renumber the world's order.
    using btDiscreteDynamicsWorld::addRigidBody;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

private:
    std::vector<btCollisionObject*> movable_;  // in no order
    // movable_ in the world's order, sorted again only after an object entered or left.
    std::vector<btCollisionObject*> ordered_;
    bool orderKnown_ = false;
};

// Bullet pairs every two colliders whose bounds overlap. A pair in which
// neither object has a Rigidbody or a CharacterController can never push,
// touch or report (contacts need a body on one side, trigger messages a body
// or a controller), so it is never made: a shop full of furniture would
// otherwise keep thousands of idle pairs that every step walks. Whether an
// object has a body is fixed for a proxy's life (gaining or losing one
// rebuilds its proxies, and new proxies are paired afresh).
class BodyPairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

class Backend {
public:
    explicit Backend(World& world);
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // A physics component of `owner` was enabled, disabled or destroyed.
    void ObjectChanged(GameObject& owner);
    // A field of `collider` was written: its proxy gets a look at the next Sync.
    void ColliderWritten(Collider& collider);
    // Last resort from a component's destructor: drop proxies that use it.
    void Forget(const Component& component);

    void Sync();
    void Step(float dt);

    Vec3 gravity() const { return gravity_; }
    void SetGravity(Vec3 g);

    struct RayQuery {
        Vec3 origin, direction;
        float maxDistance = kMaxRayDistance;
        LayerMask mask = kAllLayers;
        bool hitTriggers = true;
        bool nearestOnly = false;
    };
    // Hits sorted nearest first, one per collider.
    void Raycast(const RayQuery& q, std::vector<RaycastHit>& out);

    CollisionFlags Move(CharacterController& controller, Vec3 delta);

    struct OverlapHit {
        int indexFirst, indexSecond;
    };

    btRigidBody* RigidOf(const Proxy* p) const { return p ? p->object.get() : nullptr; }

private:
    struct Pair {
        bool trigger;
        uint64_t idA, idB;
        Ref<Collider> a, b;
    };
    struct Event {
        enum Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter } kind;
        Ref<Collider> a, b;
    };
    struct SweepHit {
        float distance;
        Vec3 normal;
    };

    void Build(GameObject& owner);
    void TearDown(GameObject& owner);
    void Remove(size_t index);
    Proxy& AddProxy(std::unique_ptr<Proxy> p, int group, int mask);
    std::shared_ptr<btCollisionShape> MakeShape(Proxy& p, const ColliderGeometry& g, Vec3 scale, bool forBody,
                                                btTransform& offset);
    // The proxies at or below the transforms in changed_, in proxy order
    // (into movedScratch_).
    void CollectMoved();
    // `moved`: some mirrored transform changed since the last Sync; `layers`:
    // some object's layer changed; `written`: a collider of this proxy was.
    bool NeedsRebuild(const Proxy& p, bool moved, bool layers) const;
    bool CollidersChanged(const Proxy& p) const;
    void ApplyBodySettings(Proxy& p, float dt, bool fresh = false);
    void PullTransform(Proxy& p);
    btTransform PoseOf(const Proxy& p, Vec3 position, Quat rotation) const;
    void WakeTouching(const btCollisionObject* obj);
    void ApplyPending(Proxy& p, float dt);
    void WriteBack(Proxy& p);
    void CollectPairs();
    void DispatchEvents();
    std::optional<SweepHit> Sweep(const Proxy& self, Vec3 from, Vec3 dir, float length);
    Vec3 Depenetrate(Proxy& self, Vec3 center);
    static void TickCallback(btDynamicsWorld* world, btScalar step);

    World& world_;
    Vec3 gravity_{0, -9.81f, 0};
    // Before the world's parts: the pair cache holds it until the world goes.
    BodyPairFilter pairFilter_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<DynamicsWorld> dynamics_;

    std::vector<std::unique_ptr<Proxy>> proxies_;  // in the order they entered Bullet
    std::vector<Proxy*> bodies_;                   // the Body proxies among them, in the same order
    std::vector<Proxy*> written_;                  // proxies with written colliders, in no order
    uint64_t nextSequence_ = 0;
    // World::layerChanges() when the last Sync compared every proxy's layer.
    uint64_t verifiedLayers_ = 0;
    // Each owner's proxies, to find what lies below a transform that moved.
    std::unordered_map<const GameObject*, std::vector<Proxy*>> byOwner_;
    std::vector<Transform*> changed_;  // mirrored transforms changed since the last Sync
    std::vector<Transform*> walkScratch_;
    std::vector<Proxy*> movedScratch_;
    std::vector<Ref<GameObject>> dirty_;  // in the order they changed
    std::unordered_set<uint64_t> dirtyIds_;
    std::vector<GameObject*> rebuildScratch_;
    std::vector<Proxy*> orderScratch_;
    // Objects left out for an unusable scale (warned once until it is sound).
    std::unordered_set<uint64_t> leftOut_;
    std::vector<Pair> pairs_, previousPairs_;
    std::vector<Event> events_;
    std::vector<RawRayHit> rawHits_;
    // The exact tests of the objects on recent rays (the camera's ray repeats while it stands still).
    RayMemo<RawRayHit> rayMemo_;
    std::vector<std::pair<Proxy*, Proxy*>> triggerCandidates_;
    // The fresh overlap tests of the last step's trigger pairs (most stand still from step to step).
    PairOverlapMemo<const Proxy*, OverlapHit> overlapMemo_;
    // The mover's recent casts against single objects (a player standing still sweeps the same way).
    SweepMemo sweepMemo_;
    // The mover's recent contact tests against single objects (whether it sinks into something).
    ContactMemo contactMemo_;
    bool stepping_ = false;
    // For steps in which Bullet would change nothing (see Step): something
    // entered, left, moved or changed since the last step Bullet ran, and
    // whether that step began with nothing awake.
    bool unsettled_ = true;
    bool idleBefore_ = false;
    // Only static colliders moved since the last step (see Sync).
    bool staticsMoved_ = false;

    // The key of a shape looked up in the shared cache (ShapeCache).
    std::vector<Vec3> shapeKey_;
};

}  // namespace engine::physics_detail
