// Door swings: one clip, played forward to open and backward to close.
#include "prank/Door.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/animation/Animation.h"
#include "platform/physics/Collider.h"

namespace mischief {

void Door::start() {
    anim = object().getComponent<Animation>();
    if (anim)
        _animName = anim->defaultClipName();
    else
        Log::warning("Door on '" + object().path() + "' has no clip animation; it will not swing");
}

void Door::swing(float speed, bool fromStart) {
    if (!anim) return;
    AnimationState* clip = anim->state(_animName);
    if (!clip) return;
    clip->speed = speed;
    if (fromStart) {
        clip->setNormalizedTime(0);
    } else {
        // A finished opening has rewound to 0: close from the fully open end instead.
        const float t = clip->normalizedTime();
        clip->setNormalizedTime(t > 0 ? t : 1);
    }
    anim->play(_animName);
}

void Door::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("Player")) swing(AnimSpeed, true);
}

void Door::onTriggerExit(Collider& other) {
    if (other.object().compareTag("Player")) swing(-AnimSpeed, false);
}

void Door::registerType(TypeRegistry& reg) {
    reg.type<Door>("Door")
        .field("anim", &Door::anim)
        .field("AnimSpeed", &Door::AnimSpeed)
        .field("_animName", &Door::_animName);
}

}  // namespace mischief
