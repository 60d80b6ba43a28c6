#pragma once
// Internal to src/platform/navigation: one remembered bake in a file (see
// NavBakeCache). The file is a cache of this machine: numbers are stored as
// they lie in memory.
//
//   "DPNAVBK1"            8 bytes
//   hash                  u64, NavBakeCache::Hash of the input and settings
//   payload size          u64
//   payload               settings (6 floats), the input (verts, tris,
//                         footprints, each with its count), the mesh data
//   checksum              u64 over the payload

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/navigation/nav_mesh_bake.h"
#include "platform/navigation/navigation_system.h"

namespace engine::nav_detail {

// "duopack-navmesh-<hash in hex>.bin".
std::string BakeFileName(uint64_t hash);

// Everything a bake file holds.
struct StoredBake {
    uint64_t hash = 0;
    NavMeshBuildSettings settings;
    NavBakeInput input;
    std::vector<unsigned char> mesh;
};

// The whole content of a bake file, or nothing when it is missing, damaged,
// cut short or not a bake file. The mesh data's own header must account for
// every byte of it.
std::optional<StoredBake> ReadStoredBake(const std::filesystem::path& file);

// The mesh data stored for exactly this input and these settings, or nothing
// when the file is unreadable as above or of something else.
std::optional<std::vector<unsigned char>> ReadBakeFile(const std::filesystem::path& file, uint64_t hash,
                                                       const NavBakeInput& input,
                                                       const NavMeshBuildSettings& settings);

// Writes the file aside and renames it into place, so that a reader sees the
// whole file or none; false when the folder cannot be written.
bool WriteBakeFile(const std::filesystem::path& file, uint64_t hash, const NavBakeInput& input,
                   const NavMeshBuildSettings& settings, const std::vector<unsigned char>& mesh);

// Removes the oldest bake files of `folder` beyond `keep`.
void PruneBakeFiles(const std::filesystem::path& folder, size_t keep);

// The tile data of a baked mesh (one tile); empty if it has none.
std::vector<unsigned char> MeshBytes(const NavMeshPtr& mesh);

// Whether `data` is laid out as the navigation library's tile data with every
// byte accounted for by its header.
bool TileDataConsistent(const std::vector<unsigned char>& data);

}  // namespace engine::nav_detail
