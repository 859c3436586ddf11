/*
 * Finds assets by kind and name: load tries the cache, then checks the name, then runs the kind's
 * loader. Results stay cached, misses included, so a loader should be registered before its kind
 * is first requested.
 */
#include "core/Assets.h"

#include <cstdio>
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
    // Checked first, so a loader never receives a refused name.
    if (const std::string bad = nameProblem(name); !bad.empty()) {
        Log::error("Refused " + kind + " \"" + printable(name) + "\": " + bad + ".");
    } else if (loader == loaders_.end()) {
        Log::warning("No loader for assets of kind " + kind + " (asked for \"" + name + "\").");
    } else {
        // A throw skips the cache write below, so the next request runs the loader again.
        asset = loader->second(name);  // may throw on a malformed asset: the caller reports it
        if (!asset) Log::warning("Missing " + kind + " \"" + name + "\".");
    }
    cache_[key] = asset;  // remember misses too: warn once
    return asset;
}

std::string Assets::pathOf(std::string_view relative) const {
    return root_ + "/" + std::string(relative);
}

std::string Assets::nameProblem(std::string_view name) {
    if (name.empty()) return "a name cannot be empty";
    for (const char c : name) {
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and
        // count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "a name cannot hold control characters";
        if (c == ':') return "a name cannot hold ':' (no drive letters)";
    }
    if (name.front() == '/' || name.front() == '\\') return "a name cannot start with '/' or '\\'";
    // Compares whole steps: "a/../b" is refused at its second step, while "a..b" passes. With
    // "a/", start reaches size() and the last step is empty.
    for (size_t start = 0; start <= name.size();) {
        const size_t end = name.find_first_of("/\\", start);
        if (name.substr(start, end - start) == "..") return "a name cannot step out of its folder with '..'";
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return {};
}

std::string Assets::printable(std::string_view name) {
    std::string out;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
            out += buf;
        } else
            out += c;
    }
    return out;
}

}  // namespace mischief
