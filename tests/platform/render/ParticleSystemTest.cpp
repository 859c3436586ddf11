// Particle systems simulate on the CPU in scaled game time: bursts, rates, cycles, stop, play on
// showing, the particle cap and colour over life.
#include "RenderFixture.h"
#include "platform/render/ParticleSystem.h"

namespace mischief::test {
namespace {

class ParticleSystemTest : public SceneTest {
  protected:
    // Gives each test a system at height 1 that emits nothing until the test sets a burst or a
    // rate, with particles that live one second.
    ParticleSystem& system(bool playOnAwake = false) {
        SceneObject& o = object("Fx", {0, 1, 0});
        auto* ps = o.addComponent<ParticleSystem>();
        // By now addComponent has already run with the default setting, so clearing the flag is
        // too late to keep the system from starting. Hence the stop(true) below, which also
        // removes any particles.
        ps->playOnAwake = playOnAwake;
        if (!playOnAwake) ps->stop(true);  // it was added active, with the default playOnAwake
        ps->rateOverTime = 0;
        ps->startLifetime = 1;
        return *ps;
    }
};

TEST_F(ParticleSystemTest, BurstAndRateEmitTheirCounts) {
    struct Case {
        int burst;
        float rate;
        float seconds;
        int expected;
    };
    // The expected count is the burst plus rate * seconds: 5 + 60 * 0.25 = 20 in the last case.
    const Case cases[] = {{12, 0, 0.1f, 12}, {0, 30, 0.5f, 15}, {5, 60, 0.25f, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "burst " << c.burst << " rate " << c.rate);
        ParticleSystem& ps = system();
        ps.burstCount = c.burst;
        ps.rateOverTime = c.rate;
        // Longer than any case runs, so no particle dies before the count.
        ps.startLifetime = 10;
        ps.play();
        // Turns seconds into frames at 60 per second. Adding 0.5 before the cast rounds to the
        // nearest frame, so a product just under a whole number does not lose one.
        step(static_cast<int>(c.seconds * 60 + 0.5f));
        EXPECT_EQ(ps.particleCount(), c.expected);
        engine.destroy(ps.object());
        step();
    }
}

TEST_F(ParticleSystemTest, NonLoopingSystemStopsPlayingWhenItsLastParticleDies) {
    ParticleSystem& ps = system();
    ps.looping = false;
    ps.duration = 0.5f;
    ps.burstCount = 4;
    ps.startLifetime = 1;
    ps.play();
    step(33);  // 0.55 s: the cycle is over, the burst still lives
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_EQ(ps.particleCount(), 4);
    // The total is now 73 frames, about 1.22 s, past the one-second life of the burst. isPlaying
    // outlasts isEmitting and turns false only when the last particle has gone.
    step(40);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, LoopingSystemBurstsEveryCycle) {
    ParticleSystem& ps = system();
    ps.duration = 0.5f;
    ps.burstCount = 3;
    ps.startLifetime = 10;
    ps.play();
    // 45 frames are 0.75 s. Bursts at 0 and at 0.5 s give 2 * 3 particles, and the long lifetime
    // keeps the first three in the count.
    step(45);  // into the second cycle
    EXPECT_EQ(ps.particleCount(), 6);
    EXPECT_TRUE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, StopEndsEmissionButParticlesLiveOut) {
    ParticleSystem& ps = system();
    ps.rateOverTime = 60;
    ps.play();
    step(30);
    const int alive = ps.particleCount();
    ASSERT_GT(alive, 0);
    ps.stop();
    // After a plain stop the system no longer counts as playing, though isAlive stays true while
    // particles remain.
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isAlive());
    step(6);
    EXPECT_LE(ps.particleCount(), alive);
    // With the 6 frames before, 1.1 s have passed since the stop, so even the youngest particle
    // has outlived its second.
    step(60);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());
    ps.play();
    ps.stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesParticles) {
    ParticleSystem& ps = system();
    ps.burstCount = 2;
    ps.startSpeed = 3;
    ps.play();
    step();
    Vec3 before = ps.particles()[0].position;
    engine.time().setTimeScale(0);
    step(30);
    EXPECT_EQ(ps.particles()[0].position, before);
    EXPECT_EQ(ps.particleCount(), 2);
    engine.time().setTimeScale(1);
}

TEST_F(ParticleSystemTest, ShowingTheObjectPlaysWithPlayOnAwake) {
    ParticleSystem& ps = system(true);
    ps.burstCount = 5;
    ps.object().setActive(false);
    step();
    EXPECT_FALSE(ps.isPlaying());
    ps.object().setActive(true);
    // Playing starts inside setActive, before any step; the burst itself appears with the next
    // one.
    EXPECT_TRUE(ps.isPlaying());
    step();
    EXPECT_EQ(ps.particleCount(), 5);
    // Hiding and showing again restarts the effect from a clean slate.
    ps.object().setActive(false);
    ps.object().setActive(true);
    step();
    EXPECT_EQ(ps.particleCount(), 5);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ParticleSystem& ps = system();
    ps.maxParticles = 7;
    ps.burstCount = 50;
    ps.play();
    step();
    EXPECT_EQ(ps.particleCount(), 7);
}

TEST_F(ParticleSystemTest, ColourSizeAndGravityOverLife) {
    ParticleSystem& ps = system();
    ps.startColor = {1, 0, 0, 1};
    ps.endColor = {0, 0, 1, 0};
    ps.startSize = 2;
    ps.endSize = 0;
    ps.startSpeed = 0;
    ps.gravityModifier = 1;
    ps.burstCount = 1;
    ps.startLifetime = 2;
    ps.play();
    // At half life the blend of red and blue is (0.5, 0, 0.5, 0.5), and the size has gone from 2
    // to 1.
    step(60);  // one second: half of its life
    ASSERT_EQ(ps.particleCount(), 1);
    const Particle& p = ps.particles()[0];
    Color c = ps.colorOf(p);
    EXPECT_NEAR(c.r, 0.5f, 0.02f);
    EXPECT_NEAR(c.b, 0.5f, 0.02f);
    EXPECT_NEAR(c.a, 0.5f, 0.02f);
    EXPECT_NEAR(ps.sizeOf(p), 1, 0.03f);
    // Half of 9.81 over one second is a fall of about 4.9, from 1 to about -3.9. The start height
    // comes from the object, so positions are in world space.
    EXPECT_LT(p.position.y, 1 - 4.f);  // fell about 4.9 m from its start height of 1
    EXPECT_NEAR(p.velocity.y, -9.81f, 0.2f);
}

TEST_F(ParticleSystemTest, ConeEmitsAlongTheObjectsUp) {
    ParticleSystem& ps = system();
    ps.shapeAngle = 10;
    ps.startSpeed = 5;
    ps.burstCount = 40;
    ps.object().transform().setEulerAngles({90, 0, 0});  // up turned towards +z
    ps.play();
    step();
    // A direction within 10 degrees of the axis has a z of at least cos 10, about 0.985, so 0.97
    // leaves a small margin.
    for (const Particle& p : ps.particles()) EXPECT_GT(glm::normalize(p.velocity).z, 0.97f);
}

TEST_F(ParticleSystemTest, PlayAndStopAreReachableByName) {
    ParticleSystem& ps = system();
    // callMethod returns true when it finds the name, and the state checks show that the method
    // really ran.
    EXPECT_TRUE(ps.callMethod("play"));
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_TRUE(ps.callMethod("stop"));
    EXPECT_FALSE(ps.isPlaying());
}

}  // namespace
}  // namespace mischief::test
