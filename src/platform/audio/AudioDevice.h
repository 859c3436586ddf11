// The output device behind the audio service: plays voices (one clip each) with a final gain, pitch,
// loop flag and a position relative to the listener. Implemented by OpenAL Soft and by the recording
// null device. No third-party header here.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/Math.h"
#include "platform/audio/AudioClip.h"

namespace mischief {

struct VoiceParams {
    float gain = 1;   // everything applied: volume, mute, mixer groups, listener, distance
    float pitch = 1;  // 0 holds the voice in place
    bool loop = false;
    bool paused = false;
    Vec3 position{0, 0, 0};  // listener space; the origin is centred (flat sound)
};

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual const char* name() const = 0;
    // Starts `clip` at `offset` seconds; returns a voice id (never 0), or 0 when no voice is free.
    // `owner` names the source for diagnostics and recordings.
    virtual uint32_t start(std::shared_ptr<const AudioClip> clip, float offset, const VoiceParams& params,
                           std::string_view owner) = 0;
    virtual void update(uint32_t voice, const VoiceParams& params) = 0;
    // Ends the voice and frees it; unknown ids are ignored.
    virtual void stop(uint32_t voice) = 0;
    // Started, not stopped, not run to its end (a paused voice is still playing here).
    virtual bool playing(uint32_t voice) const = 0;
    virtual float position(uint32_t voice) const = 0;
    virtual void seek(uint32_t voice, float seconds) = 0;
    // Real seconds since the last call; a hardware device plays on its own and only tidies up.
    virtual void advance(float seconds) = 0;
    // `clip` was just loaded and may play soon. A device that plays aloud renders it ahead, off the
    // game thread; one that only keeps books leaves it to be rendered if its samples are ever read.
    virtual void prepare(const std::shared_ptr<const AudioClip>& clip) { (void)clip; }
};

}  // namespace mischief
