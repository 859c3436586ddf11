// NavMeshAgent: the component side of a navigation agent; the navigation service moves it.
#include "platform/physics/NavMeshAgent.h"

#include <cmath>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/physics/Navigation.h"
#include "platform/physics/detour/NavWorld.h"

namespace mischief {

// Forwards an agent's requests to the navigation world through a proxy that exists only while the
// agent is registered there. Enabling joins the world and then places the agent; destinations,
// warps and path resets go through the proxy after that. Disabling or destroying the component
// takes it out again. Calls made without a proxy fail or change only the component's own state.
NavMeshAgent::~NavMeshAgent() {
    if (proxy_ && proxy_->world) proxy_->world->removeAgent(*this);
}

bool NavMeshAgent::setDestination(Vec3 target) {
    // Refuses NaN and infinity before the target can reach path planning.
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) return false;
    if (!proxy_) {
        Log::error(
            "SetDestination can only be called on an active agent that has been placed on a NavMesh (" +
            object().path() + ").");
        return false;
    }
    return proxy_->world->requestDestination(*proxy_, target);
}

void NavMeshAgent::resetPath() {
    if (proxy_)
        proxy_->world->resetPath(*proxy_);
    else {
        // With no world to ask, the pending request and the path state are cleared here, and the
        // distance returns to its no-path value.
        wantsDestination_ = hasPath_ = false;
        remainingDistance_ = std::numeric_limits<float>::infinity();
    }
}

bool NavMeshAgent::warp(Vec3 p) {
    if (!proxy_) return false;
    return proxy_->world->warp(*proxy_, p);
}

bool NavMeshAgent::isOnNavMesh() const {
    // Being registered is not enough: a negative index means the agent has a proxy but no place on
    // the mesh.
    return proxy_ && proxy_->index >= 0;
}

void NavMeshAgent::onEnable() {
    if (Navigation* n = Navigation::of(engine())) {
        // Must come before place(), since the next line relies on the proxy this sets.
        n->world().addAgent(*this);
        proxy_->world->place(*proxy_);
    } else {
        Log::error("NavMeshAgent on " + object().path() +
                   " has no navigation service (call installPhysics).");
    }
}

void NavMeshAgent::onDisable() {
    if (proxy_ && proxy_->world) proxy_->world->removeAgent(*this);
    // Keeps hasPath() from reporting a path while the agent is disabled.
    hasPath_ = false;
}

void NavMeshAgent::registerType(TypeRegistry& reg) {
    reg.type<NavMeshAgent>("NavMeshAgent")
        .field("speed", &NavMeshAgent::speed)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("autoBraking", &NavMeshAgent::autoBraking)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("baseOffset", &NavMeshAgent::baseOffset)
        .field("updatePosition", &NavMeshAgent::updatePosition)
        .field("updateRotation", &NavMeshAgent::updateRotation)
        .field("isStopped", &NavMeshAgent::isStopped)
        .method("ResetPath", &NavMeshAgent::resetPath)
        .validate([](const NavMeshAgent& a) -> std::string {
            auto bad = [](float v) { return !std::isfinite(v) || v <= 0; };
            if (bad(a.speed)) return "speed must be positive";
            if (bad(a.acceleration)) return "acceleration must be positive";
            if (bad(a.radius)) return "radius must be positive";
            if (bad(a.height)) return "height must be positive";
            // Zero is allowed here, unlike the values above, and is the default.
            if (!std::isfinite(a.stoppingDistance) || a.stoppingDistance < 0)
                return "stoppingDistance must not be negative";
            return "";
        });
}

}  // namespace mischief
