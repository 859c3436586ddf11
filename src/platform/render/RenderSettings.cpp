// Render settings: the scene's one instance, else the class-wide default sky.
#include "platform/render/RenderSettings.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

RenderSettings* RenderSettings::current() {
    Engine* engine = Engine::currentOrNull();
    return engine ? current(*engine) : nullptr;
}

// The list is built on first use and shared by all engines, so readers must filter it by engine as
// current(engine) does.
std::vector<RenderSettings*>& RenderSettings::enabledInstances() {
    static std::vector<RenderSettings*> instances;
    return instances;
}

// After a normal onDisable() the instance has already left the list, and erasing an absent pointer
// changes nothing.
RenderSettings::~RenderSettings() {
    std::erase(enabledInstances(), this);
}

void RenderSettings::onEnable() {
    enabledInstances().push_back(this);
}

void RenderSettings::onDisable() {
    std::erase(enabledInstances(), this);
}

// Takes the first usable instance in the engine's active scene, else the first usable one from its
// other scenes. The loop can't stop at a persistent one, because an active scene's instance may
// have been enabled later.
RenderSettings* RenderSettings::current(const Engine& engine) {
    RenderSettings* persistent = nullptr;
    for (RenderSettings* s : enabledInstances()) {
        Engine& own = s->engine();
        if (&own != &engine || !s->isActiveAndEnabled() || s->object().isDestroyed()) continue;
        if (&s->object().scene() == &own.activeScene()) return s;
        if (!persistent) persistent = s;
    }
    return persistent;
}

SkyMaterial& RenderSettings::defaultSky() {
    static SkyMaterial sky;
    return sky;
}

SkyMaterial& RenderSettings::sky() {
    RenderSettings* s = current();
    return s ? s->skybox : defaultSky();
}

void RenderSettings::registerType(TypeRegistry& reg) {
    // The reset assigns into the existing object, so references handed out by defaultSky() stay
    // valid and see the restored values.
    reg.type<RenderSettings>("RenderSettings")
        .classState([] { defaultSky() = SkyMaterial{}; })
        .field("skybox", &RenderSettings::skybox)
        .field("ambientLight", &RenderSettings::ambientLight)
        .field("fog", &RenderSettings::fog)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogStart", &RenderSettings::fogStart)
        .field("fogEnd", &RenderSettings::fogEnd);
}

}  // namespace mischief
