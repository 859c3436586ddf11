// The action and reaction sequence: every effect of an outcome is scheduled at once as a delayed
// call or a wait-then-act routine; nothing waits for an animation to finish.
#include "core/Log.h"
#include "core/SceneObject.h"
#include "platform/animation/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "prank/ClownPrankManager.h"
#include "prank/GameController.h"
#include "prank/LevelStartHandler.h"
#include "prank/PickUpItem.h"
#include "prank/SceneList.h"

namespace mischief {

// Turns the threshold index into one outcome: the pass or fail is queued first, then one of three
// schedules is chosen by the level's kind. Index 2 is the hard outcome, 1 the slight one, and
// whatever else arrives counts as ignored. The numbers given with the queued effects are waits
// counted from this one call, so they, and not the order of the lines, decide what the player sees
// first. Animator parameters are queued in pairs, raised and later cleared.
void ClownPrankManager::actionReactionGamePlay() {
    const int k = getThresholdIndex();
    const LevelInfo* info = level();
    // A missing level record leaves this false, and the choice at the end then falls through to
    // the common schedule.
    const bool throwLevel = info && info->isThrowFromBuildingLevel;
    if (throwLevel) {
        after(manageVisibility(sceneViewCamera, true, 0.1f));
        after(manageVisibility(sceneViewCamera, false, 4));
    }
    Log::info("Opponent name is : " + (opponent ? opponent->name() : std::string()));
    // The index is already held in k, so stopping the needle's pending calls here cannot change
    // the outcome.
    cancelInvoke("increaseScaleOfNeedle");
    // The waits leave room for the reactions: in the common schedule the hard reaction is cleared
    // at 5 s and the pass comes at 9, while the slight one is cleared at 4 s, just as its pass is
    // due.
    if (k == 2) {
        Log::info("paramter hard");
        after(levelPassed(1, 9));
    } else if (k == 1) {
        Log::info("paramter slight");
        after(levelPassed(0, 4));
    } else {
        after(levelFailed(1, 5));
        Log::info("paramter ignore");
    }
    if (throwLevel)
        playThrowSchedule(k);
    else if (info && info->isBalloonBurstLevel)
        playBalloonSchedule(k);
    else
        playCommonSchedule(k);
}

// The kick is the same for each outcome, raised at once and cleared after 0.2 s; only the
// opponent's part differs. The hammer needs an index of exactly 0, while the last branch below
// takes whatever is neither 1 nor 2.
void ClownPrankManager::playThrowSchedule(int k) {
    if (opponentAnimator) opponentAnimator->setBool("Sit", false);
    if (k == 0 && hammer) hammer->setActive(true);
    after(managePlayerParameters(param(kKick), true, 0));
    after(managePlayerParameters(param(kKick), false, 0.2f));
    if (k == 2) {
        // The body appears at 3 s together with the hard parameter and the reaction sound, and the
        // blood follows 0.1 s later, when there is a body to go with it.
        after(manageVisibility(body, true, 3));
        after(manageOpponentParameters(param(kHard), true, 3));
        after(manageOpponentParameters(param(kHard), false, 5));
        Log::info("actionReactionGamePlay, else threshhold 2");
        after(createNewReactionSounds(3, 3));
        invoke("showBlood", 3.1f);
    } else if (k == 1) {
        // The slight reaction runs from 0.1 s to 4 s, so it is already under way when the body
        // appears at 3 s.
        after(manageOpponentParameters(param(kSlight), true, 0.1f));
        after(manageOpponentParameters(param(kSlight), false, 4));
        Log::info("actionReactionGamePlay, else threshhold 1");
        after(manageVisibility(body, true, 3));
        invoke("showSingleBlood", 3.1f);
        after(createNewReactionSounds(2, 3));
    } else {
        after(manageOpponentParameters(param(kIgnore), true, 3));
        after(manageOpponentParameters(param(kIgnore), false, 3));
        Log::info("actionReactionGamePlay, else threshhold 0");
        after(createNewReactionSounds(1, 3));
    }
}

void ClownPrankManager::playBalloonSchedule(int k) {
    static const char* const kLines[] = {" balloon threshhold light", " balloon threshhold medium",
                                         " balloon threshhold hard"};
    // One parameter name, picked by the outcome, is used for both the raise and the clear, so a
    // single schedule serves all outcomes. The waits and sounds do not depend on k.
    const std::string& reaction = outcomeParam(k);
    // Clamps the index: a k of -1 or 7 reads the first line instead of running outside the array.
    Log::info(kLines[k == 2 ? 2 : k == 1 ? 1 : 0]);
    after(managePlayerParameters(param(kBurst), true, 0));
    after(manageOpponentParameters(reaction, true, 0.1f));
    after(createNewActionSounds(3, 1.5f));
    after(createNewReactionSounds(3, 2.2f));
    after(managePlayerParameters(param(kBurst), false, 1));
    after(manageOpponentParameters(reaction, false, 3));

    // The burst: the balloon prop gives way to its burst effect and remains.
    GameController* gc = GameController::instance();
    LevelStartHandler* handler = gc ? gc->currentHandler() : nullptr;
    PickUpItem* item =
        handler && !handler->itemsToPickUpFirst.empty() ? handler->itemsToPickUpFirst[0].get() : nullptr;
    // The animations and sounds are queued by now, so a level without a first item still plays
    // them; only the props are left alone.
    if (!item) {
        Log::warning(
            "ClownPrankManager: the balloon level has no first item; the burst props stay as they are");
        return;
    }
    const auto& props = item->playerPrankItems;
    // Slot 4 is handled by hand because it must also play its particles: the object is shown
    // first, then the system is looked for on it and after that among its children.
    if (props.size() > 4 && props[4]) {
        props[4]->setActive(true);
        ParticleSystem* burst = props[4]->getComponent<ParticleSystem>();
        if (!burst) burst = props[4]->getComponentInChildren<ParticleSystem>();
        if (burst) burst->play();
    }
    setListActive(props, 5, true, "playerPrankItems", *this);
    // Slot 3 is the balloon that the pick-up in GameController showed.
    setListActive(props, 3, false, "playerPrankItems", *this);
}

// The player acts at 0 s and the opponent answers after 1.7 s (hard), 1 s (slight) or 2 s
// (ignored). The player's parameter is cleared at 3, 2 or 1 s and the opponent's 2 s after that,
// at 5, 4 or 3 s. Keep these gaps when changing a number.
void ClownPrankManager::playCommonSchedule(int k) {
    if (k == 2) {
        after(managePlayerParameters(param(kHard), true, 0));
        after(manageOpponentParameters(param(kHard), true, 1.7f));
        after(createNewActionSounds(3, 1.5f));
        after(createNewReactionSounds(3, 2.2f));
        invoke("showBlood", 1.5f);
        after(managePlayerParameters(param(kHard), false, 3));
        after(manageOpponentParameters(param(kHard), false, 5));
    } else if (k == 1) {
        after(managePlayerParameters(param(kSlight), true, 0));
        after(manageOpponentParameters(param(kSlight), true, 1));
        after(createNewActionSounds(2, 1));
        after(createNewReactionSounds(2, 2));
        // Body and single blood come in at the same moment as the opponent's reaction, 1 s; the
        // hard branch leaves the body as it is.
        after(manageVisibility(body, true, 1));
        invoke("showSingleBlood", 1);
        after(managePlayerParameters(param(kSlight), false, 2));
        after(manageOpponentParameters(param(kSlight), false, 4));
    } else {
        // Here the player's parameter is already down, at 1 s, before the opponent's goes up at 2
        // s.
        after(managePlayerParameters(param(kIgnore), true, 0));
        after(manageOpponentParameters(param(kIgnore), true, 2));
        after(createNewActionSounds(1, 0.4f));
        after(createNewReactionSounds(1, 2));
        after(managePlayerParameters(param(kIgnore), false, 1));
        after(manageOpponentParameters(param(kIgnore), false, 3));
    }
}

// Run by name through invoke, like showSingleBlood, so a rename has to reach the strings in the
// schedules too.
void ClownPrankManager::showBlood() {
    for (auto& b : Blood)
        if (b) b->setActive(true);
}

// Shows the first entry alone; an empty list or an empty first slot does nothing.
void ClownPrankManager::showSingleBlood() {
    if (!Blood.empty() && Blood[0]) Blood[0]->setActive(true);
}

// With three entries, 0 to 2 act, while -1 and 3 are ignored. The size is cast to int so that the
// comparison stays signed.
void ClownPrankManager::manageAfterParticlesParticles(int index) {
    if (index >= 0 && index < static_cast<int>(afterHitParticles.size()) && afterHitParticles[index])
        afterHitParticles[index]->setActive(true);
}

}  // namespace mischief
