// Glide of the prank player to the dummy body and the dummy's hit reaction.
#include "player/character/AnimationEvent.h"

#include <glm/geometric.hpp>

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "platform/animation/Animator.h"
#include "player/character/VectorAngles.h"
#include "prank/GameController.h"
#include "prank/LevelStartHandler.h"

namespace mischief {

// Looks the dummy up once, through the hub's current handler. Without a hub or handler CurrentPos
// keeps its earlier value, and while that is empty update moves nothing.
void AnimationEvent::start() {
    if (GameController* hub = GameController::instance())
        if (LevelStartHandler* level = hub->currentHandler()) CurrentPos = level->dummyObj;
}

// Movement is shared by the whole class, so the first instance to arrive ends the glide for the
// others too.
void AnimationEvent::update() {
    if (!Movement || !CurrentPos) return;
    Transform& self = transform();
    const Vec3 goal = CurrentPos->transform().position();
    const float d = glm::distance(self.position(), goal);
    // The factor is a share of what remains, so the steps shrink on approach: speed 0.2 and a 0.02
    // s frame give 0.004. Directions are taken from the world origin, which bends the path.
    if (d > kArriveDistance)
        self.setPosition(slerpVectors(self.position(), goal, speed * time().deltaTime()));
    else if (d < kArriveDistance)
        Movement = false;
}

void AnimationEvent::HitReact() {
    SceneObject* dummy = engine().findWithTag("DummyBody");
    if (!dummy) return;
    if (Animator* anim = dummy->getComponent<Animator>()) anim->setBool("GotHit", true);
}

void AnimationEvent::registerType(TypeRegistry& reg) {
    reg.type<AnimationEvent>("AnimationEvent")
        .classState([] { Movement = false; })
        .field("CurrentPos", &AnimationEvent::CurrentPos)
        .field("speed", &AnimationEvent::speed)
        .method("HitReact", &AnimationEvent::HitReact);
}

}  // namespace mischief
