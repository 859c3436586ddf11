// Registration of the volume setting EffectsVolume.
#include "framework/settings/EffectsVolume.h"

#include "platform/ui/Slider.h"

namespace mischief {

void EffectsVolume::registerType(TypeRegistry& reg) {
    registerVolume<EffectsVolume>(reg, "EffectsVolume");
}

}  // namespace mischief
