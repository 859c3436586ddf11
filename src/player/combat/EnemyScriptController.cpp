/*
 * Each frame update() reads the attack flags of the hero's ThirdPersonCharacter, turns the hero
 * towards an enemy and keeps a repeating timer alive while a flag is up. The timer runs
 * TestPunchHitOnEnemy(), which measures every entry of Enemy against the reach and passes hits on
 * to EnemyHealthManager. The drama kill is a second path: KiDramaAeYaar() grows a bar and, once
 * that is full, schedules EnemyEnd(). Both paths share the Enemy list, which killmannumber
 * indexes, so the order of its entries matters.
 */
#include "player/combat/EnemyScriptController.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/animation/Animator.h"
#include "player/combat/EnemyHealthManager.h"
#include "player/combat/HealthBar.h"
#include "player/combat/PlayerHandler.h"
#include "player/hero/ThirdPersonCharacter.h"

namespace mischief {

namespace {

constexpr std::string_view kEnemyTag = "Enemy";

}  // namespace

void EnemyScriptController::start() {
    tp = engine().findWithTag("MyPlayer");
    // Player and thirdperson fall back to this object only when nothing is set yet, while tp is
    // overwritten on every start.
    if (!Player) Player = &object();
    // It sits on the hero; the hero's own character is the one whose flags count.
    if (!thirdperson) thirdperson = object().getComponent<ThirdPersonCharacter>();
    if (!thirdperson)
        Log::warning("EnemyScriptController on '" + object().path() + "' has no ThirdPersonCharacter to read");
}

// Looked up anew on each call, because chasers receive the tag while the scene runs. It makes no
// distance comparison, so with several tagged objects the result need not be the nearest one.
SceneObject* EnemyScriptController::anEnemy() const { return engine().findWithTag(kEnemyTag); }

void EnemyScriptController::face(const SceneObject& target) {
    Vec3 at = target.transform().position();
    // Turn about the vertical only, so the hero never leans into a shorter or taller enemy.
    at.y = transform().position().y;
    // With the height levelled, an enemy straight above or below ends up at the hero's own
    // position, which gives no direction to look along; the current facing is then kept.
    if (glm::length(at - transform().position()) > 1e-4f) transform().lookAt(at);
}

void EnemyScriptController::update() {
    // The search runs once and appends, so entries already in the list keep their index, and a
    // gangster created later is not added.
    if (!filled_) {
        filled_ = true;
        for (PlayerHandler* gangster : engine().findObjectsOfType<PlayerHandler>()) Enemy.emplace_back(gangster);
    }
    const ThirdPersonCharacter* hero = thirdperson.get();
    if (!hero) return;
    if (hero->isPunching) {
        Log::info("inside enemy script controller damage method calling");
        SceneObject* enemy = anEnemy();
        // A punch turns the hero only towards an enemy within reach; the kick branch below turns
        // at any distance.
        if (enemy && Player &&
            glm::length(enemy->transform().position() - Player->transform().position()) < mindistance) {
            face(*enemy);
            Log::info("enemy script controller update function");
        }
    } else if (hero->isKicking || hero->isComboKicking) {
        if (SceneObject* enemy = anEnemy()) face(*enemy);
    } else {
        // Dropping every flag also cancels the check still pending. Flags held for 1.2 s give
        // checks at about 0.5 s and 1.0 s; flags held for 0.3 s give none.
        cancelInvoke("TestPunchHitOnEnemy");
        return;
    }
    // This line is reached on every frame of an attack, so without the isInvoking test each frame
    // would start one more timer or restart the wait.
    if (!isInvoking("TestPunchHitOnEnemy")) invokeRepeating("TestPunchHitOnEnemy", kCheckSeconds, kCheckSeconds);
}

void EnemyScriptController::TestPunchHitOnEnemy() {
    Log::info("Test Distance From All Enemies And Decrement Health Accordingly");
    if (!Player) return;
    const Vec3 from = Player->transform().position();
    for (size_t i = 0; i < Enemy.size(); ++i) {
        PlayerHandler* gangster = Enemy[i].get();
        if (!gangster) {
            // A gangster removed from the scene: skipped, said once.
            if (!warnedGone_)
                Log::warning("EnemyScriptController on '" + object().path() + "': gangster " + std::to_string(i) +
                             " of Enemy no longer exists; skipped");
            // One flag serves the whole list, so only the first missing gangster met is named in
            // the log.
            warnedGone_ = true;
            continue;
        }
        // Reach is exclusive here: a gangster exactly mindistance away is not hit, and a
        // mindistance of 0 hits nobody.
        if (glm::length(gangster->transform().position() - from) >= mindistance) continue;
        if (auto* health = gangster->object().getComponent<EnemyHealthManager>()) health->Damage();
    }
}

void EnemyScriptController::KiDramaAeYaar() {
    Log::info("Ki drama ae yaaar :/ ");
    // At 0.03 a call, a bar starting at x scale 1 stands at about 1.99 after 33 calls and passes
    // kDeadScale on the 34th. It is not capped, so later calls get past the test below as well.
    const float scale = HealthBar::grow(GangsterHealthBar.get(), kDramaDamage);
    if (!GangsterHealthBar || scale < HealthBar::kDeadScale) return;
    // The sign is tested before the cast to size_t, which would turn a negative index into a huge
    // one.
    if (killmannumber < 0 || killmannumber >= static_cast<int>(Enemy.size())) return;
    PlayerHandler* victim = Enemy[static_cast<size_t>(killmannumber)].get();
    if (!victim) return;
    if (Animator* anim = victim->playerAnim.get()) anim->setBool("IsComboReaction", true);
    Log::info("reaction is true..........");
    invoke("EnemyEnd", kDramaEndSeconds);
}

// The index and the reference are checked again because kDramaEndSeconds have passed since the
// call was scheduled, and either may have changed meanwhile.
void EnemyScriptController::EnemyEnd() {
    if (killmannumber < 0 || killmannumber >= static_cast<int>(Enemy.size())) return;
    if (PlayerHandler* victim = Enemy[static_cast<size_t>(killmannumber)].get()) victim->object().setActive(false);
    Log::info("enemyy killed" + std::to_string(killmannumber));
}

void EnemyScriptController::registerType(TypeRegistry& reg) {
    using T = EnemyScriptController;
    reg.type<T>("EnemyScriptController")
        .field("Player", &T::Player)
        .field("Enemy", &T::Enemy)
        .field("mindistance", &T::mindistance)
        .field("GangsterHealthBar", &T::GangsterHealthBar)
        .field("thirdperson", &T::thirdperson)
        .field("killmannumber", &T::killmannumber)
        .field("tp", &T::tp)
        .method("TestPunchHitOnEnemy", &T::TestPunchHitOnEnemy)
        .method("KiDramaAeYaar", &T::KiDramaAeYaar)
        .method("EnemyEnd", &T::EnemyEnd);
}

}  // namespace mischief
