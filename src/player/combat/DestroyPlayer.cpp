#include "player/combat/DestroyPlayer.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "player/combat/HealthBar.h"

namespace mischief {

// The fight's marker is looked up as the scenes expect, though nothing here needs it.
void DestroyPlayer::start() { (void)engine().findWithTag("Fight"); }

void DestroyPlayer::onTriggerEnter(Collider&) {
    SceneObject* bar = imageBar.get();
    if (!bar) return;
    const float scale = HealthBar::grow(bar, kDamage);
    Log::info("health of gangster scale is " + HealthBar::text(scale));
    if (scale < HealthBar::kDeadScale) return;
    Log::info("gangster is killed");
    object().setActive(false);
}

void DestroyPlayer::registerType(TypeRegistry& reg) {
    reg.type<DestroyPlayer>("DestroyPlayer").field("imageBar", &DestroyPlayer::imageBar);
}

}  // namespace mischief
