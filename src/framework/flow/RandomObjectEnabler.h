// A loading-screen decoration that shows one of its objects at a time in random order (no object
// twice in a round nor twice in a row), fading out and back in between them.
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class FadeGroup;
class SceneObject;
class TypeRegistry;

class RandomObjectEnabler : public Component {
  public:
    std::vector<Ref<SceneObject>> Objects;
    float DelayPerObject = 5;  // seconds each object stays
    bool DontAnimateIfSingleObject = true;
    std::vector<bool> Checked;
    bool FreeBit = false;
    int LastObjectIndex = -1;
    Ref<FadeGroup> Fade;

    static constexpr float kFadeSeconds = 1.5f;

    void start() override;
    void ChangeObject();
    void FadeObjectIn();

    static void registerType(TypeRegistry& reg);

  private:
    void showNext();
};

}  // namespace mischief
