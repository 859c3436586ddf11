// The privacy, information and update dialogs of the main menu: shown by their checks at the
// launches the ad facade picks, each once, closed by their buttons.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "framework/settings/SettingsFixture.h"
#include "platform/ui/Text.h"

namespace mischief::test {
namespace {

namespace fs = std::filesystem;

class Dialogs : public SettingsTest {
  protected:
    // The shipped assets with other ad settings: every folder is the shipped one but the resources,
    // which are copies with AdSettings changed by `change`.
    void useAdSettings(const std::function<void(nlohmann::json&)>& change) {
        const fs::path shipped = MISCHIEF_ASSETS;
        const fs::path root = dataDir / "assets";
        fs::remove_all(root);
        fs::create_directories(root / "resources");
        for (const auto& e : fs::directory_iterator(shipped))
            if (e.path().filename() != "resources")
                fs::create_directory_symlink(e.path(), root / e.path().filename());
        for (const auto& e : fs::directory_iterator(shipped / "resources"))
            fs::copy(e.path(), root / "resources" / e.path().filename(), fs::copy_options::recursive);
        nlohmann::json s = nlohmann::json::parse(std::ifstream(shipped / "resources/AdSettings.json"));
        change(s);
        std::ofstream(root / "resources/AdSettings.json") << s.dump(1);
        engine.assets().setRoot(root.string());
    }
    std::vector<std::string> openDialogs() {
        std::vector<std::string> out;
        for (const char* d :
             {"PrivacyDialogue(Clone)", "InformationDialogue(Clone)", "UpdateDialogue(Clone)"})
            if (SceneObject* o = find(d); o && !o->isDestroyed()) out.push_back(d);
        return out;
    }
    // One launch of the game into the main menu; the dialogs it shows.
    std::vector<std::string> launch() {
        relaunch();
        VAROApplication::MainMenuDisplayCount = 0;
        load("MainMenu");
        step();
        return openDialogs();
    }
};

using Names = std::vector<std::string>;

TEST_F(Dialogs, ShownOnFirstLaunchOnANewVersionAndNotAgain) {
    EXPECT_EQ(launch(), (Names{"PrivacyDialogue(Clone)", "InformationDialogue(Clone)"})) << "first launch";
    EXPECT_FALSE(AdInitializer::WillShowPrivacyDialogue) << "the checks clear the flags they show";
    EXPECT_FALSE(AdInitializer::WillShowInformationDialogue);
    EXPECT_EQ(launch(), Names{}) << "second launch";

    // Version 2 is out and a newer one is live: what's new shows once, the update asks on one
    // launch in three (the skip count is 2).
    useAdSettings([](nlohmann::json& s) {
        s["InformationVersion"] = "2";
        s["LiveVersion"] = "1.1.0";
    });
    EXPECT_EQ(launch(), (Names{"InformationDialogue(Clone)", "UpdateDialogue(Clone)"}));
    EXPECT_EQ(launch(), Names{});
    EXPECT_EQ(launch(), Names{});
    EXPECT_EQ(launch(), Names{"UpdateDialogue(Clone)"});
}

TEST_F(Dialogs, TextsComeFromTheFacadeAndButtonsCloseOrOpenTheirWebLink) {
    launch();
    EXPECT_EQ(at("PrivacyDialogue(Clone)/Card/Body").getComponent<Text>()->text(),
              AdInitializer::PrivacyDialogueText);
    EXPECT_EQ(at("InformationDialogue(Clone)/Card/Title").getComponent<Text>()->text(), "What's new");
    EXPECT_EQ(at("InformationDialogue(Clone)/Card/Body").getComponent<Text>()->text(),
              AdInitializer::InformationDialogueText);

    engine.time().setTimeScale(0.01f);
    click("InformationDialogue(Clone)/Card/First");
    EXPECT_EQ(openDialogs(), Names{"PrivacyDialogue(Clone)"});
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1) << "closing a dialog lets the game run";
    click("PrivacyDialogue(Clone)/Card/Second");  // read the policy
    EXPECT_TRUE(log.contains("Would open URL https://www.example.com/mischief/privacy"));
    EXPECT_EQ(openDialogs(), Names{});

    // A flag set while the menu is open shows its dialog once.
    AdInitializer::WillShowUpdateDialogueOnMainMenu = true;
    step(3);
    EXPECT_EQ(openDialogs(), Names{"UpdateDialogue(Clone)"});
    EXPECT_FALSE(AdInitializer::WillShowUpdateDialogueOnMainMenu);
    EXPECT_EQ(at("UpdateDialogue(Clone)/Card/Body").getComponent<Text>()->text(),
              AdInitializer::UpdateDialogueText);
    click("UpdateDialogue(Clone)/Card/First");  // update
    EXPECT_TRUE(
        log.contains("Would open URL https://play.google.com/store/apps/details?id=com.example.mischief"));
    EXPECT_EQ(openDialogs(), Names{});

    // A privacy address that is not a web address never reaches the browser.
    AdInitializer::PrivacyDialogueURL = "javascript:alert(1)";
    AdInitializer::WillShowPrivacyDialogue = true;
    step();
    log.clear();
    click("PrivacyDialogue(Clone)/Card/Second");
    EXPECT_TRUE(warned("Refused to open \"javascript:alert(1)\""));
    EXPECT_FALSE(log.contains("Would open URL"));
}

}  // namespace
}  // namespace mischief::test
