/*
 * Turns each hero contact into one point on the GameManager's score and rewrites the score line
 * from it. The count lives in the controller, so the cubes need no knowledge of each other and can
 * be taken in any order.
 */
#include "missions/completion/CubeHandler.h"

#include <string>

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "missions/completion/CompletionLinks.h"
#include "missions/progression/GameManager.h"
#include "platform/ui/Text.h"

namespace mischief {

void CubeHandler::start() {
    mGameManager = GameManager::lookUp(*this);
    // Writes the line once up front, so that it reads, say, "0 / 5" before the first cube is
    // taken.
    showScore();
}

void CubeHandler::showScore() {
    if (!mGameManager || !mGameManager->ScoreText) return;
    mGameManager->ScoreText->setText(std::to_string(mGameManager->currentScore) + " / " +
                                     std::to_string(mGameManager->MaxScore));
}

void CubeHandler::onTriggerEnter(Collider& other) {
    if (!hasTag(other, kHeroTag)) return;
    object().setActive(false);
    if (!mGameManager) return;
    mGameManager->currentScore += 1;
    showScore();
    // With a MaxScore of 5, the contact that raises the score from 4 to 5 gets here.
    if (mGameManager->currentScore >= mGameManager->MaxScore) levelEnd();
}

void CubeHandler::levelEnd() {
    if (mGameManager) mGameManager->levelComplete();
    Log::info("function is calling levelend");
}

void CubeHandler::registerType(TypeRegistry& reg) {
    reg.type<CubeHandler>("CubeHandler")
        .field("mGameManager", &CubeHandler::mGameManager)
        .method("levelEnd", &CubeHandler::levelEnd);
}

}  // namespace mischief
