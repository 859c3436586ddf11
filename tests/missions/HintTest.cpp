// The levels whose task is not plain from the scene carry a standing line of what to do next: on
// screen once the objective card is put away, under the card, the chat and the menus.
#include <string>

#include "MissionsFixture.h"
#include "core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace mischief::test {
namespace {

using MissionHints = MissionsTest;

TEST_F(MissionHints, TheLabTheBankAndTheFlightSayWhatToDoNext) {
    struct Case {
        int level;
        const char* words;  // a word the line must hold, the thing the player looks for
    };
    for (const Case& c : {Case{2, "beams"}, Case{3, "yellow arrow"}, Case{5, "cubes"}}) {
        SCOPED_TRACE(c.level);
        PlayerPositionManager::currentLevel = c.level;
        load("Missions");
        const std::string root = "MissionLevel" + std::to_string(c.level);
        click(root + "/Intro/IntroCanvas/SkipButton");
        step(2);
        click("Canvas/ObjectivePanel/ReadyButton");
        step(2);
        SceneObject& line = at(root + "/HintCanvas/Bar/Line");
        EXPECT_TRUE(line.activeInHierarchy()) << "shown while the player plays";
        EXPECT_NE(line.getComponent<Text>()->text().find(c.words), std::string::npos)
            << line.getComponent<Text>()->text();
        EXPECT_LT(at(root + "/HintCanvas").getComponent<Canvas>()->sortingOrder,
                  at("Canvas").getComponent<Canvas>()->sortingOrder)
            << "the objective card, the chat and the menus cover it";
    }
}

// Where a car must be driven, a beam of light over the goal shows the way over the roofs.
TEST_F(MissionHints, TheTaxisSafePointShowsABeamOverTheRoofs) {
    PlayerPositionManager::currentLevel = 4;
    load("Missions");
    click("MissionLevel4/Intro/IntroCanvas/SkipButton");
    step(2);
    SceneObject& beam = at("MissionLevel4/Task/SafePoint/Beam");
    EXPECT_TRUE(beam.activeInHierarchy());
    const Transform& t = beam.transform();
    EXPECT_GT(t.position().y + t.lossyScale().y, 2 * 21.f) << "its top stands well over the tallest tower";
}

}  // namespace
}  // namespace mischief::test
