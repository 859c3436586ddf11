// An immutable mono sound clip: rendered from a synth definition (assets/sounds/<name>.json) or read
// from a WAV file (assets/sounds/<name>.wav). Holds no device state; backends upload it on demand.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace mischief {

class AudioClip {
  public:
    static constexpr const char* kAssetKind = "AudioClip";

    AudioClip() = default;
    AudioClip(std::string name, int sampleRate, std::vector<float> samples)
        : name(std::move(name)), sampleRate(sampleRate), samples(std::move(samples)) {}

    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, nominally -1..1

    // Seconds.
    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.f; }
    size_t sampleCount() const { return samples.size(); }
    // Largest absolute sample: 0 means silence.
    float peak() const;

    // Loads `name` from "<assetsRoot>/sounds/": "<name>.json" (a synth definition) is preferred over
    // "<name>.wav". Returns nullptr when neither exists; throws std::runtime_error naming the file (and
    // the JSON path for definitions) when one is malformed.
    static std::shared_ptr<const AudioClip> load(const std::string& assetsRoot, const std::string& name);
};

}  // namespace mischief
