// The audio source component: plays a clip (looping or once) with pitch and volume into a mixer group,
// plus overlapping one-shots. Real time drives playback, so sources keep playing at time scale 0
// unless paused; disabling or removing the source stops it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Component.h"
#include "platform/audio/AudioClip.h"

namespace mischief {

class AudioService;
class TypeRegistry;

class AudioSource : public Component {
  public:
    AudioSource() = default;
    ~AudioSource() override;

    // ---- scene data (read by the mixer every frame, so changes while playing take effect) ----
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float pitch = 1;   // playback-rate factor; 0 holds the sound in place
    float volume = 1;  // linear 0..1
    bool mute = false;
    bool playOnAwake = true;  // plays `clip` each time the source becomes enabled
    float spatialBlend = 0;   // 0 = flat two-dimensional, 1 = fully positioned in the scene
    float minDistance = 1;    // spatial sounds are full volume within this distance
    float maxDistance = 500;  // and no quieter beyond this one
    std::string outputGroup;  // mixer group name ("Music", "Effects", ...); empty means "Master"

    // Starts `clip` from the beginning (or from the time set with setPlaybackTime), replacing what
    // this source played before. A source with no clip plays nothing.
    void play();
    // Stops the clip and every one-shot of this source.
    void stop();
    // Holds the clip where it is; play() or unPause() continues.
    void pause();
    void unPause();
    // The clip is playing (not paused, not finished). One-shots do not count.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Plays `clip` once on top of whatever this source plays, at volume × volumeScale; it cannot be
    // stopped alone. A missing clip plays nothing (one warning per source).
    void playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    // Position in the clip in seconds (Component::time() is the game clock, hence the name).
    float playbackTime() const;
    void setPlaybackTime(float seconds);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void registerType(TypeRegistry& reg);

  private:
    friend class AudioService;
    // Registered with a service; otherwise warns once why not and returns false.
    bool isAudible() const;

    AudioService* service_ = nullptr;  // set while registered (enabled and active)
    struct OneShot {
        uint32_t voice;
        float volumeScale;
    };
    uint32_t voice_ = 0;  // device voice of the clip; 0 = none
    std::vector<OneShot> oneShots_;
    bool paused_ = false;
    float startOffset_ = 0;  // seconds, used by the next play()
};

}  // namespace mischief
