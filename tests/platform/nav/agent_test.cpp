#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/nav/nav.h"
#include "platform/physics/collider.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// A 40 x 40 floor whose top is at y = 0.
NavMeshSurface* field(float size = 40) {
    GameObject* g = GameObject::create("Field");
    auto* surface = g->addComponent<NavMeshSurface>();
    surface->addWalkableBox({0, -0.5f, 0}, {size, 1, size});
    return surface;
}

NavMeshAgent* agentAt(const std::string& name, Vec3 position) {
    GameObject* g = GameObject::create(name);
    g->transform()->setPosition(position);
    return g->addComponent<NavMeshAgent>();
}

float horizontalDistance(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

TEST(NavAgent, WalksAroundAnObstacleToItsDestinationAndStops) {
    test::Harness h;
    field();
    // A wall across the way, marked as an obstacle through its collider.
    GameObject* wall = GameObject::create("Wall");
    wall->transform()->setPosition({0, 1, 0});
    wall->addComponent<BoxCollider>()->setSize({1, 2, 12});
    wall->addComponent<NavMeshModifier>()->area = NavArea::Obstacle;

    NavMeshAgent* agent = agentAt("Runner", {-5, 0, 0});
    const Vec3 goal{5, 0, 0};
    agent->setDestination(goal);
    float widest = 0;
    bool crossedWall = false;
    ASSERT_TRUE(h.stepUntil(
        [&] {
            const Vec3 p = agent->transform()->position();
            widest = std::max(widest, std::abs(p.z));
            if (std::abs(p.x) < 0.5f + 0.25f && std::abs(p.z) < 6) crossedWall = true;
            return !agent->hasPath() && horizontalDistance(p, goal) < 0.1f;
        },
        20));
    EXPECT_FALSE(crossedWall);
    EXPECT_GT(widest, 6.0f);  // went round the end of the wall
    h.stepSeconds(1);
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);
    EXPECT_LT(horizontalDistance(agent->transform()->position(), goal), 0.1f);
    EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.1f);
    EXPECT_LT(agent->remainingDistance(), 0.1f);
}

TEST(NavAgent, StopsAtItsStoppingDistanceAndFacesWhereItWent) {
    test::Harness h;
    field();
    NavMeshAgent* agent = agentAt("Runner", {-10, 0, 0});
    agent->stoppingDistance = 3;
    agent->setDestination({10, 0, 0});
    h.stepSeconds(1);
    EXPECT_NEAR(agent->remainingDistance(), 20.0f - agent->transform()->position().x - 10.0f, 0.2f);
    EXPECT_GT(agent->transform()->forward().x, 0.95f);
    h.stepSeconds(10);
    const float x = agent->transform()->position().x;
    EXPECT_GT(x, 10.0f - 3.0f - 1.0f);  // it brakes from the stopping distance, coming up short of it
    EXPECT_LT(x, 10.0f - 3.0f + 0.1f + 1.0f);
    EXPECT_FALSE(agent->hasPath());
}

namespace {

// Sets its agent's destination every frame, as the figures' controllers do, wobbling it by a centimetre.
struct Chaser : Behaviour {
    Vec3 target{0, 0, 0};
    int frame = 0;
    void onUpdate() override {
        const float wobble = (++frame % 2) ? 0.01f : -0.01f;
        gameObject()->getComponent<NavMeshAgent>()->setDestination(target + Vec3(0, 0, wobble));
    }
};

}  // namespace

TEST(NavAgent, SettingTheDestinationEveryFrameDoesNotSlowIt) {
    test::Harness h;
    field();
    NavMeshAgent* once = agentAt("Once", {-15, 0, -3});
    once->setDestination({15, 0, -3});
    NavMeshAgent* everyFrame = agentAt("EveryFrame", {-15, 0, 3});
    everyFrame->gameObject()->addComponent<Chaser>()->target = {15, 0, 3};
    h.stepSeconds(3);
    EXPECT_NEAR(glm::length(everyFrame->velocity()), everyFrame->speed, 0.05f);
    EXPECT_NEAR(everyFrame->transform()->position().x, once->transform()->position().x, 0.02f);
    EXPECT_GT(everyFrame->transform()->position().x,
              -15.0f + 3 * 3.5f - 1.5f);  // at full speed after a start
}

TEST(NavAgent, FiftyAgentsCrossTheFieldWithoutPassingThroughEachOther) {
    test::Harness h;
    field(40);
    std::vector<NavMeshAgent*> agents;
    std::vector<Vec3> goals;
    for (int i = 0; i < 25; ++i) {
        const float z = -16.8f + 1.4f * static_cast<float>(i);
        // Two groups walk head-on through each other, lane against lane.
        agents.push_back(agentAt("East" + std::to_string(i), {-10, 0, z}));
        goals.emplace_back(10, 0, z);
        agents.push_back(agentAt("West" + std::to_string(i), {10, 0, z + 0.7f}));
        goals.emplace_back(-10, 0, z + 0.7f);
    }
    for (size_t i = 0; i < agents.size(); ++i) agents[i]->setDestination(goals[i]);

    float closest = 1e9f;
    auto allThere = [&] {
        for (size_t i = 0; i < agents.size(); ++i)
            if (horizontalDistance(agents[i]->transform()->position(), goals[i]) > 0.6f) return false;
        return true;
    };
    const bool arrived = h.stepUntil(
        [&] {
            for (size_t i = 0; i < agents.size(); ++i)
                for (size_t j = i + 1; j < agents.size(); ++j)
                    closest = std::min(closest, horizontalDistance(agents[i]->transform()->position(),
                                                                   agents[j]->transform()->position()));
            return allThere();
        },
        40);
    EXPECT_TRUE(arrived);
    // Two radii of 0.5 touch at 1: a little squeezing in the crush is allowed, passing through is not.
    EXPECT_GT(closest, 0.6f);
}

TEST(NavAgent, ScriptsSwitchesAndPlacesOffTheFloor) {
    test::Harness h;
    field(20);                                           // x and z run from -10 to 10
    NavMeshAgent* agent = agentAt("Runner", {0, 3, 0});  // in the air: put on the floor
    h.step();
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.1f);

    // A destination off the floor leads to its nearest point, at the edge (kept in by the agent radius).
    agent->setDestination({30, 0, 0});
    h.stepSeconds(6);
    Vec3 edge;
    ASSERT_TRUE(NavSystem::get().samplePosition({30, 0, 0}, 100, edge));
    EXPECT_NEAR(edge.x, 10.0f - 0.5f, 0.25f);
    EXPECT_NEAR(agent->transform()->position().x, edge.x, 0.1f);
    EXPECT_FALSE(agent->hasPath());

    // A script puts the object elsewhere: the agent carries on from there.
    agent->transform()->setPosition({-5, 0, -5});
    agent->setDestination({-5, 0, 5});
    h.stepSeconds(0.5);
    EXPECT_NEAR(agent->transform()->position().x, -5.0f, 0.05f);
    EXPECT_GT(agent->transform()->position().z, -5.0f + 0.5f);

    // Stopped: it brakes and stays; released, it goes on to the same destination.
    agent->isStopped = true;
    h.stepSeconds(1);
    const Vec3 held = agent->transform()->position();
    EXPECT_LT(glm::length(agent->velocity()), 0.01f);
    h.stepSeconds(0.5);
    EXPECT_LT(glm::distance(agent->transform()->position(), held), 0.01f);
    agent->isStopped = false;
    h.stepSeconds(0.5);
    EXPECT_GT(agent->transform()->position().z, held.z + 0.3f);

    // Speed 0 halts at once; a dead stop by velocity starts it again from rest.
    agent->speed = 0;
    h.step();
    EXPECT_EQ(agent->velocity(), Vec3(0));
    const Vec3 halted = agent->transform()->position();
    h.stepSeconds(0.3);
    EXPECT_LT(glm::distance(agent->transform()->position(), halted), 0.01f);
    agent->speed = 3.5f;
    h.stepSeconds(0.3);
    agent->setVelocity(Vec3(0));
    EXPECT_EQ(agent->velocity(), Vec3(0));

    // Disabled, the object is free; enabled again, it snaps to the floor below.
    agent->setEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    agent->transform()->setPosition({2, 5, 2});
    h.stepSeconds(0.2);
    EXPECT_EQ(agent->transform()->position(), Vec3(2, 5, 2));
    agent->resetPath();
    agent->setEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.1f);
    EXPECT_NEAR(agent->transform()->position().x, 2.0f, 0.05f);
}

TEST(NavSurface, BuildsFromMarkedObjectsAndRefusesAnEmptyFloor) {
    test::Harness h;
    GameObject* holder = GameObject::create("Surface");
    auto* surface = holder->addComponent<NavMeshSurface>();
    surface->buildOnEnable = false;
    EXPECT_FALSE(surface->build());  // nothing walkable yet
    EXPECT_FALSE(NavSystem::get().hasNavMesh());

    // A floor object with no collider stands for a unit box scaled by its transform.
    GameObject* floor = GameObject::create("Ground");
    floor->transform()->setPosition({0, -0.5f, 0});
    floor->transform()->setLocalScale({10, 1, 10});
    floor->addComponent<NavMeshModifier>();
    ASSERT_TRUE(surface->build());
    EXPECT_GT(surface->polygonCount(), 0);

    Vec3 onFloor;
    ASSERT_TRUE(NavSystem::get().samplePosition({1, 2, 1}, 5, onFloor));
    EXPECT_NEAR(onFloor.y, 0.0f, 0.1f);
    EXPECT_FALSE(NavSystem::get().samplePosition({40, 0, 0}, 5, onFloor));
    std::vector<Vec3> corners;
    ASSERT_TRUE(NavSystem::get().calculatePath({-4, 0, -4}, {4, 0, 4}, corners));
    EXPECT_EQ(corners.size(), 2u);  // open ground: a straight line

    // An agent of a floor that went away stays where it is.
    NavMeshAgent* agent = agentAt("Runner", {0, 0, 0});
    EXPECT_TRUE(agent->isOnNavMesh());  // on a floor that exists, at once
    agent->setDestination({3, 0, 0});
    surface->setEnabled(false);
    const Vec3 left = agent->transform()->position();
    h.stepSeconds(0.5);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(agent->transform()->position(), left);
}
