// Level button lock state.
#include "framework/levels/LevelSelectionButton.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace mischief {

void LevelSelectionButton::registerType(TypeRegistry& reg) {
    reg.type<LevelSelectionButton>("LevelSelectionButton")
        .field("Lock", &LevelSelectionButton::Lock)
        .field("t", &LevelSelectionButton::t)
        .method("LockButton", &LevelSelectionButton::LockButton)
        .method("UnlockButton", &LevelSelectionButton::UnlockButton);
}

void LevelSelectionButton::setOpen(bool open) {
    if (Button* b = object().getComponent<Button>()) b->interactable = open;
    if (Toggle* toggle = object().getComponent<Toggle>()) toggle->interactable = open;
    if (Lock) Lock->setActive(!open);
}

void LevelSelectionButton::LockButton() {
    setOpen(false);
}

void LevelSelectionButton::UnlockButton() {
    setOpen(true);
}

}  // namespace mischief
