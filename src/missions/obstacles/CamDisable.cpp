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

void CamDisable::onTriggerEnter(Collider& other) {
    if (!hasTag(other, kHeroTag)) return;
    Animator* animator = thirdpersonCh ? thirdpersonCh->m_Animator.get() : nullptr;
    if (!animator || !animator->getBool(kLeftPunch)) return;
    if (camBroken) camBroken->setActive(true);
    invoke("PasswordShowing", kHintStep);
}

void CamDisable::PasswordShowing() {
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
