// Registration of the volume setting BackgroundMusicVolume.
#include "framework/settings/BackgroundMusicVolume.h"

#include "platform/ui/Slider.h"

namespace mischief {

void BackgroundMusicVolume::registerType(TypeRegistry& reg) {
    registerVolume<BackgroundMusicVolume>(reg, "BackgroundMusicVolume");
}

}  // namespace mischief
