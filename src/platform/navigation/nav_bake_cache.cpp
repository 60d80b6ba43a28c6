/*
 * Answers a mesh request from the first source that has it: entries in memory, a file in the
 * caller's folder, a shipped file, and last a Recast run. Bake computes the hash once and uses it
 * both to search memory and to name the files. What a file or a bake yields goes through Remember,
 * so the next equal request can be met from memory.
 */
#include "platform/navigation/nav_bake_cache.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cstring>

#include "platform/log/log.h"
#include "platform/navigation/nav_bake_file.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr size_t kKept = 8;

struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Vector(const std::vector<T>& v) {
        // The length goes in before the elements, so moving a number from the end of one vector to
        // the start of the next changes the bytes hashed.
        const uint64_t n = v.size();
        Bytes(&n, sizeof n);
        if (!v.empty()) Bytes(v.data(), v.size() * sizeof(T));
    }
};

bool SameSettings(const NavMeshBuildSettings& a, const NavMeshBuildSettings& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Detour writes links into the tile data it is given, so the mesh gets its own copy and the cached
// bytes stay as they were.
NavMeshPtr MeshFrom(const std::vector<unsigned char>& data) {
    auto* copy = static_cast<unsigned char*>(dtAlloc(int(data.size()), DT_ALLOC_PERM));
    if (!copy) return nullptr;
    std::memcpy(copy, data.data(), data.size());
    NavMeshPtr mesh(dtAllocNavMesh());
    // Until init succeeds the copy is still ours to free; after that DT_TILE_FREE_DATA makes the
    // mesh free it, hence dtAlloc above.
    if (!mesh || dtStatusFailed(mesh->init(copy, int(data.size()), DT_TILE_FREE_DATA))) {
        dtFree(copy);
        return nullptr;
    }
    return mesh;
}

}  // namespace

NavBakeCache& NavBakeCache::Shared() {
    static NavBakeCache cache;
    return cache;
}

uint64_t NavBakeCache::Hash(const NavBakeInput& input, const NavMeshBuildSettings& settings) {
    // SameSettings and the bake file also treat the settings as raw bytes, so padding in the
    // struct would break them too.
    static_assert(sizeof(NavMeshBuildSettings) == 6 * sizeof(float), "settings hashed as their bytes");
    Fnv f;
    f.Vector(input.verts);
    f.Vector(input.tris);
    const uint64_t n = input.obstacles.size();
    f.Bytes(&n, sizeof n);
    for (const auto& o : input.obstacles) {
        f.Vector(o.verts);
        f.Bytes(&o.ymin, sizeof o.ymin);
        f.Bytes(&o.ymax, sizeof o.ymax);
    }
    f.Bytes(&settings, sizeof settings);
    return f.h;
}

fs::path NavBakeCache::FileOf(const fs::path& folder, const NavBakeInput& input,
                             const NavMeshBuildSettings& settings) {
    return folder / nav_detail::BakeFileName(Hash(input, settings));
}

// The caller holds mutex_. The front is the entry unused for longest, since a hit in Bake moves
// its entry to the back.
void NavBakeCache::Remember(Entry entry) {
    if (entries_.size() >= kKept) entries_.erase(entries_.begin());
    entries_.push_back(std::move(entry));
}

NavMeshPtr NavBakeCache::Bake(const NavBakeInput& input, const NavMeshBuildSettings& settings, Log& log,
                              const fs::path& folder, const fs::path& shipped) {
    const uint64_t hash = Hash(input, settings);
    // Held through the file reads and the bake too, so a second thread asking for the same input
    // waits and can then find it in memory.
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.hash != hash || !SameSettings(e.settings, settings) || !(e.input == input)) continue;
        NavMeshPtr mesh = MeshFrom(e.data);
        if (!mesh) break;
        ++hits_;
        // The most recent last.
        std::rotate(entries_.begin() + ptrdiff_t(i), entries_.begin() + ptrdiff_t(i) + 1, entries_.end());
        return mesh;
    }
    // A mesh from the file of this input in `dir`, remembered, or null.
    auto fromFile = [&](const fs::path& dir, uint64_t& counter) -> NavMeshPtr {
        if (dir.empty()) return nullptr;
        auto data = nav_detail::ReadBakeFile(dir / nav_detail::BakeFileName(hash), hash, input, settings);
        if (!data) return nullptr;
        NavMeshPtr mesh = MeshFrom(*data);
        if (!mesh) return nullptr;
        ++counter;
        Remember({hash, input, settings, std::move(*data)});
        return mesh;
    };
    if (NavMeshPtr mesh = fromFile(folder, diskHits_)) return mesh;
    if (NavMeshPtr mesh = useShipped_ ? fromFile(shipped, shippedHits_) : nullptr) return mesh;
    const fs::path file = folder.empty() ? fs::path() : folder / nav_detail::BakeFileName(hash);
    ++misses_;
    NavMeshPtr mesh = BakeNavMesh(input, settings, log, &floors_);
    // A failed bake counts as a miss but is not remembered, so the same input is baked again next
    // time.
    if (!mesh) return mesh;
    std::vector<unsigned char> data = nav_detail::MeshBytes(mesh);
    if (data.empty()) return mesh;
    if (!file.empty()) {
        // A folder that cannot be written only costs the next load a bake.
        if (nav_detail::WriteBakeFile(file, hash, input, settings, data)) nav_detail::PruneBakeFiles(folder, kKept);
    }
    Remember({hash, input, settings, std::move(data)});
    return mesh;
}

void NavBakeCache::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    floors_.Clear();
    hits_ = diskHits_ = shippedHits_ = misses_ = 0;
}

}  // namespace engine
