/*
 * Decides between the completion chat and the failure screen while the hero is at the locker.
 * Entry checks once whether the camera is off, and each physics step inside checks whether it is
 * on and turned towards him. Both outcomes go through the GameCompleteScript fetched in start().
 */
#include "missions/obstacles/ReplaceFile.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"
#include "missions/completion/CompletionLinks.h"
#include "missions/completion/GameCompleteScript.h"

namespace mischief {

void ReplaceFile::start() {
    gameCompleteScript = completionChatOn(GameComplete, *this);
}

void ReplaceFile::onTriggerEnter(Collider& other) {
    if (!hasTag(other, kHeroTag)) return;
    Log::info("Start Breaking the lock");
    // Only an entry made with the camera already off opens the chat.
    if (cameraObj && !cameraObj->activeSelf()) invoke("showChat", kChatDelay);
}

// Steps count even while the camera is off, so the failure can come as soon as it is on and turned
// far enough. The 101st step is the first that can raise it.
void ReplaceFile::onTriggerStay(Collider& other) {
    if (!hasTag(other, kHeroTag)) return;
    ++count;
    if (!cameraObj || !cameraObj->activeSelf() || count <= kStepsInView || !flag) return;
    // The cast drops the fraction: 60.9 becomes 60 and does not count as watching, while 61 does.
    const int yaw = static_cast<int>(cameraObj->transform().localEulerAngles().y);
    if (yaw <= kWatchingYaw) return;
    if (gameCompleteScript) gameCompleteScript->showLevelFailedFour();
    Log::info("Caught by police");
    flag = false;
}

void ReplaceFile::onTriggerExit() {
    count = 0;
}

void ReplaceFile::showChat() {
    if (gameCompleteScript) gameCompleteScript->showChat();
}

void ReplaceFile::registerType(TypeRegistry& reg) {
    reg.type<ReplaceFile>("ReplaceFile")
        .field("GameComplete", &ReplaceFile::GameComplete)
        .field("gameCompleteScript", &ReplaceFile::gameCompleteScript)
        .field("cameraObj", &ReplaceFile::cameraObj)
        .field("flag", &ReplaceFile::flag)
        .field("count", &ReplaceFile::count)
        .method("onTriggerExit", static_cast<void (ReplaceFile::*)()>(&ReplaceFile::onTriggerExit))
        .method("showChat", &ReplaceFile::showChat);
}

}  // namespace mischief
