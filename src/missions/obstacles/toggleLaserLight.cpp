/*
 * Blinks its own object through a repeating call and fails the level when a hero-tagged collider
 * enters. start prepares both halves: the blink timetable and the manager that the trigger handler
 * reports to.
 */
#include "missions/obstacles/toggleLaserLight.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "missions/completion/CompletionLinks.h"
#include "missions/progression/GameManager.h"

namespace mischief {

void toggleLaserLight::start() {
    // The string has to match the name registered below. With startTime 2 and intervalTime 3 the
    // object flips at 2 s, 5 s, 8 s and so on.
    invokeRepeating("toggleLaser", startTime, intervalTime);
    mGameManager = GameManager::lookUp(*this);
}

void toggleLaserLight::toggleLaser() {
    // Delayed calls keep running while the object is hidden, so the beam comes back on time.
    object().setActive(!object().activeSelf());
}

void toggleLaserLight::onTriggerEnter(Collider& other) {
    if (!hasTag(other, kHeroTag)) return;
    Log::info("laser is hit");
    // With no manager in the scene the hit is only logged.
    if (mGameManager) mGameManager->levelFailedBecause(failedReason);
}

void toggleLaserLight::registerType(TypeRegistry& reg) {
    reg.type<toggleLaserLight>("toggleLaserLight")
        .field("startTime", &toggleLaserLight::startTime)
        .field("intervalTime", &toggleLaserLight::intervalTime)
        .field("failedReason", &toggleLaserLight::failedReason)
        .field("flag", &toggleLaserLight::flag)
        .field("mGameManager", &toggleLaserLight::mGameManager)
        .method("toggleLaser", &toggleLaserLight::toggleLaser);
}

}  // namespace mischief
