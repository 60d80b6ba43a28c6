#pragma once
// Internal to src/platform/navigation: turns gathered scene geometry into a
// Detour mesh with Recast. Only navigation .cpp files include this.

#include <memory>
#include <vector>

class dtNavMesh;

namespace engine {

class Log;
class NavFloorCache;
struct NavMeshBuildSettings;

struct NavBakeInput {
    // Walkable triangles in world space: x, y, z per vertex, 3 indices each.
    std::vector<float> verts;
    std::vector<int> tris;
    // Convex footprints cut out of the walkable area.
    struct Footprint {
        std::vector<float> verts;  // x, y, z per corner (y unused)
        float ymin = 0, ymax = 0;
        bool operator==(const Footprint&) const = default;
    };
    std::vector<Footprint> obstacles;
    bool operator==(const NavBakeInput&) const = default;
};

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// Null (with a log line if something failed) when nothing is walkable. With
// `floors`, the voxelised walkable triangles are taken from it when it holds
// them and given to it when it does not (the mesh is the same either way).
NavMeshPtr BakeNavMesh(const NavBakeInput& input, const NavMeshBuildSettings& settings, Log& log,
                       NavFloorCache* floors = nullptr);

}  // namespace engine
