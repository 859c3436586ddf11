// The recording device: advances each voice by real time × pitch, ends or wraps it at the clip's
// end, and notes what would be heard, mixed into a mono buffer at its mix rate on request.
#include "platform/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace mischief {

// Keeps a table of voices by id and moves them only when advance() is called. Each advance first
// snapshots what the running voices contribute and then moves them on; the mono mix is computed
// from those snapshots when lastMix() or lastPeak() first asks, and kept until the next advance.
// Ids start at 1 because 0 is the answer for a null clip. A finished voice stays in the table
// until stop() erases it.
uint32_t NullAudioDevice::start(std::shared_ptr<const AudioClip> clip, float offset,
                                const VoiceParams& params, std::string_view owner) {
    if (!clip) return 0;
    Voice v;
    v.id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    v.owner = std::string(owner);
    v.params = params;
    v.position = std::clamp(static_cast<double>(offset), 0.0, static_cast<double>(clip->length()));
    // The history entry reads the clip's name, so it must be made before the clip is moved into
    // the voice.
    history_.push_back(Started{v.owner, clip->name, clock_});
    v.clip = std::move(clip);
    const uint32_t id = v.id;
    voices_.emplace(id, std::move(v));
    return id;
}

void NullAudioDevice::update(uint32_t voice, const VoiceParams& params) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

void NullAudioDevice::stop(uint32_t voice) {
    voices_.erase(voice);
}

bool NullAudioDevice::playing(uint32_t voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.finished;
}

float NullAudioDevice::position(uint32_t voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.f : static_cast<float>(it->second.position);
}

void NullAudioDevice::seek(uint32_t voice, float seconds) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.position =
            std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(it->second.clip->length()));
}

void NullAudioDevice::advance(float seconds) {
    heard_.clear();
    heardFrames_ = 0;
    mixed_ = false;
    // The last mix has already been dropped, so a zero, negative or NaN step leaves an empty mix
    // and the clock unchanged.
    if (!(seconds > 0)) return;
    clock_ += seconds;
    if (mixing_) {
        // The fraction of a frame is carried over so that rounding does not accumulate: at 22050
        // Hz, steps of 1/60 s need 367.5 frames and yield 367, then 368.
        const double exact = seconds * mixRate_ + mixCarry_;
        heardFrames_ = static_cast<size_t>(exact);
        mixCarry_ = exact - heardFrames_;
    }
    for (auto& [id, v] : voices_) {
        if (v.finished || v.params.paused) continue;
        const double length = v.clip->length();
        const double pitch = std::max(0.f, v.params.pitch);
        // Dividing by a zero length is avoided here: a one-shot ends at once, a loop simply keeps
        // playing.
        if (length <= 0) {
            v.finished = !v.params.loop;
            continue;
        }
        // Taken before the position moves, because the mix starts where this advance began.
        if (heardFrames_ > 0 && v.params.gain > 0 && pitch > 0)
            heard_.push_back({v.clip, v.position, pitch, v.params.gain, v.params.loop});
        v.position += seconds * pitch;
        if (v.position >= length) {
            // A 2 s loop at 1.9 s that moves 0.5 s lands on 0.4 s.
            if (v.params.loop)
                v.position = std::fmod(v.position, length);
            else {
                v.position = length;
                v.finished = true;
            }
        }
    }
}

void NullAudioDevice::mixHeard() const {
    mix_.assign(heardFrames_, 0.f);
    for (const Heard& h : heard_) {
        const AudioClip& c = *h.clip;
        const double length = c.length();
        const double step = h.pitch / mixRate_;
        const std::vector<float>& samples = c.samples();
        const size_t n = samples.size();
        double pos = h.from;
        for (size_t i = 0; i < heardFrames_; ++i) {
            if (pos >= length) {
                if (!h.loop) break;
                pos = std::fmod(pos, length);
            }
            const double at = pos * c.sampleRate;
            const size_t k = static_cast<size_t>(at);
            const double frac = at - k;
            const float a = samples[std::min(k, n - 1)];
            // Interpolation past the last sample uses the first one in a loop, and otherwise holds
            // the last.
            const float b = samples[k + 1 < n ? k + 1 : (h.loop ? 0 : n - 1)];
            mix_[i] += static_cast<float>((a + (b - a) * frac) * h.gain);
            pos += step;
        }
    }
    mixed_ = true;
}

const std::vector<float>& NullAudioDevice::lastMix() const {
    if (!mixed_) mixHeard();
    return mix_;
}

const NullAudioDevice::Voice* NullAudioDevice::voice(uint32_t id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

std::vector<const NullAudioDevice::Voice*> NullAudioDevice::voicesOf(std::string_view owner) const {
    std::vector<const Voice*> out;
    for (auto& [id, v] : voices_)
        if (v.owner == owner) out.push_back(&v);
    return out;
}

float NullAudioDevice::lastPeak() const {
    float p = 0;
    for (float s : lastMix()) p = std::max(p, std::abs(s));
    return p;
}

}  // namespace mischief
