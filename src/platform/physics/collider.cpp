/*
 * Tells the physics backend when colliders change and packs each shape's fields into a
 * ColliderGeometry it can build from and compare. Enabling, disabling and destroying report the
 * whole game object, while a field write reports one collider if link_ holds a proxy. Mesh data is
 * not copied into the geometry; a version number marks its changes.
 */
#include "platform/physics/collider.h"

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/physics/physics_backend.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace engine {

Collider::~Collider() {
    // By now the derived part is gone, so Geometry() can no longer be called on this collider.
    if (link_.backend && link_.proxy) link_.backend->Forget(*this);
}

void Collider::Fields(FieldList& f) {
    Component::Fields(f);
    f.Add("isTrigger", isTrigger);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The first enabled body wins; parents are not searched.
    for (Rigidbody* rb : gameObject().GetComponents<Rigidbody>())
        if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::OnFieldWritten() {
    if (link_.backend && link_.proxy) {
        link_.backend->ColliderWritten(*this);
        return;
    }
    // No proxy (a shape that could not be built, or none yet): the object's
    // proxies are built again from the new values.
    if (isActiveAndEnabled())
        if (auto* s = world().FindSystem<PhysicsSystem>()) s->backend().ObjectChanged(gameObject());
}

void Collider::OnEnable() {
    world().GetSystem<PhysicsSystem>().backend().ObjectChanged(gameObject());
}

void Collider::OnDisable() {
    // Without a physics system there is nothing to tell.
    if (auto* s = world().FindSystem<PhysicsSystem>()) s->backend().ObjectChanged(gameObject());
}

void Collider::OnDestroy() {
    if (auto* s = world().FindSystem<PhysicsSystem>()) s->backend().ObjectChanged(gameObject());
}

void BoxCollider::Fields(FieldList& f) {
    Collider::Fields(f);
    f.Add("center", center);
    f.Add("size", size);
}

ColliderGeometry BoxCollider::Geometry() const {
    ColliderGeometry g;
    g.shape = ColliderGeometry::Shape::Box;
    g.center = center;
    g.size = size;
    return g;
}

// The fields a box leaves unset must hold their defaults, so a geometry with radius 0.5 never
// matches. A field added to ColliderGeometry must be added here too, or its changes go unseen.
bool BoxCollider::HasGeometry(const ColliderGeometry& g) const {
    // Field by field what Geometry() == g compares.
    constexpr ColliderGeometry kDefault{};
    return g.center == center && g.size == size && g.shape == ColliderGeometry::Shape::Box &&
           g.radius == kDefault.radius && g.height == kDefault.height && g.direction == kDefault.direction &&
           g.mesh == kDefault.mesh && g.meshVersion == kDefault.meshVersion && g.convex == kDefault.convex;
}

void SphereCollider::Fields(FieldList& f) {
    Collider::Fields(f);
    f.Add("center", center);
    f.Add("radius", radius);
}

ColliderGeometry SphereCollider::Geometry() const {
    ColliderGeometry g;
    g.shape = ColliderGeometry::Shape::Sphere;
    g.center = center;
    g.radius = radius;
    return g;
}

void CapsuleCollider::Fields(FieldList& f) {
    Collider::Fields(f);
    f.Add("center", center);
    f.Add("radius", radius);
    f.Add("height", height);
    f.Add("direction", direction);
}

ColliderGeometry CapsuleCollider::Geometry() const {
    ColliderGeometry g;
    g.shape = ColliderGeometry::Shape::Capsule;
    g.center = center;
    g.radius = radius;
    // Passed on unclamped, even below 2 x radius.
    g.height = height;
    g.direction = direction;
    return g;
}

void MeshCollider::Fields(FieldList& f) {
    Collider::Fields(f);
    f.Add("convex", convex);
}

ColliderGeometry MeshCollider::Geometry() const {
    ColliderGeometry g;
    g.shape = ColliderGeometry::Shape::Mesh;
    // A borrowed pointer: comparing geometries compares the address and meshVersion, not the
    // vertices.
    g.mesh = this;
    g.meshVersion = version_;
    g.convex = convex;
    return g;
}

bool MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
    bool ok = indices.size() % 3 == 0;
    // With 4 vertices, indices 0 to 3 pass and 4 or -1 refuses the whole mesh. Empty lists pass
    // and clear it.
    for (int i : indices) ok = ok && i >= 0 && size_t(i) < vertices.size();
    if (!ok) {
        world().log().Errorf(
            "MeshCollider on \"{}\": {} indices do not make triangles of {} vertices; mesh kept",
            gameObject().name(), indices.size(), vertices.size());
        return false;
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // Raised before the notice, so that Geometry() already differs from the old one when the
    // backend hears of it. The vectors are not Tracked, hence the explicit call.
    ++version_;
    OnFieldWritten();
    return true;
}

}  // namespace engine
