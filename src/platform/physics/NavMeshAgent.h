// A character that walks the scene's navigation mesh to a destination: it plans a path, steers
// along it with acceleration limits and avoids other agents.
//
// The navigation service moves it in the animation stage of each frame (scaled time). Its object's
// position and rotation follow the agent when updatePosition / updateRotation are set; otherwise
// only nextPosition() moves and desiredVelocity() says where it wants to go (for characters that
// move themselves).
#pragma once

#include <limits>

#include "core/Component.h"
#include "core/Math.h"

namespace mischief {

class TypeRegistry;
namespace detail {
struct AgentProxy;
class NavWorld;
}  // namespace detail

class NavMeshAgent : public Component {
  public:
    ~NavMeshAgent() override;

    // ---- scene data (the loader rejects speed, acceleration or radius <= 0) ----
    float speed = 3.5f;          // top speed, m/s
    float angularSpeed = 120;    // degrees per second when turning the object
    float acceleration = 8;      // m/s^2
    float stoppingDistance = 0;  // stops when the remaining distance is at most this
    bool autoBraking = true;     // slow down before the destination
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0;  // object origin above the mesh surface
    bool updatePosition = true;
    bool updateRotation = true;
    bool isStopped = false;  // holds the agent where it is (path kept)

    // Plans a path to the nearest reachable point of the mesh near `target`; false when there is
    // no mesh near the agent or the target.
    bool setDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    void resetPath();
    // Moves the agent to `p` (snapped onto the mesh) without walking; false when off the mesh.
    bool warp(Vec3 p);

    Vec3 velocity() const { return velocity_; }
    // Where the agent wants to go at what speed (before acceleration limits).
    Vec3 desiredVelocity() const { return desiredVelocity_; }
    // Along the path from the agent to the destination; infinity when it has no path.
    float remainingDistance() const { return remainingDistance_; }
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }  // paths are planned at once
    bool isOnNavMesh() const;
    // The agent's simulated position (its object's position when updatePosition is set).
    Vec3 nextPosition() const { return nextPosition_; }

    static void registerType(TypeRegistry& reg);

    void onEnable() override;
    void onDisable() override;

  private:
    friend class detail::NavWorld;

    detail::AgentProxy* proxy_ = nullptr;
    Vec3 destination_{0, 0, 0};
    Vec3 velocity_{0, 0, 0};
    Vec3 desiredVelocity_{0, 0, 0};
    Vec3 nextPosition_{0, 0, 0};
    float remainingDistance_ = std::numeric_limits<float>::infinity();
    bool hasPath_ = false;
    bool wantsDestination_ = false;  // set before the agent was on the mesh; planned when it is
};

}  // namespace mischief
