/*
 * Keeps typed values in a map and, for the file store, mirrors them in one JSON file. Construction
 * loads the file; after that, reads and writes touch only memory until flush writes the whole map
 * out. Two pieces of state track change: the serial moves when a stored value differs, while
 * dirty_ is set by every accepted write and cleared only by a flush that succeeded. Damage found
 * on loading costs one key or the whole file, depending on whether the JSON itself can be read.
 */
#include "core/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/Log.h"

namespace mischief {

namespace {
// Shared by every store, so no two ever show the same serial. Incremented before use: the first
// store gets 1.
uint64_t gPrefsSerial = 0;
}

Preferences::Preferences() : serial_(++gPrefsSerial) {}

void Preferences::changed() {
    serial_ = ++gPrefsSerial;
}

// The type must match exactly: a key stored as float 2.0 gives the fallback here, with no
// conversion. The float and string getters work alike.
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

// True for a value of any type, so a getter of another type may still return its fallback.
bool Preferences::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::set(std::string_view key, PrefValue value) {
    // A value the file cannot hold would make the whole file unreadable on the next start.
    if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
        Log::warning("Preference \"" + std::string(key) + "\" not set: " + std::to_string(*f) +
                     " is no finite number.");
        return;
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
        changed();
    } else {
        // Compared before the overwrite. A change of type alone, int 1 to float 1.0, counts as a
        // change too.
        if (it->second != value) changed();
        it->second = value;
    }
    dirty_ = true;
    // Runs after the store is updated, so a listener that reads the key back sees the new value; a
    // refused float never gets here.
    if (onWrite) onWrite(key, value);
}

namespace fs = std::filesystem;

FilePreferences::FilePreferences(std::string path) : path_(std::move(path)) {
    load();
}

// Flushes here because the base destructor could reach only the empty base version.
FilePreferences::~FilePreferences() {
    flush();
}

namespace {

// Far beyond any real preferences file; a bigger one is damage and is set aside, not read.
constexpr uintmax_t kMaxPrefsBytes = 16u << 20;

// What is wrong with one stored value, or "" when it reads back as an int, float or string.
std::string badValue(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        // A double holds every int exactly, so the limits compare correctly: 2147483647 passes,
        // 2147483648 is refused. The narrowing cast in load relies on this check.
        const double d = v.get<double>();
        return d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()
                   ? "the integer " + v.dump() + " does not fit an int"
                   : "";
    }
    if (v.is_number_float())
        return std::fabs(v.get<double>()) <= std::numeric_limits<float>::max() ? ""
                                                                                : "the number " + v.dump() + " does not fit a float";
    if (v.is_string()) return "";
    return std::string("it holds neither a number nor a string");
}

}  // namespace

void FilePreferences::load() {
    std::error_code ec;
    // No file yet is the normal first start: the store stays empty and nothing is logged.
    if (!fs::exists(path_, ec)) return;
    const std::string stamp = std::to_string(std::time(nullptr));
    try {
        // On failure file_size returns the largest uintmax_t, so ec is tested after it to keep a
        // failed call from passing for a huge file.
        if (fs::file_size(path_, ec) > kMaxPrefsBytes && !ec)
            throw std::runtime_error("it is larger than " + std::to_string(kMaxPrefsBytes >> 20) + " MB");
        std::ifstream in(path_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find('\0') != std::string::npos) throw std::runtime_error("it holds a NUL byte");
        const nlohmann::json doc = nlohmann::json::parse(text.str());
        if (!doc.is_object()) throw std::runtime_error("the top level is not an object");
        std::string bad;
        for (auto& [k, v] : doc.items()) {
            if (std::string why = badValue(v); !why.empty()) {
                bad += (bad.empty() ? "" : "; ") + ("\"" + k + "\": " + why);
                continue;
            }
            if (v.is_number_integer())
                values_.emplace(k, static_cast<int>(v.get<int64_t>()));
            else if (v.is_number_float())
                values_.emplace(k, v.get<float>());
            else
                values_.emplace(k, v.get<std::string>());
        }
        changed();
        if (!bad.empty()) {
            // One bad key costs only itself: every good key stays, and the original is kept aside.
            const std::string aside = path_ + ".bad-" + stamp;
            // Copied rather than moved: dirty_ is still false, so the file stays in place until a
            // later write replaces it without the bad keys.
            fs::copy_file(path_, aside, fs::copy_options::overwrite_existing, ec);
            Log::warning("Preferences file " + path_ + " has unreadable keys (" + bad + "); kept the other keys" +
                         (ec ? std::string() : ", copied the original to " + aside) + ".");
        }
    } catch (const std::exception& e) {
        // Drops whatever was loaded before the throw, so the store never starts half filled.
        values_.clear();
        changed();
        const std::string aside = path_ + ".corrupt-" + stamp;
        fs::rename(path_, aside, ec);
        Log::warning("Preferences file " + path_ + " is unreadable (" + e.what() + "); moved it to " + aside +
                     " and started from defaults.");
    }
}

// Each early return on failure leaves dirty_ set, so the next call tries again.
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
        // write may take only part of the text, so the loop goes on from done; an error leaves
        // done short, which fails the check below.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // Synced before the rename, so the final name never points at data that has not reached the
    // disk.
    const bool ok = done == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || std::rename(tmp.c_str(), path_.c_str()) != 0) {
        Log::error("Cannot write preferences to " + path_);
        std::remove(tmp.c_str());
        return;
    }
    // The rename lives in the folder: sync it too, or a power cut can bring back the old file.
    std::string folder = fs::path(path_).parent_path().string();
    // A bare file name has no parent path; its folder is the working directory.
    if (folder.empty()) folder = ".";
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    dirty_ = false;
}

}  // namespace mischief
