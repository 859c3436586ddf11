// Shows a help hint for 2 s whenever something collides with this object.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

struct Collision;
class SceneObject;
class TypeRegistry;

class collisionDetection : public Component {
  public:
    Ref<SceneObject> helpShow;  // the help hint

    static constexpr float kHintSeconds = 2;

    void onCollisionEnter(const Collision& collision) override;
    // Hides the hint; reached by name.
    void EndCall();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
