// The drama button of the briefcase mission: plays the music cue and, kChaseDelay seconds later,
// switches the two chasers' navigation agents on and hides itself.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class AudioSource;
class Button;
class SceneObject;
class TypeRegistry;

class StartTheDrama : public Component {
  public:
    Ref<SceneObject> person1;  // the chasers; each carries a navigation agent that starts disabled
    Ref<SceneObject> person2;
    Ref<AudioSource> audio;    // the drama music, on the own object (taken before the first frame)
    Ref<Button> btn;           // the drama button

    static constexpr float kChaseDelay = 5;

    void start() override;
    void startDrama();
    void startChase();

    static void registerType(TypeRegistry& reg);

  private:
    void release(const Ref<SceneObject>& person, const char* field);
};

}  // namespace mischief
