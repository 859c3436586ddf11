/*
 * Decides between success and failure at the moment the hero enters, by asking whether the
 * opponent's navigation agent is running. Both outcomes go through the same GameCompleteScript,
 * found in start.
 */
#include "missions/completion/SaveTheBriefcase.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "missions/completion/CompletionLinks.h"
#include "missions/completion/GameCompleteScript.h"
#include "platform/physics/NavMeshAgent.h"

namespace mischief {

void SaveTheBriefcase::start() {
    gameCompleteScript = completionChatOn(GameComplete, *this);
    // A missing opponent and one without an agent get the same warning, as opponentWalking returns
    // false for both.
    if (!opponent || !opponent->getComponent<NavMeshAgent>())
        Log::warning("SaveTheBriefcase on '" + object().path() +
                     "': opponent carries no navigation agent; reaching the spot always fails");
}

// Looks the agent up at each call, so the answer reflects the state at contact. It tests that the
// agent is active and enabled, not that it is moving.
bool SaveTheBriefcase::opponentWalking() const {
    const NavMeshAgent* agent = opponent ? opponent->getComponent<NavMeshAgent>() : nullptr;
    return agent && agent->isActiveAndEnabled();
}

void SaveTheBriefcase::onTriggerEnter(Collider& other) {
    // Without the chat script neither outcome can be shown, so the entry is ignored.
    if (!hasTag(other, kHeroTag) || !gameCompleteScript) return;
    if (!opponentWalking()) {
        gameCompleteScript->showLevelFailedTwo();
        return;
    }
    Log::info("we have met with the agent Charlie");
    gameCompleteScript->showChat();
}

void SaveTheBriefcase::registerType(TypeRegistry& reg) {
    reg.type<SaveTheBriefcase>("SaveTheBriefcase")
        .field("GameComplete", &SaveTheBriefcase::GameComplete)
        .field("gameCompleteScript", &SaveTheBriefcase::gameCompleteScript)
        .field("opponent", &SaveTheBriefcase::opponent);
}

}  // namespace mischief
