/*
 * Links the meeting spot to the completion chat, which start resolves from the GameComplete
 * object; the chat then carries the level to its end.
 */
#include "missions/completion/agentMeetingScript.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "missions/completion/CompletionLinks.h"
#include "missions/completion/GameCompleteScript.h"

namespace mischief {

void agentMeetingScript::start() {
    gameCompleteScript = completionChatOn(GameComplete, *this);
}

void agentMeetingScript::onTriggerEnter(Collider& other) {
    if (!hasTag(other, kHeroTag)) return;
    Log::info("we have met with the agent Charlie");
    // Entering again while the chat is open shows the current screen anew, because showChat leaves
    // messageCount alone.
    if (gameCompleteScript) gameCompleteScript->showChat();
}

void agentMeetingScript::registerType(TypeRegistry& reg) {
    reg.type<agentMeetingScript>("agentMeetingScript")
        .field("GameComplete", &agentMeetingScript::GameComplete)
        .field("gameCompleteScript", &agentMeetingScript::gameCompleteScript);
}

}  // namespace mischief
