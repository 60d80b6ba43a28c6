/*
 * Keeps copies of Recast's compact heightfield, found again by the exact triangles and
 * configuration they were built from. Find hands out a copy and Remember stores one, so a bake
 * that goes on to change its heightfield leaves the remembered one alone. There is no lock here:
 * NavBakeCache passes this cache to the bake while holding its own.
 */
#include "platform/navigation/nav_floor_cache.h"

#include <Recast.h>
#include <RecastAlloc.h>

#include <cstring>

namespace engine {

namespace {

constexpr size_t kKept = 2;

// rcConfig is all 4-byte numbers (no padding), so its bytes are its value.
static_assert(sizeof(rcConfig) % 4 == 0);

// A null source stays null and counts as success, since dist is null until Recast builds the
// distance field. The memory must come from rcAlloc because rcFreeCompactHeightfield gives it back
// to Recast's allocator.
template <class T>
bool CopyArray(T*& to, const T* from, size_t count) {
    to = nullptr;
    if (!from) return true;
    to = static_cast<T*>(rcAlloc(count * sizeof(T), RC_ALLOC_PERM));
    if (!to) return false;
    if (count) std::memcpy(to, from, count * sizeof(T));
    return true;
}

}  // namespace

void CompactHeightfieldDeleter::operator()(rcCompactHeightfield* chf) const {
    rcFreeCompactHeightfield(chf);
}

CompactHeightfieldPtr CopyCompactHeightfield(const rcCompactHeightfield& from) {
    // Recast zeroes the new heightfield, so a return halfway frees the arrays copied so far and
    // finds null for the rest.
    CompactHeightfieldPtr to(rcAllocCompactHeightfield());
    if (!to) return nullptr;
    rcCompactHeightfield& c = *to;
    c.width = from.width;
    c.height = from.height;
    c.spanCount = from.spanCount;
    c.walkableHeight = from.walkableHeight;
    c.walkableClimb = from.walkableClimb;
    c.borderSize = from.borderSize;
    c.maxDistance = from.maxDistance;
    c.maxRegions = from.maxRegions;
    rcVcopy(c.bmin, from.bmin);
    rcVcopy(c.bmax, from.bmax);
    c.cs = from.cs;
    c.ch = from.ch;
    // Widened before multiplying, so a large grid does not overflow int. There is one cell per
    // grid column, while dist and areas run parallel to spans.
    const size_t cells = size_t(from.width) * size_t(from.height), spans = size_t(from.spanCount);
    if (!CopyArray(c.cells, from.cells, cells) || !CopyArray(c.spans, from.spans, spans) ||
        !CopyArray(c.dist, from.dist, spans) || !CopyArray(c.areas, from.areas, spans))
        return nullptr;
    return to;
}

struct NavFloorCache::Entry {
    std::vector<float> verts;
    std::vector<int> tris;
    rcConfig cfg;
    CompactHeightfieldPtr chf;
};

// Defaulted here rather than in the header, since destroying a unique_ptr to Entry needs the
// complete type.
NavFloorCache::NavFloorCache() = default;
NavFloorCache::~NavFloorCache() = default;

CompactHeightfieldPtr NavFloorCache::Find(const std::vector<float>& verts, const std::vector<int>& tris,
                                          const rcConfig& cfg) {
    for (const auto& e : entries_) {
        // Bit for bit: -0 and 0, or two NaNs, are told apart as the voxelising might tell them.
        if (std::memcmp(&e->cfg, &cfg, sizeof cfg) != 0 || e->verts.size() != verts.size() || e->tris != tris ||
            (!verts.empty() && std::memcmp(e->verts.data(), verts.data(), verts.size() * sizeof(float)) != 0))
            continue;
        // A copy that fails for want of memory looks like "not found" to the caller and is not
        // counted as a hit.
        CompactHeightfieldPtr copy = CopyCompactHeightfield(*e->chf);
        if (copy) ++hits_;
        return copy;
    }
    return nullptr;
}

void NavFloorCache::Remember(const std::vector<float>& verts, const std::vector<int>& tris, const rcConfig& cfg,
                             const rcCompactHeightfield& chf) {
    // Copied before anything is dropped, so running out of memory here leaves the cache as it was.
    CompactHeightfieldPtr copy = CopyCompactHeightfield(chf);
    if (!copy) return;
    // Find does not reorder, so the earliest remembered goes: with A and B held, C drops A even if
    // A was just used.
    if (entries_.size() >= kKept) entries_.erase(entries_.begin());
    auto e = std::make_unique<Entry>();
    e->verts = verts;
    e->tris = tris;
    e->cfg = cfg;
    e->chf = std::move(copy);
    entries_.push_back(std::move(e));
}

void NavFloorCache::Clear() {
    entries_.clear();
    hits_ = 0;
}

}  // namespace engine
