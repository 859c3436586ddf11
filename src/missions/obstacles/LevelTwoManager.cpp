/*
 * Runs the password lock from the hero's step into the trigger to the verdict. start() hides the
 * input and loads the code, onTriggerEnter shows the input, and GetPasswordHere compares the text
 * and reports to the game manager.
 */
#include "missions/obstacles/LevelTwoManager.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "missions/completion/CompletionLinks.h"
#include "missions/obstacles/MissionLocks.h"
#include "missions/progression/GameManager.h"
#include "platform/ui/InputField.h"

namespace mischief {

void LevelTwoManager::start() {
    if (enterButton) enterButton->setActive(false);
    if (mainInputField) mainInputField->setActive(false);
    nGameManager = GameManager::lookUp(*this);
    // The code is loaded once and kept, so a later change to the settings has no effect on this
    // lock.
    code_ = MissionLocks::load(engine()).BankLockCode;
}

void LevelTwoManager::onTriggerEnter(Collider& other) {
    if (!hasTag(other, kHeroTag)) return;
    Log::info("enter ur pwd now");
    if (mainInputField) mainInputField->setActive(true);
    if (enterButton) enterButton->setActive(true);
}

void LevelTwoManager::GetPasswordHere() {
    Log::info("in GetPasswordHere");
    // The component is looked up on the field's object at each press; if it is absent, the text
    // counts as empty and so as wrong.
    InputField* field = mainInputField ? mainInputField->getComponent<InputField>() : nullptr;
    pasText = field ? field->text() : std::string();
    // What was typed may be the code itself: the log only tells how long it was.
    Log::info("vlaue is " + maskedCode(pasText));
    // An empty code (settings missing) must never open the lock with an empty field.
    const bool right = !code_.empty() && pasText == code_;
    // Without a game manager no verdict is reported, but the input is still hidden below. The
    // comparison is exact: for a code of 13579, both "1357" and "13579 " fail.
    if (nGameManager) {
        if (right)
            nGameManager->levelComplete();
        else
            nGameManager->levelFailedBecause(failedReason);
    }
    if (mainInputField) mainInputField->setActive(false);
    if (enterButton) enterButton->setActive(false);
}

void LevelTwoManager::registerType(TypeRegistry& reg) {
    reg.type<LevelTwoManager>("LevelTwoManager")
        .field("nGameManager", &LevelTwoManager::nGameManager)
        .field("mainInputField", &LevelTwoManager::mainInputField)
        .field("enterButton", &LevelTwoManager::enterButton)
        .field("failedReason", &LevelTwoManager::failedReason)
        .field("pasText", &LevelTwoManager::pasText)
        .method("GetPasswordHere", &LevelTwoManager::GetPasswordHere);
}

}  // namespace mischief
