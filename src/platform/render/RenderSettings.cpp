// Render settings: the scene's one instance, else the class-wide default sky.
#include "platform/render/RenderSettings.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"

namespace mischief {

RenderSettings* RenderSettings::current() {
    Engine* engine = Engine::currentOrNull();
    return engine ? current(*engine) : nullptr;
}

RenderSettings* RenderSettings::current(const Engine& engine) {
    for (RenderSettings* s : engine.findObjectsOfType<RenderSettings>())
        if (s->isActiveAndEnabled()) return s;
    return nullptr;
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
