// What the music and effects volume settings share: a linear volume from 0 to 1 kept under a
// preference key, shown on an optional slider and applied to one exposed mixer parameter (in
// decibels: 1 is 0 dB, 0 is silent). A stored value that is no volume gives the default, full
// volume, with a warning.
#pragma once

#include <memory>
#include <string_view>

#include "core/Component.h"
#include "core/Object.h"
#include "core/TypeRegistry.h"
#include "platform/audio/AudioMixer.h"

namespace mischief {

class Slider;

class MixerVolumeSetting : public Component {
  public:
    Ref<Slider> Slide;                        // optional; its change is bound to SetValue
    std::shared_ptr<const AudioMixer> Mixer;  // the mixer whose parameter is set

    static constexpr float kDefaultVolume = 1;

    void start() override;
    void SetValue();
    void ResetToDefault();

    // 0..1 to decibels for a mixer parameter.
    static float volumeToDecibels(float volume);

  protected:
    MixerVolumeSetting(std::string_view key, std::string_view parameter) : key_(key), parameter_(parameter) {}

    template <class T>
    static void registerVolume(TypeRegistry& reg, const char* name) {
        reg.type<T>(name)
            .field("Slide", static_cast<Ref<Slider> T::*>(&T::Slide))
            .field("Mixer", static_cast<std::shared_ptr<const AudioMixer> T::*>(&T::Mixer))
            .method("SetValue", static_cast<void (T::*)()>(&T::SetValue))
            .method("ResetToDefault", static_cast<void (T::*)()>(&T::ResetToDefault));
    }

  private:
    float storedVolume() const;
    void applyStored();

    std::string_view key_;
    std::string_view parameter_;
};

}  // namespace mischief
