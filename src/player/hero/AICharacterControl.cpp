// Agent's desired velocity to Move.
#include "player/hero/AICharacterControl.h"

#include "core/SceneObject.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"
#include "platform/physics/NavMeshAgent.h"
#include "player/hero/ThirdPersonCharacter.h"

namespace mischief {

// Steers the hero from a navigation agent instead of player input. start() finds the agent and
// character on this object, and update() passes the agent's desired velocity to
// ThirdPersonCharacter::Move without crouch or jump. Nothing moves unless both were found.
void AICharacterControl::SetTarget(SceneObject* newTarget) { target = newTarget; }

void AICharacterControl::start() {
    agent = object().getComponent<NavMeshAgent>();
    character = object().getComponent<ThirdPersonCharacter>();
    if (NavMeshAgent* a = agent.get()) {
        a->updateRotation = false;
        a->updatePosition = true;
    }
}

void AICharacterControl::update() {
    NavMeshAgent* a = agent.get();
    ThirdPersonCharacter* c = character.get();
    if (!a || !c) return;
    // Sent again every frame so that a target on the move is followed.
    if (SceneObject* t = target.get()) a->setDestination(t->transform().position());
    // Within stopping distance Move still runs with a zero vector, because it also does the ground
    // test, airborne gravity and animator damping.
    if (a->remainingDistance() > a->stoppingDistance)
        c->Move(a->desiredVelocity(), false, false);
    else
        c->Move(Vec3{0, 0, 0}, false, false);
}

void AICharacterControl::registerType(TypeRegistry& reg) {
    reg.type<AICharacterControl>("AICharacterControl")
        .field("agent", &AICharacterControl::agent)
        .field("character", &AICharacterControl::character)
        .field("target", &AICharacterControl::target)
        .method("SetTarget", &AICharacterControl::SetTarget);
}

}  // namespace mischief
