// Mixer groups and exposed parameters. Values are clamped to the range a volume slider offers
// (-80 dB silent .. +20 dB), so a stray value can never blow up the output.
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/Log.h"
#include "core/JsonText.h"
#include "core/SceneLoader.h"

namespace mischief {

namespace {
// Keeps each group's volume in decibels and turns it into linear gain when asked. groups_ holds
// the tree, currentDb_ the live value at the same index, and exposed_ maps a parameter name to
// that index, so the three must stay in step. fromJson and makeDefault fill them. Later setFloat
// and clearFloat write the live values, and groupGain reads them on its way up the parents.
constexpr float kMaxDb = 20.f;
}

// Every 20 dB is a factor of 10: 0 gives 1, -20 gives 0.1, and 40 is cut to 20 and gives 10. At
// -80 the formula would still give 0.0001, so the silent end returns a true zero instead.
float AudioMixer::dbToGain(float decibels) {
    if (!(decibels > kSilentDb)) return 0.f;  // NaN is silent too
    return std::pow(10.f, std::min(decibels, kMaxDb) / 20.f);
}

bool AudioMixer::setFloat(std::string_view parameter, float decibels) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) {
        std::string p(parameter);
        if (std::find(warnedParameters_.begin(), warnedParameters_.end(), p) == warnedParameters_.end()) {
            warnedParameters_.push_back(p);
            Log::warning("AudioMixer \"" + name + "\" has no exposed parameter \"" + p + "\"");
        }
        return false;
    }
    // NaN compares false with both bounds, so std::clamp would let it through; it is turned into
    // silence first.
    if (std::isnan(decibels)) decibels = kSilentDb;
    currentDb_[it->second] = std::clamp(decibels, kSilentDb, kMaxDb);
    return true;
}

bool AudioMixer::getFloat(std::string_view parameter, float& decibels) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    decibels = currentDb_[it->second];
    return true;
}

bool AudioMixer::clearFloat(std::string_view parameter) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    currentDb_[it->second] = groups_[it->second].defaultDb;
    return true;
}

int AudioMixer::findGroup(std::string_view groupName) const {
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == groupName) return static_cast<int>(i);
    return -1;
}

// Multiplies from the group up to the root. In the default layout, UI at 0 dB under Effects at -20
// and Master at -20 gives 1 * 0.1 * 0.1 = 0.01. An index outside the list, such as -1, skips the
// loop and gives 1. The walk ends because a parent's index is lower than its child's.
float AudioMixer::groupGain(int group) const {
    float gain = 1;
    for (int g = group; g >= 0 && g < static_cast<int>(groups_.size()); g = groups_[g].parent)
        gain *= dbToGain(currentDb_[g]);
    return gain;
}

std::vector<std::string> AudioMixer::exposedParameters() const {
    std::vector<std::string> out;
    for (auto& [k, v] : exposed_) out.push_back(k);
    return out;
}

std::shared_ptr<AudioMixer> AudioMixer::makeDefault(std::string name) {
    auto m = std::make_shared<AudioMixer>();
    m->name = std::move(name);
    // Parents are given by index, so the 2 of UI is Effects. Reordering this list means changing
    // those numbers, the indexes in exposed_ and the entries of currentDb_ too.
    m->groups_ = {{"Master", -1, 0}, {"Music", 0, 0}, {"Effects", 0, 0}, {"UI", 2, 0}};
    m->exposed_ = {{"MasterVolume", 0}, {"MusicVolume", 1}, {"EffectsVolume", 2}, {"UIVolume", 3}};
    m->currentDb_ = {0, 0, 0, 0};
    return m;
}

std::shared_ptr<AudioMixer> AudioMixer::fromJson(const std::string& text, const std::string& file,
                                                 std::string name) {
    using Json = nlohmann::json;
    auto fail = [&](const std::string& path, const std::string& what) { return LoadError(file, path, what); };
    if (const std::string bad = jsonTextProblem(text, 64); !bad.empty())
        throw LoadError(file, "", "not valid JSON: " + bad);
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::exception& e) {
        throw LoadError(file, "", std::string("not valid JSON: ") + e.what());
    }
    if (!j.is_object()) throw fail("", "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "groups" && it.key() != "parameters" && it.key() != "comment")
            throw fail(it.key(), "unknown field (expected one of: comment, groups, parameters)");

    auto m = std::make_shared<AudioMixer>();
    m->name = std::move(name);
    const Json* groups = j.contains("groups") ? &j["groups"] : nullptr;
    if (!groups || !groups->is_array() || groups->empty())
        throw fail("groups", "expected a non-empty list of groups, the root (\"Master\") first");
    for (size_t i = 0; i < groups->size(); ++i) {
        const std::string p = "groups[" + std::to_string(i) + "]";
        const Json& g = (*groups)[i];
        if (!g.is_object()) throw fail(p, "expected an object");
        Group group;
        for (auto it = g.begin(); it != g.end(); ++it) {
            const std::string& k = it.key();
            if (k == "name") {
                if (!it->is_string() || it->get<std::string>().empty())
                    throw fail(p + ".name", "expected a name");
                group.name = it->get<std::string>();
            } else if (k == "parent") {
                if (!it->is_string()) throw fail(p + ".parent", "expected the name of an earlier group");
                // This group is not in the list yet, so the search finds neither the group itself
                // nor a later one. That rules out cycles, which would keep groupGain looping
                // forever.
                group.parent = m->findGroup(it->get<std::string>());
                if (group.parent < 0)
                    throw fail(p + ".parent", "no earlier group \"" + it->get<std::string>() + "\"");
            } else if (k == "volume") {
                if (!it->is_number()) throw fail(p + ".volume", "expected decibels (a number)");
                group.defaultDb = std::clamp(it->get<float>(), kSilentDb, kMaxDb);
            } else {
                throw fail(p + "." + k, "unknown field (expected one of: name, parent, volume)");
            }
        }
        if (group.name.empty()) throw fail(p + ".name", "missing");
        // findGroup returns the first match, so a second group of the same name could not be
        // reached by name.
        if (m->findGroup(group.name) >= 0) throw fail(p + ".name", "a second group \"" + group.name + "\"");
        // Group 0 is the one group without a parent. For i = 1 with none given, the test is false
        // != true and the file is rejected.
        if ((i == 0) != (group.parent < 0))
            throw fail(p + ".parent", i == 0 ? "the first group is the root and has no parent" : "missing");
        m->groups_.push_back(group);
        m->currentDb_.push_back(group.defaultDb);
    }
    // Read after all groups exist, so a parameter may name any of them. The section is optional,
    // and two parameters may share one group and so one live value.
    if (auto it = j.find("parameters"); it != j.end()) {
        if (!it->is_object()) throw fail("parameters", "expected an object of parameter name -> group name");
        for (auto p = it->begin(); p != it->end(); ++p) {
            const std::string path = "parameters." + p.key();
            if (!p->is_string()) throw fail(path, "expected a group name");
            const int g = m->findGroup(p->get<std::string>());
            if (g < 0) throw fail(path, "no group \"" + p->get<std::string>() + "\"");
            m->exposed_[p.key()] = g;
        }
    }
    return m;
}

std::shared_ptr<const AudioMixer> AudioMixer::load(const std::string& assetsRoot, const std::string& name) {
    // The empty test has to come before front(), which is undefined on an empty string.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/')
        throw std::runtime_error("mixer name \"" + name + "\" is not a plain name inside mixers/");
    const std::string path = assetsRoot + "/mixers/" + name + ".json";
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives null, while one with bad content throws from fromJson.
    if (!in) return nullptr;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return fromJson(text, path, name);
}

}  // namespace mischief
