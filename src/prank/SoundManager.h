// Sound effects of the prank scene: every request adds a fresh audio source to this object, so any
// number of sounds overlap. Sources are never removed here (the prank controller clears them at the
// end of a prank); only the last door and timer sources are remembered, so they can be stopped.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "platform/audio/AudioClip.h"

namespace mischief {

class AudioSource;
class TypeRegistry;

class SoundManager : public Component {
  public:
    using ClipList = std::vector<std::shared_ptr<const AudioClip>>;

    ClipList actionSounds;    // player actions: 0 walk delay, 1 pick-up / ignore, 2 slight, 3 hard
    ClipList reactionSounds;  // opponent reactions: 1 ignore, 2 slight, 3 hard, 4 looping
    ClipList liftDoorSound;   // 0 and 2 elevator opening, 1 elevator closing, 3 walk-through door
    std::shared_ptr<const AudioClip> timerSound;  // ticking of the prank window
    Ref<AudioSource> timerAudioSource;            // source of the last timer sound
    Ref<AudioSource> doorAudioSource;             // source of the last door sound

    // Reaction index whose clip plays once and then keeps repeating on a second source.
    static constexpr int kLoopingReaction = 4;

    void createActionSound(int index);
    void createReactionSound(int index);
    void createDoorSound(int index);
    void createTimerSound();
    void stopTimerSound();
    void stopDoorSound();

    static void registerType(TypeRegistry& reg);

  private:
    // A new source on this object playing `clip`; null (with a warning) when there is no clip.
    AudioSource* playNew(const std::shared_ptr<const AudioClip>& clip);
    // The clip at `index`, or null with a warning naming the list when the index is outside it.
    const std::shared_ptr<const AudioClip>* clipAt(const ClipList& list, std::string_view listName,
                                                   int index) const;
};

}  // namespace mischief
