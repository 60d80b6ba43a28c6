/*
 * Turns walkable triangles and convex obstacle footprints into a single-tile Detour mesh by
 * running the Recast stages in a fixed order, each reading what the one before it produced. Up to
 * the compact heightfield the work depends on the triangles and the config alone, so that part can
 * come from the floor cache or be handed to it. Obstacles and the agent radius are applied
 * afterwards, on the heightfield this bake holds. A stage that fails logs an error and returns
 * null, and the scope owners free the intermediates on the way out.
 */
#include "platform/navigation/nav_mesh_bake.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/navigation/nav_floor_cache.h"
#include "platform/navigation/navigation_system.h"

namespace engine {

// Defined here, where Detour's headers are included, so that users of NavMeshPtr get by with the
// forward declaration. dtFreeNavMesh also frees tile data that the mesh owns.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

namespace {

// Above this many columns the voxels are made coarser, so that a large scene
// bakes in bounded time and memory.
constexpr double kMaxCells = 4.0e6;
constexpr unsigned short kWalkableFlag = 1;

// Scope owner for Recast's paired alloc and free functions, so that every early return of a bake
// frees its intermediates. Copying is deleted because two owners would free the same pointer
// twice.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p;
    explicit Owned(T* ptr) : p(ptr) {}
    ~Owned() { Free(p); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T& operator*() const { return *p; }
    T* operator->() const { return p; }
};

}  // namespace

NavMeshPtr BakeNavMesh(const NavBakeInput& in, const NavMeshBuildSettings& s, Log& log, NavFloorCache* floors) {
    const int nverts = int(in.verts.size() / 3), ntris = int(in.tris.size() / 3);
    // No floor is a normal result, hence no log line. It also keeps rcCalcBounds, which starts
    // from the first vertex, away from an empty array.
    if (ntris == 0) return nullptr;

    float bmin[3], bmax[3];
    rcCalcBounds(in.verts.data(), nverts, bmin, bmax);
    float cs = s.cellSize > 0 ? s.cellSize : s.agentRadius / 3;
    cs = std::max(cs, 0.01f);
    double cells = double(bmax[0] - bmin[0]) * double(bmax[2] - bmin[2]) / (double(cs) * cs);
    if (cells > kMaxCells) {
        // The cell count falls with the square of the cell size: 16 million cells are 4 times the
        // limit, so the size doubles and 4 million remain.
        float coarser = cs * float(std::sqrt(cells / kMaxCells));
        log.Warningf("Navigation: the walkable area is large; cells of {} instead of {}", coarser, cs);
        cs = coarser;
    }
    // Derived after any coarsening, so that the default height keeps its 1:2 ratio to the cell
    // size in use.
    float ch = s.cellHeight > 0 ? s.cellHeight : cs * 0.5f;

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Height and radius round up and climb rounds down, so the voxelised agent is not smaller or
    // more agile than the real one. With the default settings and no coarsening, ch is about 0.083
    // and a climb of 0.4 is 4.8 voxels, kept as 4.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / ch));
    cfg.walkableClimb = int(std::floor(s.agentClimb / ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cs));
    cfg.maxEdgeLen = int(12 / cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour's own limit per polygon is 6 as well; dtCreateNavMeshData refuses a larger nvp.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cs * 6;
    cfg.detailSampleMaxError = ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    // Room above the highest floor for the agent to stand.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // False turns off Recast's own logging and timers; failures are reported through `log`
    // instead.
    rcContext ctx(false);
    // The walkable triangles voxelised, filtered and packed: a copy of the
    // same heightfield when these triangles were packed before.
    CompactHeightfieldPtr chf = floors ? floors->Find(in.verts, in.tris, cfg) : nullptr;
    if (!chf) {
        Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
        if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
            log.Error("Navigation: could not allocate the heightfield");
            return nullptr;
        }
        // Zero is RC_NULL_AREA. The marking call only raises triangles within the slope limit, so
        // steep and downward ones are still rasterised, but as unwalkable surfaces.
        std::vector<unsigned char> areas(size_t(ntris), 0);
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.verts.data(), nverts, in.tris.data(), ntris,
                                areas.data());
        if (!rcRasterizeTriangles(&ctx, in.verts.data(), nverts, in.tris.data(), areas.data(), ntris, *solid,
                                  cfg.walkableClimb)) {
            log.Error("Navigation: could not rasterize the walkable geometry");
            return nullptr;
        }
        // This filter can make spans walkable, while the next two only take walkability away. Run
        // last, it could bring back spans that they had ruled out.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

        chf.reset(rcAllocCompactHeightfield());
        if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
            log.Error("Navigation: could not build the compact heightfield");
            return nullptr;
        }
        // Handed over before the steps below cut and erode *chf; later, the cache would be given a
        // floor with this bake's obstacles in it.
        if (floors) floors->Remember(in.verts, in.tris, cfg, *chf);
    }
    // Obstacles first, erosion after: the agent radius is then kept from
    // obstacles as well as from the floor's edges.
    for (const auto& o : in.obstacles)
        rcMarkConvexPolyArea(&ctx, o.verts.data(), int(o.verts.size() / 3), o.ymin - s.agentClimb, o.ymax,
                             RC_NULL_AREA, *chf);
    // Regions are grown from the distance field, so that has to be built first, and on the eroded
    // area. The border size is 0 because a single tile has no neighbours to join.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        log.Error("Navigation: could not build regions");
        return nullptr;
    }
    Owned<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        log.Error("Navigation: could not build contours");
        return nullptr;
    }
    Owned<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        log.Error("Navigation: could not build polygons");
        return nullptr;
    }
    if (pmesh->npolys == 0) return nullptr;
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        log.Error("Navigation: could not build the detail mesh");
        return nullptr;
    }
    // The default query filter passes over polygons whose flags are 0, so only walkable ones can
    // be found or crossed.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // World units here, unlike the voxel counts of the same names in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        log.Error("Navigation: could not create the mesh data");
        return nullptr;
    }
    NavMeshPtr mesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh takes ownership of `data` once init succeeds; until then it
    // belongs to this function, which is why the failure branch frees it.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        log.Error("Navigation: could not initialise the mesh");
        return nullptr;
    }
    return mesh;
}

}  // namespace engine
