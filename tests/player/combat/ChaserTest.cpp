// The drama and its chasers: the music cue, the agents released 5 s later, and chasers that walk
// the Detour mesh round a wall to the player, tagged and showing their bars only while they chase.
#include <cmath>

#include "missions/MissionsFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/Navigation.h"
#include "platform/ui/Button.h"
#include "player/combat/NavMeshController.h"
#include "player/combat/StartTheDrama.h"

namespace mischief::test {
namespace {

// Builds a floor with a wall across the middle and the player behind it. Tests add their chasers
// first and then build the navigation mesh, before any agent is switched on.
class Chasers : public MissionsTest {
  protected:
    void SetUp() override {
        MissionsTest::SetUp();
        // Centred half a unit down with a height of 1, so the walkable top lies at y 0, where the
        // characters stand.
        solid("Floor", {0, -0.5f, 0}, {30, 1, 30});
        solid("Wall", {0, 1, 0}, {10, 2, 0.6f});  // from x -5 to 5, between chaser and player
        player = &make("Player");
        player->setTag("MyPlayer");
        player->transform().setPosition({0, 0, 6});
    }
    // Each solid is nothing but a box collider, so this is the only shape the navigation mesh can
    // learn about it.
    void solid(const std::string& name, Vec3 at, Vec3 size) {
        SceneObject& o = make(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>()->size = size;
    }
    // A waiting chaser: agent off, bar hidden.
    NavMeshController& chaser(const std::string& name, Vec3 at) {
        SceneObject& o = make(name);
        o.transform().setPosition(at);
        auto* agent = o.addComponent<NavMeshAgent>();
        agent->speed = 3;
        // The agent halts this far from its destination, which is why the tests below accept a
        // final distance of up to 1.6 instead of zero.
        agent->stoppingDistance = 1;
        // An agent that is off keeps the chaser waiting: its tag and its bar change only after
        // somebody enables the agent.
        agent->setEnabled(false);
        auto* c = o.addComponent<NavMeshController>();
        c->myPlayer = player;
        c->healthBar = &hidden(name + "Bar");
        return *c;
    }
    SceneObject* player = nullptr;
};

TEST_F(Chasers, TheDramaReleasesBothChasersFiveSecondsAfterItsMusic) {
    NavMeshController& a = chaser("Person1", {-2, 0, -6});
    NavMeshController& b = chaser("Person2", {2, 0, -6});
    // Built once the floor and wall exist and before the first frame, so the mesh is there when
    // the agents are released.
    ASSERT_TRUE(Navigation::of(engine)->build());
    SceneObject& button = make("Distract");
    button.addComponent<Button>();
    auto* music = button.addComponent<AudioSource>();
    music->playOnAwake = false;
    // 160000 samples at 8000 per second last 20 s. The clip therefore cannot have run out by 5.1
    // s, and the silence checked at the end means that it was stopped.
    music->clip = std::make_shared<AudioClip>("drama", 8000, std::vector<float>(8000 * 20, 0.1f));
    auto* drama = button.addComponent<StartTheDrama>();
    drama->person1 = &a.object();
    drama->person2 = &b.object();
    drama->btn = button.getComponent<Button>();
    step();
    drama->startDrama();
    drama->startDrama();  // a second press finds everything already done
    // The message appears for each press, so the count is 2 although the chasers are released
    // once.
    EXPECT_EQ(countLog("Music is played"), 2);
    EXPECT_TRUE(music->isPlaying());
    // Samples at 4.9 s and 5.1 s enclose the release, and both chasers are checked on either side
    // of it.
    runFor(4.9f);
    for (NavMeshController* c : {&a, &b}) {
        EXPECT_FALSE(c->Agent->enabled());
        EXPECT_EQ(c->object().tag(), "Untagged") << "a waiting chaser is no enemy yet";
        EXPECT_FALSE(c->healthBar->activeSelf());
    }
    runFor(0.2f);
    for (NavMeshController* c : {&a, &b}) {
        EXPECT_TRUE(c->Agent->enabled());
        EXPECT_EQ(c->object().tag(), "Enemy");
        EXPECT_TRUE(c->healthBar->activeSelf());
    }
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(button.activeSelf());
}

TEST_F(Chasers, AChaserWalksRoundTheWallOnTheMeshAndFollowsAMovingPlayer) {
    NavMeshController& c = chaser("Chaser", {0, 0, -6});
    ASSERT_TRUE(Navigation::of(engine)->build());
    step();
    // Switches the agent on by hand in place of the drama, so this test covers the walking alone.
    c.Agent->setEnabled(true);
    bool clipped = false, wentRound = false;
    // Ten seconds at speed 3 cover up to 30 units, while the way round a wall end is about 16.
    for (int f = 0; f < 60 * 10; ++f) {
        step();
        const Vec3 p = c.object().transform().position();
        // This is the wall's footprint, x from -5 to 5 and z from -0.3 to 0.3. Checking each frame
        // catches a pass through it that the final position would not show.
        if (std::abs(p.x) < 5 && std::abs(p.z) < 0.3f) clipped = true;
        if (std::abs(p.x) > 5) wentRound = true;
    }
    EXPECT_FALSE(clipped) << "never through the wall";
    EXPECT_TRUE(wentRound) << "round one of its ends";
    EXPECT_LT(glm::length(c.object().transform().position() - player->transform().position()), 1.6f);

    // Now the player is on the side the chaser started from, so the wall is in the way again and
    // the old destination is of no use.
    player->transform().setPosition({-10, 0, -10});  // the player runs back round
    runFor(12);
    EXPECT_LT(glm::length(c.object().transform().position() - player->transform().position()), 1.6f)
        << "the destination follows the player";
    EXPECT_NEAR(glm::length(c.Agent->destination() - Vec3(-10, 0, -10)), 0, 0.5f);
}

TEST_F(Chasers, AChaserWithoutAnAgentStandsWithAWarningNamingIt) {
    SceneObject& o = make("Lost");
    auto* c = o.addComponent<NavMeshController>();
    c->myPlayer = player;
    // Several frames run to show that the warning comes once and not on each update.
    step(5);
    EXPECT_EQ(o.tag(), "Untagged");
    int named = 0;
    for (const auto& l : log.lines())
        named += l.level == LogLevel::Warning && l.text.find("'Lost'") != std::string::npos;
    EXPECT_EQ(named, 1);
}

TEST_F(Chasers, TouchingThePlayerOnlyLogs) {
    NavMeshController& c = chaser("Chaser", {0, 0, 3});
    step();
    enter(c.object(), body("MyPlayer"));
    // The second body differs in its tag, so a count of 1 shows that only the player's tag is
    // logged.
    enter(c.object(), body("Untagged", "Other"));
    EXPECT_EQ(countLog("player is in collision with enemy"), 1);
}

}  // namespace
}  // namespace mischief::test
