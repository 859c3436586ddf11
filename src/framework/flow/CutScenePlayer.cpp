// Cut scene timing and skip.
#include "framework/flow/CutScenePlayer.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"

namespace mischief {

void CutScenePlayer::registerType(TypeRegistry& reg) {
    reg.type<CutScenePlayer>("CutScenePlayer")
        .field("Duration", &CutScenePlayer::Duration)
        .field("Activation", &CutScenePlayer::Activation)
        .method("Finish", &CutScenePlayer::Finish);
}

void CutScenePlayer::start() {
    // The cut scene and the play after it run full screen, without the menus' banner.
    AdInitializer::HideBannerView();
    if (Activation) Activation->setActive(false);
    invoke("Finish", Duration);
}

void CutScenePlayer::Finish() {
    cancelInvoke("Finish");
    if (Activation) Activation->setActive(true);
}

}  // namespace mischief
