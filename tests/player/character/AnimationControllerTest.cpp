// Character animation: the animator feed, the attack timing table with overlapping attacks, the
// clip draw rule, death with its sounds and the level-failed notice; and the glide to the dummy.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <set>

#include "player/PlayerFixture.h"
#include "core/Random.h"
#include "player/character/AnimationEvent.h"
#include "prank/GameController.h"
#include "prank/LevelStartHandler.h"

namespace mischief::test {

// Stands in for the level-failed screen that answers the death notice.
class LevelFailedSpy : public Component {
  public:
    // Starts at zero for each spy, so a test can tell a late notice from a missing one and from a
    // repeated one.
    int calls = 0;
    void ShowLevelFailded() { ++calls; }
    // The method is registered under a string with the same spelling. No test calls
    // ShowLevelFailded itself, so the count holds only calls that arrive through the engine.
    static void registerType(TypeRegistry& reg) {
        reg.type<LevelFailedSpy>("LevelFailedSpy")
            .method("ShowLevelFailded", &LevelFailedSpy::ShowLevelFailded);
    }
};

namespace {

// A seed whose first draw of attack numbers gives `attack`.
uint64_t seedFor(int attack) {
    // Tries seeds in turn on a throwaway generator, with the range that yields 1 to kAttackCount.
    // A found seed serves only while the attack number is the first value StartAttack draws after
    // seeding.
    for (uint64_t s = 1; s < 10000; ++s) {
        Random r(s);
        if (r.range(1, AnimationController::kAttackCount + 1) == attack) return s;
    }
    // Zero is not among the seeds tried, so it means that no seed matched. The caller does not
    // test for it and relies on its own check of the animator value.
    return 0;
}

// Builds one character whose clips are named after their family and index, so a test can read from
// the sound record which list and which entry was drawn.
class AnimationControllerTest : public PlayerTest {
  protected:
    // The base call comes along because this override replaces it: without it the types that
    // PlayerTest registers would be missing.
    void registerTypes(TypeRegistry& reg) override {
        PlayerTest::registerTypes(reg);
        LevelFailedSpy::registerType(reg);
    }
    // No ground and no gravity: velocities stay as a test sets them.
    void SetUp() override {
        // The engine is set up directly here, without going through PlayerTest::SetUp. The fields
        // below are then filled before wake(), so the components start with their clips in place.
        setUpEngine(true);
        character();
        for (int i = 0; i < 3; ++i)
            anim->AttackRandomClips.push_back(playerClip("attack" + std::to_string(i)));
        // Two clips per list make the draw certain: the last clip is not picked, so only index 0
        // remains. The death test counts on exactly die0 and blood0.
        anim->DieRandomClips = {playerClip("die0"), playerClip("die1")};
        anim->BloodSplashRandomClips = {playerClip("blood0"), playerClip("blood1")};
        // A footstep clip starting by itself would land in the sound record and spoil the tests
        // that expect an exact list.
        footsteps->playOnAwake = false;
        body->useGravity = false;
        wake();
    }
    // Forces a chosen attack by seeding the engine's generator right before StartAttack; a random
    // draw in between would shift the result. A failed ASSERT here leaves only this helper, and
    // the calling test goes on.
    void attack(int n) {
        engine.random().seed(seedFor(n));
        anim->StartAttack();
        ASSERT_EQ(animator->getInteger("attack"), n);
    }
    double now() { return engine.time().time(); }
    // Game time at which each attack clip started since `since`.
    std::vector<double> attackSoundsSince(double since) const {
        std::vector<double> out;
        // With start position 0, rfind can match only at the beginning, so this is a prefix test:
        // attack0 to attack2 count, while die and blood clips do not.
        for (const auto* e : sounds())
            if (e->t >= since && e->str("clip").rfind("attack", 0) == 0) out.push_back(e->t);
        return out;
    }
    LogCapture log;
};

// The indexes depend on creation order. Adding a source to the body, or creating the three in
// another order, breaks this test even if each field still points to a working source.
TEST_F(AnimationControllerTest, CreatesItsThreeSourcesAndFindsItsNeighbours) {
    const auto sources = body->object().getComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 4u);  // the footsteps, then attack, blood and death
    EXPECT_EQ(anim->AttackSound.get(), sources[1]);
    EXPECT_EQ(anim->BloodSplashSound.get(), sources[2]);
    EXPECT_EQ(anim->DieSound.get(), sources[3]);
    EXPECT_EQ(anim->rigidbody.get(), body);
    EXPECT_EQ(anim->controller.get(), controller);
}

TEST_F(AnimationControllerTest, SpeedIsHorizontalAndCappedWithABomb) {
    struct Case {
        Vec3 velocity;
        bool bomb;
        float speed;
    };
    // The third case shows both rules at once: {0, 3, 4} has a horizontal speed of 4, which the
    // bomb caps at 2.5. The fourth stays at 2 because it is already below the cap, and the last
    // proves that the cap goes away with the bomb.
    for (Case c : {Case{{3, 0, 4}, false, 5}, Case{{0, -7, 0}, false, 0}, Case{{0, 3, 4}, true, 2.5f},
                   Case{{2, 0, 0}, true, 2}, Case{{0, 0, -4}, false, 4}}) {
        body->setVelocity(c.velocity);
        anim->BombStatus(c.bomb);
        step();
        EXPECT_FLOAT_EQ(animator->getFloat("Speed"), c.speed)
            << c.velocity.x << "," << c.velocity.y << "," << c.velocity.z;
    }
}

// With no ground under the body the controller does not use up the request, so isJumping keeps the
// value set here and the animator can be compared with it.
TEST_F(AnimationControllerTest, JumpMirrorsTheRequest) {
    controller->isJumping = true;
    step();
    EXPECT_TRUE(animator->getBool("jump"));
    controller->isJumping = false;
    step();
    EXPECT_FALSE(animator->getBool("jump"));
}

TEST_F(AnimationControllerTest, AttacksFollowTheTimingTable) {
    for (int n = 1; n <= AnimationController::kAttackCount; ++n) {
        SCOPED_TRACE("attack " + std::to_string(n));
        // Attack numbers start at 1 and the table at 0, so attack 3 reads entry 2. An animator
        // value of 0 means that no attack is running.
        const auto& t = AnimationController::kAttackTimings[n - 1];
        const double start = now();
        attack(n);
        // Looks 0.05 s before and 0.05 s after the tabled stop, which pins the end of the attack
        // to a window of 0.1 s.
        runFor(t.stopAttack - 0.05f);
        EXPECT_EQ(animator->getInteger("attack"), n);
        runFor(0.1f);
        EXPECT_EQ(animator->getInteger("attack"), 0);
        const auto played = attackSoundsSince(start);
        ASSERT_EQ(played.size(), 1u);
        // The sound can only start on a frame, so it may come up to one frame after its tabled
        // time but not before it. The 1e-4 absorbs rounding in the summed frame times.
        EXPECT_GE(played[0] - start, t.startAnimMidDuration - 1e-4);
        EXPECT_LT(played[0] - start, t.startAnimMidDuration + kFrame + 1e-4);
        // Idle time between attacks keeps the end of one out of the measurements of the next.
        runFor(0.5f);
    }
    // The loop above takes its expectations from the table itself, so a changed entry would still
    // pass there. These literals hold attack 3 to fixed numbers.
    EXPECT_FLOAT_EQ(AnimationController::kAttackTimings[2].stopAttack, 2.22f);
    EXPECT_FLOAT_EQ(AnimationController::kAttackTimings[2].startAnimMidDuration, 0.75f);
}

TEST_F(AnimationControllerTest, EarlierAttackStillEndsAtItsOwnTime) {
    const double start = now();
    attack(2);  // ends after 1.02 s
    runFor(0.5f);
    attack(3);  // would end 2.22 s after its own start
    // This is 1.05 s after the first attack, just past its 1.02 s stop. The second attack started
    // at 0.5 s and by its own timing would run until 2.72 s, so the zero can only come from the
    // first one's stop.
    runFor(0.55f);
    EXPECT_EQ(animator->getInteger("attack"), 0) << "the first attack's stop still fires";
    // Runs to 2.05 s. The second attack's sound is due at 0.5 + 0.75 = 1.25 s, so it has played
    // although the animator value was already cleared.
    runFor(1.0f);
    EXPECT_EQ(attackSoundsSince(start).size(), 2u) << "both attacks play their sound";
}

TEST_F(AnimationControllerTest, AttackClipDrawNeverPicksTheLastClip) {
    std::set<std::string> drawn;
    // Three clips leave indexes 0 and 1 to draw from. With 80 even draws, missing one of the two
    // is practically impossible, so the set comparison does not depend on the seed.
    for (int i = 0; i < 80; ++i) {
        events.clear();
        anim->StartAnimMidDuration();
        ASSERT_EQ(soundsPlayed().size(), 1u);
        drawn.insert(soundsPlayed()[0]);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"attack0", "attack1"}));
    EXPECT_TRUE(log.contains("Playing Random Sound Number 0"));
    EXPECT_TRUE(log.contains("Playing Random Sound Number 1"));

    // A single clip is also the last one, yet it is played: the rule that leaves out the last
    // entry gives way when nothing else would remain.
    anim->AttackRandomClips.resize(1);
    events.clear();
    anim->StartAnimMidDuration();
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"attack0"});

    // An empty list must not be indexed; the call ends with a log line and without a sound.
    anim->AttackRandomClips.clear();
    events.clear();
    anim->StartAnimMidDuration();
    EXPECT_TRUE(soundsPlayed().empty());
    EXPECT_TRUE(log.contains("AttackRandomClips holds no clip"));
}

TEST_F(AnimationControllerTest, DeathStopsTheCharacterAndTellsTheCanvasLater) {
    // The notice finds its receiver by this object name; the next test shows the warning that
    // comes when no such object exists.
    SceneObject& canvas = make("GamePlayCanvas");
    auto* spy = canvas.addComponent<LevelFailedSpy>();
    const double start = now();
    anim->DieSelf();
    EXPECT_TRUE(animator->getBool("dead"));
    EXPECT_FALSE(controller->enabled());
    EXPECT_TRUE(body->isKinematic);
    std::vector<std::string> both = soundsPlayed();
    // Sorted because the order of two sounds started in the same call is not part of the rule.
    std::sort(both.begin(), both.end());
    EXPECT_EQ(both, (std::vector<std::string>{"blood0", "die0"}));
    for (const auto* e : sounds()) EXPECT_DOUBLE_EQ(e->t, start) << "both sounds play together";

    // Samples at 2.9 s and 3.1 s place the notice about 3 s after death, and the count of 1 rules
    // out a repeat.
    runFor(2.9f);
    EXPECT_EQ(spy->calls, 0);
    runFor(0.2f);
    EXPECT_EQ(spy->calls, 1);
    // The controller is disabled and the body kinematic by now, so a Speed of 1 must come from the
    // animator feed still reading the body.
    body->setVelocity({1, 0, 0});
    step();
    EXPECT_FLOAT_EQ(animator->getFloat("Speed"), 1) << "the feed goes on after death";
}

TEST_F(AnimationControllerTest, GameOverWithoutACanvasOnlyWarns) {
    // Called directly, without the wait that follows DieSelf. With no canvas in the scene the call
    // must still return, leaving a warning but no error.
    anim->ShowGameOver();
    bool warned = false;
    for (const auto& l : log.lines())
        warned =
            warned || (l.level == LogLevel::Warning && l.text.find("GamePlayCanvas") != std::string::npos);
    EXPECT_TRUE(warned);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// ---------------------------------------------------------------- glide and hit reaction

class AnimationEventTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        SceneObject& hubObj = make("Hub");
        // The hub stays inactive while its level lists are filled, so it starts with the lists
        // complete.
        hubObj.setActive(false);
        auto* hub = hubObj.addComponent<GameController>();
        SceneObject& root = make("Level0");
        root.setActive(false);
        auto* handler = make("Zone", &root).addComponent<LevelStartHandler>();
        dummy = &make("DummyPoint", &root);
        dummy->transform().setPosition({2, 0, 1});
        handler->dummyObj = dummy;
        hub->levelsObjects = {&root};
        hub->levelHandler = {handler};
        hubObj.setActive(true);
        // Gives the hub a frame of its own before the glide exists, since the glide looks up its
        // target through it when it starts.
        step();
        mover = &make("Prankster");
        // Differs from the dummy only in z, 11 against 1, so the distance starts at exactly 10.
        mover->transform().setPosition({2, 0, 11});
        glide = mover->addComponent<AnimationEvent>();
        step();
    }
    float distance() const {
        return glm::distance(mover->transform().position(), dummy->transform().position());
    }

    SceneObject* dummy = nullptr;
    SceneObject* mover = nullptr;
    AnimationEvent* glide = nullptr;
};

TEST_F(AnimationEventTest, GlidesToTheDummyAndClearsTheFlagBelowOneAndAHalf) {
    EXPECT_EQ(glide->CurrentPos.get(), dummy);
    step(30);
    EXPECT_FLOAT_EQ(distance(), 10) << "nothing moves before the flag";
    // Movement is static, so its value outlives this object and this test. The loop below also
    // serves to leave it false for whatever runs next.
    AnimationEvent::Movement = true;
    runFor(1);
    EXPECT_LT(distance(), 10);
    EXPECT_GT(distance(), 1.5f);
    EXPECT_TRUE(AnimationEvent::Movement);
    // Each frame either moves closer (still farther than 1.5) or, once closer, ends the glide.
    int frames = 0;
    // The frame limit of 1800, or 30 s, turns a glide that stalls into a failed check instead of
    // an endless loop.
    while (AnimationEvent::Movement && frames < 60 * 30) {
        const float before = distance();
        step();
        ++frames;
        // The distance before the frame decides what is expected of it; a distance of exactly 1.5
        // falls under neither check.
        if (before > 1.5f) {
            EXPECT_LT(distance(), before);
        }
        if (before < 1.5f) {
            EXPECT_FALSE(AnimationEvent::Movement);
        }
    }
    EXPECT_FALSE(AnimationEvent::Movement);
    const float stopped = distance();
    EXPECT_LT(stopped, 1.5f);
    step(10);
    EXPECT_FLOAT_EQ(distance(), stopped);
}

// The first two calls have no result to compare and pass by returning normally; only the third has
// an Animator whose parameter can be read.
TEST_F(AnimationEventTest, HitReactFlinchesOnlyAnAnimatedDummyBody) {
    glide->HitReact();  // no dummy body at all
    SceneObject& plain = make("PlainDummy");
    plain.setTag("DummyBody");
    glide->HitReact();  // one without an animator
    // Takes the plain dummy out of the scene, so that the lookup by tag has just one active
    // candidate left.
    plain.setActive(false);

    SceneObject& body = make("Dummy");
    body.setTag("DummyBody");
    auto* a = body.addComponent<Animator>();
    a->controller = characterController();
    // The controller was assigned after the component had been added, so the fields are applied
    // before GotHit is used.
    a->applyFields();
    glide->HitReact();
    EXPECT_TRUE(a->getBool("GotHit"));
}

}  // namespace
}  // namespace mischief::test
