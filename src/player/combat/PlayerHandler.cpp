/*
 * Drives one gangster's side of the fight from the hero's distance and flags. Each frame update()
 * either clears the fight animations or starts from a punching pose, takes a step off the hero
 * through HealthDec(), and then lets the hero's attack flags override the pose. The damage lives
 * in the scale of PlayerHealthBar, and the step that fills it fails the level through GameManager.
 */
#include "player/combat/PlayerHandler.h"

#include <string>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "missions/progression/GameManager.h"
#include "platform/animation/Animator.h"
#include "player/combat/HealthBar.h"
#include "player/hero/ThirdPersonCharacter.h"

namespace mischief {

// Only these three references are looked up here; player1, MyPlayerAnim, tpc and PlayerHealthBar
// have to be set from outside.
void PlayerHandler::start() {
    playerAnim = object().getComponent<Animator>();
    parentobj = engine().findWithTag("Check");
    mGameManager = engine().findObjectOfType<GameManager>();
}

void PlayerHandler::setOwn(const char* name, bool on) {
    if (Animator* anim = playerAnim.get()) anim->setBool(name, on);
}

void PlayerHandler::setHeroReaction(bool on) {
    if (Animator* anim = MyPlayerAnim.get()) anim->setBool("playerReaction", on);
}

void PlayerHandler::update() {
    const ThirdPersonCharacter* hero = tpc.get();
    if (!hero) {
        // The flag keeps this warning to one line instead of one per frame.
        if (!warnedNoHero_) Log::warning("PlayerHandler on '" + object().path() + "' has no hero (tpc); it stands idle");
        warnedNoHero_ = true;
        return;
    }
    distt = glm::length(hero->transform().position() - transform().position());
    // A fight needs both the distance and the hero's flyingFlag. Exactly mindistance still counts
    // as in reach. Leaving clears the hero's reaction too, which would otherwise stay on.
    if (distt > mindistance || !hero->flyingFlag) {
        setOwn("isHit", false);
        setOwn("IsComboReaction", false);
        setOwn("isPunching", false);
        setHeroReaction(false);
        return;
    }
    Log::info("Ready to fight check");
    // Punching is the default pose, and the blocks below overwrite it in order, so the last raised
    // flag wins. With isPunching and isComboKicking both up, isHit is first set to true, then the
    // combo block sets it back to false and turns IsComboReaction on.
    setOwn("isPunching", true);
    setOwn("IsComboReaction", false);
    setOwn("isHit", false);
    Log::info(std::string("tpc punching ") + (hero->isPunching ? "True" : "False"));
    // Runs before the hero's attack flags are looked at, so attacking changes the animations but
    // does not spare the bar this frame.
    HealthDec();
    setHeroReaction(true);
    if (const Animator* anim = playerAnim.get(); anim && anim->getBool("isDead")) setHeroReaction(false);
    if (hero->isPunching) {
        setHeroReaction(false);
        setOwn("isHit", true);
        setOwn("isPunching", false);
        setOwn("IsComboReaction", false);
    }
    if (hero->isKicking) {
        setHeroReaction(false);
        setOwn("IsComboReaction", false);
        setOwn("isPunching", false);
        setOwn("isHit", true);
    }
    Log::info(std::string("tpc combo kicking ") + (hero->isComboKicking ? "True" : "False"));
    if (hero->isComboKicking) {
        setHeroReaction(false);
        setOwn("IsComboReaction", true);
        setOwn("isPunching", false);
        setOwn("isHit", false);
    }
    if (SceneObject* target = player1.get()) {
        Vec3 at = target->transform().position();
        at.y = transform().position().y;  // turn about the vertical only
        // Looking at its own position would give no direction, so a hero directly overhead leaves
        // the facing as it is.
        if (glm::length(at - transform().position()) > 1e-4f) transform().lookAt(at);
    }
}

void PlayerHandler::HealthDec() {
    SceneObject* bar = PlayerHealthBar.get();
    // The hero dies once: a full bar takes no more punches, so the failure is not repeated every
    // frame (the gangsters go on punching behind the paused failure menu).
    if (!bar || HealthBar::isDead(bar)) return;
    // The step is per frame, not per second: from x scale 1 the bar fills in about 1667 frames,
    // roughly 28 seconds at 60 frames a second. Since the bar itself holds the state, gangsters
    // sharing one bar add up, and only the one whose step crosses the limit goes on to report the
    // failure.
    if (HealthBar::grow(bar, kPunchDamage) < HealthBar::kDeadScale) return;
    Log::info("player is killed");
    if (GameManager* gm = mGameManager.get()) gm->levelFailedBecause(failedReason);
}

// The object is switched off, not destroyed.
void PlayerHandler::DestroyPlayer() { object().setActive(false); }

void PlayerHandler::registerType(TypeRegistry& reg) {
    using T = PlayerHandler;
    reg.type<T>("PlayerHandler")
        .field("player1", &T::player1)
        .field("playerAnim", &T::playerAnim)
        .field("MyPlayerAnim", &T::MyPlayerAnim)
        .field("tpc", &T::tpc)
        .field("parentobj", &T::parentobj)
        .field("mindistance", &T::mindistance)
        .field("distt", &T::distt)
        .field("PlayerHealthBar", &T::PlayerHealthBar)
        .field("mGameManager", &T::mGameManager)
        .field("failedReason", &T::failedReason)
        .method("HealthDec", &T::HealthDec)
        .method("DestroyPlayer", &T::DestroyPlayer);
}

}  // namespace mischief
