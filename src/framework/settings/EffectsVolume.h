// The effects volume setting: key "EffectsVolume", mixer parameter "EffectsVolume".
#pragma once

#include "framework/base/PrefKeys.h"
#include "framework/settings/MixerVolumeSetting.h"

namespace mischief {

class EffectsVolume : public MixerVolumeSetting {
  public:
    static constexpr std::string_view kMixerParameter = "EffectsVolume";

    EffectsVolume() : MixerVolumeSetting(PrefKeys::EffectsVolume, kMixerParameter) {}

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
