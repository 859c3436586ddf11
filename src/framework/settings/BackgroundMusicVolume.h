// The music volume setting: key "BackgroundMusicVolume", mixer parameter "MusicVolume".
#pragma once

#include "framework/base/PrefKeys.h"
#include "framework/settings/MixerVolumeSetting.h"

namespace mischief {

class BackgroundMusicVolume : public MixerVolumeSetting {
  public:
    static constexpr std::string_view kMixerParameter = "MusicVolume";

    BackgroundMusicVolume() : MixerVolumeSetting(PrefKeys::BackgroundMusicVolume, kMixerParameter) {}

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
