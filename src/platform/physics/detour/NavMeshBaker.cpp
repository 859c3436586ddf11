// Navigation mesh baking: the Recast pipeline, the results kept per input, the background bake.
#include "platform/physics/detour/NavMeshBaker.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace mischief::detail {

namespace {

// Frees whatever Recast allocated for one bake, however far it got.
struct Stages {
    // Each of these may come back null, so allocated() has to pass before one is dereferenced.
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* cset = rcAllocContourSet();
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    bool allocated() const { return solid && chf && cset && pmesh && dmesh; }
    // Runs on every early return of the bake. Recast's free functions accept null, so a partly
    // allocated set is released the same way.
    ~Stages() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

rcConfig configFor(const NavInput& input, const float bmin[3], const float bmax[3]) {
    const NavMeshBuildSettings& settings = input.settings;
    rcConfig cfg{};
    // The floor keeps the divisions below away from zero.
    cfg.cs = std::max(settings.cellSize, 0.01f);
    const float extent = std::max(bmax[0] - bmin[0], bmax[2] - bmin[2]);
    // Coarsens the cells until the longer horizontal side fits the cap: 1000 units with 500 cells
    // allowed gives cells of 2, whatever finer size was asked for. A cap of 0 or less turns this
    // off.
    if (settings.maxGridCells > 0) cfg.cs = std::max(cfg.cs, extent / static_cast<float>(settings.maxGridCells));
    cfg.ch = std::max(settings.cellHeight, 0.01f);
    cfg.walkableSlopeAngle = settings.maxSlope;
    // World units become whole cells, rounded to the strict side: height and radius up, climb
    // down. With cells 0.3 high, a height of 2 becomes 7 cells and a climb of 0.5 becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / cfg.ch));
    // Uses the cell size after the cap, so a coarse grid widens the margin: a radius of 0.5 on
    // cells of 2 still takes one whole cell.
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    // Twelve world units in cells, so 24 at a cell size of 0.5. Cells larger than 12 give 0, which
    // Recast takes as no limit on edge length.
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells, so their world size grows with the cell: 64 cells of 0.5 cover 16
    // square units.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

}  // namespace

std::shared_ptr<const NavData> bakeNavData(const NavInput& input) {
    const int nverts = static_cast<int>(input.verts.size() / 3);
    const int ntris = static_cast<int>(input.tris.size() / 3);
    // Must come before the bounds, which read the first vertex unconditionally.
    if (ntris == 0) return nullptr;
    float bmin[3], bmax[3];
    rcCalcBounds(input.verts.data(), nverts, bmin, bmax);
    const rcConfig cfg = configFor(input, bmin, bmax);

    // False switches off Recast's logging and timers.
    rcContext ctx(false);
    Stages s;
    if (!s.allocated() ||
        !rcCreateHeightfield(&ctx, *s.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;
    // Zero is Recast's unwalkable area. The marking call only changes triangles that are flat
    // enough, so steep ones stay 0 but are still rasterized as obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, input.verts.data(), nverts, input.tris.data(), ntris,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, input.verts.data(), nverts, input.tris.data(), areas.data(), ntris, *s.solid,
                              cfg.walkableClimb))
        return nullptr;
    // This filter goes before the ledge filter. Run afterwards, it could make spans walkable again
    // that the ledge filter had just rejected.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *s.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *s.solid);
    // Each stage reads what the one before it wrote, and the chain stops at the first failure.
    // Erosion has to precede the regions, so that the polygons already keep the agent's radius
    // away from walls.
    const bool built =
        rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid, *s.chf) &&
        rcErodeWalkableArea(&ctx, cfg.walkableRadius, *s.chf) && rcBuildDistanceField(&ctx, *s.chf) &&
        rcBuildRegions(&ctx, *s.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
        rcBuildContours(&ctx, *s.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *s.cset) &&
        rcBuildPolyMesh(&ctx, *s.cset, cfg.maxVertsPerPoly, *s.pmesh) &&
        rcBuildPolyMeshDetail(&ctx, *s.pmesh, *s.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *s.dmesh);
    rcPolyMesh& pmesh = *s.pmesh;
    if (!built || pmesh.npolys == 0) return nullptr;

    // Recast leaves the flags at zero, and a query filter that includes by flag would then match
    // no polygon.
    for (int i = 0; i < pmesh.npolys; ++i)
        if (pmesh.areas[i] == RC_WALKABLE_AREA) pmesh.flags[i] = kWalkFlag;
    dtNavMeshCreateParams params{};
    params.verts = pmesh.verts;
    params.vertCount = pmesh.nverts;
    params.polys = pmesh.polys;
    params.polyAreas = pmesh.areas;
    params.polyFlags = pmesh.flags;
    params.polyCount = pmesh.npolys;
    params.nvp = pmesh.nvp;
    params.detailMeshes = s.dmesh->meshes;
    params.detailVerts = s.dmesh->verts;
    params.detailVertsCount = s.dmesh->nverts;
    params.detailTris = s.dmesh->tris;
    params.detailTriCount = s.dmesh->ntris;
    // Detour takes these three in world units, so they come from the settings and not from the
    // cell counts in cfg.
    params.walkableHeight = input.settings.agentHeight;
    params.walkableRadius = input.settings.agentRadius;
    params.walkableClimb = input.settings.maxClimb;
    rcVcopy(params.bmin, pmesh.bmin);
    rcVcopy(params.bmax, pmesh.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* navData = nullptr;
    int navDataSize = 0;
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) return nullptr;
    // Detour's allocator owns the buffer, so the bytes are copied into a vector and the original
    // goes back through dtFree.
    auto data = std::make_shared<NavData>(navData, navData + navDataSize);
    dtFree(navData);
    return data;
}

NavMeshBaker::~NavMeshBaker() {
    if (job_) job_->data.wait();
}

std::shared_ptr<const NavData> NavMeshBaker::bake(NavInput input) {
    // Finishing the job puts its result among the kept ones, where the next line finds it. A job
    // for another input is left running.
    if (job_ && *job_->input == input) finishJob();
    // The test is on the entry, not its data: an input that gave no mesh is kept as nullptr and is
    // not baked again.
    if (const Result* kept = findKept(input)) return kept->data;
    auto shared = std::make_shared<const NavInput>(std::move(input));
    Data data = bakeNavData(*shared);
    keep(std::move(shared), data);
    return data;
}

void NavMeshBaker::bakeInBackground(NavInput input) {
    // findKept also moves a match to the front, so asking ahead of time protects that result from
    // being dropped.
    if ((job_ && *job_->input == input) || findKept(input)) return;
    // There is one job slot. The older bake is waited for and its result kept, not thrown away.
    if (job_) finishJob();
    auto shared = std::make_shared<const NavInput>(std::move(input));
    // The worker computes under this thread's floating-point environment (rounding, flush to
    // zero), so its bytes are the ones a bake here would give.
    std::fenv_t env;
    std::fegetenv(&env);
    // The async policy forces a thread; the default one could put the work off until get(). The
    // lambda shares ownership of the input and touches no member of the baker.
    job_ = Job{shared, std::async(std::launch::async, [shared, env] {
                   std::fesetenv(&env);
                   return bakeNavData(*shared);
               })};
}

const NavMeshBaker::Result* NavMeshBaker::findKept(const NavInput& input) {
    auto it = std::find_if(kept_.begin(), kept_.end(), [&](const Result& r) { return *r.input == input; });
    if (it == kept_.end()) return nullptr;
    // Moves the match to the front and keeps the others in order: A, B, C with C found becomes C,
    // A, B. The returned pointer holds only until kept_ next changes.
    std::rotate(kept_.begin(), it, it + 1);
    return &kept_.front();
}

void NavMeshBaker::keep(std::shared_ptr<const NavInput> input, Data data) {
    kept_.insert(kept_.begin(), Result{std::move(input), std::move(data)});
    // A fifth result pushes out the least recently used. Callers that still hold its data keep it
    // alive through their shared_ptr.
    if (kept_.size() > kResultsKept) kept_.pop_back();
}

void NavMeshBaker::finishJob() {
    // Needs a job to be present. The slot is emptied before get(), which blocks and rethrows
    // whatever the worker threw, so a failed bake does not stay behind in job_.
    Job job = std::move(*job_);
    job_.reset();
    keep(std::move(job.input), job.data.get());
}

}  // namespace mischief::detail
