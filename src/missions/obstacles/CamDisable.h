// A CCTV camera the hero breaks with a left punch: the broken effect shows, then the password hint
// from 1.5 s to 3 s after the punch. Touching it without a left punch does nothing. The punch counts
// as the hero steps into reach with it, and as he throws it standing there (the PUNCH button next
// to the camera), once per punch; the code stays up until 3 s after the last of several.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Collider;
class SceneObject;
class ThirdPersonCharacter;
class TypeRegistry;

class CamDisable : public Component {
  public:
    Ref<SceneObject> camBroken;     // the broken-camera effect
    Ref<SceneObject> passwordHint;  // the hint that shows the lock's code
    Ref<ThirdPersonCharacter> thirdpersonCh;  // the hero, found by type; its animator is read

    static constexpr float kHintStep = 1.5f;
    static constexpr const char* kLeftPunch = "isPunchLF";

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;

    // The hint's timeline; reached by name.
    void PasswordShowing();
    void PasswordShowingEnd();

    static void registerType(TypeRegistry& reg);

  private:
    bool leftPunch() const;
    void breakCamera();
    bool wasLeftPunch_ = false;  // at the last contact, so one punch breaks it once
};

}  // namespace mischief
