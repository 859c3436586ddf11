/*
 * Finds the image on its own object and sets the hit threshold a single time, at start.
 */
#include "effects/toggles/ImageAlphaHitThreshold.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/ui/Image.h"

namespace mischief {

void ImageAlphaHitThreshold::start() {
    // Overwrites any reference the scene stored in this field; without an image the component has
    // no effect.
    theButton = object().getComponent<Image>();
    if (theButton) theButton->alphaHitTestMinimumThreshold = kThreshold;
}

void ImageAlphaHitThreshold::registerType(TypeRegistry& reg) {
    reg.type<ImageAlphaHitThreshold>("ImageAlphaHitThreshold")
        .field("theButton", &ImageAlphaHitThreshold::theButton)
        .field("MinimumThreshold", &ImageAlphaHitThreshold::MinimumThreshold);
}

}  // namespace mischief
