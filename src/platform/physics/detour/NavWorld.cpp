// The navigation mesh from the static solid colliders (gathered here, baked by NavMeshBaker), and
// agent movement over it (Detour crowd): path planning, steering with acceleration limits and
// mutual avoidance.
#include "platform/physics/detour/NavWorld.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeMath.h"

namespace mischief::detail {

namespace {

// Turns level colliders into a Detour navigation mesh and moves agents over it with a crowd
// simulation. Collider triangles go into a NavInput, the baker turns that into mesh data, and
// build() sets up mesh, query and crowd from it; clear() frees the three together. Agents register
// first and get a crowd slot later, when place() finds mesh near their object; an index of -1
// marks an agent without a slot. update() hands script changes to the crowd, steps it, then writes
// the results back to agents and transforms.
constexpr int kMaxAgents = 128;
// Caps both the polygons of a path and the corners of its straightened form, so the stack buffers
// sized from it must be passed with this same limit.
constexpr int kMaxPath = 256;

// Appends the triangles of static solid colliders to a bake's input.
struct Geometry {
    NavInput& input;
    // Corner i takes its signs from the bits of i: 5 (binary 101) is +x, -y, +z. The face table
    // relies on this numbering, so the two must change together.
    void addBox(const ScaledShape& s) {
        std::vector<float>& verts = input.verts;
        // Indices count vertices, not floats, and start after what earlier colliders added: 24
        // floats already present give a base of 8.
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
        for (auto& t : f) input.tris.insert(input.tris.end(), {base + t[0], base + t[1], base + t[2]});
    }
    void addMesh(const MeshCollider& m) {
        std::vector<float>& verts = input.verts;
        const int base = static_cast<int>(verts.size() / 3);
        const Transform& t = m.object().transform();
        for (Vec3 v : m.vertices) {
            // The centre offset is added before scaling, so it is scaled and rotated along with
            // the vertex.
            const Vec3 w = t.position() + t.rotation() * ((v + m.center) * t.lossyScale());
            verts.insert(verts.end(), {w.x, w.y, w.z});
        }
        const int n = static_cast<int>(m.vertices.size());
        // The bound drops an incomplete last triangle: 7 indices give two triangles and the
        // seventh is ignored.
        for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
            const int a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
            // Indices are checked against this mesh's own vertex count, before the base is added;
            // a bad one would otherwise point into another collider's vertices or past the end.
            if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
            // Clockwise seen from the front (the scene data's winding) is what Recast wants.
            input.tris.insert(input.tris.end(), {base + a, base + b, base + c});
        }
    }
    // The static solid colliders of `o`; `inPlay` tells whether a component takes part.
    template <class InPlay>
    void addStaticColliders(const SceneObject& o, InPlay inPlay) {
        const int layer = o.layer();
        // The range test comes first because the shift needs a layer from 0 to 31. A mask of 5
        // (binary 101) lets layers 0 and 2 through.
        if (layer < 0 || layer > 31 || !((input.settings.layerMask >> layer) & 1u)) return;
        for (Collider* c : o.getComponents<Collider>()) {
            if (!inPlay(*c) || c->isTrigger) continue;
            // A body excludes its collider only if the body itself takes part. Plane and mesh
            // shapes are kept even with a body attached.
            if (Rigidbody* rb = c->attachedRigidbody();
                rb && inPlay(*rb) && c->shape() != ColliderShape::Plane && c->shape() != ColliderShape::Mesh)
                continue;  // moving bodies are not level geometry
            if (c->shape() == ColliderShape::Mesh)
                addMesh(static_cast<const MeshCollider&>(*c));
            else
                addBox(scaledShape(*c));
        }
    }
};

// Whether `o` will be active once its scene is live (the scene may not be yet).
bool activeOnceLive(const SceneObject& o) {
    // One inactive ancestor is enough to rule the object out, so the walk goes up to the root.
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (!t->object().activeSelf()) return false;
    return true;
}

Vec3 v3(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace

// The filter accepts polygons that carry kWalkFlag and is shared by the point and path queries
// here. The crowd steers with its own filter, chosen in applyParams().
NavWorld::NavWorld(Engine& engine) : engine_(engine), filter_(std::make_unique<dtQueryFilter>()) {
    filter_->setIncludeFlags(kWalkFlag);
    filter_->setExcludeFlags(0);
}

NavWorld::~NavWorld() {
    // Agents can outlive this object, so their back pointers are cut while the proxies still
    // exist.
    for (AgentProxy* p : agentList_) p->agent->proxy_ = nullptr;
    clear();
}

void NavWorld::clear() {
    // Slots belong to the crowd about to be freed; an index kept past this point would refer to a
    // slot in a crowd that is gone.
    for (AgentProxy* p : agentList_) p->index = -1;
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    crowd_ = nullptr;
    query_ = nullptr;
    mesh_ = nullptr;
}

bool NavWorld::build(const NavMeshBuildSettings& settings) {
    // Set before anything can fail, so that ensureMesh() does not repeat a failed bake at each
    // update; sceneChanged() allows the next attempt.
    triedBuild_ = true;
    settings_ = settings;
    clear();

    NavInput input;
    input.settings = settings;
    Geometry geo{input};
    engine_.forEachObject(false, [&](SceneObject& o) {
        geo.addStaticColliders(o, [](const Component& c) { return c.isActiveAndEnabled(); });
    });
    if (input.tris.empty()) return false;
    const std::shared_ptr<const NavData> data = baker_.bake(std::move(input));
    if (!data) return false;

    // The mesh owns (and frees) its own copy: the baker keeps the original for the next load.
    auto* navData = static_cast<unsigned char*>(dtAlloc(data->size(), DT_ALLOC_PERM));
    if (!navData) return false;
    std::copy(data->begin(), data->end(), navData);
    const int navDataSize = static_cast<int>(data->size());
    mesh_ = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh takes over the buffer only when init succeeds. After a
    // failure it is still ours, hence the dtFree before clear() releases the mesh object.
    if (!mesh_ || dtStatusFailed(mesh_->init(navData, navDataSize, DT_TILE_FREE_DATA))) {
        dtFree(navData);
        clear();
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    crowd_ = dtAllocCrowd();
    // 2048 is the search node limit of the query. The crowd is told the largest agent radius to
    // expect: a build radius of 0.8 gives 3.2, while 0.3 gives 1.2 and is raised to 2.
    if (!query_ || dtStatusFailed(query_->init(mesh_, 2048)) || !crowd_ ||
        !crowd_->init(kMaxAgents, std::max(settings.agentRadius * 4, 2.0f), mesh_)) {
        clear();
        return false;
    }
    // Agents wait to be placed again at their next update.
    for (AgentProxy* p : agentList_) p->index = -1;
    return true;
}

void NavWorld::prepare(const NavMeshBuildSettings& settings, const Scene& staged) {
    // The geometry as build() will gather it once `staged` is live, unless its objects' own hooks
    // change it on the way: then build() finds no match and bakes on the spot.
    NavInput input;
    input.settings = settings;
    Geometry geo{input};
    // Components of a staged scene are judged by their own enabled flag and the active flags up
    // the hierarchy, since the scene is not live yet.
    const auto inPlay = [](const Component& c) { return c.enabled() && activeOnceLive(c.object()); };
    for (const Scene* scene : {&staged, static_cast<const Scene*>(&engine_.persistentScene())})
        for (const auto& o : scene->objects())
            if (!o->isDestroyed() && activeOnceLive(*o)) geo.addStaticColliders(*o, inPlay);
    if (!input.tris.empty()) baker_.bakeInBackground(std::move(input));
}

void NavWorld::ensureMesh(const NavMeshBuildSettings& settings) {
    if (mesh_ || triedBuild_) return;
    build(settings);
}

// ---------------------------------------------------------------- agents

void NavWorld::addAgent(NavMeshAgent& a) {
    // Registering twice keeps the first proxy. The map owns the proxy on the heap, so the raw
    // pointers in the agent, the list and the crowd's user data stay valid as the containers
    // change.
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
    // The crowd slot is released while the index is still readable, and the list entry goes before
    // the map entry, whose erasure destroys the proxy.
    if (crowd_ && it->second->index >= 0) crowd_->removeAgent(it->second->index);
    a.proxy_ = nullptr;
    a.velocity_ = a.desiredVelocity_ = Vec3(0);
    std::erase(agentList_, it->second.get());
    agents_.erase(it);
}

// Runs for each placed agent at every update, so changes to the agent's public fields take effect
// at the next step. Radius and height keep a small positive minimum, and negative speed or
// acceleration becomes 0.
void NavWorld::applyParams(AgentProxy& p) {
    if (!crowd_ || p.index < 0) return;
    const NavMeshAgent& a = *p.agent;
    dtCrowdAgentParams ap{};
    ap.radius = std::max(a.radius, 0.01f);
    ap.height = std::max(a.height, 0.01f);
    ap.maxAcceleration = std::max(a.acceleration, 0.0f);
    ap.maxSpeed = std::max(a.speed, 0.0f);
    // Both ranges grow with the agent: a radius of 0.5 looks for neighbours and walls within 6
    // units and optimises the path within 15.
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
    // Detour reports success even when the search box holds no polygon, and then leaves the
    // reference at 0, so both are tested. On failure `out` is left untouched.
    if (dtStatusFailed(query_->findNearestPoly(c, e, filter_.get(), &ref, pt)) || !ref) return false;
    out = v3(pt);
    if (refOut) *refOut = ref;
    return true;
}

bool NavWorld::place(AgentProxy& p) {
    // A placed agent returns at once, which also lets requestDestination() call this freely. To
    // move an agent to a new spot, its index must be reset to -1 first.
    if (p.index >= 0) return true;
    ensureMesh(settings_);
    if (!crowd_) return false;
    NavMeshAgent& a = *p.agent;
    // The base offset is the height of the object above the mesh, so it is taken off before the
    // search and added again when a position is written back.
    const Vec3 at = a.transform().position() - Vec3(0, a.baseOffset, 0);
    Vec3 onMesh;
    if (!nearest(at, Vec3(a.radius * 2 + 0.5f, a.height, a.radius * 2 + 0.5f), onMesh)) {
        // Placement is tried again at each update while the agent is off the mesh; the flag limits
        // this to one warning until it has been placed.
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
    // The object may stand slightly off the mesh point found. This value tells update() not to
    // take that difference for a move by a script.
    p.stamp = ~0ull;
    // A destination survives the loss of a slot and is requested again here. The index is already
    // set, so the nested place() call returns immediately.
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
    // A stopped agent records the destination without starting to move; update() sends the request
    // when it sees isStopped turn false.
    if (!a.isStopped) crowd_->requestMoveTarget(p.index, ref, pos);
    a.hasPath_ = true;
    std::vector<Vec3> corners;
    // The crowd has not planned its path yet, so the length is computed here to give a usable
    // distance straight away. Corners (0,0,0), (3,0,0), (3,0,4) add up to 3 + 4 = 7.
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
    // Infinity stands for an unknown distance, so a comparison with the stopping distance cannot
    // pass by accident.
    a.remainingDistance_ = std::numeric_limits<float>::infinity();
    if (crowd_ && p.index >= 0) crowd_->resetMoveTarget(p.index);
}

bool NavWorld::warp(AgentProxy& p, Vec3 position) {
    NavMeshAgent& a = *p.agent;
    ensureMesh(settings_);
    Vec3 onMesh;
    // The mesh is searched before anything changes, so a failed warp leaves the agent and its
    // object where they were.
    if (!nearest(position, Vec3(a.radius + 0.5f, a.height, a.radius + 0.5f), onMesh)) return false;
    if (crowd_ && p.index >= 0) crowd_->removeAgent(p.index);
    p.index = -1;
    // The object has to move before place(), which reads the transform to choose the new slot's
    // position.
    a.transform().setPosition(onMesh + Vec3(0, a.baseOffset, 0));
    return place(p);
}

// Measures along the corners of the crowd's current corridor, not in a straight line. The caller
// must have a crowd and a placed agent. While the target is not valid, as during planning or
// velocity control, the result is infinity.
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
        // The stamp was stored after this class's own last write, so a different one means that
        // something else changed the transform.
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
                // The corridor slides its start along the mesh towards the object, which keeps the
                // agent's position on walkable polygons and its path connected to it.
                ag->corridor.movePosition(pos, query_, filter_.get());
                dtVcopy(ag->npos, ag->corridor.getPos());
            }
        }
        // Compares with the state last passed on, so the crowd gets a request when the flag
        // changes and not at every step.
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

    // Parameters, moves and stop requests must be in place before this step; the loop below reads
    // what it produced.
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
            // Below this speed the direction is mostly noise, and a zero vector could not be
            // normalised, so the object keeps its heading.
            if (glm::length(flat) > 0.1f) {
                const Quat want = lookRotation(glm::normalize(flat));
                // The turn per step is limited: an angularSpeed of 120 and a dt of 0.02 allow 2.4.
                t.setRotation(rotateTowards(t.rotation(), want, a.angularSpeed * dt));
            }
        }
        // Taken after both writes above, otherwise the agent's own movement would look like a
        // script's at the next update.
        p->stamp = t.changeStamp();
    }
}

bool NavWorld::calculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
    corners.clear();
    if (!query_) return false;
    Vec3 a, b;
    unsigned int ra = 0, rb = 0;
    // Both ends are snapped to the mesh within 2 units sideways and 4 up or down; if either finds
    // nothing, there is no path.
    if (!nearest(from, Vec3(2, 4, 2), a, &ra) || !nearest(to, Vec3(2, 4, 2), b, &rb)) return false;
    dtPolyRef path[kMaxPath];
    int npath = 0;
    const float fa[3] = {a.x, a.y, a.z}, fb[3] = {b.x, b.y, b.z};
    if (dtStatusFailed(query_->findPath(ra, rb, fa, fb, filter_.get(), path, &npath, kMaxPath)) || npath == 0)
        return false;
    float end[3] = {fb[0], fb[1], fb[2]};
    // Detour returns a partial path when the goal cannot be reached. The end is then pulled back
    // to the last polygon reached, so the call still succeeds with corners that stop short of
    // `to`.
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
