#include "platform/physics/physics_backend.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/core/library_time.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/math/bounded.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/hull_shape.h"
#include "platform/physics/oriented_bounds.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_cache.h"

namespace engine::physics_detail {

namespace {

// The conventional surface defaults: moderate friction, no bounce.
constexpr btScalar kFriction = 0.6f;
// Non-trigger contacts closer than this count as touching, so that a resting
// contact that breathes by a hair does not report a new collision each step.
constexpr btScalar kContactSlop = 0.01f;
constexpr btScalar kMinExtent = 1e-4f;
constexpr btScalar kDefaultMargin = 0.04f;
constexpr btScalar kHullMargin = 0.001f;
constexpr int kAllGroups = -1;
// Shallowest approach (cosine to the surface normal) the mover resolves
// exactly; more grazing moves keep a wider gap.
constexpr float kMinAcross = 0.1f;

int GroupOf(int layer) {
    LayerMask bit = LayerBit(layer);
    return int(bit ? bit : LayerBit(0));
}

Vec3 Abs(Vec3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

float MaxComponent(Vec3 v) {
    return std::max({v.x, v.y, v.z});
}

Proxy* ProxyOf(const btCollisionObject* o) {
    return o ? static_cast<Proxy*>(o->getUserPointer()) : nullptr;
}

// An object and the objects above or below it in the hierarchy never collide:
// a box's contents, a carried box and its carrier, a body and the colliders of
// its child objects (which the conventional engine makes part of the body).
bool Related(const GameObject* a, const GameObject* b) {
    return a == b || a->transform().IsChildOf(b->transform()) || b->transform().IsChildOf(a->transform());
}

bool Related(const btCollisionObject* a, const btCollisionObject* b) {
    const Proxy* pa = ProxyOf(a);
    const Proxy* pb = ProxyOf(b);
    return pa && pb && Related(pa->owner, pb->owner);
}

// The two convex shapes are more than `gap` apart. Bullet's distance test
// rounds the shapes' edges by their margins, which a box's own contact test
// does not, so the margins are added to the gap. Shapes that are not both
// convex are never reported apart.
bool ShapesApart(const btCollisionObject& a, const btCollisionObject& b, btScalar gap) {
    const btCollisionShape* sa = a.getCollisionShape();
    const btCollisionShape* sb = b.getCollisionShape();
    if (!sa->isConvex() || !sb->isConvex()) return false;
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector gjk(static_cast<const btConvexShape*>(sa), static_cast<const btConvexShape*>(sb), &simplex,
                          &depth);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = a.getWorldTransform();
    input.m_transformB = b.getWorldTransform();
    btPointCollector nearest;
    gjk.getClosestPoints(input, nearest, nullptr);
    return nearest.m_hasResult && nearest.m_distance > gap + sa->getMargin() + sb->getMargin();
}

// How far apart, in contact-breaking distances, two bounds must be for their
// shapes to be surely out of contact: Bullet keeps a contact point only within
// one such distance, and the bounds hold the shapes with their margins.
constexpr btScalar kClearDistance = 2;

// The pair's shapes are surely farther apart than any contact: both convex
// (their algorithms keep nothing between steps but the one manifold), the
// manifold made and empty, and the bounds apart.
bool SurelyClear(const btBroadphasePair& pair, const btCollisionObject& a, const btCollisionObject& b) {
    if (!pair.m_algorithm || !a.getCollisionShape()->isConvex() || !b.getCollisionShape()->isConvex())
        return false;
    // Kept between calls so that the test allocates nothing; physics runs on
    // one thread per world.
    thread_local btManifoldArray manifolds;
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    if (manifolds.size() != 1 || manifolds[0]->getNumContacts() != 0) return false;
    return Apart(BoundsOf(a), BoundsOf(b), kClearDistance * manifolds[0]->getContactBreakingThreshold());
}

// Checked at every step, so that parenting and unparenting take effect at once.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // A pair that holds no contacts and that Bullet would not test (both
    // asleep or static: the first thing needsCollision checks) needs nothing
    // either way; most pairs of a resting scene are such.
    if (!pair.m_algorithm && !a->isActive() && !b->isActive()) return;
    if (Related(a, b)) {
        // Contacts from before the two became related must not act any more:
        // drop the pair's algorithm and its manifolds (Bullet makes a new one
        // if the two part ways again).
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    // Bullet would run its distance test on such a pair and find nothing: an
    // empty manifold stays empty, so the result is the same without the test.
    if ((a->isActive() || b->isActive()) && SurelyClear(pair, *a, *b)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool Alive(const Component& c) {
    return c.isActiveAndEnabled();
}

// Each step v *= 1 / (1 + drag x dt); Bullet damps by (1 - d)^dt.
btScalar BulletDamping(float drag, float dt) {
    if (!(drag > 0) || !(dt > 0)) return 0;
    double keep = std::pow(1.0 + double(drag) * dt, -1.0 / dt);
    return btScalar(std::clamp(1.0 - keep, 0.0, 1.0));
}

// Reports every ray hit (or only the nearest) with the child shape it hit.
struct RayCollector : btCollisionWorld::RayResultCallback {
    std::vector<RawRayHit>* hits = nullptr;
    bool nearestOnly = false;
    bool hitTriggers = true;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!RayResultCallback::needsCollision(proxy)) return false;
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Proxy* p = ProxyOf(obj);
        if (!p) return false;
        return hitTriggers || p->kind != ProxyKind::Trigger;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        // A ray that starts inside a convex shape comes back as a hit at the origin, which does not count
        // (see Backend::Raycast). Kept as the nearest, it would cut the ray short and hide whatever lies
        // behind: a tap from a camera inside the player's own body would reach nothing.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        if (nearestOnly) {
            if (hits->empty())
                hits->push_back({r.m_collisionObject, r.m_hitFraction, n, child});
            else if (r.m_hitFraction < hits->front().fraction)
                hits->front() = {r.m_collisionObject, r.m_hitFraction, n, child};
            m_closestHitFraction = hits->front().fraction;
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;
        }
        hits->push_back({r.m_collisionObject, r.m_hitFraction, n, child});
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;
    }
};

// The nearest solid surface a swept capsule meets, ignoring itself, triggers
// and surfaces it moves away from or along.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject* self = nullptr;
    btVector3 dir;
    btVector3 normal;
    bool found = false;
    // The capsule's sweep, from its start to its end.
    SweptCapsule sweep;
    const btCollisionShape* capsule = nullptr;
    SweepMemo* memo = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Proxy* p = ProxyOf(obj);
        if (!p || p->kind == ProxyKind::Trigger || proxy->m_collisionFilterMask == 0 || Related(obj, self))
            return false;
        if (!ConvexResultCallback::needsCollision(proxy)) return false;
        // Bullet's cast of the capsule advances along the sweep while the two
        // are more than a millimetre apart and reports where they come that
        // close; a hit counts only if it is nearer than the nearest so far. An
        // object that stays well clear of the sweep up to that nearest hit
        // would add nothing (a wall the look-ahead's bounds reach but the
        // capsule does not), so its cast, two or more of Bullet's distance
        // tests, is not made.
        SweptCapsule upToNearest = sweep;
        upToNearest.to = sweep.from + (sweep.to - sweep.from) * m_closestHitFraction;
        if (Apart(upToNearest, BoundsOf(*obj), kProvedClear)) return false;
        // Bullet asks through a const member; the state it leaves is this
        // callback's own, which Bullet holds by a plain reference.
        return const_cast<SweepCollector*>(this)->Cast(*obj);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (pending_ && r.m_hitCollisionObject == pending_->object) report_ = {true, r.m_hitFraction, n};
        return Take(r.m_hitFraction, n);
    }

    // Keeps what the last object's cast reported (after the sweep).
    void Settle() {
        if (pending_) memo->Keep(*pending_, report_);
        pending_.reset();
    }

private:
    btScalar Take(btScalar fraction, btVector3 n) {
        if (n.length2() < 1e-12f) return m_closestHitFraction;
        n.normalize();
        if (n.dot(dir) > -1e-4f) return m_closestHitFraction;
        if (fraction < m_closestHitFraction) {
            m_closestHitFraction = fraction;
            normal = n;
            found = true;
        }
        return m_closestHitFraction;
    }

    // Whether Bullet is to cast against `obj`: not when the same cast is
    // remembered (its report is taken as Bullet would give it). A convex
    // shape's cast reports at most once, in world space; other shapes' casts
    // (compounds, meshes) are always run.
    bool Cast(const btCollisionObject& obj) {
        Settle();
        if (!obj.getCollisionShape()->isConvex()) return true;
        const SweepCast c{capsule, sweep.from, sweep.to, dir, &obj, obj.getCollisionShape(), obj.getWorldTransform(),
                          m_closestHitFraction};
        if (const SweepReport* r = memo->Find(c)) {
            if (r->hit) Take(r->fraction, r->normal);
            return false;
        }
        pending_ = c;
        report_ = {};
        return true;
    }

    std::optional<SweepCast> pending_;
    SweepReport report_;
};

// Which children of a pair overlap now (a fresh test, not the cached contact
// points, which linger while a shape slides out of a trigger).
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* first = nullptr;
    std::vector<Backend::OverlapHit>* hits = nullptr;

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper*, int, int indexB) override {
        if (cp.getDistance() > 0) return 0;
        if (a->getCollisionObject() == first)
            hits->push_back({indexA, indexB});
        else
            hits->push_back({indexB, indexA});
        return 0;
    }
};

// The deepest penetration of a capsule into solid geometry.
struct PenetrationCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    btVector3 push{0, 0, 0};
    btScalar depth = 0;
    ContactMemo* memo = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Proxy* p = ProxyOf(obj);
        if (!p || p->kind == ProxyKind::Trigger || proxy->m_collisionFilterMask == 0 || Related(obj, self))
            return false;
        if (!ContactResultCallback::needsCollision(proxy)) return false;
        // Bullet asks through a const member; the state it leaves is this
        // callback's own, which Bullet holds by a plain reference.
        return const_cast<PenetrationCollector*>(this)->Test(*obj);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const ContactPoint point{cp.getDistance(), cp.m_normalWorldOnB, a->getCollisionObject() == self};
        if (pending_) {
            if (points_.count < kMaxContactPoints)
                points_.points[size_t(points_.count)] = point;
            ++points_.count;
        }
        Take(point);
        return 0;
    }

    // Keeps what the last object's test reported (after the test).
    void Settle() {
        if (pending_ && points_.count <= kMaxContactPoints) memo->Keep(*pending_, points_);
        pending_.reset();
    }

private:
    void Take(const ContactPoint& point) {
        if (point.distance < -1e-4f && -point.distance > depth) {
            depth = -point.distance;
            // The normal points from B to A; push ourselves out of the other.
            push = point.capsuleFirst ? point.normalOnB : -point.normalOnB;
        }
    }

    // Whether Bullet is to test `obj`: not when the same test is remembered
    // (its points are taken as Bullet would report them).
    bool Test(const btCollisionObject& obj) {
        Settle();
        const ContactTest t{self->getCollisionShape(), self->getWorldTransform().getOrigin(), &obj,
                            obj.getCollisionShape(), obj.getWorldTransform()};
        if (const ContactPoints* known = memo->Find(t)) {
            for (int i = 0; i < known->count; ++i) Take(known->points[size_t(i)]);
            return false;
        }
        pending_ = t;
        points_ = {};
        return true;
    }

    std::optional<ContactTest> pending_;
    ContactPoints points_;
};

}  // namespace

Collider* Proxy::ColliderAt(int index) const {
    if (kind == ProxyKind::Controller) return controller;
    if (colliders.empty()) return nullptr;
    if (kind == ProxyKind::Body && colliders.size() > 1 && index >= 0 && size_t(index) < colliders.size())
        return colliders[size_t(index)];
    return colliders.front();
}

// --- Bullet's world --------------------------------------------------------------

void DynamicsWorld::RemoveMovable(btCollisionObject* object) {
    std::erase(movable_, object);
    orderKnown_ = false;
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    orderKnown_ = false;
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    // The world's last object takes the leaving one's place in its order.
    orderKnown_ = false;
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

void DynamicsWorld::updateAabbs() {
    if (getForceUpdateAllAabbs()) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    if (!orderKnown_) {
        ordered_.assign(movable_.begin(), movable_.end());
        std::sort(ordered_.begin(), ordered_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
            return a->getWorldArrayIndex() < b->getWorldArrayIndex();
        });
        orderKnown_ = true;
    }
    for (btCollisionObject* object : ordered_)
        if (object->isActive()) updateSingleAabb(object);
}

bool DynamicsWorld::AnyAwake() const {
    for (const btCollisionObject* object : movable_)
        if (object->isActive()) return true;
    return false;
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    for (btCollisionObject* object : movable_)
        if (btRigidBody* body = btRigidBody::upcast(object);
            body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
}

// --- lifetime ------------------------------------------------------------------

bool BodyPairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    // Bullet's own group and mask test first.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    const Proxy* pa = ProxyOf(static_cast<const btCollisionObject*>(a->m_clientObject));
    const Proxy* pb = ProxyOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    return !pa || !pb || pa->ownerHasBody || pb->ownerHasBody;
}

Backend::Backend(World& world) : world_(world) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    dispatcher_->setNearCallback(&NearCallback);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          config_.get());
    dynamics_->setGravity(ToBt(gravity_));
    dynamics_->getPairCache()->setOverlapFilterCallback(&pairFilter_);
    // Static geometry is re-bounded by hand when it moves; bounding every
    // object each step would cost more than the whole step for resting scenes.
    dynamics_->setForceUpdateAllAabbs(false);
    dynamics_->setInternalTickCallback(&Backend::TickCallback, this, true);
    dynamics_->setInternalTickCallback(&Backend::TickCallback, this, false);
}

Backend::~Backend() {
    // Objects still in Bullet's world when it goes would be touched after
    // they are freed: take every object out first.
    while (!proxies_.empty()) Remove(proxies_.size() - 1);
    dynamics_.reset();
}

void Backend::ObjectChanged(GameObject& owner) {
    TearDown(owner);
    // Once per object until the next Sync; identities are never reused, so an
    // object freed meanwhile cannot hide a new one at its address.
    if (dirtyIds_.insert(owner.instanceId()).second) dirty_.emplace_back(&owner);
}

void Backend::ColliderWritten(Collider& collider) {
    Proxy* p = collider.link_.proxy;
    if (!p || p->written) return;
    p->written = true;
    written_.push_back(p);
}

void Backend::Forget(const Component& component) {
    for (size_t i = proxies_.size(); i-- > 0;) {
        Proxy& p = *proxies_[i];
        bool uses = p.body == &component || static_cast<const Component*>(p.controller) == &component ||
                    std::find(p.colliders.begin(), p.colliders.end(), &component) != p.colliders.end();
        if (uses) Remove(i);
    }
}

void Backend::TearDown(GameObject& owner) {
    for (size_t i = proxies_.size(); i-- > 0;)
        if (proxies_[i]->owner == &owner) Remove(i);
}

void Backend::Remove(size_t index) {
    Proxy& p = *proxies_[index];
    if (p.body) {
        // Keep the motion across a rebuild.
        p.body->velocity_ = ToVec(p.object->getLinearVelocity());
        p.body->angularVelocity_ = ToVec(p.object->getAngularVelocity());
        p.body->link_.Clear();
    }
    if (p.controller) p.controller->link_.Clear();
    for (Collider* c : p.colliders) c->link_.Clear();
    if (p.kind != ProxyKind::Static) dynamics_->RemoveMovable(p.object.get());
    dynamics_->removeRigidBody(p.object.get());
    if (p.kind == ProxyKind::Body) std::erase(bodies_, &p);
    if (p.written) std::erase(written_, &p);
    unsettled_ = true;
    if (auto it = byOwner_.find(p.owner); it != byOwner_.end()) {
        std::erase(it->second, &p);
        if (it->second.empty()) byOwner_.erase(it);
    }
    proxies_.erase(proxies_.begin() + ptrdiff_t(index));
}

// --- building --------------------------------------------------------------------

std::shared_ptr<btCollisionShape> Backend::MakeShape(Proxy& p, const ColliderGeometry& g, Vec3 scale,
                                                     bool forBody, btTransform& offset) {
    offset.setIdentity();
    offset.setOrigin(ToBt(Vec3::Scale(g.center, scale)));
    switch (g.shape) {
        case ColliderGeometry::Shape::Box: {
            Vec3 half = Abs(Vec3::Scale(g.size, scale)) * 0.5f;
            half = {std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), std::max(half.z, kMinExtent)};
            shapeKey_.assign(1, half);
            return ShapeCache::Shared().Get(ShapeCache::Kind::Box, shapeKey_, [&] {
                auto box = std::make_shared<btBoxShape>(ToBt(half));
                // Bullet's box margin lies inside the box; thin boxes (a coin)
                // need a thinner one or they would lose their shape.
                box->setMargin(std::min(kDefaultMargin, std::min({half.x, half.y, half.z}) * 0.5f));
                // Hulls resting on boxes clip against the box's faces (box on box
                // has its own exact test).
                box->initializePolyhedralFeatures();
                return box;
            });
        }
        case ColliderGeometry::Shape::Sphere:
            return std::make_shared<btSphereShape>(
                std::max(std::abs(g.radius) * MaxComponent(scale), kMinExtent));
        case ColliderGeometry::Shape::Capsule: {
            int axis = std::clamp(g.direction, 0, 2);
            float along = axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z;
            float across = axis == 0   ? std::max(scale.y, scale.z)
                           : axis == 1 ? std::max(scale.x, scale.z)
                                       : std::max(scale.x, scale.y);
            float r = std::max(std::abs(g.radius) * across, kMinExtent);
            float cyl = std::max(std::abs(g.height) * along - 2 * r, 0.0f);
            if (axis == 0) return std::make_shared<btCapsuleShapeX>(r, cyl);
            if (axis == 2) return std::make_shared<btCapsuleShapeZ>(r, cyl);
            return std::make_shared<btCapsuleShape>(r, cyl);
        }
        case ColliderGeometry::Shape::Mesh: {
            offset.setIdentity();
            if (!g.mesh) return nullptr;
            const auto& verts = g.mesh->vertices();
            if (g.convex || forBody) {
                if (verts.size() < 4) return nullptr;
                shapeKey_.clear();
                for (Vec3 v : verts) shapeKey_.push_back(Vec3::Scale(v, scale));
                return ShapeCache::Shared().Get(ShapeCache::Kind::Hull, shapeKey_, [&] {
                    std::vector<btVector3> points;
                    for (Vec3 v : shapeKey_) points.push_back(ToBt(v));
                    auto hull = std::make_shared<HullShape>(points);
                    hull->setMargin(kHullMargin);
                    // Face contacts by clipping instead of one point per step, so
                    // that a flat hull rests without rocking.
                    hull->initializePolyhedralFeatures();
                    return hull;
                });
            }
            if (g.mesh->indices().empty()) return nullptr;
            p.meshVertices.clear();
            for (Vec3 v : verts) {
                Vec3 s = Vec3::Scale(v, scale);
                p.meshVertices.insert(p.meshVertices.end(), {s.x, s.y, s.z});
            }
            p.meshIndices = g.mesh->indices();
            p.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                int(p.meshIndices.size() / 3), p.meshIndices.data(), int(3 * sizeof(int)), int(verts.size()),
                p.meshVertices.data(), int(3 * sizeof(btScalar)));
            return std::make_shared<btBvhTriangleMeshShape>(p.meshArray.get(), true);
        }
    }
    return nullptr;
}

btTransform Backend::PoseOf(const Proxy& p, Vec3 position, Quat rotation) const {
    btTransform t(ToBt(rotation), ToBt(position));
    if (p.kind == ProxyKind::Controller) {
        // The capsule stays upright whatever the object's rotation.
        return btTransform(btQuaternion::getIdentity(), t * p.offset.getOrigin());
    }
    return t * p.offset;
}

Proxy& Backend::AddProxy(std::unique_ptr<Proxy> owned, int group, int mask) {
    Proxy& p = *owned;
    const Transform& t = p.owner->transform();
    p.syncedPosition = t.position();
    p.syncedRotation = t.rotation();
    // The scale was read when the proxy's shapes were built, in this same call.
    p.syncedStamp = world_.transformClock();
    // From now on a change anywhere above the owner joins the world's list of
    // changed mirrored transforms (World::TakeMirroredChanges).
    p.owner->transform().MarkMirrored();
    btTransform pose = PoseOf(p, p.syncedPosition, p.syncedRotation);
    p.object->setWorldTransform(pose);
    p.object->setInterpolationWorldTransform(pose);
    p.object->setUserPointer(&p);
    p.sequence = ++nextSequence_;
    p.object->setFriction(kFriction);
    p.object->setRestitution(0);
    dynamics_->addRigidBody(p.object.get(), group, mask);
    if (p.kind != ProxyKind::Static) dynamics_->AddMovable(p.object.get());
    if (p.kind == ProxyKind::Body) bodies_.push_back(&p);
    byOwner_[p.owner].push_back(&p);
    unsettled_ = true;
    proxies_.push_back(std::move(owned));
    return p;
}

void Backend::Build(GameObject& owner) {
    Rigidbody* rb = nullptr;
    CharacterController* cc = nullptr;
    std::vector<Collider*> solids, triggers;
    for (auto& c : owner.components()) {
        if (!Alive(*c)) continue;
        if (!rb)
            if (auto* r = ComponentCast<Rigidbody>(c.get())) rb = r;
        if (auto* ctl = ComponentCast<CharacterController>(c.get())) {
            if (!cc) cc = ctl;
            continue;
        }
        if (auto* col = ComponentCast<Collider>(c.get())) (col->isTrigger ? triggers : solids).push_back(col);
    }
    if (!rb && !cc && solids.empty() && triggers.empty()) return;

    // A scale the collision library cannot work with (NaN, infinite, far
    // beyond any real size) leaves the object out of every collision and
    // query: it is built at unit size with no group, and rebuilt as soon as
    // its scale changes (builtScale keeps the real one).
    const Vec3 realScale = Abs(owner.transform().lossyScale());
    const bool leftOut = !Bounded(realScale, kMaxShapeScale);
    const Vec3 scale = leftOut ? Vec3{1, 1, 1} : realScale;
    if (leftOut) {
        if (leftOut_.insert(owner.instanceId()).second)
            world_.log().Warningf("physics: \"{}\" is left out of collisions: its scale [{}, {}, {}] is not a usable size",
                                  owner.Path(), realScale.x, realScale.y, realScale.z);
    } else {
        leftOut_.erase(owner.instanceId());
    }
    const int group = leftOut ? 0 : GroupOf(owner.layer());
    const int collidesWith = leftOut ? 0 : kAllGroups;
    const bool hasBody = rb || cc;
    auto start = [&](ProxyKind kind) {
        auto p = std::make_unique<Proxy>();
        p->kind = kind;
        p->owner = &owner;
        p->ownerHasBody = hasBody;
        p->builtScale = realScale;
        p->builtLayer = owner.layer();
        return p;
    };
    auto staticBody = [](btCollisionShape* shape) {
        return std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shape));
    };

    if (cc) {
        auto p = start(ProxyKind::Controller);
        p->controller = cc;
        ColliderGeometry g = cc->Geometry();
        float r = std::max(g.radius, kMinExtent);
        p->shape = std::make_shared<btCapsuleShape>(r, std::max(g.height - 2 * r, 0.0f));
        p->offset.setIdentity();
        p->offset.setOrigin(ToBt(g.center));
        p->snapshot.push_back({g, false});
        p->object = staticBody(p->shape.get());
        p->object->setCollisionFlags(p->object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        p->object->setActivationState(DISABLE_DEACTIVATION);
        cc->link_.Set(this, p.get());
        AddProxy(std::move(p), group, collidesWith);
    }

    if (rb) {
        auto p = start(ProxyKind::Body);
        p->body = rb;
        p->builtMass = rb->mass;
        p->builtKinematic = rb->isKinematic;
        std::vector<btTransform> offsets;
        for (Collider* c : solids) {
            btTransform off;
            ColliderGeometry g = c->Geometry();
            auto shape = MakeShape(*p, g, scale, true, off);
            if (!shape) continue;
            p->colliders.push_back(c);
            p->snapshot.push_back({g, false});
            p->children.push_back(std::move(shape));
            offsets.push_back(off);
        }
        bool ghost = p->children.empty();
        btCollisionShape* shape = nullptr;
        if (ghost) {
            // A point mass: a small sphere that touches nothing.
            p->shape = std::make_shared<btSphereShape>(0.05f);
            shape = p->shape.get();
        } else if (p->children.size() == 1 && offsets[0].getOrigin().isZero()) {
            shape = p->children[0].get();
        } else {
            auto compound = std::make_shared<btCompoundShape>(false, int(p->children.size()));
            for (size_t i = 0; i < p->children.size(); ++i)
                compound->addChildShape(offsets[i], p->children[i].get());
            p->shape = std::move(compound);
            shape = p->shape.get();
        }
        btScalar mass = rb->isKinematic ? 0 : btScalar(std::max(rb->mass, 1e-4f));
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        p->object = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
        btRigidBody& body = *p->object;
        int flags = body.getCollisionFlags();
        if (rb->isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (ghost) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body.setCollisionFlags(flags);
        // Gravity is set per body (useGravity), never by the world.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        if (rb->isKinematic) body.setActivationState(DISABLE_DEACTIVATION);
        if (!rb->isKinematic && !ghost) {
            // Small fast bodies (a spinning coin) are swept so that they do not
            // tunnel into what they hit.
            btVector3 lo, hi;
            shape->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 ext = (hi - lo) * 0.5f;
            btScalar smallest = std::min({ext.x(), ext.y(), ext.z()});
            body.setCcdMotionThreshold(smallest * 0.5f);
            body.setCcdSweptSphereRadius(smallest * 0.4f);
        }
        rb->link_.Set(this, p.get());
        for (Collider* c : p->colliders) c->link_.Set(this, p.get());
        Proxy& added = AddProxy(std::move(p), group, ghost ? 0 : collidesWith);
        if (!rb->isKinematic) {
            body.setLinearVelocity(ToBt(rb->velocity_));
            body.setAngularVelocity(ToBt(rb->angularVelocity_));
        }
        ApplyBodySettings(added, world_.time().fixedDeltaTime, true);
    }

    auto single = [&](Collider* c, ProxyKind kind) {
        auto p = start(kind);
        ColliderGeometry g = c->Geometry();
        btTransform off;
        p->shape = MakeShape(*p, g, scale, false, off);
        if (!p->shape) return;
        p->offset = off;
        p->colliders.push_back(c);
        p->snapshot.push_back({g, kind == ProxyKind::Trigger});
        p->object = staticBody(p->shape.get());
        if (kind == ProxyKind::Trigger) {
            p->object->setCollisionFlags(p->object->getCollisionFlags() |
                                         btCollisionObject::CF_KINEMATIC_OBJECT |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
            p->object->setActivationState(DISABLE_DEACTIVATION);
        }
        c->link_.Set(this, p.get());
        AddProxy(std::move(p), group, collidesWith);
    };
    if (!rb)
        for (Collider* c : solids) single(c, ProxyKind::Static);
    for (Collider* c : triggers) single(c, ProxyKind::Trigger);
}

void Backend::ApplyBodySettings(Proxy& p, float dt, bool fresh) {
    Rigidbody& rb = *p.body;
    btRigidBody& body = *p.object;
    if (fresh || rb.drag != p.appliedDrag || rb.angularDrag != p.appliedAngularDrag || dt != p.appliedStep) {
        body.setDamping(BulletDamping(rb.drag, dt), BulletDamping(rb.angularDrag, dt));
        p.appliedDrag = rb.drag;
        p.appliedAngularDrag = rb.angularDrag;
        p.appliedStep = dt;
    }
    bool gravityOn = rb.useGravity && !p.builtKinematic;
    body.setGravity(gravityOn ? ToBt(gravity_) : btVector3(0, 0, 0));
    if (!fresh && gravityOn != p.appliedGravity) body.activate(true);
    p.appliedGravity = gravityOn;
    if (fresh || rb.freezeRotation != p.appliedFreeze) {
        body.setAngularFactor(rb.freezeRotation ? 0 : 1);
        if (rb.freezeRotation) body.setAngularVelocity({0, 0, 0});
        p.appliedFreeze = rb.freezeRotation;
    }
}

bool Backend::NeedsRebuild(const Proxy& p, bool moved, bool layers) const {
    if (layers && p.owner->layer() != p.builtLayer) return true;
    if (moved && p.owner->transform().ChangedSince(p.syncedStamp) &&
        !(Abs(p.owner->transform().lossyScale()) == p.builtScale))
        return true;
    if (p.written && CollidersChanged(p)) return true;
    if (p.kind == ProxyKind::Body)
        return p.body->mass != p.builtMass || p.body->isKinematic != p.builtKinematic;
    return false;
}

bool Backend::CollidersChanged(const Proxy& p) const {
    if (p.kind == ProxyKind::Controller) return !(p.snapshot[0].geometry == p.controller->Geometry());
    for (size_t i = 0; i < p.colliders.size(); ++i) {
        const Collider& c = *p.colliders[i];
        if (c.isTrigger != p.snapshot[i].trigger || !c.HasGeometry(p.snapshot[i].geometry)) return true;
    }
    return false;
}

// --- synchronisation ---------------------------------------------------------------

void Backend::Sync() {
    if (stepping_) return;
    if (!dirty_.empty() || !written_.empty()) unsettled_ = true;
    if (!dirty_.empty()) {
        auto dirty = std::move(dirty_);
        dirty_.clear();
        dirtyIds_.clear();
        for (auto& ref : dirty)
            if (GameObject* go = ref.get()) {
                TearDown(*go);
                Build(*go);
            }
    }
    // Every proxy's owner and the transforms above it are mirrored, so the
    // world lists each one that changed: only the proxies at or below those
    // can have a new pose or scale, and a resting proxy costs nothing here.
    // Collider fields and layers announce their writes, so only written
    // proxies, or every proxy after a layer change, are compared; Rigidbody
    // fields are compared on each body. Everything is looked at in the order
    // of proxies_, as a pass over all of them would, so that rebuilds and
    // pose writes reach Bullet in the same order.
    world_.TakeMirroredChanges(changed_);
    const bool moved = !changed_.empty();
    const bool layers = world_.layerChanges() != verifiedLayers_;
    if (layers) unsettled_ = true;
    if (moved) {
        CollectMoved();
        // A static collider that moves while every body sleeps changes nothing Bullet's step would do
        // (its pair with a sleeping object is not tested, and it is in no island); the move itself is made
        // by PullTransform below, which wakes what it can touch, and then the step is not idle anyway.
        // Anything else that moves unsettles the step.
        if (std::any_of(movedScratch_.begin(), movedScratch_.end(),
                        [](const Proxy* p) { return p->kind != ProxyKind::Static; }))
            unsettled_ = true;
        else
            staticsMoved_ = true;
    }
    rebuildScratch_.clear();
    auto consider = [&](Proxy& p) {
        if (NeedsRebuild(p, moved, layers) &&
            std::find(rebuildScratch_.begin(), rebuildScratch_.end(), p.owner) == rebuildScratch_.end())
            rebuildScratch_.push_back(p.owner);
    };
    if (layers) {
        for (auto& p : proxies_) consider(*p);
    } else {
        // The written proxies, the bodies and the moved ones, in the order of proxies_.
        orderScratch_.assign(written_.begin(), written_.end());
        orderScratch_.insert(orderScratch_.end(), bodies_.begin(), bodies_.end());
        if (moved) orderScratch_.insert(orderScratch_.end(), movedScratch_.begin(), movedScratch_.end());
        std::sort(orderScratch_.begin(), orderScratch_.end(),
                  [](const Proxy* a, const Proxy* b) { return a->sequence < b->sequence; });
        orderScratch_.erase(std::unique(orderScratch_.begin(), orderScratch_.end()), orderScratch_.end());
        for (Proxy* p : orderScratch_) consider(*p);
    }
    for (Proxy* p : written_) p->written = false;
    written_.clear();
    for (GameObject* go : rebuildScratch_) {
        TearDown(*go);
        Build(*go);
    }
    if (moved) {
        // Rebuilding replaced proxies: find them again.
        if (!rebuildScratch_.empty()) CollectMoved();
        for (Proxy* p : movedScratch_) PullTransform(*p);
    }
    verifiedLayers_ = world_.layerChanges();
}


void Backend::CollectMoved() {
    movedScratch_.clear();
    for (Transform* changed : changed_) {
        walkScratch_.assign(1, changed);
        while (!walkScratch_.empty()) {
            Transform* t = walkScratch_.back();
            walkScratch_.pop_back();
            if (auto it = byOwner_.find(&t->gameObject()); it != byOwner_.end())
                movedScratch_.insert(movedScratch_.end(), it->second.begin(), it->second.end());
            // Only mirrored transforms have proxies at or below them.
            for (Transform* child : t->children())
                if (child->mirrored()) walkScratch_.push_back(child);
        }
    }
    std::sort(movedScratch_.begin(), movedScratch_.end(),
              [](const Proxy* a, const Proxy* b) { return a->sequence < b->sequence; });
    movedScratch_.erase(std::unique(movedScratch_.begin(), movedScratch_.end()), movedScratch_.end());
}

void Backend::PullTransform(Proxy& p) {
    const Transform& t = p.owner->transform();
    // Nothing at or above the owner changed: neither can its world pose.
    if (!t.ChangedSince(p.syncedStamp)) return;
    // Sync checked the scale against this same clock (NeedsRebuild) before
    // the poses are pulled, and nothing moves in between.
    p.syncedStamp = world_.transformClock();
    Vec3 pos = t.position();
    Quat rot = t.rotation();
    if (pos == p.syncedPosition && rot == p.syncedRotation) return;
    p.syncedPosition = pos;
    p.syncedRotation = rot;
    btTransform pose = PoseOf(p, pos, rot);
    btRigidBody& body = *p.object;
    body.setWorldTransform(pose);
    // A write through the transform is a teleport: no velocity from it.
    body.setInterpolationWorldTransform(pose);
    dynamics_->updateSingleAabb(&body);
    if (p.kind == ProxyKind::Body)
        body.activate(true);
    else if (p.kind == ProxyKind::Static)
        WakeTouching(&body);
}

void Backend::WakeTouching(const btCollisionObject* obj) {
    // A static collider that moves must not leave sleeping bodies hanging, nor
    // pass into them. Bodies it shares a pair with but stays well clear of (a
    // coin lying beside a tile that tilts) cannot be touched by the move: they
    // keep sleeping, as they would next to a collider that stood still.
    for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == obj   ? m->getBody1()
                                         : m->getBody1() == obj ? m->getBody0()
                                                                : nullptr;
        Proxy* p = ProxyOf(other);
        if (!p || !p->IsDynamicBody()) continue;
        const btScalar gap = kClearDistance * m->getContactBreakingThreshold();
        if (m->getNumContacts() == 0 &&
            (Apart(BoundsOf(*obj), BoundsOf(*other), gap) || ShapesApart(*obj, *other, gap)))
            continue;
        p->object->activate(true);
    }
}

void Backend::SetGravity(Vec3 g) {
    gravity_ = g;
    unsettled_ = true;
    dynamics_->setGravity(ToBt(g));
    for (Proxy* p : bodies_)
        if (p->IsDynamicBody()) {
            ApplyBodySettings(*p, p->appliedStep);
            p->object->activate(true);
        }
}

// --- stepping ------------------------------------------------------------------------

void Backend::ApplyPending(Proxy& p, float dt) {
    Rigidbody& rb = *p.body;
    Rigidbody::Pending pending = rb.pending_;
    rb.pending_ = {};
    if (!pending.any) return;
    btRigidBody& body = *p.object;
    if (pending.movePosition || pending.moveRotation) {
        btTransform target = body.getWorldTransform();
        if (pending.movePosition) target.setOrigin(ToBt(*pending.movePosition));
        if (pending.moveRotation) target.setRotation(ToBt(*pending.moveRotation));
        body.setWorldTransform(target);
        // Kinematic: leave the interpolation pose behind so that Bullet
        // derives the speed of the move. Dynamic: a teleport.
        if (!p.builtKinematic) body.setInterpolationWorldTransform(target);
        dynamics_->updateSingleAabb(&body);
    }
    if (!p.builtKinematic) {
        btVector3 v = body.getLinearVelocity() + ToBt(pending.velocityChange + pending.accel * dt);
        body.setLinearVelocity(v);
        body.applyCentralImpulse(ToBt(pending.impulse));
        body.applyCentralForce(ToBt(pending.force));
        if (!rb.freezeRotation) {
            btVector3 w =
                body.getAngularVelocity() + ToBt(pending.angularVelocityChange + pending.angularAccel * dt);
            body.setAngularVelocity(w);
            body.applyTorqueImpulse(ToBt(pending.torqueImpulse));
            body.applyTorque(ToBt(pending.torque));
        }
    }
    body.activate(true);
}

void Backend::TickCallback(btDynamicsWorld* world, btScalar) {
    // Bullet has no per-body angular speed limit; clamp before and after each
    // internal step so that neither integration nor readers see more.
    auto* self = static_cast<Backend*>(world->getWorldUserInfo());
    for (Proxy* p : self->bodies_) {
        if (!p->IsDynamicBody()) continue;
        btRigidBody& body = *p->object;
        btScalar limit = std::max(p->body->maxAngularVelocity, 0.0f);
        btVector3 w = body.getAngularVelocity();
        btScalar len = w.length();
        if (len > limit && len > 0) body.setAngularVelocity(w * (limit / len));
    }
}

void Backend::WriteBack(Proxy& p) {
    btRigidBody& body = *p.object;
    const btTransform& now = body.getWorldTransform();
    if (now.getOrigin() == p.beforeStep.getOrigin() && now.getRotation() == p.beforeStep.getRotation())
        return;
    Transform& t = p.owner->transform();
    t.SetPosition(ToVec(now.getOrigin()));
    t.SetRotation(ToQuat(now.getRotation()));
    p.syncedPosition = t.position();
    p.syncedRotation = t.rotation();
    // Only poses change during a step, so the scale checked by this step's
    // Sync still holds.
    p.syncedStamp = world_.transformClock();
}

void Backend::Step(float dt) {
    if (!(dt > 0)) return;
    Sync();
    for (Proxy* p : bodies_) {
        ApplyBodySettings(*p, dt);
        p->beforeStep = p->object->getWorldTransform();
        ApplyPending(*p, dt);
    }
    // A step that begins with everything asleep, after a step that began so
    // too and with nothing entered, left, moved or changed since, is one in
    // which Bullet would change nothing: no body moves, no pair of sleeping
    // objects is tested, every island sleeps on, the forces and velocities
    // it clears are zero and the poses it predicts are the ones it predicted
    // the step before. Only its broadphase keeps house every step (it
    // rebalances its trees and retires stale pairs a few at a time), and
    // later pairs are found in an order that depends on that, so the
    // broadphase alone runs. Contacts stay as they are and are reported.
    const bool idle = !dynamics_->AnyAwake();
    if (idle && idleBefore_ && !unsettled_) {
        broadphase_->calculateOverlappingPairs(dispatcher_.get());
        // After static colliders moved (or were moved to other parents), the step's pass over the pairs
        // too: with everything asleep it tests nothing, but it drops the contacts of two objects that have
        // become related (NearCallback).
        if (staticsMoved_)
            dispatcher_->dispatchAllCollisionPairs(broadphase_->getOverlappingPairCache(),
                                                   dynamics_->getDispatchInfo(), dispatcher_.get());
    } else {
        stepping_ = true;
        // One simulation step of exactly dt: the engine's fixed step is the clock.
        {
            LibraryTime::Scope floor(LibraryTime::PhysicsStep);
            dynamics_->stepSimulation(dt, 0);
        }
        // Queries between steps need current bounds of the bodies that moved.
        dynamics_->updateAabbs();
        stepping_ = false;
        for (Proxy* p : bodies_) WriteBack(*p);
    }
    idleBefore_ = idle;
    unsettled_ = false;
    staticsMoved_ = false;
    CollectPairs();
    DispatchEvents();
}

// --- contacts -------------------------------------------------------------------------

void Backend::CollectPairs() {
    pairs_.clear();
    triggerCandidates_.clear();
    for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        if (count == 0) continue;
        Proxy* pa = ProxyOf(m->getBody0());
        Proxy* pb = ProxyOf(m->getBody1());
        if (!pa || !pb || pa->owner == pb->owner) continue;
        const btManifoldPoint* deepest = &m->getContactPoint(0);
        for (int k = 1; k < count; ++k)
            if (m->getContactPoint(k).getDistance() < deepest->getDistance())
                deepest = &m->getContactPoint(k);
        bool trigger = pa->kind == ProxyKind::Trigger || pb->kind == ProxyKind::Trigger;
        if (trigger) {
            if (!pa->ownerHasBody && !pb->ownerHasBody) continue;
            if (pb < pa) std::swap(pa, pb);
            triggerCandidates_.push_back({pa, pb});
            continue;
        } else {
            if (!pa->IsDynamicBody() && !pb->IsDynamicBody()) continue;
            if (deepest->getDistance() > kContactSlop) continue;
        }
        Collider* ca = pa->ColliderAt(deepest->m_index0);
        Collider* cb = pb->ColliderAt(deepest->m_index1);
        if (!ca || !cb) continue;
        if (cb->instanceId() < ca->instanceId()) std::swap(ca, cb);
        pairs_.push_back({trigger, ca->instanceId(), cb->instanceId(), ca, cb});
    }
    // Trigger candidates get a fresh overlap test, once per pair of objects
    // (a compound meets a trigger through one cached manifold per child).
    std::sort(triggerCandidates_.begin(), triggerCandidates_.end());
    triggerCandidates_.erase(std::unique(triggerCandidates_.begin(), triggerCandidates_.end()),
                             triggerCandidates_.end());
    overlapMemo_.BeginRound();
    for (const auto& candidate : triggerCandidates_) {
        // Named copies, not a structured binding: the test below captures them.
        Proxy* pa = candidate.first;
        Proxy* pb = candidate.second;
        auto fresh = [&](std::vector<OverlapHit>& out) {
            OverlapCollector cb;
            cb.first = pa->object.get();
            cb.hits = &out;
            dynamics_->contactPairTest(pa->object.get(), pb->object.get(), cb);
        };
        for (auto h : overlapMemo_.Overlaps({pa, pa->sequence, pa->object->getWorldTransform()},
                                            {pb, pb->sequence, pb->object->getWorldTransform()}, fresh)) {
            Collider* ca = pa->ColliderAt(h.indexFirst);
            Collider* cb2 = pb->ColliderAt(h.indexSecond);
            if (!ca || !cb2) continue;
            if (cb2->instanceId() < ca->instanceId()) std::swap(ca, cb2);
            pairs_.push_back({true, ca->instanceId(), cb2->instanceId(), ca, cb2});
        }
    }
    overlapMemo_.EndRound();
    triggerCandidates_.clear();
    auto key = [](const Pair& p) { return std::tuple(p.trigger, p.idA, p.idB); };
    std::sort(pairs_.begin(), pairs_.end(), [&](const Pair& x, const Pair& y) { return key(x) < key(y); });
    pairs_.erase(std::unique(pairs_.begin(), pairs_.end(),
                             [&](const Pair& x, const Pair& y) { return key(x) == key(y); }),
                 pairs_.end());
}

void Backend::DispatchEvents() {
    events_.clear();
    auto key = [](const Pair& p) { return std::tuple(p.trigger, p.idA, p.idB); };
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < previousPairs_.size()) {
        bool takeNew =
            j == previousPairs_.size() || (i < pairs_.size() && key(pairs_[i]) < key(previousPairs_[j]));
        bool takeOld =
            i == pairs_.size() || (j < previousPairs_.size() && key(previousPairs_[j]) < key(pairs_[i]));
        if (takeNew) {
            const Pair& p = pairs_[i++];
            events_.push_back({p.trigger ? Event::TriggerEnter : Event::CollisionEnter, p.a, p.b});
        } else if (takeOld) {
            const Pair& p = previousPairs_[j++];
            // Only a pair that ends while both colliders still take part exits.
            if (p.trigger && p.a && p.b && Alive(*p.a) && Alive(*p.b))
                events_.push_back({Event::TriggerExit, p.a, p.b});
        } else {
            const Pair& p = pairs_[i++];
            ++j;
            if (p.trigger) events_.push_back({Event::TriggerStay, p.a, p.b});
        }
    }
    std::swap(previousPairs_, pairs_);

    // Handlers may destroy (even at once), disable or move anything: every
    // call re-checks that both colliders are still there.
    auto notify = [](Event::Kind kind, const Ref<Collider>& self, const Ref<Collider>& otherRef) {
        for (size_t k = 0; self && otherRef && k < self->gameObject().components().size(); ++k) {
            Component* c = self->gameObject().components()[k].get();
            Collider& other = *otherRef;
            switch (kind) {
                case Event::TriggerEnter:
                    c->OnTriggerEnter(other);
                    break;
                case Event::TriggerStay:
                    c->OnTriggerStay(other);
                    break;
                case Event::TriggerExit:
                    c->OnTriggerExit(other);
                    break;
                case Event::CollisionEnter:
                    c->OnCollisionEnter(other);
                    break;
            }
        }
    };
    for (size_t k = 0; k < events_.size(); ++k) {
        Event e = events_[k];
        notify(e.kind, e.a, e.b);
        notify(e.kind, e.b, e.a);
    }
}

// --- queries ------------------------------------------------------------------------------

void Backend::Raycast(const RayQuery& q, std::vector<RaycastHit>& out) {
    out.clear();
    Sync();
    Vec3 dir = q.direction.Normalized();
    float length = std::min(q.maxDistance, kMaxRayDistance);
    if (dir.SqrLength() == 0 || !(length > 0)) return;
    btVector3 from = ToBt(q.origin), to = ToBt(q.origin + dir * length);

    std::vector<RawRayHit>& raw = rawHits_;
    raw.clear();
    RayCollector cb;
    cb.hits = &raw;
    cb.nearestOnly = q.nearestOnly;
    cb.hitTriggers = q.hitTriggers;
    cb.m_collisionFilterGroup = kAllGroups;
    cb.m_collisionFilterMask = int(q.mask);
    // The default sub-simplex cast misses box faces by up to a centimetre.
    cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    if (q.nearestOnly)
        dynamics_->rayTest(from, to, cb);
    else
        rayMemo_.RayTest(*dynamics_, from, to, cb, raw, nextSequence_);

    for (const auto& h : raw) {
        // Bullet reports a ray that starts inside a convex shape as a hit at
        // the origin; the conventional rule is that such a collider is not hit.
        if (h.fraction <= 0) continue;
        Proxy* p = ProxyOf(h.object);
        if (!p) continue;
        RaycastHit hit;
        hit.collider = p->ColliderAt(p->kind == ProxyKind::Body ? h.child : -1);
        if (!hit.collider) continue;
        hit.gameObject = p->owner;
        hit.rigidbody = p->body;
        hit.distance = h.fraction * length;
        hit.point = q.origin + dir * hit.distance;
        Vec3 n = ToVec(h.normal).Normalized();
        hit.normal = Vec3::Dot(n, dir) > 0 ? -n : n;
        out.push_back(hit);
    }
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->instanceId() < b.collider->instanceId();
    });
    // One hit per collider (a concave mesh reports every triangle crossed).
    for (size_t i = 0; i < out.size(); ++i)
        for (size_t k = i + 1; k < out.size();)
            if (out[k].collider == out[i].collider)
                out.erase(out.begin() + ptrdiff_t(k));
            else
                ++k;
    if (q.nearestOnly && out.size() > 1) out.resize(1);
}

// --- character controller ---------------------------------------------------------------

std::optional<Backend::SweepHit> Backend::Sweep(const Proxy& self, Vec3 from, Vec3 dir, float length) {
    if (!(length > 0)) return std::nullopt;
    // The mover's shape is always an upright capsule (see Build).
    auto* shape = static_cast<btCapsuleShape*>(self.shape.get());
    btTransform a(btQuaternion::getIdentity(), ToBt(from));
    btTransform b(btQuaternion::getIdentity(), ToBt(from + dir * length));
    SweepCollector cb;
    cb.self = self.object.get();
    cb.dir = ToBt(dir);
    cb.sweep = {a.getOrigin(), b.getOrigin(), shape->getHalfHeight(), shape->getRadius()};
    cb.capsule = shape;
    cb.memo = &sweepMemo_;
    sweepMemo_.Begin(nextSequence_);
    cb.m_collisionFilterGroup = kAllGroups;
    cb.m_collisionFilterMask = kAllGroups;
    dynamics_->convexSweepTest(shape, a, b, cb);
    cb.Settle();
    if (!cb.found) return std::nullopt;
    return SweepHit{cb.m_closestHitFraction * length, ToVec(cb.normal)};
}

Vec3 Backend::Depenetrate(Proxy& self, Vec3 center) {
    btRigidBody& obj = *self.object;
    for (int iter = 0; iter < 4; ++iter) {
        obj.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
        PenetrationCollector cb;
        cb.self = &obj;
        cb.memo = &contactMemo_;
        contactMemo_.Begin(nextSequence_);
        dynamics_->contactTest(&obj, cb);
        cb.Settle();
        if (cb.depth <= 0) break;
        center += ToVec(cb.push) * (cb.depth + 1e-3f);
    }
    return center;
}

CollisionFlags Backend::Move(CharacterController& cc, Vec3 delta) {
    Sync();
    Proxy* p = cc.link_.proxy;
    if (!p) return kCollidedNone;
    const float skin = std::max(cc.skinWidth, 1e-3f);
    const float cosSlope = std::cos(Clamp(cc.slopeLimit, 0, 90) * kDeg2Rad);
    const bool wasGrounded = cc.isGrounded();
    unsigned flags = kCollidedNone;

    const Vec3 start = ToVec(p->object->getWorldTransform().getOrigin());
    Vec3 pos = Depenetrate(*p, start);

    // Move `rem` from `pos`, keeping `skin` off surfaces; returns the last
    // normal met. Up to a few slides; two walls meeting make a crease.
    auto slide = [&](Vec3 rem, bool sidePass, bool stopOnGround) {
        Vec3 firstNormal;
        bool haveFirst = false;
        for (int iter = 0; iter < 5; ++iter) {
            float len = rem.Length();
            if (len < 1e-6f) break;
            Vec3 dir = rem / len;
            // Far enough ahead to see a surface met at a grazing angle before
            // the gap across it shrinks below the skin.
            auto hit = Sweep(*p, pos, dir, len + skin / kMinAcross);
            if (!hit) {
                pos += rem;
                break;
            }
            Vec3 n = hit->normal;
            // Back off along the motion so that the gap across the surface is the skin.
            float across = std::max(-Vec3::Dot(dir, n), kMinAcross);
            float reach = hit->distance - skin / across;
            if (reach >= len) {
                pos += rem;
                break;
            }
            bool ground = n.y > cosSlope;
            bool ceiling = n.y < -cosSlope;
            if (ground)
                flags |= kCollidedBelow;
            else if (ceiling)
                flags |= kCollidedAbove;
            else
                flags |= kCollidedSides;
            float move = std::max(reach, 0.0f);
            pos += dir * move;
            rem = dir * (len - move);
            if (stopOnGround && ground) break;
            // Sideways, steep surfaces block like walls instead of being climbed.
            if (sidePass && !ground) {
                Vec3 flat{n.x, 0, n.z};
                if (flat.SqrLength() > 1e-8f) n = flat.Normalized();
            }
            rem -= n * Vec3::Dot(rem, n);
            if (haveFirst && Vec3::Dot(rem, firstNormal) < 0) {
                Vec3 crease = Vec3::Cross(firstNormal, n).Normalized();
                rem = crease * Vec3::Dot(rem, crease);
            }
            firstNormal = n;
            haveFirst = true;
        }
    };

    Vec3 horizontal{delta.x, 0, delta.z};
    float rise = std::max(delta.y, 0.0f), fall = std::max(-delta.y, 0.0f);
    float step = (wasGrounded && horizontal.SqrLength() > 1e-12f) ? std::max(cc.stepOffset, 0.0f) : 0.0f;

    if (delta.Length() >= cc.minMoveDistance) {
        // Up: the intended rise plus the step height, so that low ledges are cleared.
        float lifted = 0;
        if (rise + step > 0) {
            auto hit = Sweep(*p, pos, Vec3::Up(), rise + step + skin);
            lifted = hit ? Clamp(hit->distance - skin, 0, rise + step) : rise + step;
            if (hit && hit->distance - skin < rise) flags |= kCollidedAbove;
            pos.y += lifted;
        }
        float stepUsed = std::max(0.0f, lifted - rise);
        // Sideways.
        slide(horizontal, true, false);
        // Down: undo the step lift and fall as asked; stop on walkable ground.
        float down = stepUsed + fall;
        if (down > 0) slide(Vec3{0, -down, 0}, false, true);
    }

    p->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
    p->object->setInterpolationWorldTransform(p->object->getWorldTransform());
    dynamics_->updateSingleAabb(p->object.get());
    Transform& t = p->owner->transform();
    t.SetPosition(t.position() + (pos - start));
    p->syncedPosition = t.position();
    p->syncedRotation = t.rotation();

    float dt = world_.time().deltaTime;
    cc.velocity_ = dt > 0 ? (pos - start) / dt : Vec3{};
    cc.flags_ = CollisionFlags(flags);
    return cc.flags_;
}

}  // namespace engine::physics_detail
