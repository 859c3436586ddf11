// What registerAllTypes gives the game and its tests: every class-wide field of the game goes back
// to its starting value through the type registry, so no test inherits the one before it.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "framework/ads/AdInitializer.h"
#include "framework/base/Analytics.h"
#include "framework/base/VAROApplication.h"
#include "framework/base/VAROGameplaySettings.h"
#include "framework/screens/GameplayScreensHandler.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "player/character/AnimationEvent.h"
#include "prank/GameController.h"
#include "prank/MusicManager.h"

namespace mischief::test {
namespace {

class Bootstrap : public GameFixture {
  protected:
    // Runs inside SceneFixture::SetUp, after the types are registered, the class state is reset
    // and the engine is made current. The assets root, layer names and build list are in place
    // before the services are installed.
    void addServices() override {
        useShippedAssets();
        GameFixture::addServices();
    }
    // A component on a sleeping object, so its own creation hooks leave the class-wide fields alone.
    template <class T>
    T* dormant(const std::string& name) {
        SceneObject& o = make(name);
        // Must come before addComponent: the component then joins an object that is already
        // inactive. Added to an active one, its creation hooks could write the fields the test
        // sets by hand.
        o.setActive(false);
        return o.addComponent<T>();
    }
};

TEST_F(Bootstrap, ResetClassStateClearsEveryClassWideField) {
    // SetUp has already reset the class state once, so these two reads give the starting values
    // that the second reset has to bring back. They are read, not written as constants, because
    // they come from settings.
    const int quality = QualitySettings::getQualityLevel();
    const int totalLevels = VAROGameplaySettings::Instance().TotalLevels;
    AdInitializer::initialized = AdInitializer::DailyRewardCheck = true;
    AdInitializer::WillShowPrivacyDialogue = AdInitializer::WillShowInformationDialogue = true;
    AdInitializer::PrivacyDialogueText = "text";
    AdInitializer::Instance = dormant<AdInitializer>("Ads");
    AdInitializer::RatingEventListener = [](const std::string&) {};
    VAROApplication::MainMenuDisplayCount = 4;
    GameplayScreensHandler::Instance = dormant<GameplayScreensHandler>("Screens");
    MusicManager::instance = dormant<MusicManager>("Music");
    GameController::Instance = dormant<GameController>("Hub");
    AnimationEvent::Movement = true;
    // Picks a level that differs from the starting one: 0 becomes 1, and 2 becomes 0. Otherwise
    // the comparison after the reset would pass even if nothing had been restored.
    QualitySettings::setQualityLevel(quality == 0 ? 1 : 0);
    Analytics::setDataDir("/nowhere");
    RenderSettings::defaultSky().exposure = 3;
    VAROGameplaySettings::Instance().TotalLevels = totalLevels + 1;

    TypeRegistry::global().resetClassState();

    EXPECT_FALSE(AdInitializer::initialized || AdInitializer::DailyRewardCheck);
    EXPECT_FALSE(AdInitializer::WillShowPrivacyDialogue || AdInitializer::WillShowInformationDialogue);
    EXPECT_EQ(AdInitializer::PrivacyDialogueText, "");
    // The dormant components still sit in the scene here, so an empty reference comes from the
    // reset and not from a destroyed object.
    EXPECT_FALSE(AdInitializer::Instance);
    EXPECT_FALSE(AdInitializer::RatingEventListener);
    EXPECT_EQ(VAROApplication::MainMenuDisplayCount, 0);
    EXPECT_FALSE(GameplayScreensHandler::Instance);
    EXPECT_FALSE(MusicManager::instance);
    EXPECT_FALSE(GameController::Instance);
    EXPECT_FALSE(AnimationEvent::Movement);
    EXPECT_EQ(QualitySettings::getQualityLevel(), quality);
    // The expected folder is the current engine's own, not a fixed path.
    EXPECT_EQ(Analytics::dataDir(), engine.dataDir());
    EXPECT_EQ(RenderSettings::defaultSky().exposure, SkyMaterial{}.exposure);
    EXPECT_EQ(VAROGameplaySettings::Instance().TotalLevels, totalLevels)
        << "the settings record is loaded afresh";
}

}  // namespace
}  // namespace mischief::test
