// Walking along prepared points at a constant speed, facing the way it goes.
#include "platform/animation/WaypointPathFollower.h"

#include <cmath>

#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"

namespace mischief {

// Moves the object along its points by spending a distance budget of speed times frame time, then
// turns it toward the last direction walked. The waypoint objects take precedence over the plain
// points as soon as there is one, and are read afresh during each update, so they may move.
// Progress lives in target_ and finished_, which update advances and restart resets.
int WaypointPathFollower::pointCount() const {
    return static_cast<int>(waypoints.empty() ? points.size() : waypoints.size());
}

// `index` must lie in 0..pointCount()-1 and is not checked. A removed waypoint yields the
// follower's own position.
Vec3 WaypointPathFollower::pointAt(int index) const {
    if (!waypoints.empty()) {
        SceneObject* o = waypoints[static_cast<size_t>(index)].get();
        return o ? o->transform().position() : transform().position();
    }
    return points[static_cast<size_t>(index)];
}

// Leaves the object where it is; the next update walks from there to the first point.
void WaypointPathFollower::restart() {
    target_ = 0;
    finished_ = false;
}

void WaypointPathFollower::update() {
    const int count = pointCount();
    if (finished_ || count == 0) return;
    // The list may have become shorter since the last update.
    if (target_ >= count) target_ = 0;
    const float dt = time().deltaTime();
    if (dt <= 0 || speed <= 0) return;
    Transform& t = transform();
    Vec3 pos = t.position();
    float budget = speed * dt;
    Vec3 heading{0, 0, 0};
    // Several points may be passed in one long frame; the leftover distance carries on.
    for (int guard = 0; budget > 0 && !finished_ && guard < count + 1; ++guard) {
        if (!waypoints.empty() &&
            !waypoints[static_cast<size_t>(target_)]) {  // a removed waypoint is skipped
            if (++target_ >= count) {
                if (loop)
                    target_ = 0;
                else
                    finished_ = true;
            }
            // Skipping spends no budget, so with `loop` and every waypoint removed only the guard
            // ends the rounds.
            continue;
        }
        Vec3 goal = pointAt(target_);
        if (keepHeight) goal.y = pos.y;
        const Vec3 to = goal - pos;
        const float d = glm::length(to);
        // Avoids dividing by zero on coinciding points and keeps the earlier heading.
        if (d > 1e-6f) heading = to / d;
        // With a budget of 0.15 and a point 0.1 away, it lands exactly on the point and carries
        // 0.05 toward the next.
        if (d <= budget) {
            pos = goal;
            budget -= d;
            if (++target_ >= count) {
                if (loop)
                    target_ = 0;
                else
                    finished_ = true;
            }
        } else {
            pos += heading * budget;
            budget = 0;
        }
    }
    t.setPosition(pos);
    if (faceDirection) {
        // Height is dropped so the object stays upright; purely vertical travel leaves its
        // rotation alone.
        Vec3 flat{heading.x, 0, heading.z};
        if (glm::length(flat) > 1e-4f) {
            const Quat want = lookRotation(glm::normalize(flat));
            t.setRotation(turnSpeed > 0 ? rotateTowards(t.rotation(), want, turnSpeed * dt) : want);
        }
    }
    // Comes last, so the actions see the final position, and a restart() among them is not
    // overwritten.
    if (finished_) onFinished.invoke();
}

void WaypointPathFollower::registerType(TypeRegistry& reg) {
    reg.type<WaypointPathFollower>("WaypointPathFollower")
        .field("waypoints", &WaypointPathFollower::waypoints)
        .field("points", &WaypointPathFollower::points)
        .field("speed", &WaypointPathFollower::speed)
        .field("turnSpeed", &WaypointPathFollower::turnSpeed)
        .field("faceDirection", &WaypointPathFollower::faceDirection)
        .field("keepHeight", &WaypointPathFollower::keepHeight)
        .field("loop", &WaypointPathFollower::loop)
        .field("onFinished", &WaypointPathFollower::onFinished)
        .method("restart", &WaypointPathFollower::restart)
        .validate([](const WaypointPathFollower& f) {
            // An empty string means valid. Zero passes and makes the follower stand still.
            return f.speed >= 0 ? std::string{} : std::string("speed must not be negative");
        });
}

}  // namespace mischief
