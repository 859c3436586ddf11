#include "core/Assets.h"

#include <stdexcept>

#include "core/Log.h"

namespace mischief {

void Assets::registerKind(const std::string& kind, Loader loader) {
    loaders_[kind] = std::move(loader);
}

bool Assets::hasKind(std::string_view kind) const {
    return loaders_.find(kind) != loaders_.end();
}

std::shared_ptr<const void> Assets::load(const std::string& kind, const std::string& name) {
    const std::string key = kind + ":" + name;
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto loader = loaders_.find(kind);
    std::shared_ptr<const void> asset;
    if (loader == loaders_.end()) {
        Log::warning("No loader for assets of kind " + kind + " (asked for \"" + name + "\").");
    } else {
        asset = loader->second(name);  // may throw on a malformed asset: the caller reports it
        if (!asset) Log::warning("Missing " + kind + " \"" + name + "\".");
    }
    cache_[key] = asset;  // remember misses too: warn once
    return asset;
}

std::string Assets::pathOf(std::string_view relative) const {
    return root_ + "/" + std::string(relative);
}

}  // namespace mischief
