// Back key as a button press.
#include "framework/screens/BackKeyButton.h"

#include "core/Input.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/ui/Button.h"

namespace mischief {

void BackKeyButton::registerType(TypeRegistry& reg) {
    reg.type<BackKeyButton>("BackKeyButton").field("Target", &BackKeyButton::Target);
}

void BackKeyButton::update() {
    if (input().getKeyDown(Key::Escape) && Target && Target->object().activeInHierarchy()) Target->press();
}

}  // namespace mischief
