// The audio source: registers with the audio service while enabled, keeps its device voices, and
// leaves gain, pitch and loop to the service's per-frame sync.
#include "platform/audio/AudioSource.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"
#include "platform/audio/AudioService.h"

namespace mischief {

// Manages one main voice and a list of one-shot voices on the service's device. service_ is set
// while the source is registered, and play and playOneShot go through isAudible, which checks it.
// pause and unPause just change paused_; the service reads that flag at its next sync, and also
// clears voice_ there once the clip has ended.
AudioSource::~AudioSource() {
    if (service_) {
        stop();
        service_->unregisterSource(*this);
    }
}

void AudioSource::onEnable() {
    // Registration has to come before play, which needs service_ to be set.
    if (auto* svc = engine().service<AudioService>()) svc->registerSource(*this);
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    if (!service_) return;
    // Has to run before unregisterSource clears service_; otherwise stop would return early and
    // leave the voices on the device.
    stop();
    service_->unregisterSource(*this);
}

void AudioSource::onDestroy() {
    onDisable();
}

bool AudioSource::isAudible() const {
    if (service_) return true;
    AudioService* svc = engine().service<AudioService>();
    if (!svc) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::warning("AudioSource: the engine has no audio service; sounds are not played");
        }
        return false;
    }
    const std::string path = object().path();
    svc->warnOnce("disabled:" + path, "AudioSource " + path + ": cannot play a disabled audio source");
    return false;
}

void AudioSource::play() {
    if (!isAudible()) return;
    // A paused voice continues from where it was held, and startOffset_ is left unused. Any other
    // call starts the clip again.
    if (paused_ && voice_) {
        unPause();
        return;
    }
    if (voice_) service_->stopVoice(voice_);
    voice_ = 0;
    paused_ = false;
    // The offset serves one start: after setPlaybackTime(2) on a silent source, the first play
    // begins at 2 seconds and the one after it at 0.
    const float offset = startOffset_;
    startOffset_ = 0;
    if (clip) voice_ = service_->startVoice(*this, clip, offset, 1, loop);
}

void AudioSource::stop() {
    paused_ = false;
    startOffset_ = 0;
    if (!service_) return;
    service_->stopVoice(voice_);
    voice_ = 0;
    for (const OneShot& s : oneShots_) service_->stopVoice(s.voice);
    oneShots_.clear();
}

void AudioSource::pause() {
    // With no voice held, the flag stays false. Once set, it holds the one-shots as well as the
    // clip.
    if (voice_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::unPause() {
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    // The device counts a paused voice as playing, so paused_ is tested separately.
    return voice_ && !paused_ && service_ && service_->voicePlaying(voice_);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!isAudible()) return;
    if (!oneShot) {
        const std::string path = object().path();
        service_->warnOnce("oneshot:" + path,
                           "AudioSource " + path + ": playOneShot was called without a clip");
        return;
    }
    // The scale is stored because each sync works out the gain anew.
    if (uint32_t v = service_->startVoice(*this, oneShot, 0, volumeScale, false))
        oneShots_.push_back({v, volumeScale});
}

float AudioSource::playbackTime() const {
    return voice_ && service_ ? service_->voicePosition(voice_) : startOffset_;
}

void AudioSource::setPlaybackTime(float seconds) {
    if (voice_ && service_)
        service_->setVoicePosition(voice_, seconds);
    else
        startOffset_ = seconds > 0 ? seconds : 0;
}

void AudioSource::registerType(TypeRegistry& reg) {
    reg.type<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("pitch", &AudioSource::pitch)
        .field("volume", &AudioSource::volume)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("outputGroup", &AudioSource::outputGroup)
        .method("play", &AudioSource::play)
        .method("stop", &AudioSource::stop)
        .method("pause", &AudioSource::pause)
        .method("unPause", &AudioSource::unPause)
        .validate([](const AudioSource& s) -> std::string {
            // Written as a negated range so that NaN, which fails every comparison, is rejected
            // too. paramsFor clamps volume, pitch and spatialBlend to these same ranges when it
            // reads them.
            if (!(s.volume >= 0 && s.volume <= 1)) return "volume must be from 0 to 1";
            if (!(s.pitch >= 0 && s.pitch <= 3)) return "pitch must be from 0 to 3";
            if (!(s.spatialBlend >= 0 && s.spatialBlend <= 1)) return "spatialBlend must be from 0 to 1";
            if (!(s.minDistance > 0 && s.maxDistance >= s.minDistance))
                return "minDistance must be positive and maxDistance at least minDistance";
            return "";
        });
}

}  // namespace mischief
