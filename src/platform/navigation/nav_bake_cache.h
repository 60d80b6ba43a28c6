#pragma once
// Internal to src/platform/navigation: baked meshes remembered by their exact
// input. A bake is a pure function of the gathered geometry and the settings,
// and loading the shop bakes the same geometry again and again (every world of
// a run of bots, every reload of the scene), so a bake whose input is bit for
// bit one seen before takes a copy of the mesh data baked then instead of
// running Recast again. The copy is the same bytes, so paths and positions on
// it are exactly what a fresh bake gives.
//
// Shared by every world of the process (one thread at a time); it keeps the
// few most recent inputs.

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/navigation/nav_mesh_bake.h"
#include "platform/navigation/navigation_system.h"

namespace engine {

class NavBakeCache {
public:
    static NavBakeCache& Shared();

    // The mesh of `input` and `settings`: a copy of an earlier bake of exactly
    // these, or a new bake (remembered when it gives a mesh).
    NavMeshPtr Bake(const NavBakeInput& input, const NavMeshBuildSettings& settings, Log& log);

    // Bakes answered from memory and bakes run, since the start or Clear().
    uint64_t hits() const { return hits_; }
    uint64_t misses() const { return misses_; }
    void Clear();

    // The key's hash: every number of the input and the settings, bit for bit.
    static uint64_t Hash(const NavBakeInput& input, const NavMeshBuildSettings& settings);

private:
    struct Entry {
        uint64_t hash = 0;
        NavBakeInput input;
        NavMeshBuildSettings settings;
        std::vector<unsigned char> data;
    };

    std::mutex mutex_;
    std::vector<Entry> entries_;  // oldest first
    uint64_t hits_ = 0, misses_ = 0;
};

}  // namespace engine
