// A mixer: named groups in a tree ("Master" at the root, "Music" and "Effects" below it, "UI" under
// "Effects") with volumes in decibels, and exposed parameters ("MusicVolume", "EffectsVolume", ...)
// that name a group's volume.
//
// Loaded by name from assets/mixers/<name>.json. The asset is shared by everything that names it;
// its parameter values are the run's live mixer state (kept across loads).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mischief {

class AudioMixer {
  public:
    static constexpr const char* kAssetKind = "AudioMixer";
    // At or below this a group is silent.
    static constexpr float kSilentDb = -80.f;

    struct Group {
        std::string name;
        int parent = -1;  // index into groups(); -1 for the root
        float defaultDb = 0;
    };

    std::string name;

    // Sets an exposed parameter in decibels; false (and a warning once) when the mixer has no such
    // parameter.
    bool setFloat(std::string_view parameter, float decibels) const;
    // The parameter's current value; false when there is no such parameter.
    bool getFloat(std::string_view parameter, float& decibels) const;
    // Back to the group's default volume.
    bool clearFloat(std::string_view parameter) const;

    const std::vector<Group>& groups() const { return groups_; }
    int findGroup(std::string_view groupName) const;  // -1 when absent
    // Linear gain of a group: its own volume times every ancestor's.
    float groupGain(int group) const;
    std::vector<std::string> exposedParameters() const;

    // The shipped layout (also assets/mixers/Main.json): Master > Music, Effects > UI; parameters
    // "MasterVolume", "MusicVolume", "EffectsVolume", "UIVolume".
    static std::shared_ptr<AudioMixer> makeDefault(std::string name);
    // Parses a mixer file; throws LoadError (a std::runtime_error) naming `file` and the JSON path.
    static std::shared_ptr<AudioMixer> fromJson(const std::string& text, const std::string& file,
                                                std::string name);
    // "<assetsRoot>/mixers/<name>.json"; nullptr when absent.
    static std::shared_ptr<const AudioMixer> load(const std::string& assetsRoot, const std::string& name);

    static float dbToGain(float decibels);

  private:
    std::vector<Group> groups_;
    std::map<std::string, int, std::less<>> exposed_;  // parameter -> group index
    mutable std::vector<float> currentDb_;             // per group: the live value
    mutable std::vector<std::string> warnedParameters_;
};

}  // namespace mischief
