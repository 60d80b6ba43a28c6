#pragma once
// Colliders: the shapes the physics world sees. A collider on an object with
// an enabled Rigidbody moves with that body; any other collider is static
// geometry that still follows its transform when code moves it (picked up at
// the next fixed step or query). Colliders on child objects are not part of
// a parent's Rigidbody: each object's colliders belong to that object alone;
// a child's colliders follow it as static colliders and never collide with
// the parent's (see PhysicsSystem on the hierarchy).
//
// Sizes are in the object's local space and scale with the transform's
// lossyScale (absolute values): a box by each axis, a sphere by the largest
// axis, a capsule's radius by the larger of its two cross axes and its height
// by its own axis. The physics layer of a collider is its object's layer.
//
// Triggers (isTrigger) do not collide; they report overlaps through
// OnTriggerEnter/Stay/Exit (see PhysicsSystem). Rays hit them unless told not
// to. Field changes take effect at the next fixed step or query. The shape
// fields are Tracked (tracked.h): they read and assign as plain values, and a
// write tells the physics world which collider to look at again, so a step in
// which no collider was written looks at none of them.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/tracked.h"
#include "platform/math/vec.h"
#include "platform/physics/physics_link.h"

namespace engine {

class MeshCollider;
class Rigidbody;

// A collider's shape as the physics module builds it, in local space.
struct ColliderGeometry {
    enum class Shape { Box, Sphere, Capsule, Mesh };
    Shape shape = Shape::Box;
    Vec3 center;
    Vec3 size;          // box: full extents
    float radius = 0;   // sphere, capsule
    float height = 0;   // capsule: total, end to end
    int direction = 1;  // capsule axis: 0 = X, 1 = Y, 2 = Z
    const MeshCollider* mesh = nullptr;
    uint64_t meshVersion = 0;
    bool convex = false;
    bool operator==(const ColliderGeometry&) const = default;
};

class Collider : public Component {
public:
    Tracked<bool> isTrigger{*this, false};

    ~Collider() override;
    void Fields(FieldList& f) override;

    // The enabled Rigidbody on the same object, which carries this collider;
    // null for a static collider.
    Rigidbody* attachedRigidbody() const;
    virtual ColliderGeometry Geometry() const = 0;
    // Geometry() == g, without building it (the physics world asks every
    // fixed step whether a collider's fields changed).
    virtual bool HasGeometry(const ColliderGeometry& g) const { return Geometry() == g; }

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    Collider() = default;
    Collider(const Collider&) = default;
    void OnFieldWritten() final;

private:
    friend class physics_detail::Backend;
    physics_detail::Link link_;
};

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    Tracked<Vec3> center{*this};
    Tracked<Vec3> size{*this, Vec3::One()};

    void Fields(FieldList& f) override;
    ColliderGeometry Geometry() const override;
    bool HasGeometry(const ColliderGeometry& g) const override;
};

class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    Tracked<Vec3> center{*this};
    Tracked<float> radius{*this, 0.5f};

    void Fields(FieldList& f) override;
    ColliderGeometry Geometry() const override;
};

// A cylinder with hemispherical ends along `direction`; `height` is the whole
// length including the ends (a height below 2 x radius makes a sphere).
class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
public:
    Tracked<Vec3> center{*this};
    Tracked<float> radius{*this, 0.5f};
    Tracked<float> height{*this, 2.0f};
    Tracked<int> direction{*this, 1};

    void Fields(FieldList& f) override;
    ColliderGeometry Geometry() const override;
};

// A triangle mesh in local space. Static geometry uses the triangles as they
// are (both faces collide); a convex mesh, or any mesh carried by a Rigidbody
// (moving concave meshes are not supported), collides as the convex hull of
// its vertices, which then need no triangles.
class MeshCollider : public Collider {
    ENGINE_COMPONENT(MeshCollider)
public:
    Tracked<bool> convex{*this, false};

    void Fields(FieldList& f) override;
    ColliderGeometry Geometry() const override;

    // Replaces the mesh: three indices per triangle into `vertices`. A count
    // that is not a multiple of three or an index out of range is refused with
    // an error line, keeping the previous mesh.
    bool SetMesh(std::vector<Vec3> vertices, std::vector<int> indices);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
    uint64_t version_ = 0;
};

}  // namespace engine
