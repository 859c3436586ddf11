// The computer-driven hero: a navigation agent plans to the target, Move turns the character and
// its animation carries it there; within the stopping distance it stands.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/physics/NavMeshAgent.h"
#include "player/hero/AICharacterControl.h"
#include "player/hero/HeroFixture.h"

namespace mischief::test {
namespace {

TEST_F(HeroTest, AiControlWalksTheCharacterToItsTargetAndStops) {
    spawnHero();
    control->setEnabled(false);  // the agent drives instead of the player
    auto* agent = hero->addComponent<NavMeshAgent>();
    agent->stoppingDistance = 0.6f;
    auto* ai = hero->addComponent<AICharacterControl>();
    SceneObject& target = make("Target");
    target.transform().setPosition({0, 0, 8});
    ai->callMethod("SetTarget", Arg{Ref<SceneObject>(&target)});
    step();
    EXPECT_EQ(ai->character.get(), character);
    EXPECT_FALSE(agent->updateRotation);
    EXPECT_TRUE(agent->updatePosition);
    runFor(8);
    const Vec3 p = hero->transform().position();
    EXPECT_LT(glm::length(Vec3{p.x, 0, p.z - 8}), 1.2f);
    EXPECT_GT(hero->transform().forward().z, 0.8f);  // Move turned it towards the target
    runFor(1);
    EXPECT_NEAR(character->m_ForwardAmount, 0, 1e-3f);  // standing
}

}  // namespace
}  // namespace mischief::test
