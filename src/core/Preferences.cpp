#include "core/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/Log.h"

namespace mischief {

int Preferences::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float Preferences::getFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(fallback);
}

bool Preferences::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::set(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
    dirty_ = true;
    if (onWrite) onWrite(key, value);
}

namespace fs = std::filesystem;

FilePreferences::FilePreferences(std::string path) : path_(std::move(path)) {
    load();
}

FilePreferences::~FilePreferences() {
    flush();
}

void FilePreferences::load() {
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    std::ifstream in(path_);
    std::stringstream text;
    text << in.rdbuf();
    try {
        const nlohmann::json doc = nlohmann::json::parse(text.str());
        if (!doc.is_object()) throw std::runtime_error("the top level is not an object");
        for (auto& [k, v] : doc.items()) {
            if (v.is_number_integer())
                values_.emplace(k, v.get<int>());
            else if (v.is_number_float())
                values_.emplace(k, v.get<float>());
            else if (v.is_string())
                values_.emplace(k, v.get<std::string>());
            else
                throw std::runtime_error("key \"" + k + "\" holds neither a number nor a string");
        }
    } catch (const std::exception& e) {
        values_.clear();
        const std::string aside = path_ + ".corrupt-" + std::to_string(std::time(nullptr));
        fs::rename(path_, aside, ec);
        Log::warning("Preferences file " + path_ + " is unreadable (" + e.what() + "); moved it to " + aside +
                     " and started from defaults.");
    }
}

void FilePreferences::flush() {
    if (!dirty_) return;
    nlohmann::json doc = nlohmann::json::object();
    for (auto& entry : values_) std::visit([&](auto& x) { doc[entry.first] = x; }, entry.second);
    const std::string text = doc.dump(2) + "\n";
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    // Write a sibling file and rename it over the old one: a crash mid-write leaves the old file.
    const std::string tmp = path_ + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        Log::error("Cannot write preferences to " + tmp);
        return;
    }
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    const bool ok = done == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || std::rename(tmp.c_str(), path_.c_str()) != 0) {
        Log::error("Cannot write preferences to " + path_);
        std::remove(tmp.c_str());
        return;
    }
    dirty_ = false;
}

}  // namespace mischief
