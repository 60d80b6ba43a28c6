#pragma once
// Marks an object as scene geometry for the navigation mesh (see
// NavigationSystem). Its shape is, in this order of preference, the object's
// first BoxCollider, its first MeshCollider, or the box given here; the
// collider need not be enabled, it only lends its shape.
//
//   Walkable  a floor: its surfaces that face up within the slope limit
//             become walkable (a box: its top; a mesh: triangles whose
//             normal (v1 - v0) x (v2 - v0) points up).
//   Obstacle  furniture, walls: the floor under the box's footprint (from a
//             step below its bottom to its top) is cut out, and agents keep
//             their radius away from it. A mesh is cut by its bounding box.
//
// Enabling, disabling, activating or deactivating a source re-bakes the
// mesh before its next use. Moving a source does not; call
// NavigationSystem::RequestRebake() after moving one.

#include <span>
#include <string_view>

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace engine {

enum class NavMeshSourceKind { Walkable, Obstacle };
std::span<const std::string_view> EnumNames(NavMeshSourceKind);

class NavMeshSource : public Component {
    ENGINE_COMPONENT(NavMeshSource)
public:
    NavMeshSourceKind kind = NavMeshSourceKind::Walkable;
    // The box used when the object has no box or mesh collider, in local
    // space; a size.y of 0 makes a flat quad (its top face only).
    Vec3 center;
    Vec3 size{1, 0, 1};

    void Fields(FieldList& f) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
