// Companion of the prank player: while the class-wide flag `Movement` is set (by the prank
// controller's walk step) it glides its object toward the current level's dummy body and clears the
// flag on arrival; `HitReact`, reached from the character's clips at impact, makes the dummy flinch.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class AnimationEvent : public Component {
  public:
    // Set to start a glide; cleared here once the object is close enough. Never saved.
    static inline bool Movement = false;

    Ref<SceneObject> CurrentPos;  // the current level's dummyObj, taken before the first frame
    float speed = 0.2f;           // interpolation factor per second

    // The glide ends once the object is closer than this to CurrentPos.
    static constexpr float kArriveDistance = 1.5f;

    void HitReact();

    void start() override;
    void update() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
