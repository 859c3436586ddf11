// Clip loading by name. Rendering a definition costs real time (music runs for half a minute), so the
// result is kept for the whole process, keyed by the definition's text: every engine built in a run
// (tests build many) shares one rendering, and an edited file renders afresh.
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>

#include "platform/audio/SoundSynth.h"
#include "platform/audio/WavFile.h"

namespace mischief {

namespace {

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error(path + ": could not be read");
    return true;
}

struct RenderCache {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const AudioClip>> clips;  // (name, text)
};

RenderCache& renderCache() {
    static RenderCache cache;
    return cache;
}

}  // namespace

float AudioClip::peak() const {
    float p = 0;
    for (float s : samples) p = std::max(p, std::abs(s));
    return p;
}

std::shared_ptr<const AudioClip> AudioClip::load(const std::string& assetsRoot, const std::string& name) {
    // Names come from scene data: keep them inside the sounds folder.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/' ||
        name.find('\\') != std::string::npos)
        throw std::runtime_error("sound name \"" + name + "\" is not a plain name inside sounds/");
    const std::string base = assetsRoot + "/sounds/" + name;
    std::string text;
    if (readFile(base + ".json", text)) {
        RenderCache& cache = renderCache();
        auto key = std::make_pair(name, text);
        {
            std::lock_guard lock(cache.mutex);
            if (auto it = cache.clips.find(key); it != cache.clips.end()) return it->second;
        }
        std::shared_ptr<const AudioClip> clip = renderSoundDefinition(text, base + ".json", name);
        std::lock_guard lock(cache.mutex);
        cache.clips.emplace(std::move(key), clip);
        return clip;
    }
    if (readFile(base + ".wav", text))
        return decodeWav(std::vector<uint8_t>(text.begin(), text.end()), base + ".wav", name);
    return nullptr;
}

}  // namespace mischief
