// Per-scene look: the sky material, ambient light and fog. A scene holds at most one (on any
// object); without one the class-wide defaults apply. Scene effects reach the sky through
// RenderSettings::sky() whether or not anything is drawn (headless runs read it too).
#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "platform/render/SkyMaterial.h"

namespace mischief {

class Engine;
class TypeRegistry;

class RenderSettings : public Component {
  public:
    SkyMaterial skybox;
    Color ambientLight{0.42f, 0.45f, 0.52f, 1};
    bool fog = true;
    Color fogColor{0.78f, 0.85f, 0.92f, 1};
    float fogStart = 40;
    float fogEnd = 250;

    // The enabled settings of the current engine's scenes, or null.
    static RenderSettings* current();
    static RenderSettings* current(const Engine& engine);
    // The sky in use: the current settings' own, or the class-wide default sky (which lives as
    // long as the process, as a shared material asset would).
    static SkyMaterial& sky();
    static SkyMaterial& defaultSky();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
