// Clip loading by name, and the once-only rendering of deferred clips. Checking a definition is cheap
// and rendering it is not (music runs for half a minute), so a clip is kept for the whole process,
// keyed by the definition's text: every engine built in a run (tests build many) shares one
// rendering, and an edited file renders afresh.
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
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

struct ClipCache {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const AudioClip>> clips;  // (name, text)
};

ClipCache& clipCache() {
    static ClipCache cache;
    return cache;
}

}  // namespace

struct AudioClip::Deferred {
    std::mutex mutex;
    std::condition_variable done;
    Renderer render;
    bool started = false;
};

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name(std::move(name)),
      sampleRate(sampleRate),
      sampleCount_(samples.size()),
      samples_(std::move(samples)),
      ready_(true) {}

AudioClip::AudioClip(std::string name, int sampleRate, size_t sampleCount, Renderer render)
    : name(std::move(name)),
      sampleRate(sampleRate),
      sampleCount_(sampleCount),
      ready_(false),
      deferred_(std::make_unique<Deferred>()) {
    deferred_->render = std::move(render);
}

AudioClip::~AudioClip() = default;

const std::vector<float>& AudioClip::samples() const {
    if (ready()) return samples_;
    std::unique_lock lock(deferred_->mutex);
    if (!deferred_->started) {
        deferred_->started = true;
        Renderer render = std::move(deferred_->render);
        lock.unlock();
        std::vector<float> made;
        try {
            made = render();
        } catch (...) {
            // Only memory can run out here (the definition was checked on loading); a clip that
            // could not be made stays silent instead of leaving its waiters hanging.
            made.assign(sampleCount_, 0.f);
        }
        lock.lock();
        samples_ = std::move(made);
        ready_.store(true, std::memory_order_release);
        deferred_->done.notify_all();
        return samples_;
    }
    deferred_->done.wait(lock, [this] { return ready(); });
    return samples_;
}

float AudioClip::peak() const {
    float p = 0;
    for (float s : samples()) p = std::max(p, std::abs(s));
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
        ClipCache& cache = clipCache();
        auto key = std::make_pair(name, text);
        {
            std::lock_guard lock(cache.mutex);
            if (auto it = cache.clips.find(key); it != cache.clips.end()) return it->second;
        }
        std::shared_ptr<const AudioClip> clip = loadSoundDefinition(text, base + ".json", name);
        std::lock_guard lock(cache.mutex);
        return cache.clips.emplace(std::move(key), clip).first->second;
    }
    if (readFile(base + ".wav", text))
        return decodeWav(std::vector<uint8_t>(text.begin(), text.end()), base + ".wav", name);
    return nullptr;
}

}  // namespace mischief
