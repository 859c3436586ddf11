/*
 * Connects the pick-up to the chat: start resolves the GameCompleteScript from the GameComplete
 * object, and a hero's entry calls showChat on it. From there the chat alone leads on to the end
 * of the level.
 */
#include "missions/completion/GetThatNuclearWeapon.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "missions/completion/CompletionLinks.h"
#include "missions/completion/GameCompleteScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace mischief {

void GetThatNuclearWeapon::start() {
    gameCompleteScript = completionChatOn(GameComplete, *this);
}

// Keeps no record of an earlier visit, so each hero entry calls showChat; if the chat is already
// open, it stays on its current screen.
void GetThatNuclearWeapon::onTriggerEnter(Collider& other) {
    if (!hasTag(other, kHeroTag)) return;
    Log::info("we have met with the agent Charlie");
    if (gameCompleteScript) gameCompleteScript->showChat();
}

// The messageCount and totalScreens registered here are this component's own and do not drive the
// chat's counters of the same names.
void GetThatNuclearWeapon::registerType(TypeRegistry& reg) {
    reg.type<GetThatNuclearWeapon>("GetThatNuclearWeapon")
        .field("GameComplete", &GetThatNuclearWeapon::GameComplete)
        .field("gameCompleteScript", &GetThatNuclearWeapon::gameCompleteScript)
        .field("objectiveMenu", &GetThatNuclearWeapon::objectiveMenu)
        .field("objectiveTEXT", &GetThatNuclearWeapon::objectiveTEXT)
        .field("nextButton", &GetThatNuclearWeapon::nextButton)
        .field("messageCount", &GetThatNuclearWeapon::messageCount)
        .field("totalScreens", &GetThatNuclearWeapon::totalScreens);
}

}  // namespace mischief
