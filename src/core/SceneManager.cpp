/*
 * Turns scene load requests into work done at the end of a frame. The load calls only check a
 * request and record it, as an index in pending_ or as a handle in async_; endOfFrame then has the
 * engine build and switch scenes. A plain load takes precedence and discards an asynchronous one
 * still in progress, together with the scene it may have staged.
 */
#include "core/SceneManager.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/SceneLoader.h"

namespace mischief {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}
SceneManager::~SceneManager() = default;

int SceneManager::buildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < build_.size(); ++i)
        if (build_[i].name == name) return static_cast<int>(i);
    return -1;
}

static void notInBuild(std::string_view name) {
    Log::error("Scene '" + std::string(name) +
               "' couldn't be loaded because it has not been added to the build list.");
}

void SceneManager::loadScene(std::string_view name) {
    const int index = buildIndexOf(name);
    if (index < 0) return notInBuild(name);
    // A second request in the same frame overwrites the first, so the last one wins.
    pending_ = index;
}

void SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: the build list has " + std::to_string(sceneCount()) + " scenes.");
        return;
    }
    pending_ = buildIndex;
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(std::string_view name) {
    const int index = buildIndexOf(name);
    if (index < 0) {
        notInBuild(name);
        return nullptr;
    }
    return loadSceneAsync(index);
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded asynchronously.");
        return nullptr;
    }
    // Only one asynchronous load is tracked: the handle of an unfinished earlier one stays valid
    // for its holder but no longer advances, and the scene built for it is dropped below.
    async_ = std::make_shared<AsyncLoad>();
    async_->buildIndex_ = buildIndex;
    staged_.reset();
    return async_;
}

void SceneManager::reloadActiveScene() {
    const int index = activeBuildIndex();
    if (index >= 0) loadScene(index);
}

Scene* SceneManager::activeScene() const {
    return &engine_.activeScene();
}
int SceneManager::activeBuildIndex() const {
    return engine_.activeScene().buildIndex();
}
const std::string& SceneManager::activeSceneName() const {
    return engine_.activeScene().name();
}

// Stages of an asynchronous load, one per frame: started (0.1), file read and objects built, the
// services told so they can start on what the scene will need (0.9), then activation as soon as
// it is allowed (1).
void SceneManager::advanceAsync() {
    AsyncLoad& a = *async_;
    if (a.stage_ == 0) {
        a.progress_ = 0.1f;
        a.stage_ = 1;
        return;
    }
    if (a.stage_ == 1) {
        staged_ = engine_.buildScene(a.buildIndex_);
        if (!staged_) {  // the error is in the log; give up on this load
            async_.reset();
            return;
        }
        for (auto& s : engine_.services()) s->sceneStaged(*staged_);
        a.progress_ = 0.9f;
        a.stage_ = 2;
        return;
    }
    if (a.stage_ == 2 && a.allowSceneActivation) {
        a.progress_ = 1.f;
        a.done_ = true;
        // async_ is cleared before activation, so that a load started while the new scene
        // activates is not wiped here; keep holds the finished handle alive until the function
        // returns.
        auto keep = async_;
        async_.reset();
        engine_.activate(std::move(staged_));
    }
}

void SceneManager::endOfFrame() {
    if (pending_) {
        const int index = *pending_;
        // Cleared before the switch for the same reason: a loadScene call made during switchScene
        // stays pending for the next end of frame.
        pending_.reset();
        async_.reset();
        staged_.reset();
        engine_.switchScene(index);
        return;
    }
    if (async_) advanceAsync();
}

}  // namespace mischief
