// The navigation service: builds a navigation mesh from the scene's static solid colliders when a
// scene finishes loading (or when asked), and moves NavMeshAgents over it every frame. A scene
// loaded asynchronously has its mesh baked in the background while it waits to go live.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Math.h"
#include "core/Service.h"

namespace mischief {

class Engine;
namespace detail {
class NavWorld;
}

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;   // highest step an agent walks up
    float maxSlope = 45.0f;  // degrees
    float cellSize = 0.2f;   // grown for large scenes so the grid stays within maxGridCells a side
    float cellHeight = 0.1f;
    int maxGridCells = 1200;
    uint32_t layerMask = 0xFFFFFFFFu;  // layers whose static colliders count
    bool operator==(const NavMeshBuildSettings&) const = default;
};

class Navigation : public Service {
  public:
    explicit Navigation(Engine& engine);
    ~Navigation() override;

    // The navigation service of Engine::current(); throws when none was installed.
    static Navigation& get();
    static Navigation* of(Engine& engine);

    const char* name() const override { return "navigation"; }
    void animate(float dt) override;
    void sceneStaged(Scene& scene) override;
    void sceneLoaded(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;

    NavMeshBuildSettings settings;
    // Rebuilds the mesh from the static solid colliders of every live scene. False (with a
    // warning) when there is nothing walkable. Agents on the old mesh are placed on the new one.
    bool build();
    bool hasNavMesh() const;
    // Nearest mesh point within maxDistance of p.
    bool samplePosition(Vec3 p, float maxDistance, Vec3& onMesh) const;
    // The corner points of the walk from `from` to `to` (both snapped to the mesh).
    bool calculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;

    detail::NavWorld& world() { return *world_; }

  private:
    Engine& engine_;
    std::unique_ptr<detail::NavWorld> world_;
};

}  // namespace mischief
