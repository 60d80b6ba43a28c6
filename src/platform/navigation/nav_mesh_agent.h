#pragma once
// A character that walks the navigation mesh (see NavigationSystem).
//
// Placement. When the agent becomes active and enabled it is put on the mesh
// at the nearest point to its object's position (within a couple of units);
// if there is none it is not on the mesh (isOnNavMesh() false) until a Warp
// succeeds. A write to the object's position by other code is taken as a
// warp at the next update. So a pooled character is re-attached wherever it
// is placed before (or after) it is activated.
//
// Paths. SetDestination asks for a path; pathPending() is true from then
// until the path is computed, in the navigation update of the next frame
// (never in the frame of the request). The destination is snapped to the
// nearest point on the mesh; when it cannot be reached the path ends at the
// reachable point nearest to it (pathStatus() Partial), so an agent always
// arrives somewhere. Meanwhile the agent keeps following its old path.
//
// Motion (every frame, game time: paused at time scale 0): along the path's
// corners at up to `speed`, speeding up and braking at `acceleration`,
// turning about the vertical axis to face its direction of travel at
// `angularSpeed`. It stops when remainingDistance() <= stoppingDistance; with
// a stopping distance of 0 it stops exactly on the path's end and
// remainingDistance() is exactly 0. Agents do not avoid each other.
//
// Units: world units, seconds, degrees.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace engine {

enum class NavMeshPathStatus { Complete, Partial, Invalid };
std::span<const std::string_view> EnumNames(NavMeshPathStatus);

class NavMeshAgent : public Component {
    ENGINE_COMPONENT(NavMeshAgent)
public:
    float speed = 3.5f;
    float angularSpeed = 120;
    float acceleration = 8;
    float stoppingDistance = 0;
    // Slow down before the end of the path so as to stop on it.
    bool autoBraking = true;
    // Informational: the mesh is baked for NavMeshBuildSettings::agentRadius
    // and agentHeight, which all agents share.
    float radius = 0.5f;
    float height = 2;
    // Holds the agent in place without dropping its path.
    bool isStopped = false;

    void Fields(FieldList& f) override;

    // Requests a path to `target`; false (with an error line) when the agent
    // is not on the mesh.
    bool SetDestination(Vec3 target);
    // Drops the path; the agent stops.
    void ResetPath();
    // Puts the agent at the nearest point on the mesh to `position` and
    // drops its path; false if there is no mesh near it.
    bool Warp(Vec3 position);

    bool pathPending() const { return pathPending_; }
    bool hasPath() const { return hasPath_; }
    bool isOnNavMesh() const { return onMesh_; }
    NavMeshPathStatus pathStatus() const { return status_; }
    // Along the path from the agent to its end; 0 without a path.
    float remainingDistance() const { return remaining_; }
    Vec3 velocity() const { return velocity_; }
    // The end of the current path (the snapped or nearest reachable point).
    Vec3 destination() const { return destination_; }
    // The path's corners, from where the agent stood when it was computed.
    const std::vector<Vec3>& pathCorners() const { return corners_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    void ClearPath();

    bool onMesh_ = false;
    bool pathPending_ = false;
    bool hasPath_ = false;
    bool arrived_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::Invalid;
    int64_t requestFrame_ = 0;
    Vec3 target_;
    Vec3 destination_;
    std::vector<Vec3> corners_;
    size_t nextCorner_ = 0;
    Vec3 position_;
    Vec3 writtenPosition_;
    float currentSpeed_ = 0;
    float remaining_ = 0;
    Vec3 velocity_;
    // The last direction of travel turned towards (never with y = 1: travel
    // is flat) and Quat::LookRotation of it.
    Vec3 facingFrom_{0, 1, 0};
    Quat facing_;
    // The last rotation the agent wrote, its parent and the parent's rotation
    // then, and the local rotation the write stored.
    struct Turned {
        Quat to, parent, local;
        const Transform* under = nullptr;
        bool written = false;
    } turned_;
};

}  // namespace engine
