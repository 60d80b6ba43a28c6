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
//
// A bake that runs Recast starts from the voxelised floors of an earlier bake
// when only the obstacles changed (nav_floor_cache.h).
//
// On disk: given a folder (a world's cacheFolder, next to its store), an
// input missing from memory is looked for in "duopack-navmesh-<hash>.bin"
// there, and a new bake is written there (whole or not at all: written aside
// and renamed). A file holds the whole input beside the mesh and a checksum
// of both; a file that is damaged, cut short, of another input or of another
// layout of the mesh data is ignored and the input is baked again, its file
// written anew. The folder keeps the few most recent files.
//
// Shipped with the game: the bakes of the scenes as they first load (the new
// shop) lie in the asset folder's "navmesh/" as files of the same kind, asked
// after the world's own folder and never written; a shipped file is used only
// for its exact input, so a scene whose geometry changed bakes (and the test
// of the shipped bakes says to record them anew).

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/navigation/nav_floor_cache.h"
#include "platform/navigation/nav_mesh_bake.h"
#include "platform/navigation/navigation_system.h"

namespace engine {

class NavBakeCache {
public:
    static NavBakeCache& Shared();

    // The mesh of `input` and `settings`: a copy of an earlier bake of exactly
    // these, or a new bake (remembered when it gives a mesh).
    // With a `folder`, the disk is asked before baking and told after; then
    // the `shipped` folder is asked (read only).
    NavMeshPtr Bake(const NavBakeInput& input, const NavMeshBuildSettings& settings, Log& log,
                    const std::filesystem::path& folder = {}, const std::filesystem::path& shipped = {});

    // Bakes answered from memory, answered from the world's folder, answered
    // from the shipped folder, and bakes run, since the start or Clear().
    uint64_t hits() const { return hits_; }
    uint64_t diskHits() const { return diskHits_; }
    uint64_t shippedHits() const { return shippedHits_; }
    uint64_t misses() const { return misses_; }
    // Whether shipped folders are asked at all (on by default; a benchmark of
    // a cold load, or recording the shipped bakes, turns it off).
    void UseShipped(bool on) { useShipped_ = on; }
    bool usesShipped() const { return useShipped_; }
    // Of the bakes run, those that started from remembered floors.
    uint64_t floorHits() const { return floors_.hits(); }
    // Forgets what is in memory (the files stay).
    void Clear();

    // The file of `input` and `settings` in `folder`.
    static std::filesystem::path FileOf(const std::filesystem::path& folder, const NavBakeInput& input,
                                        const NavMeshBuildSettings& settings);

    // The folder of shipped bakes below an asset root.
    static std::filesystem::path ShippedFolder(const std::filesystem::path& assetRoot) {
        return assetRoot / "navmesh";
    }

    // The key's hash: every number of the input and the settings, bit for bit.
    static uint64_t Hash(const NavBakeInput& input, const NavMeshBuildSettings& settings);

private:
    struct Entry {
        uint64_t hash = 0;
        NavBakeInput input;
        NavMeshBuildSettings settings;
        std::vector<unsigned char> data;
    };

    void Remember(Entry entry);

    std::mutex mutex_;
    std::vector<Entry> entries_;  // oldest first
    NavFloorCache floors_;
    uint64_t hits_ = 0, diskHits_ = 0, shippedHits_ = 0, misses_ = 0;
    bool useShipped_ = true;
};

}  // namespace engine
