/*
 * Converts seconds of stay into a gauge fill and writes that fill to the gauge's Image.
 */
#include "missions/parking/StayGauge.h"

#include <algorithm>

#include "core/Log.h"
#include "core/SceneObject.h"
#include "platform/ui/Image.h"

namespace mischief {

float stayFill(float seconds, float maxValue) {
    // A stay of 2.5 s gives t = 0.5; from 5 s on t stays at 1.
    const float t = std::clamp(seconds * 0.2f, 0.f, 1.f);
    return maxValue * t;
}

void showStayFill(SceneObject* gauge, float fill) {
    if (!gauge) return;
    if (Image* image = gauge->getComponent<Image>()) {
        image->fillAmount = fill;
        return;
    }
    // Shared by all gauges: after the first warning, another gauge without an Image is skipped
    // silently.
    static bool said = false;
    if (!said) Log::warning("stay gauge " + gauge->path() + " has no Image; its progress cannot show");
    said = true;
}

}  // namespace mischief
