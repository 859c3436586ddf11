/*
 * Turns hits into bar growth, a full bar into one death, and the last death into the end of the
 * fight. Damage leads to Dead, which lowers the enemiesCount shared by all gangsters; whoever
 * brings it to zero either messages the car converter or starts a chain of timed calls ending in
 * levelComplete. That count must be set before the first death.
 */
#include "player/combat/EnemyHealthManager.h"

#include <string>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "missions/progression/GameManager.h"
#include "missions/progression/PlayerPositionManager.h"
#include "platform/animation/Animator.h"
#include "player/combat/HealthBar.h"

namespace mischief {

namespace {

// An unassigned reference is skipped, so optional scene objects may stay empty.
void show(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* object = o.get()) object->setActive(on);
}

}  // namespace

void EnemyHealthManager::start() {
    Anim = object().getComponent<Animator>();
    gm = engine().findObjectOfType<GameManager>();
}

// The two flags make later hits harmless: the bar stops growing and Dead is not entered again, so
// one gangster is counted once.
void EnemyHealthManager::Damage() {
    Log::info("in enemy health manager damage function");
    if (!isDeadCharacter) HealthBar::grow(GangsterHealthBar.get(), kHitDamage);
    if (HealthBar::isDead(GangsterHealthBar.get()) && !isDead) Dead();
}

void EnemyHealthManager::Dead() {
    if (SceneObject* bar = GangsterHealthBar.get()) bar->transform().setLocalScale({0, 1, 1});
    isDeadCharacter = true;
    Log::info("Gangster health bar: " + HealthBar::text(HealthBar::scaleOf(GangsterHealthBar.get())));
    show(healthBar, false);
    isDead = true;
    object().sendMessage("DeathHandler", {}, false);
    if (Animator* anim = Anim.get()) {
        anim->setBool("isDead", true);
        anim->setBool("isPunching", false);
    }
    invoke("DestroyCharacter", kRemoveSeconds);
    // Only the death that takes the count to zero goes on: from 3, the first two leave 2 and 1 and
    // return here.
    if (--PlayerPositionManager::enemiesCount > 0) return;
    if (convertsToCar(PlayerPositionManager::currentLevel)) {
        if (SceneObject* converter = carConverter.get())
            converter->sendMessage("ConvertCar");
        else
            Log::warning("EnemyHealthManager on '" + object().path() + "': no carConverter for the last gangster");
        return;
    }
    Log::info("Showing game complete wndow");
    GameCompleteCalling();
}

// Grows the bar without testing for death; the next Damage call does that.
void EnemyHealthManager::PerformDamageReaction() {
    HealthBar::grow(GangsterHealthBar.get(), kReactionDamage);
    Log::info("Perform animation reaction here enemy health manager");
}

// First of three delays: 6.5 s to the black-out, 1 s to the animation, 5 s to the menu, so
// levelComplete comes about 12.5 s after the last death.
void EnemyHealthManager::GameCompleteCalling() { invoke("BlackOutController", kBlackOutSeconds); }

void EnemyHealthManager::BlackOutController() {
    show(BlackOutHandler, true);
    invoke("GameComplete", kAnimationSeconds);
}

void EnemyHealthManager::GameComplete() {
    Log::info("Game Complete method calling");
    show(BlackOutHandler, false);
    show(LevelCompleteAnim, true);
    for (const Ref<SceneObject>& o : inactiveObjects) show(o, false);
    invoke("GameCompleteMenu", kMenuSeconds);
}

// Uses the manager found in start; without one the chain ends here with the log line.
void EnemyHealthManager::GameCompleteMenu() {
    Log::info("level complete");
    if (GameManager* manager = gm.get()) manager->levelComplete();
}

void EnemyHealthManager::DestroyCharacter() { object().setActive(false); }

void EnemyHealthManager::registerType(TypeRegistry& reg) {
    using T = EnemyHealthManager;
    // The names given to invoke above match the method names registered here, so rename both
    // together.
    reg.type<T>("EnemyHealthManager")
        .field("isDead", &T::isDead)
        .field("isDeadCharacter", &T::isDeadCharacter)
        .field("Anim", &T::Anim)
        .field("gm", &T::gm)
        .field("BlackOutHandler", &T::BlackOutHandler)
        .field("GangsterHealthBar", &T::GangsterHealthBar)
        .field("healthBar", &T::healthBar)
        .field("LevelCompleteAnim", &T::LevelCompleteAnim)
        .field("inactiveObjects", &T::inactiveObjects)
        .field("carConverter", &T::carConverter)
        .method("Damage", &T::Damage)
        .method("Dead", &T::Dead)
        .method("PerformDamageReaction", &T::PerformDamageReaction)
        .method("GameCompleteCalling", &T::GameCompleteCalling)
        .method("BlackOutController", &T::BlackOutController)
        .method("GameComplete", &T::GameComplete)
        .method("GameCompleteMenu", &T::GameCompleteMenu)
        .method("DestroyCharacter", &T::DestroyCharacter);
}

}  // namespace mischief
