// The Recast/Detour side of the navigation service: builds the mesh from collider geometry and runs
// a Detour crowd for the agents. Backend-only: never included by game code.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/Math.h"
#include "platform/physics/Navigation.h"
#include "platform/physics/detour/NavMeshBaker.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace mischief {
class Engine;
class NavMeshAgent;
class Scene;
}  // namespace mischief

namespace mischief::detail {

class NavWorld;

struct AgentProxy {
    NavWorld* world = nullptr;
    NavMeshAgent* agent = nullptr;
    int index = -1;  // slot in the crowd; -1 while off the mesh
    uint64_t stamp = ~0ull;
    bool warnedOff = false;
    bool arrived = false;
    bool stopped = false;
};

class NavWorld {
  public:
    explicit NavWorld(Engine& engine);
    ~NavWorld();

    bool build(const NavMeshBuildSettings& settings);
    // Starts baking, in the background, the mesh build() will want once `staged` (built, not yet
    // live) has replaced the active scene.
    void prepare(const NavMeshBuildSettings& settings, const Scene& staged);
    void clear();
    bool hasMesh() const { return mesh_ != nullptr; }
    // Builds once per scene when agents need a mesh and none was built.
    void ensureMesh(const NavMeshBuildSettings& settings);
    void sceneChanged() { triedBuild_ = false; }

    void addAgent(NavMeshAgent& a);
    void removeAgent(NavMeshAgent& a);
    bool place(AgentProxy& p);  // puts the agent into the crowd at its object's position
    bool requestDestination(AgentProxy& p, Vec3 target);
    void resetPath(AgentProxy& p);
    bool warp(AgentProxy& p, Vec3 position);
    void update(float dt);

    bool nearest(Vec3 p, Vec3 halfExtents, Vec3& out, unsigned int* ref = nullptr) const;
    bool calculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;

    const NavMeshBuildSettings* settings() const { return &settings_; }

  private:
    void applyParams(AgentProxy& p);
    float remainingOf(AgentProxy& p) const;

    Engine& engine_;
    NavMeshBuildSettings settings_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    NavMeshBaker baker_;
    std::map<const NavMeshAgent*, std::unique_ptr<AgentProxy>> agents_;
    std::vector<AgentProxy*> agentList_;
    bool triedBuild_ = false;
};

}  // namespace mischief::detail
