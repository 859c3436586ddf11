// The build list and scene switching: loads by name or build index happen at the end of the frame;
// asynchronous loads report progress from 0 to 1 over several frames and can hold activation at 0.9.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mischief {

class Engine;
class Scene;

struct BuildEntry {
    std::string name;
    std::string file;  // relative to the assets root, e.g. "scenes/MainMenu.json"
};

class AsyncLoad {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

  private:
    friend class SceneManager;
    int buildIndex_ = -1;
    float progress_ = 0;
    bool done_ = false;
    int stage_ = 0;
};

class SceneManager {
  public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void setBuildList(std::vector<BuildEntry> entries) { build_ = std::move(entries); }
    const std::vector<BuildEntry>& buildList() const { return build_; }
    int buildIndexOf(std::string_view name) const;
    int sceneCount() const { return static_cast<int>(build_.size()); }

    // Requests a load at the end of this frame; an unknown scene is an error in the log.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);
    void reloadActiveScene();

    Scene* activeScene() const;
    // Build index of the scene loaded last (-1 before any).
    int activeBuildIndex() const;
    const std::string& activeSceneName() const;

    // Engine side: called at the end of every frame.
    void endOfFrame();
    bool loadPending() const { return pending_.has_value(); }

  private:
    void advanceAsync();

    Engine& engine_;
    std::vector<BuildEntry> build_;
    std::optional<int> pending_;
    std::shared_ptr<AsyncLoad> async_;
    std::unique_ptr<Scene> staged_;  // built by an asynchronous load, waiting for activation
};

}  // namespace mischief
