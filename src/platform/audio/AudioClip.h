// An immutable mono sound clip: rendered from a synth definition (assets/sounds/<name>.json) or read
// from a WAV file (assets/sounds/<name>.wav). Holds no device state; backends upload it on demand.
//
// A synthesised clip knows its length as soon as it is loaded but makes its samples only when they
// are first asked for (by a device about to play it, or by a worker rendering ahead), so loading a
// scene never waits for music to be rendered. The clip is safe to share between threads.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mischief {

class AudioClip {
  public:
    static constexpr const char* kAssetKind = "AudioClip";
    // Makes the samples of a deferred clip; must return exactly the clip's sampleCount().
    using Renderer = std::function<std::vector<float>()>;

    // A clip whose samples are given.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // A clip of `sampleCount` samples that `render` makes once, on the first thread that needs them.
    AudioClip(std::string name, int sampleRate, size_t sampleCount, Renderer render);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string name;
    const int sampleRate;

    // Seconds; known without rendering.
    float length() const { return sampleRate > 0 ? static_cast<float>(sampleCount_) / sampleRate : 0.f; }
    size_t sampleCount() const { return sampleCount_; }
    // Mono, nominally -1..1. Renders them on the calling thread when no one has started yet, or waits
    // for the thread that has.
    const std::vector<float>& samples() const;
    // True when samples() returns at once.
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // Largest absolute sample: 0 means silence.
    float peak() const;

    // Loads `name` from "<assetsRoot>/sounds/": "<name>.json" (a synth definition) is preferred over
    // "<name>.wav". Returns nullptr when neither exists; throws std::runtime_error naming the file (and
    // the JSON path for definitions) when one is malformed. Definitions are checked here and rendered
    // later (see samples()).
    static std::shared_ptr<const AudioClip> load(const std::string& assetsRoot, const std::string& name);

  private:
    struct Deferred;

    size_t sampleCount_;
    mutable std::vector<float> samples_;  // written once, before ready_ turns true
    mutable std::atomic<bool> ready_;
    std::unique_ptr<Deferred> deferred_;  // null for a clip made with its samples
};

}  // namespace mischief
