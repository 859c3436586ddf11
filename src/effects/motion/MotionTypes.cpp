/*
 * Gathers the registration of the motion effects into one call, handing the same registry to each
 * type's own registerType().
 */
#include "effects/motion/MotionTypes.h"

#include "core/TypeRegistry.h"
#include "effects/motion/FadeInOut.h"
#include "effects/motion/FadeInOutAdvanced.h"
#include "effects/motion/Glow.h"
#include "effects/motion/LightManager.h"
#include "effects/motion/PingPongMove.h"
#include "effects/motion/RotateLoop.h"
#include "effects/motion/RotationToandFro.h"
#include "effects/motion/ScaleUpDown.h"
#include "effects/motion/SkyboxRotation.h"
#include "effects/motion/UI_SlideIn.h"
#include "effects/motion/colourChanger.h"

namespace mischief {

// A new effect needs its include above and its line here. Until a type has been registered, its
// TypeSlot holds null, so this must run before such components are looked up or added.
void registerMotionTypes(TypeRegistry& reg) {
    RotateLoop::registerType(reg);
    RotationToandFro::registerType(reg);
    ScaleUpDown::registerType(reg);
    PingPongMove::registerType(reg);
    SkyboxRotation::registerType(reg);
    Glow::registerType(reg);
    FadeInOutAdvanced::registerType(reg);
    FadeInOut::registerType(reg);
    UI_SlideIn::registerType(reg);  // with SlideType
    colourChanger::registerType(reg);
    LightManager::registerType(reg);
}

}  // namespace mischief
