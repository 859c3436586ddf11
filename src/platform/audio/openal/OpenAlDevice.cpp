// OpenAL Soft backend: one AL source per voice from a reused pool, one AL buffer per clip (uploaded
// as 16-bit mono on first use and freed once the clip is gone and no voice plays it). Distance
// attenuation is computed by the service, so AL's own rolloff is off and positions only pan.
// Synthesised clips are rendered ahead on a worker thread; a voice whose clip is not ready yet
// waits, silent, and starts on the first frame after it is.
#include "platform/audio/openal/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Log.h"
#include "platform/audio/ClipWorker.h"

namespace mischief {

namespace {

// OpenAL Soft mixes up to 256 sources by default; leave room for anything else in the process.
constexpr size_t kMaxSources = 128;
constexpr float kMinPitch = 0.0001f;

class OpenAlDevice final : public AudioDevice {
  public:
    OpenAlDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

    ~OpenAlDevice() override {
        alcMakeContextCurrent(context_);
        for (auto& [id, v] : voices_) alSourceStop(v.source);
        std::vector<ALuint> all = free_;
        for (auto& [id, v] : voices_) all.push_back(v.source);
        if (!all.empty()) alDeleteSources(static_cast<ALsizei>(all.size()), all.data());
        for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    const char* name() const override { return "OpenAL Soft"; }

    uint32_t start(std::shared_ptr<const AudioClip> clip, float offset, const VoiceParams& params,
                   std::string_view owner) override {
        if (!clip || clip->sampleCount() == 0) return 0;
        ALuint source = takeSource();
        if (!source) {
            if (!warnedFull_) {
                warnedFull_ = true;
                Log::warning("OpenAL: all " + std::to_string(kMaxSources) + " voices are busy; \"" +
                             clip->name + "\" for " + std::string(owner) + " is not played");
            }
            return 0;
        }
        Voice v{source, clip, params};
        v.offset = std::max(0.f, offset);
        if (clip->ready()) {
            if (!begin(v)) {
                free_.push_back(source);
                return 0;
            }
        } else {
            v.waiting = true;
            worker_.renderAhead(clip, true);
        }
        const uint32_t id = nextId_++;
        if (nextId_ == 0) nextId_ = 1;
        voices_.emplace(id, std::move(v));
        return id;
    }

    void update(uint32_t voice, const VoiceParams& params) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        if (it->second.waiting)
            it->second.params = params;
        else
            apply(it->second, params, false);
    }

    void stop(uint32_t voice) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        alSourceStop(it->second.source);
        alSourcei(it->second.source, AL_BUFFER, 0);
        free_.push_back(it->second.source);
        voices_.erase(it);
    }

    bool playing(uint32_t voice) const override {
        auto it = voices_.find(voice);
        if (it == voices_.end() || it->second.failed) return false;
        if (it->second.waiting || it->second.held) return true;  // not started yet, or paused by us
        ALint state = AL_STOPPED;
        alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING || state == AL_PAUSED || state == AL_INITIAL;
    }

    float position(uint32_t voice) const override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return 0;
        if (it->second.waiting) return it->second.offset;
        ALfloat s = 0;
        alGetSourcef(it->second.source, AL_SEC_OFFSET, &s);
        return s;
    }

    void seek(uint32_t voice, float seconds) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        const float at = std::clamp(seconds, 0.f, it->second.clip->length());
        if (it->second.waiting)
            it->second.offset = at;
        else
            alSourcef(it->second.source, AL_SEC_OFFSET, at);
    }

    void prepare(const std::shared_ptr<const AudioClip>& clip) override { worker_.renderAhead(clip); }

    void advance(float) override {
        for (auto& [id, v] : voices_)
            if (v.waiting && v.clip->ready()) {
                v.waiting = false;
                v.failed = !begin(v);
            }
        // Free buffers of clips that no one holds any more (scene unloads drop their clips).
        if (++frames_ % 120 != 0) return;
        for (auto it = buffers_.begin(); it != buffers_.end();) {
            bool used = false;
            for (auto& [id, v] : voices_) used = used || v.clip.get() == it->first;
            if (!used && it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.buffer);
                it = buffers_.erase(it);
            } else {
                ++it;
            }
        }
    }

  private:
    struct Voice {
        ALuint source;
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        bool held = false;     // paused (or at pitch 0) by request
        bool waiting = false;  // the clip is still being rendered; the voice starts once it is ready
        bool failed = false;   // the clip could not be uploaded: the voice has ended
        float offset = 0;      // seconds into the clip where it starts
    };

    // Gives a voice its clip's buffer and starts it at its offset; false when the upload failed.
    bool begin(Voice& v) {
        const ALuint buffer = bufferFor(v.clip);
        if (!buffer) return false;
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(v.source, AL_ROLLOFF_FACTOR, 0.f);
        apply(v, v.params, true);
        if (v.offset > 0) alSourcef(v.source, AL_SEC_OFFSET, std::min(v.offset, v.clip->length()));
        if (!v.held) alSourcePlay(v.source);
        return true;
    }

    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer;
    };

    void apply(Voice& v, const VoiceParams& p, bool fresh) {
        alSourcef(v.source, AL_GAIN, std::max(0.f, p.gain));
        alSourcef(v.source, AL_PITCH, std::max(kMinPitch, p.pitch));
        alSourcei(v.source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        alSource3f(v.source, AL_POSITION, p.position.x, p.position.y, -p.position.z);  // AL looks down -z
        const bool hold = p.paused || p.pitch <= 0;
        if (!fresh && hold != v.held) {
            ALint state = AL_STOPPED;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            if (hold && state == AL_PLAYING)
                alSourcePause(v.source);
            else if (!hold && (state == AL_PAUSED || state == AL_INITIAL))
                alSourcePlay(v.source);
        }
        v.held = hold;
        v.params = p;
    }

    ALuint takeSource() {
        if (!free_.empty()) {
            ALuint s = free_.back();
            free_.pop_back();
            return s;
        }
        if (voices_.size() >= kMaxSources) return 0;
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        return alGetError() == AL_NO_ERROR ? s : 0;
    }

    ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers_.find(clip.get());
        if (it != buffers_.end() && !it->second.clip.expired()) return it->second.buffer;
        if (it != buffers_.end()) {  // an old clip at a reused address
            alDeleteBuffers(1, &it->second.buffer);
            buffers_.erase(it);
        }
        const std::vector<float>& samples = clip->samples();
        std::vector<int16_t> pcm(samples.size());
        for (size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.f, 1.f) * 32767));
        alGetError();
        ALuint b = 0;
        alGenBuffers(1, &b);
        alBufferData(b, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * 2), clip->sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &b);
            Log::warning("OpenAL: could not upload clip \"" + clip->name + "\"");
            return 0;
        }
        buffers_.emplace(clip.get(), Buffer{clip, b});
        return b;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<uint32_t, Voice> voices_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::vector<ALuint> free_;
    uint32_t nextId_ = 1;
    long frames_ = 0;
    bool warnedFull_ = false;
    ClipWorker worker_;
};

}  // namespace

namespace {

// Without a sound card or a sound server, OpenAL's ALSA probe fills the terminal with library
// errors before failing; look first. A chosen OpenAL driver (ALSOFT_DRIVERS) is always tried.
bool soundOutputLikely() {
    if (std::getenv("ALSOFT_DRIVERS") || std::getenv("PULSE_SERVER")) return true;
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"))
        return std::filesystem::exists(std::string(runtime) + "/pulse/native", ec) ||
               std::filesystem::exists(std::string(runtime) + "/pipewire-0", ec);
    return false;
}

}  // namespace

std::unique_ptr<AudioDevice> openOpenAlDevice() {
    if (!soundOutputLikely()) {
        Log::warning("OpenAL: no sound card or sound server found");
        return nullptr;
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::warning("OpenAL: no output device could be opened");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        Log::warning("OpenAL: could not create a context on the output device");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    alListener3f(AL_POSITION, 0, 0, 0);
    alListenerf(AL_GAIN, 1.f);
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    Log::info(std::string("OpenAL: playing on ") + (name ? name : "the default device"));
    return std::make_unique<OpenAlDevice>(device, context);
}

}  // namespace mischief
