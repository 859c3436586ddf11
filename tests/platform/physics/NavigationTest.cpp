// Navigation mesh from static colliders and agents walking it.
#include <cmath>

#include "PhysicsFixture.h"
#include "core/SceneObject.h"
#include "platform/physics/NavMeshAgent.h"

namespace mischief::test {

using NavigationAgents = PhysicsTest;

TEST_F(NavigationAgents, AgentWalksAroundAnObstacleAndStopsWithinStoppingDistance) {
    ground(30);
    // The wall spans z from -6 to 6 and blocks the direct way from x = -6 to x = 6. Passing its
    // end costs about 8.1 + 1 + 8.1 m instead of 12.
    box("Wall", {0, 1, 0}, {1, 2, 12});
    SceneObject& walker = object("Walker", {-6, 0, 0});
    auto* agent = walker.addComponent<NavMeshAgent>();
    agent->stoppingDistance = 0.5f;
    ASSERT_TRUE(agent->setDestination({6, 0, 0}));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_GT(agent->remainingDistance(), 12.5f) << "the way round is longer than the straight line";

    bool clipped = false;
    float fastest = 0;
    int steps = 0;
    // The limit of 800 steps, 16 s, ends the loop if the agent gets stuck; the distance check
    // after it then fails.
    for (; steps < 800 && agent->remainingDistance() > agent->stoppingDistance; ++steps) {
        step();
        const Vec3 p = walker.transform().position();
        // The wall's half extents are 0.5 and 6, so the walker's centre must also keep some
        // distance from its faces.
        if (std::abs(p.x) < 0.9f && std::abs(p.z) < 6.2f) clipped = true;
        fastest = std::max(fastest, glm::length(agent->velocity()));
    }
    EXPECT_FALSE(clipped) << "never walks through the wall";
    EXPECT_LE(agent->remainingDistance(), agent->stoppingDistance);
    EXPECT_LE(fastest, agent->speed + 1e-3f);
    EXPECT_GT(fastest, agent->speed * 0.8f);
    step(60);  // brakes and stands
    const Vec3 end = walker.transform().position();
    // Height is left out here and checked by itself below. The extra 0.4 m allows for where
    // braking ends.
    EXPECT_LT(glm::length(Vec3(end.x - 6, 0, end.z)), agent->stoppingDistance + 0.4f);
    EXPECT_NEAR(end.y, 0, 0.2f);
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);
    EXPECT_GT(walker.transform().forward().x, 0.3f) << "turned to face its way";
}

TEST_F(NavigationAgents, DisabledAgentStandsAndSwitchesFollowOrNotTheObject) {
    ground(30);
    SceneObject& chaser = object("Chaser", {0, 0, 0});
    auto* agent = chaser.addComponent<NavMeshAgent>();
    agent->setEnabled(false);
    EXPECT_FALSE(agent->setDestination({5, 0, 0}));
    agent->setEnabled(true);
    // With both switches off the agent still plans and steers but leaves the transform alone, so
    // the position can be compared exactly.
    agent->updatePosition = false;
    agent->updateRotation = false;
    ASSERT_TRUE(agent->setDestination({5, 0, 0}));
    step(20);
    EXPECT_EQ(chaser.transform().position(), Vec3(0, 0, 0)) << "the object moves itself";
    EXPECT_GT(agent->desiredVelocity().x, 1.0f) << "but is told where to go";
    agent->resetPath();
    EXPECT_FALSE(agent->hasPath());
    // Without a path the distance is infinite and not zero, so a test against stoppingDistance
    // does not take it for an arrival.
    EXPECT_TRUE(std::isinf(agent->remainingDistance()));
}

}  // namespace mischief::test
