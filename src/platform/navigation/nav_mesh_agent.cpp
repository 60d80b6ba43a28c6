/*
 * Agent side of navigation: these methods keep the request and path state, while NavigationSystem,
 * a friend, fills in the path and moves the object. SetDestination just records a target, which
 * the system turns into corners in a later update. Enabling, disabling, ResetPath and Warp share
 * ClearPath to drop the old path.
 */
#include "platform/navigation/nav_mesh_agent.h"

#include <array>

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/navigation/navigation_system.h"

namespace engine {

std::span<const std::string_view> EnumNames(NavMeshPathStatus) {
    static constexpr std::array<std::string_view, 3> kNames{"Complete", "Partial", "Invalid"};
    return kNames;
}

void NavMeshAgent::Fields(FieldList& f) {
    Component::Fields(f);
    f.Add("speed", speed);
    f.Add("angularSpeed", angularSpeed);
    f.Add("acceleration", acceleration);
    f.Add("stoppingDistance", stoppingDistance);
    f.Add("autoBraking", autoBraking);
    f.Add("radius", radius);
    f.Add("height", height);
    f.Add("isStopped", isStopped);
}

// Leaves onMesh_, position_ and target_ alone, so the agent keeps its place and can take a new
// destination at once.
void NavMeshAgent::ClearPath() {
    pathPending_ = hasPath_ = arrived_ = false;
    status_ = NavMeshPathStatus::Invalid;
    corners_.clear();
    nextCorner_ = 0;
    remaining_ = 0;
    currentSpeed_ = 0;
    velocity_ = {};
}

void NavMeshAgent::OnEnable() {
    NavigationSystem& nav = world().GetSystem<NavigationSystem>();
    ClearPath();
    nav.EnsureBaked();
    // Registered after the bake, because a bake re-places every registered agent from position_,
    // which PlaceAgent has yet to set here.
    nav.AddAgent(*this);
    nav.PlaceAgent(*this, transform().position());
}

void NavMeshAgent::OnDisable() {
    ClearPath();
    onMesh_ = false;
    if (auto* nav = world().FindSystem<NavigationSystem>()) nav->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    if (!isActiveAndEnabled() || !onMesh_) {
        world().log().Errorf("NavMeshAgent.SetDestination on \"{}\": the agent is not on a navigation mesh",
                             gameObject().name());
        return false;
    }
    target_ = target;
    pathPending_ = true;
    requestFrame_ = world().time().frameCount;
    return true;
}

void NavMeshAgent::ResetPath() {
    ClearPath();
}

bool NavMeshAgent::Warp(Vec3 position) {
    if (!isActiveAndEnabled()) return false;
    NavigationSystem& nav = world().GetSystem<NavigationSystem>();
    nav.EnsureBaked();
    // Cleared after the bake, which may have replanned this agent's old path.
    ClearPath();
    return nav.PlaceAgent(*this, position);
}

}  // namespace engine
