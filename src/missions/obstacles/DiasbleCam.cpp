/*
 * Guides the hero to the password field: entering the trigger shows the button and writes the
 * prompt, pressing the button focuses the field, and leaving hides the button. The prompt text
 * doubles as the mark of a field in which nothing has been typed yet.
 */
#include "missions/obstacles/DiasbleCam.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "missions/completion/CompletionLinks.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace mischief {

void DiasbleCam::start() {
    if (passwordButton) passwordButton->setActive(false);
    if (mainInputField) mainInputField->deactivateInputField();
}

// Each entry by the hero writes the prompt again, so digits left from an earlier visit are
// replaced.
void DiasbleCam::onTriggerEnter(Collider& other) {
    if (!hasTag(other, kHeroTag)) return;
    if (passwordButton) passwordButton->setActive(true);
    EnterPassword();
}

void DiasbleCam::onTriggerExit(Collider& other) {
    if (!hasTag(other, kHeroTag)) return;
    if (passwordButton) passwordButton->setActive(false);
}

void DiasbleCam::EnterPassword() {
    if (mainInputField) mainInputField->setText(kPrompt);
}

// Only a field that still holds the exact prompt is emptied; with "12" already typed, pressing the
// button again keeps those digits.
void DiasbleCam::passWordGet() {
    Log::info("function passWordGet is called");
    if (!mainInputField) return;
    mainInputField->activateInputField();
    // Focus takes the whole prompt as the selection, so the first digit typed replaces it rather
    // than landing after it.
    if (mainInputField->text() == kPrompt) mainInputField->setText("");
}

void DiasbleCam::registerType(TypeRegistry& reg) {
    reg.type<DiasbleCam>("DiasbleCam")
        .field("gaurd", &DiasbleCam::gaurd)
        .field("passwordButton", &DiasbleCam::passwordButton)
        .field("mainInputField", &DiasbleCam::mainInputField)
        .field("text", &DiasbleCam::text)
        .method("EnterPassword", &DiasbleCam::EnterPassword)
        .method("passWordGet", &DiasbleCam::passWordGet);
}

}  // namespace mischief
