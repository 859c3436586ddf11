// Frame pacing at scene start.
#include "framework/settings/FrameRate.h"

#include "core/TypeRegistry.h"
#include "platform/render/QualitySettings.h"

namespace mischief {

// Hands the two values set on the component to the global quality settings when it starts. The
// sync enum is passed on as its integer, so its numbering must be that of the sync counts.
void FrameRate::registerType(TypeRegistry& reg) {
    reg.type<FrameRate>("FrameRate")
        .field("vSync", &FrameRate::vSync)
        .field("TargetFrameRate", &FrameRate::TargetFrameRate);
}

void FrameRate::start() {
    QualitySettings::setVSyncCount(static_cast<int>(vSync));
    QualitySettings::setTargetFrameRate(TargetFrameRate);
}

}  // namespace mischief
