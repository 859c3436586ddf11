// Shared, immutable assets referenced by name from scene data (sprites, audio clips, animator
// controllers, materials). Each platform service registers a loader for its kind; results are
// cached by kind and name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace mischief {

class Assets {
  public:
    // A loader throws std::runtime_error with a clear message when the asset is malformed, and
    // returns nullptr when it does not exist.
    using Loader = std::function<std::shared_ptr<const void>(const std::string& name)>;

    void registerKind(const std::string& kind, Loader loader);
    bool hasKind(std::string_view kind) const;
    // Cached; nullptr (with a warning once) when missing.
    std::shared_ptr<const void> load(const std::string& kind, const std::string& name);
    template <class T>
    std::shared_ptr<const T> get(const std::string& name) {
        return std::static_pointer_cast<const T>(load(T::kAssetKind, name));
    }

    // Folder holding scenes/, prefabs/, resources/, sounds/, ...
    const std::string& root() const { return root_; }
    void setRoot(std::string root) { root_ = std::move(root); }
    std::string pathOf(std::string_view relative) const;

    // Names from data become file paths below the root, so they must stay below it: what is wrong
    // with `name`, or "" when it is a plain relative name (no NUL or control character, no ".."
    // step, no leading "/" or "\", no drive letter or other ':'). Every loader that joins a name
    // into a path asks this first.
    static std::string nameProblem(std::string_view name);
    // `name` fit for a message: control characters written as \u00XX, so none cuts it short.
    static std::string printable(std::string_view name);

  private:
    std::map<std::string, Loader, std::less<>> loaders_;
    std::map<std::string, std::shared_ptr<const void>, std::less<>> cache_;
    std::string root_ = "assets";
};

}  // namespace mischief
