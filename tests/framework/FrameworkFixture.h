// An engine running the shipped assets headless, with every type registered and the framework's
// class-wide state reset, stepped at a fixed frame time. Scenes are loaded from the shipped build
// list or built in code; log lines are captured.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Bootstrap.h"
#include "core/Engine.h"
#include "core/Layers.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "framework/base/Analytics.h"
#include "framework/screens/GameplayScreensHandler.h"
#include "framework/base/VAROApplication.h"
#include "framework/base/VAROGameplaySettings.h"
#include "framework/base/LocalClock.h"
#include "framework/persistence/PersistentSingleton.h"
#include "framework/rating/RatingSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/UiService.h"
#include "prank/MusicManager.h"

namespace mischief::test {

inline constexpr float kFrame = 1.0f / 60.0f;

inline void resetFrameworkState() {
    AdInitializer::resetClassState();
    VAROApplication::MainMenuDisplayCount = 0;
    GameplayScreensHandler::Instance = nullptr;
    MusicManager::instance = nullptr;
    QualitySettings::reset();
    RatingSystem::resetClassState();
    PersistentSingleton::instance = nullptr;
    LocalClock::reset();
}

class FrameworkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TypeRegistry& reg = TypeRegistry::global();
        registerAllTypes(reg);
        engine.makeCurrent();
        engine.assets().setRoot(MISCHIEF_ASSETS);
        engine.input().setScreenSize({1280, 720});
        Layers::loadNames(std::string(MISCHIEF_ASSETS) + "/resources/Layers.json");
        installServices(engine, true);
        engine.scenes().setBuildList(engine.loader().readBuildList());
        resetFrameworkState();
        VAROGameplaySettings::reload(engine);
        dataDir =
            std::filesystem::path(::testing::TempDir()) /
            ("framework_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir);
        Analytics::setDataDir(dataDir.string());
    }
    void TearDown() override {
        resetFrameworkState();
        Analytics::setDataDir({});
        std::filesystem::remove_all(dataDir);
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }
    // Steps real (unscaled) time.
    void runFor(float seconds) { step(static_cast<int>(seconds / kFrame + 0.5f)); }

    // Loads a shipped scene now, as the first scene of a run would be.
    void load(const std::string& scene) {
        const int index = engine.scenes().buildIndexOf(scene);
        ASSERT_GE(index, 0) << scene << " is not in the build list";
        engine.switchScene(index);
        ASSERT_EQ(engine.scenes().activeSceneName(), scene);
        step();
    }
    const std::string& sceneName() { return engine.scenes().activeSceneName(); }

    // One press of the back key: down for a frame, then up.
    void pressBack() {
        engine.input().setKey(Key::Escape, true);
        step();
        engine.input().setKey(Key::Escape, false);
        step();
    }

    SceneObject* find(const std::string& path) {
        if (SceneObject* o = engine.activeScene().find(path)) return o;
        return engine.persistentScene().find(path);
    }
    SceneObject& at(const std::string& path) {
        SceneObject* o = find(path);
        if (!o) ADD_FAILURE() << "no object at " << path;
        return o ? *o : engine.activeScene().createObject("missing");
    }
    // A click through the UI event system, as a player's tap.
    void click(const std::string& path) {
        std::string why;
        ASSERT_TRUE(engine.service<UiService>()->click(at(path), &why)) << path << ": " << why;
        step();
    }

    int countLog(const std::string& text) const {
        int n = 0;
        for (const auto& l : log.lines()) n += l.text == text;
        return n;
    }

    SceneObject& make(const std::string& name, SceneObject* parent = nullptr) {
        return engine.activeScene().createObject(name, parent);
    }

    Engine engine;
    LogCapture log;
    std::filesystem::path dataDir;
};

}  // namespace mischief::test
