// The navigation service: mesh building on scene load and agent movement each frame.
#include "platform/physics/Navigation.h"

#include <stdexcept>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/detour/NavWorld.h"

namespace mischief {
namespace {

bool hasAgents(const Scene& scene) {
    for (const auto& o : scene.objects())
        if (!o->isDestroyed() && o->getComponent<NavMeshAgent>()) return true;
    return false;
}

}  // namespace

Navigation::Navigation(Engine& engine)
    : engine_(engine), world_(std::make_unique<detail::NavWorld>(engine)) {}

Navigation::~Navigation() = default;

Navigation& Navigation::get() {
    Engine* e = Engine::currentOrNull();
    Navigation* n = e ? of(*e) : nullptr;
    if (!n) {
        Log::error("No navigation service is installed in the running engine (call installPhysics).");
        throw std::runtime_error("no navigation service");
    }
    return *n;
}

Navigation* Navigation::of(Engine& engine) {
    return engine.service<Navigation>();
}

void Navigation::animate(float dt) {
    if (dt > 0) world_->update(dt);
}

void Navigation::sceneStaged(Scene& scene) {
    // The same scenes pay as in sceneLoaded(), only earlier and off the game thread.
    if (hasAgents(scene) || hasAgents(engine_.persistentScene())) world_->prepare(settings, scene);
}

void Navigation::sceneLoaded(Scene& scene) {
    world_->sceneChanged();
    // Only scenes with agents pay for a mesh; a scene that gets agents later builds on demand.
    if (!engine_.findObjectsOfType<NavMeshAgent>(true).empty()) build();
    (void)scene;
}

void Navigation::sceneUnloading(Scene& scene) {
    (void)scene;
    world_->clear();
    world_->sceneChanged();
}

bool Navigation::build() {
    const bool ok = world_->build(settings);
    if (!ok) Log::warning("Navigation mesh: the scene has no walkable static colliders.");
    return ok;
}

bool Navigation::hasNavMesh() const {
    return world_->hasMesh();
}

bool Navigation::samplePosition(Vec3 p, float maxDistance, Vec3& onMesh) const {
    if (!(maxDistance > 0)) return false;
    Vec3 q;
    if (!world_->nearest(p, Vec3(maxDistance), q)) return false;
    if (glm::length(q - p) > maxDistance) return false;
    onMesh = q;
    return true;
}

bool Navigation::calculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
    return world_->calculatePath(from, to, corners);
}

}  // namespace mischief
