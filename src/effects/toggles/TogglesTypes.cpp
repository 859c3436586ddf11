/*
 * Gathers the registration of the toggle components behind one call, so that a caller needs none
 * of their headers. The same registry is passed to each class's static registerType(), which adds
 * the type under its name with any fields and methods it exposes. A new component needs both its
 * include and a line in this function, or it will not be registered from here.
 */
#include "effects/toggles/TogglesTypes.h"

#include "core/TypeRegistry.h"
#include "effects/toggles/DemoScript.h"
#include "effects/toggles/DisableOnEnable.h"
#include "effects/toggles/EnableAfterDelay.h"
#include "effects/toggles/EnableOnEnable.h"
#include "effects/toggles/EnableWhenAllEnable.h"
#include "effects/toggles/ImageAlphaHitThreshold.h"
#include "effects/toggles/LayerTest.h"
#include "effects/toggles/NewBehaviourScript.h"
#include "effects/toggles/SetState.h"
#include "effects/toggles/Test.h"
#include "effects/toggles/setActiveOnAwake.h"
#include "effects/toggles/setActiveOnTriggerEnter.h"
#include "effects/toggles/setParentOnTriggerEnter.h"

namespace mischief {

void registerTogglesTypes(TypeRegistry& reg) {
    setActiveOnAwake::registerType(reg);
    setActiveOnTriggerEnter::registerType(reg);
    setParentOnTriggerEnter::registerType(reg);
    EnableWhenAllEnable::registerType(reg);
    ImageAlphaHitThreshold::registerType(reg);
    DemoScript::registerType(reg);
    EnableOnEnable::registerType(reg);
    DisableOnEnable::registerType(reg);
    EnableAfterDelay::registerType(reg);
    SetState::registerType(reg);
    Test::registerType(reg);
    LayerTest::registerType(reg);
    NewBehaviourScript::registerType(reg);
}

}  // namespace mischief
