// The persistent key/value store of integers, floats and strings. A missing key reads as 0, 0.0
// or the empty string; nothing deletes a key. Writes are coalesced: call flush() once a frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace mischief {

using PrefValue = std::variant<int, float, std::string>;

class Preferences {
  public:
    Preferences();
    virtual ~Preferences() = default;

    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.f) const;
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    bool hasKey(std::string_view key) const;
    void setInt(std::string_view key, int value) { set(key, value); }
    void setFloat(std::string_view key, float value) { set(key, value); }
    void setString(std::string_view key, std::string value) { set(key, std::move(value)); }
    void set(std::string_view key, PrefValue value);
    const std::map<std::string, PrefValue, std::less<>>& all() const { return values_; }

    // Writes pending changes out (no-op for the in-memory store or when nothing changed).
    virtual void flush() {}
    // Told of every write (the trace listens).
    std::function<void(std::string_view key, const PrefValue&)> onWrite;
    // Changes whenever a stored value changes (a write of the value already stored does not count).
    // Unique across stores, so a reader that cached what it read can tell "nothing changed" with
    // one comparison, even after the engine was handed another store.
    uint64_t changeSerial() const { return serial_; }

  protected:
    void changed();

    std::map<std::string, PrefValue, std::less<>> values_;
    bool dirty_ = false;

  private:
    uint64_t serial_ = 0;
};

class MemoryPreferences final : public Preferences {};

// One JSON file. Writes replace the file atomically (temporary file, flush, rename), so an
// interrupted write never loses what was stored; a corrupt file is moved aside and play starts
// from defaults.
class FilePreferences final : public Preferences {
  public:
    explicit FilePreferences(std::string path);
    ~FilePreferences() override;
    void flush() override;
    const std::string& path() const { return path_; }

  private:
    void load();
    std::string path_;
};

}  // namespace mischief
