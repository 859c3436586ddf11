// A trigger volume that hurts a gangster: every entry grows the gangster's bar; at a full bar the
// volume switches itself off. It does not run the gangster's death (only hits do).
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Collider;
class SceneObject;
class TypeRegistry;

class DestroyPlayer : public Component {
  public:
    Ref<SceneObject> imageBar;  // a gangster's health bar

    static constexpr float kDamage = 0.2f;

    void start() override;
    void onTriggerEnter(Collider& other) override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
