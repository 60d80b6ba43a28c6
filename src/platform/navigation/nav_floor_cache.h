#pragma once
// Internal to src/platform/navigation: the first half of a bake remembered by
// its exact input. A bake voxelises the walkable triangles, filters the voxels
// and packs them into Recast's compact heightfield before any obstacle is cut
// out of it; that half depends only on the walkable triangles and the voxel
// configuration, and it is nearly half of a bake. When the shop buys or
// moves furniture only the obstacles change, so the next bake starts from a
// copy of the remembered heightfield instead of voxelising the floors again.
// The copy holds the same bytes the voxelising would give, so every later step
// (and the mesh) is exactly that of a full bake.
//
// One per NavBakeCache (under its lock); it keeps the few most recent inputs.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/navigation/nav_mesh_bake.h"

struct rcCompactHeightfield;
struct rcConfig;

namespace engine {

struct CompactHeightfieldDeleter {
    void operator()(rcCompactHeightfield* chf) const;
};
using CompactHeightfieldPtr = std::unique_ptr<rcCompactHeightfield, CompactHeightfieldDeleter>;

// A deep copy of `chf` (null if memory runs out).
CompactHeightfieldPtr CopyCompactHeightfield(const rcCompactHeightfield& chf);

class NavFloorCache {
public:
    NavFloorCache();
    ~NavFloorCache();
    NavFloorCache(const NavFloorCache&) = delete;
    NavFloorCache& operator=(const NavFloorCache&) = delete;

    // A copy of the heightfield remembered for these walkable triangles and
    // this configuration, or null.
    CompactHeightfieldPtr Find(const std::vector<float>& verts, const std::vector<int>& tris,
                               const rcConfig& cfg);
    // Remembers a copy of `chf`, built from these triangles and configuration.
    void Remember(const std::vector<float>& verts, const std::vector<int>& tris, const rcConfig& cfg,
                  const rcCompactHeightfield& chf);
    void Clear();

    // Bakes that started from a remembered heightfield, since the start or Clear().
    uint64_t hits() const { return hits_; }

private:
    struct Entry;
    std::vector<std::unique_ptr<Entry>> entries_;  // oldest first
    uint64_t hits_ = 0;
};

}  // namespace engine
