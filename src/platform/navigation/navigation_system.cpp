/*
 * Gathers the scene's navigation sources into one bake input, keeps the resulting Detour mesh,
 * answers point and path queries on it and walks agents along their paths. Source changes only set
 * a flag; the bake follows at the next query or update, or at once for a scene that has just been
 * built. A new mesh invalidates all polygon references, so a bake ends by placing the registered
 * agents again and replanning their paths. Every update bakes if due, takes in outside moves,
 * plans, then advances, and remembers the position it wrote so that the next update can recognise
 * a foreign write.
 */
#include "platform/navigation/navigation_system.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/core/library_time.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/math/bounded.h"
#include "platform/navigation/nav_bake_cache.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_bake.h"
#include "platform/navigation/nav_mesh_source.h"
#include "platform/physics/collider.h"
#include "platform/resources/resources.h"

namespace engine {

namespace {

// A route through more polygons than this is cut off at the limit. Its last polygon is then not
// the target's, so Path reports it as partial.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 128;
// Size of the search's node pool. A search that runs out of nodes ends with the best route found
// so far, which also counts as partial.
constexpr int kQueryNodes = 4096;
// How far from an object an agent looks for the mesh when it is placed.
constexpr float kPlaceReach = 2;

struct Query {
    dtNavMeshQuery* q = dtAllocNavMeshQuery();
    ~Query() { dtFreeNavMeshQuery(q); }
};

// Stricter than ==: 0.0 and -0.0 differ, and a NaN equals itself if its bits match. Meant for
// types without padding, whose bytes would be compared too.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// An object and its parents are all active by their own flags: true while a
// scene is being built for the objects that will be active once it loads.
bool WillBeActive(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
    return true;
}

// Appends a box in world space, with corners not shared between faces: a full box adds 24 vertices
// and 12 triangles, a flat one 4 and 2. Sides and underside go in as well; the slope test of the
// bake keeps them from becoming walkable.
void AddBox(NavBakeInput& in, const Transform& t, Vec3 center, Vec3 size) {
    Vec3 h = size * 0.5f;
    if (std::abs(size.y) < 1e-6f) {
        // A quad: its top face only.
        int base = int(in.verts.size() / 3);
        for (Vec3 c : {Vec3{-h.x, 0, -h.z}, Vec3{-h.x, 0, h.z}, Vec3{h.x, 0, h.z}, Vec3{h.x, 0, -h.z}}) {
            Vec3 w = t.TransformPoint(center + c);
            in.verts.insert(in.verts.end(), {w.x, w.y, w.z});
        }
        // Three of the corners decide which way the quad faces. Untransformed with size 1 by 1,
        // the edges are (0,0,1) and (1,0,1), whose cross product has y = 1, so it faces up. A
        // transform that turns it over makes y negative, and the reversed winding below makes it
        // face up again.
        Vec3 a = t.TransformPoint(center + Vec3{-h.x, 0, -h.z}),
             b = t.TransformPoint(center + Vec3{-h.x, 0, h.z}),
             c = t.TransformPoint(center + Vec3{h.x, 0, h.z});
        bool up = Vec3::Cross(b - a, c - a).y >= 0;
        if (up)
            in.tris.insert(in.tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else
            in.tris.insert(in.tris.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        return;
    }
    // Six faces, each wound so that its normal points out of the box
    // (whatever the transform's rotation or mirroring).
    Vec3 boxCenter = t.TransformPoint(center);
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            // The other two axes in cyclic order, so that u cross v points along +axis. Without
            // mirroring, the side at +1 is therefore wound outward already and the side at -1 gets
            // reversed; a mirroring transform swaps the two cases.
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Vec3 corners[4];
            float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                float p[3];
                p[axis] = side;
                p[u] = su[k];
                p[v] = sv[k];
                corners[k] = t.TransformPoint(center + Vec3{p[0] * h.x, p[1] * h.y, p[2] * h.z});
            }
            // The corners run round the face, so 0 and 2 are diagonal and their midpoint is the
            // face's centre.
            Vec3 faceCenter = (corners[0] + corners[2]) * 0.5f;
            bool outward = Vec3::Dot(Vec3::Cross(corners[1] - corners[0], corners[2] - corners[0]),
                                     faceCenter - boxCenter) >= 0;
            int base = int(in.verts.size() / 3);
            for (Vec3 w : corners) in.verts.insert(in.verts.end(), {w.x, w.y, w.z});
            if (outward)
                in.tris.insert(in.tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            else
                in.tris.insert(in.tris.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        }
}

// Why a source's shape cannot go into the bake (a scale or points that are
// not finite or far beyond any scene, or a floor of no area), or nothing.
// Recast's rasterizer lays a grid over the bounds of all input: such a shape
// would break it.
const char* UnusableShape(const Transform& t, Vec3 center, Vec3 size, const MeshCollider* mesh, bool walkable) {
    // Tested before any point, since every world position below is made with this scale.
    if (!Bounded(t.lossyScale(), kMaxShapeScale)) return "its scale is not a usable size";
    Vec3 lo{0, 0, 0}, hi{0, 0, 0};
    bool first = true;
    auto take = [&](Vec3 local) {
        const Vec3 w = t.TransformPoint(local);
        if (!Bounded(w, kMaxNavCoordinate)) return false;
        // The first point replaces the initial zeros. Otherwise the origin would count as part of
        // the shape, and a floor from x = 10 to 12 would measure 12 across instead of 2.
        lo = first ? w : Vec3{std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = first ? w : Vec3{std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
        first = false;
        return true;
    };
    if (mesh) {
        for (Vec3 v : mesh->vertices())
            if (!take(v)) return "it reaches beyond the navigable world";
    } else {
        if (!Bounded(center, kMaxNavCoordinate) || !Bounded(size, kMaxNavCoordinate))
            return "its size is not a usable size";
        const Vec3 h = size * 0.5f;
        for (float x : {-1.0f, 1.0f})
            for (float y : {-1.0f, 1.0f})
                for (float z : {-1.0f, 1.0f})
                    if (!take(center + Vec3{x * h.x, y * h.y, z * h.z})) return "it reaches beyond the navigable world";
    }
    constexpr float kMinExtent = 1e-4f;
    // Only x and z count: a floor may be perfectly flat, but a vertical sheet or a line offers
    // nothing to stand on. Obstacles are exempt here, and AddFootprint drops those without an
    // outline.
    if (walkable && (hi.x - lo.x < kMinExtent || hi.z - lo.z < kMinExtent)) return "it has no area";
    return nullptr;
}

// The convex hull (XZ) of a box's corners, with its height range.
void AddFootprint(NavBakeInput& in, const Transform& t, Vec3 center, Vec3 size) {
    // All eight corners are transformed before the outline is taken, so a tilted box is cut by its
    // real shadow on the ground, which can have six sides instead of four.
    Vec3 h = size * 0.5f;
    std::vector<Vec3> pts;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f})
                pts.push_back(t.TransformPoint(center + Vec3{x * h.x, y * h.y, z * h.z}));
    NavBakeInput::Footprint f;
    f.ymin = f.ymax = pts[0].y;
    for (Vec3 p : pts) f.ymin = std::min(f.ymin, p.y), f.ymax = std::max(f.ymax, p.y);
    // Monotone chain in XZ.
    std::sort(pts.begin(), pts.end(), [](Vec3 a, Vec3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    // Positive when o, a, b turn from x towards z. The loops below pop on zero too, which removes
    // points on a straight edge and repeated ones: an upright box has its eight corners in pairs
    // one above the other, and four remain.
    auto cross = [](Vec3 o, Vec3 a, Vec3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
    std::vector<Vec3> hull(pts.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // Goes back over the points from the last but one, as the last already ends the first chain.
    // `lower` keeps the pops from eating into that chain.
    for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The second chain ends on the point the first began with, so the repeated entry is dropped.
    hull.resize(k > 1 ? k - 1 : k);
    // Fewer than three points means that the box has no width when seen from above, so there is
    // nothing to cut.
    if (hull.size() < 3) return;
    for (Vec3 p : hull) f.verts.insert(f.verts.end(), {p.x, f.ymin, p.z});
    in.obstacles.push_back(std::move(f));
}

}  // namespace

// Holds the Detour state out of the header. The query points into the mesh after init; being
// declared later, it is destroyed first.
struct NavigationSystem::Impl {
    NavMeshPtr mesh;
    Query query;
    dtQueryFilter filter;
    // The input of the last bake that was carried out, which Bake compares with a fresh gathering
    // to see whether anything changed.
    NavBakeInput baked;
    float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
    // Scratch buffers that each Path call overwrites; results are copied out before it returns.
    std::array<dtPolyRef, kMaxPathPolys> polys{};
    std::array<float, kMaxCorners * 3> straight{};

    // Snaps `p` to the nearest polygon within the half extents `half`. Its test for a mesh also
    // guards the query object, which is only initialised when a bake yields one.
    bool Nearest(Vec3 p, Vec3 half, dtPolyRef& ref, Vec3& out) const {
        if (!mesh) return false;
        float c[3] = {p.x, p.y, p.z}, e[3] = {half.x, half.y, half.z}, n[3];
        LibraryTime::Scope floor(LibraryTime::NavigationQuery);
        // Finding nothing in the box is a success with a reference of 0 in Detour, so the status
        // alone is not enough.
        if (dtStatusFailed(query.q->findNearestPoly(c, e, &filter, &ref, n)) || !ref) return false;
        out = {n[0], n[1], n[2]};
        return true;
    }
    // A box around `p` that reaches every polygon of the mesh.
    Vec3 Covering(Vec3 p) const {
        // Distance to the farther bound, plus a margin of 1. For v = 3 between 0 and 10 this is
        // max(3, 7) + 1 = 8, so the box runs from -5 to 11 and covers the range.
        auto reach = [](float v, float lo, float hi) {
            return std::max(std::abs(v - lo), std::abs(v - hi)) + 1;
        };
        return {reach(p.x, bmin[0], bmax[0]), reach(p.y, bmin[1], bmax[1]), reach(p.z, bmin[2], bmax[2])};
    }
    // Corners from `from` to the point nearest `to`; false if `from` is off the mesh.
    bool Path(Vec3 from, Vec3 to, std::vector<Vec3>& corners, bool& partial, Vec3& end) {
        corners.clear();
        partial = false;
        dtPolyRef startRef, endRef;
        Vec3 start;
        // The start has to be close to the mesh, but the target may be anywhere: it is pulled to
        // the nearest point of the whole mesh, so a click on a wall still gives a route.
        if (!Nearest(from, {kPlaceReach, kPlaceReach, kPlaceReach}, startRef, start)) return false;
        if (!Nearest(to, Covering(to), endRef, end)) return false;
        int n = 0;
        float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z};
        LibraryTime::Scope floor(LibraryTime::NavigationQuery);
        dtStatus st = query.q->findPath(startRef, endRef, s, e, &filter, polys.data(), &n, kMaxPathPolys);
        if (dtStatusFailed(st) || n == 0) return false;
        if (polys[size_t(n - 1)] != endRef || (st & DT_PARTIAL_RESULT)) {
            // Unreachable: aim for the point of the last reachable polygon nearest the target.
            partial = true;
            float c[3];
            // Both copies of the end move together: `e` steers the straight path, and `end` is
            // what the caller gets and what the last corner is set to.
            if (dtStatusSucceed(query.q->closestPointOnPoly(polys[size_t(n - 1)], e, c, nullptr)))
                end = {c[0], c[1], c[2]}, e[0] = c[0], e[1] = c[1], e[2] = c[2];
        }
        int count = 0;
        if (dtStatusFailed(query.q->findStraightPath(s, e, polys.data(), n, straight.data(), nullptr, nullptr,
                                                     &count, kMaxCorners)) ||
            count == 0)
            return false;
        for (int i = 0; i < count; ++i)
            corners.push_back(
                {straight[size_t(i * 3)], straight[size_t(i * 3 + 1)], straight[size_t(i * 3 + 2)]});
        // The straight path ends on the end point; make it exact.
        corners.back() = end;
        return true;
    }
};

NavigationSystem::NavigationSystem(World& world)
    : WorldSystem(world, system_order::kNavigation), impl_(std::make_unique<Impl>()) {}

NavigationSystem::~NavigationSystem() = default;

bool NavigationSystem::hasNavMesh() {
    EnsureBaked();
    return impl_->mesh != nullptr;
}

void NavigationSystem::RequestRebake() {
    // `forced_` gets past the shortcut in Bake that skips an unchanged input. The settings are not
    // part of that input, so a change to them would otherwise go unnoticed.
    dirty_ = forced_ = true;
}

void NavigationSystem::SourceChanged() {
    // Not forced: a toggle that leaves the gathered input as it was costs the gathering but no
    // bake, and agents keep their paths.
    dirty_ = true;
}

void NavigationSystem::OnSceneBuilt(Scene& scene) {
    dirty_ = true;
    // The scene is passed along because Bake accepts a scene that is not marked as loaded only if
    // it is the one being built.
    Bake(&scene);
}

void NavigationSystem::EnsureBaked() {
    if (dirty_) Bake(nullptr);
}

void NavigationSystem::Bake(const Scene* building) {
    // Cleared up front, so that the early return for an unchanged input also settles the request.
    dirty_ = false;
    NavBakeInput in;
    for (NavMeshSource* s : world().FindObjectsOfType<NavMeshSource>(true)) {
        const GameObject& go = s->gameObject();
        const Scene* scene = go.scene();
        if (!s->enabled() || go.destroyRequested() || !scene || scene->unloading()) continue;
        if (scene->kind() == Scene::Kind::Templates || (!scene->loaded() && scene != building)) continue;
        if (!WillBeActive(go)) continue;
        const Transform& t = go.transform();
        Vec3 center = s->center, size = s->size;
        const MeshCollider* mesh = nullptr;
        // A mesh collider without indices is passed over, and the source's own box is used as if
        // there were no collider.
        if (auto* box = go.GetComponent<BoxCollider>()) {
            center = box->center, size = box->size;
        } else if (auto* m = go.GetComponent<MeshCollider>(); m && !m->indices().empty()) {
            mesh = m;
        }
        if (const char* why = UnusableShape(t, center, size, mesh, s->kind == NavMeshSourceKind::Walkable)) {
            // insert() reports true only for a new id, so a source that stays unusable warns once
            // and not at every bake. The erase below re-arms the warning once the shape is usable.
            if (leftOut_.insert(go.instanceId()).second)
                world().log().Warningf("navigation: \"{}\" is left out of the navigation mesh: {}", go.Path(), why);
            continue;
        }
        leftOut_.erase(go.instanceId());
        if (s->kind == NavMeshSourceKind::Walkable) {
            if (!mesh) {
                AddBox(in, t, center, size);
                continue;
            }
            // Mesh indices count from the mesh's own first vertex, so they are shifted past what
            // is already gathered: after one full box, index 0 becomes 24.
            int base = int(in.verts.size() / 3);
            for (Vec3 v : mesh->vertices()) {
                Vec3 w = t.TransformPoint(v);
                in.verts.insert(in.verts.end(), {w.x, w.y, w.z});
            }
            for (int i : mesh->indices()) in.tris.push_back(base + i);
        } else {
            if (mesh) {
                // The bounds are taken in local space and transformed in AddFootprint, so the
                // footprint turns with the object and fits closer than a world-aligned box would.
                Vec3 lo = mesh->vertices().front(), hi = lo;
                for (Vec3 v : mesh->vertices()) {
                    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
                    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
                }
                center = (lo + hi) * 0.5f, size = hi - lo;
            }
            AddFootprint(in, t, center, size);
        }
    }
    // Unchanged input is skipped if it gave a mesh or has no triangles to give one. If there were
    // triangles but no mesh came of them, the bake is tried again.
    if (!forced_ && in == impl_->baked && (impl_->mesh || in.tris.empty())) return;
    forced_ = false;
    impl_->baked = std::move(in);
    const std::filesystem::path& assets = world().resources().Root();
    impl_->mesh = NavBakeCache::Shared().Bake(
        impl_->baked, settings, world().log(), world().cacheFolder(),
        assets == Resources::kMemoryRoot ? std::filesystem::path() : NavBakeCache::ShippedFolder(assets));
    if (impl_->mesh) {
        // Assigning the new mesh destroyed the old one, so the query has to be bound again before
        // the agents below use it.
        impl_->query.q->init(impl_->mesh.get(), kQueryNodes);
        // The cast to const selects the public overload of getTile; Detour keeps the other one
        // private. The bake makes one tile, so tile 0 has the bounds of the whole mesh, which
        // Covering relies on.
        const dtMeshTile* tile = static_cast<const dtNavMesh*>(impl_->mesh.get())->getTile(0);
        for (int i = 0; i < 3; ++i)
            impl_->bmin[i] = tile->header->bmin[i], impl_->bmax[i] = tile->header->bmax[i];
    }
    // Every old polygon is gone: put the agents on the new mesh and replan.
    for (NavMeshAgent* a : agents_) {
        // Agents with a request still pending are only placed here; OnUpdate plans for them on the
        // new mesh.
        bool hadPath = a->hasPath_ && !a->pathPending_;
        Vec3 target = a->target_;
        a->onMesh_ = false;
        PlaceAgent(*a, a->position_);
        if (hadPath && a->onMesh_) {
            a->target_ = target;
            ComputePath(*a);
        }
    }
}

// Snaps the agent to the mesh and moves its object there. With no mesh in reach the agent takes
// the position as given, and the transform is left alone. The vertical reach grows with the
// agent's height.
bool NavigationSystem::PlaceAgent(NavMeshAgent& a, Vec3 position) {
    dtPolyRef ref;
    Vec3 snapped;
    a.onMesh_ =
        impl_->Nearest(position, {kPlaceReach, std::max(a.height, kPlaceReach), kPlaceReach}, ref, snapped);
    a.position_ = a.onMesh_ ? snapped : position;
    Transform& t = a.transform();
    if (a.onMesh_) t.SetPosition(a.position_);
    // Read back from the transform instead of copied: a world position stored under a parent can
    // return with rounding, and OnUpdate compares exactly, so a copy could look like an outside
    // move.
    a.writtenPosition_ = t.position();
    return a.onMesh_;
}

std::optional<Vec3> NavigationSystem::SamplePosition(Vec3 position, float maxDistance) {
    EnsureBaked();
    dtPolyRef ref;
    Vec3 p;
    float d = std::max(maxDistance, 0.0f);
    // The search covers a box, whose corners lie farther away than d, so the distance is tested as
    // well. With d = 1, a point off by (1, 0, 1) is in the box but 1.41 away, and is refused.
    if (!impl_->Nearest(position, {d, d, d}, ref, p) || Vec3::Distance(p, position) > d) return std::nullopt;
    return p;
}

std::vector<Vec3> NavigationSystem::CalculatePath(Vec3 from, Vec3 to, bool* partial) {
    EnsureBaked();
    std::vector<Vec3> corners;
    bool part = false;
    Vec3 end;
    // Callers should tell failure by the empty result, as `partial` stays false when the start is
    // off the mesh.
    if (!impl_->Path(from, to, corners, part, end)) corners.clear();
    if (partial) *partial = part;
    return corners;
}

void NavigationSystem::AddAgent(NavMeshAgent& agent) {
    // An agent listed twice would advance twice per update. The list holds plain pointers in the
    // order of adding, so an agent has to be removed before it is destroyed.
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent) {
    std::erase(agents_, &agent);
}

void NavigationSystem::ComputePath(NavMeshAgent& a) {
    // Cleared even if planning fails below, so an impossible request is tried once and not every
    // frame.
    a.pathPending_ = false;
    a.arrived_ = false;
    // Speed carries over into the new path, so replanning does not make a walking agent stutter;
    // it is only capped if `speed` is now lower.
    a.currentSpeed_ = std::min(a.currentSpeed_, a.speed);
    bool partial = false;
    Vec3 end;
    if (!a.onMesh_ || !impl_->Path(a.position_, a.target_, a.corners_, partial, end)) {
        a.corners_.clear();
        a.hasPath_ = false;
        a.status_ = NavMeshPathStatus::Invalid;
        a.remaining_ = 0;
        return;
    }
    a.hasPath_ = true;
    a.status_ = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    a.destination_ = end;
    // The path starts where the agent stands (snapped); head for the next corner.
    a.position_ = a.corners_.front();
    // Corner 0 is the agent's own position. If the path has just that one corner, the index equals
    // the corner count, the remaining length is 0, and the next Advance arrives.
    a.nextCorner_ = 1;
    float sum = 0;
    for (size_t i = 1; i < a.corners_.size(); ++i) sum += Vec3::Distance(a.corners_[i - 1], a.corners_[i]);
    a.remaining_ = sum;
}

void NavigationSystem::Advance(NavMeshAgent& a, float dt) {
    // Reset before the early return, so an idle or arrived agent reports no velocity.
    a.velocity_ = {};
    if (!a.hasPath_ || !a.onMesh_ || a.arrived_) return;
    auto remainingFrom = [&](Vec3 p, size_t next) {
        float sum = 0;
        for (size_t i = next; i < a.corners_.size(); ++i) {
            sum += Vec3::Distance(p, a.corners_[i]);
            p = a.corners_[i];
        }
        return sum;
    };
    float remaining = remainingFrom(a.position_, a.nextCorner_);
    const float stop = std::max(a.stoppingDistance, 0.0f);
    // Ends the walk but keeps the path. The reported rest is capped at the stopping distance, so
    // the tolerance used in the tests does not show up in it.
    auto arrive = [&](float left) {
        a.arrived_ = true;
        a.currentSpeed_ = 0;
        a.remaining_ = stop > 0 ? std::min(left, stop) : 0.0f;
    };
    if (remaining <= stop + 1e-5f) {
        // Without a stopping distance the agent lands exactly on the last corner; with one it
        // stays where it is.
        if (stop == 0) a.position_ = a.corners_.back(), a.nextCorner_ = a.corners_.size();
        arrive(remaining);
    } else if (!a.isStopped && dt > 0) {
        float travel = remaining - stop;
        float target = a.speed;
        // The highest speed from which braking still stops within `travel` is sqrt(2 *
        // acceleration * travel): with 8 and 1 left it is 4. Near the end this tends to 0, so a
        // floor of 0.1, or `speed` if lower, lets the agent finish.
        if (a.autoBraking && a.acceleration > 0)
            target =
                std::min(target, std::max(std::sqrt(2 * a.acceleration * travel), std::min(a.speed, 0.1f)));
        // Speed changes by at most acceleration * dt a frame, up or down: 8 over 0.02 s allows
        // 0.16. Without a positive acceleration the target speed applies at once.
        a.currentSpeed_ =
            a.acceleration > 0
                ? a.currentSpeed_ + Clamp(target - a.currentSpeed_, -a.acceleration * dt, a.acceleration * dt)
                : target;
        float step = std::max(a.currentSpeed_, 0.0f) * dt;
        Vec3 before = a.position_;
        if (step >= travel && stop == 0) {
            a.position_ = a.corners_.back();
            a.nextCorner_ = a.corners_.size();
            arrive(0);
        } else {
            // Never past the stopping distance, however long the frame.
            step = std::min(step, travel);
            // One step can pass several corners: with a step of 5 and corners 3 and then 4 apart,
            // the first uses 3 and the other 2 go half way to the next. A corner at distance 0
            // takes the first branch, so the division does not meet a zero.
            while (step > 0 && a.nextCorner_ < a.corners_.size()) {
                Vec3 c = a.corners_[a.nextCorner_];
                float d = Vec3::Distance(a.position_, c);
                if (d <= step) {
                    a.position_ = c;
                    step -= d;
                    ++a.nextCorner_;
                } else {
                    a.position_ = a.position_ + (c - a.position_) * (step / d);
                    step = 0;
                }
            }
            a.remaining_ = remainingFrom(a.position_, a.nextCorner_);
            if (a.remaining_ <= stop + 1e-5f) arrive(a.remaining_);
        }
        // Taken from the distance really covered, so it comes out lower than currentSpeed_ when a
        // step rounds a corner or is cut short at the end.
        a.velocity_ = (a.position_ - before) / dt;
    } else {
        // Stopped, or a frame without time: the path stays, but the agent has to pick up speed
        // again from 0.
        a.currentSpeed_ = 0;
        a.remaining_ = remaining;
    }

    // The world pose is read before the writes and after them, never between
    // two: a read between them would derive a pose that the next write makes
    // stale, and a write to the position leaves the rotation as it was (and
    // the other way round), so the values are those of any other order.
    Transform& t = a.transform();
    // Only the horizontal part turns the agent, so it stays upright on slopes. The threshold is on
    // the square: below a speed of 0.0001 the direction is too uncertain to face.
    Vec3 flat{a.velocity_.x, 0, a.velocity_.z};
    const bool turning = flat.SqrLength() > 1e-8f && a.angularSpeed > 0;
    const Quat have = turning ? t.rotation() : Quat{};
    t.SetPosition(a.position_);
    if (turning) {
        // Most frames walk in the very same direction as the one before (to
        // the bit), so the facing is remembered for it: the same bits in give
        // the same rotation out.
        if (!SameBits(flat, a.facingFrom_)) {
            a.facingFrom_ = flat;
            a.facing_ = Quat::LookRotation(flat);
        }
        const Quat want = a.facing_;
        float angle = Quat::Angle(have, want);
        float turn = a.angularSpeed * dt;
        // Slerp gets the share of the angle allowed in this frame: a turn of 2 out of 90 goes 2/90
        // of the way. It is reached only when angle exceeds turn, so the divisor is above 0.
        const Quat to = angle <= turn ? want : Quat::Slerp(have, want, turn / angle);
        // Facing the way it already faces, under a parent that has not turned,
        // the write would store the very bits the local rotation holds (those
        // the same write stored before); the position written just above has
        // already marked the transform as changed, so it is left out.
        NavMeshAgent::Turned& last = a.turned_;
        const Transform* under = t.parent();
        const Quat parent = under ? under->rotation() : Quat{};
        if (!last.written || !SameBits(to, last.to) || under != last.under || !SameBits(parent, last.parent) ||
            !SameBits(t.localRotation(), last.local)) {
            t.SetRotation(to);
            // The local rotation is stored as read back after the write. If something else turns
            // the object later, the comparison above fails and the facing is written again.
            last = {to, parent, t.localRotation(), under, true};
        }
    }
    a.writtenPosition_ = t.position();
}

void NavigationSystem::OnUpdate() {
    // Baking comes first, so that all agents plan and move on the same mesh in this frame.
    EnsureBaked();
    const float dt = world().time().deltaTime;
    const int64_t frame = world().time().frameCount;
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& a = *agents_[i];
        // Another writer moved the object: a warp that keeps the request.
        if (!(a.transform().position() == a.writtenPosition_)) {
            // A pending request is not planned here; the check below does that from the new
            // position, which avoids planning twice.
            bool replan = a.hasPath_ && !a.pathPending_;
            PlaceAgent(a, a.transform().position());
            if (replan) ComputePath(a);
        }
        // A request waits until a frame later than the one it was made in. Until then the agent
        // goes on along the path it has.
        if (a.pathPending_ && frame > a.requestFrame_) ComputePath(a);
        Advance(a, dt);
    }
}

}  // namespace engine
