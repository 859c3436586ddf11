// The audio host service: owns the output device (OpenAL Soft, or a null device that records what
// plays), keeps the enabled audio sources, and once per frame pushes their gain, pitch, loop and
// position to the device and advances it by real time.
//
// Game code reaches it only through AudioSource, AudioListener and AudioMixer; tests read the null
// device.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Math.h"
#include "core/Service.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"

namespace mischief {

class AudioDevice;
class AudioListener;
class AudioSource;
class Engine;
class NullAudioDevice;

class AudioService : public Service {
  public:
    // With `nullDevice` (headless runs, tests) no sound card is touched; otherwise OpenAL Soft is
    // opened and the null device takes over when that fails. The null device made here keeps its
    // books without mixing (a test that reads the mix turns it on).
    AudioService(Engine& engine, bool nullDevice);
    // For tests: any device.
    AudioService(Engine& engine, std::unique_ptr<AudioDevice> device);
    ~AudioService() override;

    const char* name() const override { return "audio"; }
    // Stage 5: sync every source with the device, then advance it by the frame's real time.
    void animate(float dt) override;

    // ---- listener ----
    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume);
    bool listenerPaused() const { return listenerPaused_; }
    void setListenerPaused(bool paused);

    // ---- mixers ----
    // "Main" unless a scene's mixer was loaded first; group names resolve in every known mixer,
    // the main one first.
    const AudioMixer& mainMixer();
    void addMixer(std::shared_ptr<const AudioMixer> mixer);
    // Linear gain of a group by name ("" is "Master"); an unknown group plays at master volume
    // (one warning per name).
    float groupGain(std::string_view group);

    // ---- device ----
    AudioDevice& device() { return *device_; }
    // The recording device, or nullptr when a real one plays.
    NullAudioDevice* nullDevice() { return nullDevice_; }
    const char* deviceName() const;

    // A clip by name through the engine's assets (cached; nullptr with one warning when missing).
    std::shared_ptr<const AudioClip> clip(const std::string& name);
    // Logs `message` as a warning the first time `key` is seen.
    void warnOnce(const std::string& key, const std::string& message);

    // ---- used by AudioSource ----
    void registerSource(AudioSource& source);
    void unregisterSource(AudioSource& source);
    // Starts a voice for `source` and reports it to the trace; 0 when nothing could play.
    uint32_t startVoice(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, float offset,
                        float volumeScale, bool loop);
    void stopVoice(uint32_t voice);
    bool voicePlaying(uint32_t voice) const;
    float voicePosition(uint32_t voice) const;
    void setVoicePosition(uint32_t voice, float seconds);

    void registerListener(AudioListener& listener);
    void unregisterListener(AudioListener& listener);

  private:
    struct Ear {
        Vec3 position{0, 0, 0};
        Quat rotation = glm::identity<Quat>();
    };
    void syncSource(AudioSource& source, const Ear& ear);
    VoiceParams paramsFor(const AudioSource& source, float volumeScale, bool loop, const Ear& ear);
    Ear ear() const;

    Engine& engine_;
    std::unique_ptr<AudioDevice> device_;
    NullAudioDevice* nullDevice_ = nullptr;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<std::shared_ptr<const AudioMixer>> mixers_;
    std::shared_ptr<const AudioMixer> mainMixer_;
    std::set<std::string, std::less<>> warned_;
    float listenerVolume_ = 1;
    bool listenerPaused_ = false;
};

}  // namespace mischief
