#pragma once
// Navigation for a world (on Recast/Detour; game code sees only engine types).
// Created on first use by NavMeshSource and NavMeshAgent, or through
// World::GetSystem<NavigationSystem>().
//
// Baking. The mesh is built from the enabled NavMeshSource components of the
// loaded scenes whose objects are (or, while a scene is being built, will be)
// active: when a scene's content is built, and again before the next use
// whenever a source is enabled or disabled (the shop activates furniture
// during play). Each bake is a full rebuild of one tile covering the walkable
// geometry: about 5 ms for the 20 x 20 m test room. A bake that would give
// the same input as the last one is skipped, and a bake of an input baked
// before in this process (another world, an earlier load of the scene) takes
// a copy of that mesh (nav_bake_cache.h). After a re-bake every agent is
// re-placed and its path recomputed at once.
//
// Accuracy: the mesh lies within a voxel (cellHeight) above the floors, and
// its outline around obstacles may cut corners by about a voxel (cellSize).
// Areas smaller than about 64 voxels that are cut off from the rest are
// dropped.
//
// Update (after Update, deferred calls and routines): re-bake if needed, then
// for each agent in activation order: take in transform writes as warps,
// compute a requested path, move along the path. All deterministic.

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/core/world_system.h"
#include "platform/math/vec.h"

namespace engine {

class NavMeshAgent;

struct NavMeshBuildSettings {
    // The agent the mesh is made for (world units, degrees).
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float agentClimb = 0.4f;
    float maxSlope = 45;
    // Voxel size; 0 picks agentRadius / 3 (and half that for the height).
    float cellSize = 0;
    float cellHeight = 0;
};

class NavigationSystem : public WorldSystem {
public:
    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;

    // Takes effect at the next bake; call RequestRebake() after a change.
    NavMeshBuildSettings settings;

    // Re-bakes before the next use even if no source was toggled (a source
    // moved, or the settings changed).
    void RequestRebake();
    // Bakes now if a bake is due.
    void EnsureBaked();
    // Whether there is a mesh (baking first if a bake is due).
    bool hasNavMesh();

    // The nearest point on the mesh within maxDistance of `position`.
    std::optional<Vec3> SamplePosition(Vec3 position, float maxDistance);
    // The corners of the path between two points (both snapped to the mesh);
    // empty if there is no mesh near `from`. `partial` tells whether `to`
    // could not be reached.
    std::vector<Vec3> CalculatePath(Vec3 from, Vec3 to, bool* partial = nullptr);

    void OnSceneBuilt(Scene& scene) override;
    void OnUpdate() override;

    // For NavMeshSource and NavMeshAgent.
    void SourceChanged();
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    bool PlaceAgent(NavMeshAgent& agent, Vec3 position);

private:
    struct Impl;
    void Bake(const Scene* building);
    void ComputePath(NavMeshAgent& agent);
    void Advance(NavMeshAgent& agent, float dt);

    std::unique_ptr<Impl> impl_;
    std::vector<NavMeshAgent*> agents_;
    bool dirty_ = true;
    bool forced_ = false;
    // Sources left out of the bake for an unusable size (warned once until sound).
    std::unordered_set<uint64_t> leftOut_;
};

}  // namespace engine
