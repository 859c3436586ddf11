// The ear of the scene: its transform places spatial sounds. The global listener volume and pause
// are class-wide, as game code expects (`AudioListener::setVolume(0)` silences everything); they
// act on the audio service of the current engine.
#pragma once

#include "core/Component.h"

namespace mischief {

class AudioService;
class TypeRegistry;

class AudioListener : public Component {
  public:
    // Linear 0..1, applied after every mixer group.
    static float volume();
    static void setVolume(float volume);
    // While paused, every source holds its place.
    static bool pause();
    static void setPause(bool paused);

    void onEnable() override;
    void onDisable() override;
    ~AudioListener() override;

    static void registerType(TypeRegistry& reg);

  private:
    friend class AudioService;
    AudioService* service_ = nullptr;
};

}  // namespace mischief
