// The waypoint path follower: walks its object along a path of points prepared in the scene at a
// constant speed, turning to face the direction of travel.
//
// It walks while enabled (scenes keep it disabled until the moment the walk should start), pauses
// when disabled and goes on from there when enabled again; at the last point it stops (or starts
// over with `loop`). Scaled time.
#pragma once

#include <vector>

#include "core/ActionList.h"
#include "core/Component.h"
#include "core/Math.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class WaypointPathFollower : public Component {
  public:
    // ---- scene data ----
    std::vector<Ref<SceneObject>> waypoints;  // world positions of these objects, in order
    std::vector<Vec3> points;                 // used when `waypoints` is empty: world positions
    float speed = 1.5f;                       // units per second
    float turnSpeed = 540;                    // degrees per second toward the travel direction; 0 snaps
    bool faceDirection = true;
    bool keepHeight = true;  // walk on the object's own height (only x and z of the points count)
    bool loop = false;       // after the last point, head for the first again
    ActionList onFinished;   // run once on reaching the last point (never with `loop`)

    // Index of the point being walked to; equals the point count once finished.
    int targetIndex() const { return target_; }
    bool finished() const { return finished_; }
    // Starts the path again from its first point.
    void restart();
    int pointCount() const;
    Vec3 pointAt(int index) const;

    void update() override;

    static void registerType(TypeRegistry& reg);

  private:
    int target_ = 0;
    bool finished_ = false;
};

}  // namespace mischief
