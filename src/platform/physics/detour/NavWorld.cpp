// Navigation mesh building (Recast) from the static solid colliders, and agent movement over it
// (Detour crowd): path planning, steering with acceleration limits and mutual avoidance.
#include "platform/physics/detour/NavWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeMath.h"

namespace mischief::detail {

namespace {

constexpr unsigned short kWalkFlag = 1;
constexpr int kMaxAgents = 128;
constexpr int kMaxPath = 256;

struct Geometry {
    std::vector<float> verts;
    std::vector<int> tris;
    void addBox(const ScaledShape& s) {
        const int base = static_cast<int>(verts.size() / 3);
        const Vec3 c = s.worldCenter();
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner((i & 1) ? s.half.x : -s.half.x, (i & 2) ? s.half.y : -s.half.y,
                              (i & 4) ? s.half.z : -s.half.z);
            const Vec3 w = c + s.rotation * corner;
            verts.insert(verts.end(), {w.x, w.y, w.z});
        }
        // Recast takes a face as walkable when (b - a) x (c - a) points up; the top pair does.
        static const int f[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                     {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
        for (auto& t : f) tris.insert(tris.end(), {base + t[0], base + t[1], base + t[2]});
    }
    void addMesh(const MeshCollider& m) {
        const int base = static_cast<int>(verts.size() / 3);
        const Transform& t = m.object().transform();
        for (Vec3 v : m.vertices) {
            const Vec3 w = t.position() + t.rotation() * ((v + m.center) * t.lossyScale());
            verts.insert(verts.end(), {w.x, w.y, w.z});
        }
        const int n = static_cast<int>(m.vertices.size());
        for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
            const int a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
            if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
            // Clockwise seen from the front (the scene data's winding) is what Recast wants.
            tris.insert(tris.end(), {base + a, base + b, base + c});
        }
    }
};

Vec3 v3(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace

NavWorld::NavWorld(Engine& engine) : engine_(engine), filter_(std::make_unique<dtQueryFilter>()) {
    filter_->setIncludeFlags(kWalkFlag);
    filter_->setExcludeFlags(0);
}

NavWorld::~NavWorld() {
    for (AgentProxy* p : agentList_) p->agent->proxy_ = nullptr;
    clear();
}

void NavWorld::clear() {
    for (AgentProxy* p : agentList_) p->index = -1;
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    crowd_ = nullptr;
    query_ = nullptr;
    mesh_ = nullptr;
}

bool NavWorld::build(const NavMeshBuildSettings& settings) {
    triedBuild_ = true;
    settings_ = settings;
    clear();

    Geometry geo;
    engine_.forEachObject(false, [&](SceneObject& o) {
        const int layer = o.layer();
        if (layer < 0 || layer > 31 || !((settings.layerMask >> layer) & 1u)) return;
        for (Collider* c : o.getComponents<Collider>()) {
            if (!c->isActiveAndEnabled() || c->isTrigger) continue;
            if (Rigidbody* rb = c->attachedRigidbody(); rb && rb->isActiveAndEnabled() &&
                                                        c->shape() != ColliderShape::Plane &&
                                                        c->shape() != ColliderShape::Mesh)
                continue;  // moving bodies are not level geometry
            if (c->shape() == ColliderShape::Mesh)
                geo.addMesh(static_cast<const MeshCollider&>(*c));
            else
                geo.addBox(scaledShape(*c));
        }
    });
    if (geo.tris.empty()) return false;

    const int nverts = static_cast<int>(geo.verts.size() / 3);
    const int ntris = static_cast<int>(geo.tris.size() / 3);
    float bmin[3], bmax[3];
    rcCalcBounds(geo.verts.data(), nverts, bmin, bmax);

    rcConfig cfg{};
    cfg.cs = std::max(settings.cellSize, 0.01f);
    const float extent = std::max(bmax[0] - bmin[0], bmax[2] - bmin[2]);
    if (settings.maxGridCells > 0)
        cfg.cs = std::max(cfg.cs, extent / static_cast<float>(settings.maxGridCells));
    cfg.ch = std::max(settings.cellHeight, 0.01f);
    cfg.walkableSlopeAngle = settings.maxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* cset = rcAllocContourSet();
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    unsigned char* navData = nullptr;
    int navDataSize = 0;
    bool ok = solid && chf && cset && pmesh && dmesh &&
              rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    if (ok) {
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geo.verts.data(), nverts, geo.tris.data(),
                                ntris, areas.data());
        ok = rcRasterizeTriangles(&ctx, geo.verts.data(), nverts, geo.tris.data(), areas.data(), ntris,
                                  *solid, cfg.walkableClimb);
    }
    if (ok) {
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
        ok =
            rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) &&
            rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) && rcBuildDistanceField(&ctx, *chf) &&
            rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
            rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) &&
            rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) &&
            rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
    }
    if (ok && pmesh->npolys > 0) {
        for (int i = 0; i < pmesh->npolys; ++i)
            if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->flags[i] = kWalkFlag;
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
        params.walkableHeight = settings.agentHeight;
        params.walkableRadius = settings.agentRadius;
        params.walkableClimb = settings.maxClimb;
        rcVcopy(params.bmin, pmesh->bmin);
        rcVcopy(params.bmax, pmesh->bmax);
        params.cs = cfg.cs;
        params.ch = cfg.ch;
        params.buildBvTree = true;
        ok = dtCreateNavMeshData(&params, &navData, &navDataSize);
    } else {
        ok = false;
    }
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
    if (!ok) {
        dtFree(navData);
        return false;
    }
    mesh_ = dtAllocNavMesh();
    if (!mesh_ || dtStatusFailed(mesh_->init(navData, navDataSize, DT_TILE_FREE_DATA))) {
        dtFree(navData);
        clear();
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    crowd_ = dtAllocCrowd();
    if (!query_ || dtStatusFailed(query_->init(mesh_, 2048)) || !crowd_ ||
        !crowd_->init(kMaxAgents, std::max(settings.agentRadius * 4, 2.0f), mesh_)) {
        clear();
        return false;
    }
    // Agents wait to be placed again at their next update.
    for (AgentProxy* p : agentList_) p->index = -1;
    return true;
}

void NavWorld::ensureMesh(const NavMeshBuildSettings& settings) {
    if (mesh_ || triedBuild_) return;
    build(settings);
}

// ---------------------------------------------------------------- agents

void NavWorld::addAgent(NavMeshAgent& a) {
    if (agents_.count(&a)) return;
    auto p = std::make_unique<AgentProxy>();
    p->world = this;
    p->agent = &a;
    a.proxy_ = p.get();
    agentList_.push_back(p.get());
    agents_[&a] = std::move(p);
}

void NavWorld::removeAgent(NavMeshAgent& a) {
    auto it = agents_.find(&a);
    if (it == agents_.end()) return;
    if (crowd_ && it->second->index >= 0) crowd_->removeAgent(it->second->index);
    a.proxy_ = nullptr;
    a.velocity_ = a.desiredVelocity_ = Vec3(0);
    std::erase(agentList_, it->second.get());
    agents_.erase(it);
}

void NavWorld::applyParams(AgentProxy& p) {
    if (!crowd_ || p.index < 0) return;
    const NavMeshAgent& a = *p.agent;
    dtCrowdAgentParams ap{};
    ap.radius = std::max(a.radius, 0.01f);
    ap.height = std::max(a.height, 0.01f);
    ap.maxAcceleration = std::max(a.acceleration, 0.0f);
    ap.maxSpeed = std::max(a.speed, 0.0f);
    ap.collisionQueryRange = ap.radius * 12;
    ap.pathOptimizationRange = ap.radius * 30;
    ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                     DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    ap.obstacleAvoidanceType = 3;
    ap.separationWeight = 2;
    ap.queryFilterType = 0;
    ap.userData = &p;
    crowd_->updateAgentParameters(p.index, &ap);
}

bool NavWorld::nearest(Vec3 p, Vec3 half, Vec3& out, unsigned int* refOut) const {
    if (!query_) return false;
    dtPolyRef ref = 0;
    float pt[3];
    const float c[3] = {p.x, p.y, p.z};
    const float e[3] = {half.x, half.y, half.z};
    if (dtStatusFailed(query_->findNearestPoly(c, e, filter_.get(), &ref, pt)) || !ref) return false;
    out = v3(pt);
    if (refOut) *refOut = ref;
    return true;
}

bool NavWorld::place(AgentProxy& p) {
    if (p.index >= 0) return true;
    ensureMesh(settings_);
    if (!crowd_) return false;
    NavMeshAgent& a = *p.agent;
    const Vec3 at = a.transform().position() - Vec3(0, a.baseOffset, 0);
    Vec3 onMesh;
    if (!nearest(at, Vec3(a.radius * 2 + 0.5f, a.height, a.radius * 2 + 0.5f), onMesh)) {
        if (!p.warnedOff) {
            Log::warning("NavMeshAgent on " + a.object().path() +
                         " is not close enough to the navigation mesh.");
            p.warnedOff = true;
        }
        return false;
    }
    dtCrowdAgentParams ap{};
    ap.radius = std::max(a.radius, 0.01f);
    ap.height = std::max(a.height, 0.01f);
    ap.maxSpeed = a.speed;
    ap.maxAcceleration = a.acceleration;
    const float pos[3] = {onMesh.x, onMesh.y, onMesh.z};
    p.index = crowd_->addAgent(pos, &ap);
    if (p.index < 0) {
        Log::warning("Too many navigation agents; " + a.object().path() + " stands still.");
        return false;
    }
    p.warnedOff = false;
    applyParams(p);
    a.nextPosition_ = onMesh;
    p.stamp = ~0ull;
    if (a.wantsDestination_) requestDestination(p, a.destination_);
    return true;
}

bool NavWorld::requestDestination(AgentProxy& p, Vec3 target) {
    NavMeshAgent& a = *p.agent;
    a.destination_ = target;
    if (!place(p)) return false;
    Vec3 onMesh;
    unsigned int ref = 0;
    if (!nearest(target, Vec3(4, 4, 4), onMesh, &ref)) return false;
    a.destination_ = onMesh;
    a.wantsDestination_ = true;
    p.arrived = false;
    const float pos[3] = {onMesh.x, onMesh.y, onMesh.z};
    if (!a.isStopped) crowd_->requestMoveTarget(p.index, ref, pos);
    a.hasPath_ = true;
    std::vector<Vec3> corners;
    if (calculatePath(v3(crowd_->getAgent(p.index)->npos), onMesh, corners)) {
        float d = 0;
        for (size_t i = 1; i < corners.size(); ++i) d += glm::length(corners[i] - corners[i - 1]);
        a.remainingDistance_ = d;
    }
    return true;
}

void NavWorld::resetPath(AgentProxy& p) {
    NavMeshAgent& a = *p.agent;
    a.wantsDestination_ = false;
    a.hasPath_ = false;
    a.remainingDistance_ = std::numeric_limits<float>::infinity();
    if (crowd_ && p.index >= 0) crowd_->resetMoveTarget(p.index);
}

bool NavWorld::warp(AgentProxy& p, Vec3 position) {
    NavMeshAgent& a = *p.agent;
    ensureMesh(settings_);
    Vec3 onMesh;
    if (!nearest(position, Vec3(a.radius + 0.5f, a.height, a.radius + 0.5f), onMesh)) return false;
    if (crowd_ && p.index >= 0) crowd_->removeAgent(p.index);
    p.index = -1;
    a.transform().setPosition(onMesh + Vec3(0, a.baseOffset, 0));
    return place(p);
}

float NavWorld::remainingOf(AgentProxy& p) const {
    const dtCrowdAgent* ag = crowd_->getAgent(p.index);
    if (!ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->corridor.getPathCount() == 0)
        return std::numeric_limits<float>::infinity();
    float straight[kMaxPath * 3];
    int n = 0;
    if (dtStatusFailed(query_->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                                ag->corridor.getPathCount(), straight, nullptr, nullptr, &n,
                                                kMaxPath)))
        return std::numeric_limits<float>::infinity();
    float d = 0;
    for (int i = 1; i < n; ++i) d += glm::length(v3(straight + 3 * i) - v3(straight + 3 * (i - 1)));
    return d;
}

void NavWorld::update(float dt) {
    if (agentList_.empty()) return;
    ensureMesh(settings_);
    if (!crowd_) return;
    for (AgentProxy* p : std::vector<AgentProxy*>(agentList_)) {
        if (p->index < 0 && !place(*p)) continue;
        NavMeshAgent& a = *p->agent;
        applyParams(*p);
        const Transform& t = a.transform();
        if (t.changeStamp() != p->stamp && p->stamp != ~0ull) {
            dtCrowdAgent* ag = crowd_->getEditableAgent(p->index);
            const Vec3 at = t.position() - Vec3(0, a.baseOffset, 0);
            if (a.updatePosition) {
                // Moved by a script: the agent goes where its object went.
                const bool had = a.wantsDestination_ && !p->arrived;
                crowd_->removeAgent(p->index);
                p->index = -1;
                const bool keep = a.wantsDestination_;
                a.wantsDestination_ = had || keep;
                if (!place(*p)) continue;
            } else {
                // A character that moves itself: the agent follows it along the mesh.
                const float pos[3] = {at.x, at.y, at.z};
                ag->corridor.movePosition(pos, query_, filter_.get());
                dtVcopy(ag->npos, ag->corridor.getPos());
            }
        }
        if (a.isStopped != p->stopped) {
            p->stopped = a.isStopped;
            if (a.isStopped) {
                const float zero[3] = {0, 0, 0};
                crowd_->requestMoveVelocity(p->index, zero);
            } else if (a.wantsDestination_ && !p->arrived) {
                requestDestination(*p, a.destination_);
            }
        }
    }

    crowd_->update(dt, nullptr);

    for (AgentProxy* p : std::vector<AgentProxy*>(agentList_)) {
        if (p->index < 0) continue;
        NavMeshAgent& a = *p->agent;
        const dtCrowdAgent* ag = crowd_->getAgent(p->index);
        a.velocity_ = v3(ag->vel);
        a.desiredVelocity_ = v3(ag->dvel);
        a.nextPosition_ = v3(ag->npos);
        if (a.hasPath_) {
            a.remainingDistance_ =
                p->arrived ? glm::length(a.destination_ - a.nextPosition_) : remainingOf(*p);
            if (!p->arrived && a.remainingDistance_ <= a.stoppingDistance) {
                // Close enough: brake to a stop (within the acceleration limit), keep the path.
                p->arrived = true;
                const float zero[3] = {0, 0, 0};
                crowd_->requestMoveVelocity(p->index, zero);
            }
        }
        if (a.isStopped || p->arrived) a.desiredVelocity_ = Vec3(0);
        Transform& t = a.object().transform();
        if (a.updatePosition) t.setPosition(a.nextPosition_ + Vec3(0, a.baseOffset, 0));
        if (a.updateRotation) {
            Vec3 flat(a.velocity_.x, 0, a.velocity_.z);
            if (glm::length(flat) > 0.1f) {
                const Quat want = lookRotation(glm::normalize(flat));
                t.setRotation(rotateTowards(t.rotation(), want, a.angularSpeed * dt));
            }
        }
        p->stamp = t.changeStamp();
    }
}

bool NavWorld::calculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
    corners.clear();
    if (!query_) return false;
    Vec3 a, b;
    unsigned int ra = 0, rb = 0;
    if (!nearest(from, Vec3(2, 4, 2), a, &ra) || !nearest(to, Vec3(2, 4, 2), b, &rb)) return false;
    dtPolyRef path[kMaxPath];
    int npath = 0;
    const float fa[3] = {a.x, a.y, a.z}, fb[3] = {b.x, b.y, b.z};
    if (dtStatusFailed(query_->findPath(ra, rb, fa, fb, filter_.get(), path, &npath, kMaxPath)) || npath == 0)
        return false;
    float end[3] = {fb[0], fb[1], fb[2]};
    if (path[npath - 1] != rb) query_->closestPointOnPoly(path[npath - 1], fb, end, nullptr);
    float straight[kMaxPath * 3];
    int n = 0;
    if (dtStatusFailed(
            query_->findStraightPath(fa, end, path, npath, straight, nullptr, nullptr, &n, kMaxPath)))
        return false;
    for (int i = 0; i < n; ++i) corners.push_back(v3(straight + 3 * i));
    return !corners.empty();
}

}  // namespace mischief::detail
