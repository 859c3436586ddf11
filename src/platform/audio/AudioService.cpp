// The audio service. Everything a source's fields say (volume, mute, pitch, loop, group, position)
// is pushed to the device once per frame, so game code may change them at any time. Playback runs
// on real time: the time scale does not hold it; only pause (of a source or the listener) does.
#include "platform/audio/AudioService.h"

#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "core/Log.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/openal/OpenAlDevice.h"

namespace mischief {

// Turns registered sources into device voices and keeps those voices up to date. startVoice hands
// the device a first set of parameters; after that animate takes the ear once, lets syncSource
// refresh or free each voice through paramsFor, and advances the device. paramsFor gets the mixer
// factor from groupGain, which searches mixers_ with the main mixer in front. Either constructor
// leaves device_ set, so the other methods use it without a null check. A voice id of 0 means no
// voice.
AudioService::AudioService(Engine& engine, bool nullDevice) : engine_(engine) {
    if (!nullDevice) {
        device_ = openOpenAlDevice();
        if (!device_)
            Log::warning("Audio: no sound device; sounds are recorded by the null device and not heard");
    }
    if (!device_) {
        auto null = std::make_unique<NullAudioDevice>();
        // No one hears this device: it keeps the books, and mixes only for a test that turns it on
        // (mixing would also make it render every clip that plays).
        null->setMixing(false);
        // Taken before the move, while the pointer still has its concrete type.
        nullDevice_ = null.get();
        device_ = std::move(null);
    }
}

AudioService::AudioService(Engine& engine, std::unique_ptr<AudioDevice> device)
    : engine_(engine), device_(std::move(device)) {
    if (!device_) device_ = std::make_unique<NullAudioDevice>();
    nullDevice_ = dynamic_cast<NullAudioDevice*>(device_.get());
}

AudioService::~AudioService() {
    // Sources may outlive the service during teardown; they must not call back into it.
    for (AudioSource* s : sources_) {
        // The source's destructor and onDisable test service_, so null makes them skip stopping
        // and unregistering. The voice ids go too, because they mean nothing once this device is
        // gone.
        s->service_ = nullptr;
        s->voice_ = 0;
        s->oneShots_.clear();
    }
    for (AudioListener* l : listeners_) l->service_ = nullptr;
}

const char* AudioService::deviceName() const {
    return device_->name();
}

// ---- listener ----

void AudioService::setListenerVolume(float volume) {
    listenerVolume_ = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
}

void AudioService::setListenerPaused(bool paused) {
    listenerPaused_ = paused;
}

void AudioService::registerListener(AudioListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
    listener.service_ = this;
    if (listeners_.size() == 2)
        warnOnce("listeners",
                 "There are 2 audio listeners in the scene; the first one enabled places the sounds");
}

void AudioService::unregisterListener(AudioListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
    listener.service_ = nullptr;
}

// The listener registered first is the ear; when it unregisters, the next in the list takes over.
// With no listener the ear sits at the origin, unrotated.
AudioService::Ear AudioService::ear() const {
    if (listeners_.empty()) return {};
    const Transform& t = listeners_.front()->transform();
    return Ear{t.position(), t.rotation()};
}

// ---- mixers ----

const AudioMixer& AudioService::mainMixer() {
    if (!mainMixer_) {
        if (engine_.assets().hasKind(AudioMixer::kAssetKind)) {
            try {
                mainMixer_ = engine_.assets().get<AudioMixer>("Main");
            } catch (const std::exception& e) {
                Log::error(std::string("Audio: ") + e.what() + "; using the built-in mixer");
            }
        }
        if (!mainMixer_) mainMixer_ = AudioMixer::makeDefault("Main");
        // addMixer may already have put this mixer further back. Removing it and inserting it in
        // front keeps a single entry and makes groupGain search it first.
        mixers_.erase(std::remove(mixers_.begin(), mixers_.end(), mainMixer_), mixers_.end());
        mixers_.insert(mixers_.begin(), mainMixer_);
    }
    return *mainMixer_;
}

void AudioService::addMixer(std::shared_ptr<const AudioMixer> mixer) {
    if (mixer && std::find(mixers_.begin(), mixers_.end(), mixer) == mixers_.end())
        mixers_.push_back(std::move(mixer));
}

float AudioService::groupGain(std::string_view group) {
    // Must run before the loop, because it may insert into mixers_ and so invalidate the
    // iterators.
    const AudioMixer& main = mainMixer();
    if (group.empty()) group = "Master";
    for (const auto& m : mixers_)
        if (int g = m->findGroup(group); g >= 0) return m->groupGain(g);
    warnOnce("group:" + std::string(group),
             "Audio: no mixer has a group \"" + std::string(group) + "\"; its sources play at master volume");
    return main.groupGain(0);
}

// ---- assets, warnings ----

std::shared_ptr<const AudioClip> AudioService::clip(const std::string& name) {
    // Asked for while playing (not while a scene loads): a broken sound file must cost its sound,
    // not the game.
    try {
        return engine_.assets().get<AudioClip>(name);
    } catch (const std::exception& e) {
        warnOnce("clip:" + name,
                 std::string("Sound \"") + name + "\" is unusable and stays silent: " + e.what());
        return nullptr;
    }
}

void AudioService::warnOnce(const std::string& key, const std::string& message) {
    if (warned_.insert(key).second) Log::warning(message);
}

// ---- sources ----

void AudioService::registerSource(AudioSource& source) {
    // Without this test a source registered twice would be listed twice and synced twice per
    // frame.
    if (source.service_ == this) return;
    sources_.push_back(&source);
    source.service_ = this;
}

void AudioService::unregisterSource(AudioSource& source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
    source.service_ = nullptr;
}

VoiceParams AudioService::paramsFor(const AudioSource& s, float volumeScale, bool loop, const Ear& e) {
    VoiceParams p;
    const float volume = std::isnan(s.volume) ? 0.f : std::clamp(s.volume, 0.f, 1.f);
    // With 0.f as the first argument, std::max also turns a NaN scale into 0. The scale has no
    // upper limit, so a one-shot can be louder than the source's own volume.
    p.gain = s.mute ? 0.f : volume * std::max(0.f, volumeScale) * groupGain(s.outputGroup) * listenerVolume_;
    p.pitch = std::isnan(s.pitch) ? 1.f : std::clamp(s.pitch, 0.f, 3.f);
    p.loop = loop;
    p.paused = s.paused_ || listenerPaused_;
    const float blend = std::isnan(s.spatialBlend) ? 0.f : std::clamp(s.spatialBlend, 0.f, 1.f);
    if (blend > 0) {
        const Vec3 rel = glm::inverse(e.rotation) * (s.transform().position() - e.position);
        const float d = glm::length(rel);
        const float near = std::max(0.01f, s.minDistance), far = std::max(near, s.maxDistance);
        // Full gain up to near, then near / d, and constant from far on. With near 1, far 500 and
        // d 4 this is 0.25; at blend 0.5 the gain factor below becomes 1 + (0.25 - 1) * 0.5 =
        // 0.625.
        const float rolloff = d <= near ? 1.f : near / std::min(d, far);
        p.gain *= 1.f + (rolloff - 1.f) * blend;
        // Distance is already in the gain, so the device gets just the direction, scaled to length
        // blend. Almost on top of the ear the position stays at the origin, which avoids dividing
        // by nearly zero.
        if (d > 1e-4f) p.position = rel / d * blend;
    }
    return p;
}

void AudioService::syncSource(AudioSource& s, const Ear& e) {
    if (s.voice_) {
        if (!device_->playing(s.voice_)) {
            // A voice that has run to its end still has to be stopped to be freed, and its id
            // cleared so that later calls do not use it.
            device_->stop(s.voice_);
            s.voice_ = 0;
            s.paused_ = false;
        } else {
            device_->update(s.voice_, paramsFor(s, 1, s.loop, e));
        }
    }
    for (size_t i = 0; i < s.oneShots_.size();) {
        const auto& shot = s.oneShots_[i];
        if (!device_->playing(shot.voice)) {
            device_->stop(shot.voice);
            // The next shot moves into slot i, so i is not raised here.
            s.oneShots_.erase(s.oneShots_.begin() + static_cast<long>(i));
        } else {
            device_->update(shot.voice, paramsFor(s, shot.volumeScale, false, e));
            ++i;
        }
    }
}

// Syncing comes first, so the device advances with this frame's parameters. A voice that ends
// during the advance is noticed at the next sync.
void AudioService::animate(float) {
    const Ear e = ear();
    for (AudioSource* s : sources_) syncSource(*s, e);
    device_->advance(engine_.time().unscaledDeltaTime());
}

uint32_t AudioService::startVoice(AudioSource& source, const std::shared_ptr<const AudioClip>& clip,
                                  float offset, float volumeScale, bool loop) {
    if (!clip) return 0;
    const Trace& trace = engine_.trace();
    std::string path = source.object().path();
    if (trace.active() && trace.wants("sound")) trace.emit("sound", {{"path", path}, {"clip", clip->name}});
    // The parameters are worked out now, so the voice begins with the right gain and place instead
    // of waiting for the next animate.
    return device_->start(clip, std::max(0.f, offset), paramsFor(source, volumeScale, loop, ear()), path);
}

void AudioService::stopVoice(uint32_t voice) {
    if (voice) device_->stop(voice);
}

bool AudioService::voicePlaying(uint32_t voice) const {
    return voice && device_->playing(voice);
}

float AudioService::voicePosition(uint32_t voice) const {
    return voice ? device_->position(voice) : 0.f;
}

void AudioService::setVoicePosition(uint32_t voice, float seconds) {
    if (voice) device_->seek(voice, std::max(0.f, seconds));
}

}  // namespace mischief
