// Reading settings resources through the scene loader.
#include "core/SettingsResource.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/SceneLoader.h"

namespace mischief {

// The path in `file` is set before any check, so callers can name the file in messages even after
// a failure, while `text` is written only on success. A file that isn't there returns false
// without a log line, since settings files are optional.
bool readResourceText(Engine& engine, const std::string& name, std::string& text, std::string& file) {
    file = "resources/" + name + ".json";
    const std::string path = engine.assets().pathOf(file);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    // A settings file is a few lines; one this size is damage, not settings.
    constexpr uintmax_t kMaxBytes = 4u << 20;
    // If the size query itself fails, the check is passed over and opening the file decides.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxBytes) {
        Log::warning("The settings file " + file + " is " + std::to_string(size >> 20) + " MB, more than the " +
                     std::to_string(kMaxBytes >> 20) + " MB it may hold; using the defaults.");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::warning("Cannot read the settings file " + file + "; using the defaults.");
        return false;
    }
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

bool applyResourceText(Engine& engine, Component& holder, const std::string& text, const std::string& file) {
    try {
        // "value" has to match the field name that SettingsResource::registerType registers. A
        // throw from the loader becomes a warning here, and load() then returns a fresh R{}
        // instead of the holder's value.
        engine.loader().setField(holder, "value", text, file);
        return true;
    } catch (const std::exception& e) {
        Log::warning(std::string(e.what()) + " (" + file + " is ignored; using the defaults)");
        return false;
    }
}

struct ResourceScratch::Impl {
    // Declared before `object`, because members initialise in this order and `object` points into
    // the scene.
    Scene scene;
    SceneObject* object;
    explicit Impl(Engine& engine) : scene(engine, "resource", -1), object(&scene.createDormant("resource")) {}
};

ResourceScratch::ResourceScratch(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
// Defined here because unique_ptr can destroy Impl only where the type is complete.
ResourceScratch::~ResourceScratch() = default;
SceneObject& ResourceScratch::object() {
    return *impl_->object;
}

}  // namespace mischief
