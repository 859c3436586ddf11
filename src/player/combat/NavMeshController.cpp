/*
 * Steers a chaser towards the player through its NavMeshAgent. The agent's enabled state is the
 * switch: update() does little until something such as StartTheDrama enables it, then tags the
 * object, shows its bar and sets a new destination each frame.
 */
#include "player/combat/NavMeshController.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/NavMeshAgent.h"
#include "player/combat/PlayerHandler.h"

namespace mischief {

void NavMeshController::start() {
    Agent = object().getComponent<NavMeshAgent>();
    // Target is copied from myPlayer once, so changing myPlayer after this does not redirect the
    // chase.
    Target = myPlayer;
    handler_ = engine().findObjectOfType<PlayerHandler>();
    if (!Agent) {
        Log::warning("NavMeshController on '" + object().path() + "' has no NavMeshAgent; it will not chase");
        warnedNoAgent_ = true;
    }
}

void NavMeshController::update() {
    NavMeshAgent* agent = Agent.get();
    // Written before the agent check, so the animator still gets a speed when the agent is
    // disabled, and 0 when there is none.
    if (Animator* anim = object().getComponent<Animator>())
        anim->setFloat("Speed", agent ? glm::length(agent->velocity()) : 0.f);
    if (!agent || !agent->isActiveAndEnabled()) return;
    // EnemyScriptController and hitCollider find their enemies by this tag.
    object().setTag("Enemy");
    if (SceneObject* bar = healthBar.get(); bar && !bar->activeSelf()) bar->setActive(true);
    if (SceneObject* player = Target.get()) agent->setDestination(player->transform().position());
}

void NavMeshController::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("MyPlayer")) Log::info("player is in collision with enemy");
}

void NavMeshController::registerType(TypeRegistry& reg) {
    reg.type<NavMeshController>("NavMeshController")
        .field("myPlayer", &NavMeshController::myPlayer)
        .field("Agent", &NavMeshController::Agent)
        .field("Target", &NavMeshController::Target)
        .field("healthBar", &NavMeshController::healthBar);
}

}  // namespace mischief
