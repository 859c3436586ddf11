#include "missions/obstacles/CamDisable.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "missions/completion/CompletionLinks.h"
#include "missions/obstacles/MissionLocks.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Text.h"
#include "player/hero/ThirdPersonCharacter.h"

namespace mischief {

void CamDisable::start() {
    if (camBroken) camBroken->setActive(false);
    if (passwordHint) passwordHint->setActive(false);
    thirdpersonCh = engine().findObjectOfType<ThirdPersonCharacter>();
    // The hint shows the lock's own code, so the scene never carries the digits.
    if (passwordHint)
        if (Text* hint = passwordHint->getComponentInChildren<Text>(true))
            hint->setText(MissionLocks::load(engine()).BankLockCode);
}

bool CamDisable::leftPunch() const {
    Animator* animator = thirdpersonCh ? thirdpersonCh->m_Animator.get() : nullptr;
    return animator && animator->getBool(kLeftPunch);
}

void CamDisable::onTriggerEnter(Collider& other) {
    if (!hasTag(other, kHeroTag)) return;
    wasLeftPunch_ = leftPunch();
    if (wasLeftPunch_) breakCamera();
}

void CamDisable::onTriggerStay(Collider& other) {
    if (!hasTag(other, kHeroTag)) return;
    const bool punching = leftPunch();
    if (punching && !wasLeftPunch_) breakCamera();
    wasLeftPunch_ = punching;
}

void CamDisable::breakCamera() {
    if (camBroken) camBroken->setActive(true);
    invoke("PasswordShowing", kHintStep);
}

void CamDisable::PasswordShowing() {
    // Only the last punch's end stands: punches in a row keep the code up until 1.5 s after the
    // last one shows it, instead of blinking it off at an earlier punch's end.
    cancelInvoke("PasswordShowingEnd");
    if (camBroken) camBroken->setActive(false);
    if (passwordHint) passwordHint->setActive(true);
    Log::info("password is showing");
    invoke("PasswordShowingEnd", kHintStep);
}

void CamDisable::PasswordShowingEnd() {
    if (passwordHint) passwordHint->setActive(false);
}

void CamDisable::registerType(TypeRegistry& reg) {
    reg.type<CamDisable>("CamDisable")
        .field("camBroken", &CamDisable::camBroken)
        .field("passwordHint", &CamDisable::passwordHint)
        .field("thirdpersonCh", &CamDisable::thirdpersonCh)
        .method("PasswordShowing", &CamDisable::PasswordShowing)
        .method("PasswordShowingEnd", &CamDisable::PasswordShowingEnd);
}

}  // namespace mischief
