// Per-scene look: the sky material, ambient light and fog. A scene holds at most one (on any
// object); without one the class-wide defaults apply. Scene effects reach the sky through
// RenderSettings::sky() whether or not anything is drawn (headless runs read it too).
#pragma once

#include <vector>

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

    // The enabled settings of the current engine's scenes (the active scene's before the
    // persistent one's), or null.
    static RenderSettings* current();
    static RenderSettings* current(const Engine& engine);
    // The sky in use: the current settings' own, or the class-wide default sky (which lives as
    // long as the process, as a shared material asset would).
    static SkyMaterial& sky();
    static SkyMaterial& defaultSky();

    ~RenderSettings() override;
    void onEnable() override;
    void onDisable() override;

    static void registerType(TypeRegistry& reg);

  private:
    // Every enabled instance, of any engine, in the order they were enabled: the sky is read every
    // frame, and searching the scenes' objects for it each time cost more than the rest of the
    // frame's logic. Instances leave on disable and, when an engine tears down without hooks, on
    // destruction.
    static std::vector<RenderSettings*>& enabledInstances();
};

}  // namespace mischief
