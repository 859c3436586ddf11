// Hides the thrown body once its throw animation has played.
#include "prank/DisappearDummyBody.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/animation/Animation.h"

namespace mischief {

void DisappearDummyBody::disappearBody() {
    if (auto* anim = object().getComponent<Animation>()) anim->stop();
    object().setActive(false);
}

void DisappearDummyBody::registerType(TypeRegistry& reg) {
    reg.type<DisappearDummyBody>("DisappearDummyBody")
        .method("disappearBody", &DisappearDummyBody::disappearBody);
}

}  // namespace mischief
