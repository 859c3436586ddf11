// Plays the cut scene for Duration seconds (or until skipped), then shows Activation, the object
// whose SceneActivation moves on to the prank scene. The menus' banner is hidden meanwhile.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class CutScenePlayer : public Component {
  public:
    float Duration = 3;  // seconds
    Ref<SceneObject> Activation;

    void start() override;
    void Finish();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
