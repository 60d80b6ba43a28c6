/*
 * Registers the source's editable fields and tells the navigation system when the set of sources
 * changes; the system reads the shapes later, when it bakes.
 */
#include "platform/navigation/nav_mesh_source.h"

#include <array>

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/navigation/navigation_system.h"

namespace engine {

std::span<const std::string_view> EnumNames(NavMeshSourceKind) {
    static constexpr std::array<std::string_view, 2> kNames{"Walkable", "Obstacle"};
    return kNames;
}

void NavMeshSource::Fields(FieldList& f) {
    Component::Fields(f);
    f.Add("kind", kind);
    f.Add("center", center);
    f.Add("size", size);
}

void NavMeshSource::OnEnable() {
    world().GetSystem<NavigationSystem>().SourceChanged();
}

void NavMeshSource::OnDisable() {
    // With no navigation system in the world there is no mesh to mark stale.
    if (auto* nav = world().FindSystem<NavigationSystem>()) nav->SourceChanged();
}

}  // namespace engine
