// Gives the control on its object a click sound: a button's click, and every value change of a
// drop-down, slider or toggle, plays `Clip` through a flat (non-spatial) source routed to the mixer
// group `Mixer`.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Component.h"
#include "core/Object.h"
#include "platform/audio/AudioClip.h"

namespace mischief {

class AudioSource;
class TypeRegistry;

class ButtonClickSound : public Component {
  public:
    std::shared_ptr<const AudioClip> Clip;
    std::string Mixer = "UI";      // output mixer group
    Ref<AudioSource> Audio;        // added at start
    std::function<void()> Action;  // the handler added to the control

    // Plays clicks of controls that hid themselves in their own click.
    static constexpr const char* kSharedPlayerName = "UIClickSounds";

    void start() override;
    void ProduceSound();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
