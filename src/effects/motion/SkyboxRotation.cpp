/*
 * Reads the sky's angle once, then advances its own copy and writes it back each frame, so an
 * angle set elsewhere in between is overwritten.
 */
#include "effects/motion/SkyboxRotation.h"

#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "platform/render/RenderSettings.h"

namespace mischief {

namespace {
constexpr const char* kRotation = "_Rotation";
}

void SkyboxRotation::start() {
    // Replaces any value the scene stored in this registered field.
    StartingRotation = RenderSettings::sky().getFloat(kRotation);
}

void SkyboxRotation::update() {
    StartingRotation += RotationSpeed * time().deltaTime();
    RenderSettings::sky().setFloat(kRotation, StartingRotation);
}

void SkyboxRotation::registerType(TypeRegistry& reg) {
    reg.type<SkyboxRotation>("SkyboxRotation")
        .field("RotationSpeed", &SkyboxRotation::RotationSpeed)
        .field("StartingRotation", &SkyboxRotation::StartingRotation);
}

}  // namespace mischief
