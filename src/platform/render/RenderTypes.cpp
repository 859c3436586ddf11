// Render folder registration and installation into an engine.
#include "platform/render/RenderTypes.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderService.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkyMaterial.h"
#include "platform/render/sdl/Window.h"

namespace mischief {

void registerRenderTypes(TypeRegistry& reg) {
    // This one name stands for the whole set: once "Renderer" is known none of the calls below
    // run, so it must not be registered alone beforehand.
    if (reg.find("Renderer")) return;  // registered already
    SkyMaterial::registerType(reg);
    Renderer::registerType(reg);
    MeshRenderer::registerType(reg);
    LineRenderer::registerType(reg);
    Camera::registerType(reg);
    Light::registerType(reg);
    ParticleSystem::registerType(reg);
    RenderSettings::registerType(reg);
    // Only a reset function is registered here, under a name, with no fields.
    reg.classState("QualitySettings", &QualitySettings::reset);
}

void installRenderAssets(Engine& engine) {
    Material::registerLoader(engine.assets());
}

// The service is built before addService() is entered. If its constructor throws, the engine gains
// no service, and the window, already moved in, is destroyed with it.
RenderService& installRender(Engine& engine, std::unique_ptr<Window> window) {
    return engine.addService(std::make_unique<RenderService>(engine, std::move(window)));
}

}  // namespace mischief
