// Fifty agents walking back and forth across a field with a few walls, steering around each other. Time per
// frame of the navigation update (1/60 s).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/nav/nav.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;

// Both benchmarks lay out the same field with three walls along its middle. One times navigation
// updates called directly on the NavSystem, without running whole engine frames, and turns agents
// round as they arrive so that the load lasts; the other times building the field's surface alone.
constexpr int kAgents = 50;

void BM_NavFiftyAgents(benchmark::State& state) {
    test::Harness h;
    auto* surface = GameObject::create("Field")->addComponent<NavMeshSurface>();
    surface->addWalkableBox({0, -0.5f, 0}, {40, 1, 40});
    for (float z : {-10.0f, 0.0f, 10.0f}) surface->addObstacleBox({0, 1, z}, {1, 2, 5});
    std::vector<NavMeshAgent*> agents;
    std::vector<Vec3> ends;
    for (int i = 0; i < kAgents; ++i) {
        // Lanes are 34 / 50 = 0.68 apart: agent 0 walks at z = -17, agent 49 at z = 16.32.
        const float z = -17.0f + 34.0f * static_cast<float>(i) / kAgents;
        // Even agents start at x = 15 and odd ones at x = -15, so neighbouring lanes walk against
        // each other and meet around the walls at x = 0.
        const float side = i % 2 ? 1.0f : -1.0f;
        GameObject* g = GameObject::create("Agent" + std::to_string(i));
        g->transform()->setPosition({-15 * side, 0, z});
        agents.push_back(g->addComponent<NavMeshAgent>());
        ends.emplace_back(15 * side, 0, z);
        agents.back()->setDestination(ends.back());
    }
    NavSystem& nav = NavSystem::get();
    nav.animate(1.0f / 60.0f);  // builds the floor and puts the agents on it
    for (auto _ : state) {
        nav.animate(1.0f / 60.0f);
        for (int i = 0; i < kAgents; ++i) {
            if (agents[i]->hasPath()) continue;
            // Only x changes sign, so the agent keeps its lane; ends[i] always holds its current
            // target.
            ends[i].x = -ends[i].x;  // there: go back
            agents[i]->setDestination(ends[i]);
        }
    }
    state.counters["agents"] = kAgents;
}
BENCHMARK(BM_NavFiftyAgents)->Unit(benchmark::kMicrosecond);

void BM_NavBuildField(benchmark::State& state) {
    test::Harness h;
    auto* surface = GameObject::create("Field")->addComponent<NavMeshSurface>();
    // Building is left to the explicit build() calls in the timed loop.
    surface->buildOnEnable = false;
    surface->addWalkableBox({0, -0.5f, 0}, {40, 1, 40});
    for (float z : {-10.0f, 0.0f, 10.0f}) surface->addObstacleBox({0, 1, z}, {1, 2, 5});
    for (auto _ : state) benchmark::DoNotOptimize(surface->build());
}
BENCHMARK(BM_NavBuildField)->Unit(benchmark::kMillisecond);

}  // namespace
