// An engine running the shipped assets headless on the one scene fixture: every type registered,
// every service installed, class-wide state reset, frames at a fixed length, log lines captured.
// Scenes are loaded from the shipped build list or built in code.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "GameFixture.h"
#include "app/Bootstrap.h"
#include "core/Engine.h"
#include "core/Layers.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "framework/base/Analytics.h"
#include "framework/base/VAROApplication.h"
#include "framework/base/VAROGameplaySettings.h"
#include "framework/base/LocalClock.h"
#include "framework/screens/GameplayScreensHandler.h"
#include "framework/persistence/PersistentSingleton.h"
#include "framework/rating/RatingSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/UiService.h"
#include "prank/MusicManager.h"

namespace mischief::test {

inline constexpr float kFrame = 1.0f / 60.0f;

// Every type's class-wide state back to how a run starts (the fixture does it around each test).
inline void resetFrameworkState() {
    TypeRegistry::global().resetClassState();
}

class FrameworkTest : public GameFixture {
  protected:
    void addServices() override {
        useShippedAssets();
        engine.input().setScreenSize({1280, 720});
        GameFixture::addServices();
    }
    void SetUp() override {
        GameFixture::SetUp();
        // Per process: other checkouts on the machine run these tests at the same time.
        dataDir = std::filesystem::path(::testing::TempDir()) /
                  ("framework_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "_" + std::to_string(getpid()));
        std::filesystem::remove_all(dataDir);
        Analytics::setDataDir(dataDir.string());
    }
    void TearDown() override {
        GameFixture::TearDown();
        std::filesystem::remove_all(dataDir);
    }

    // A returning player: the first launch's dialogs (privacy, what's new) were seen on a run before.
    void skipFirstLaunchDialogs() {
        engine.prefs().setInt("PrivacyPolicy", 1);
        engine.prefs().setInt("InformationVersion1", 1);
    }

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

    std::filesystem::path dataDir;
};

}  // namespace mischief::test
