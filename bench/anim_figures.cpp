// Animation cost: 30 figures posed every frame, as in the busiest arenas (Imposter, Dodge Bullets). The
// figures are spread over the states the games use most: running at different speeds, idling, dancing
// and biting (which also runs the upper-body layer), some of them mid cross-fade.
#include <benchmark/benchmark.h>

#include <vector>

#include "minigames/common/figure.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "tests/support/harness.h"

namespace {

constexpr int kFigures = 30;
constexpr float kFrame = 1.0f / 60.0f;

std::vector<engine::Animator*> makeCrowd(test::Harness& h) {
    std::vector<engine::Animator*> crowd;
    for (int i = 0; i < kFigures; ++i) {
        auto* figure = minigames::makeFigure(nullptr);
        figure->transform()->setPosition(
            {static_cast<float>(i % 6) * 1.5f, 0, static_cast<float>(i / 6) * 1.5f});
        auto* animator = figure->getComponent<engine::Animator>();
        switch (i % 4) {
            case 0:
                animator->setFloat("Speed", 1.0f + 0.25f * static_cast<float>(i % 12));
                break;
            case 1:
                break;  // idle
            case 2:
                animator->setTrigger("Dance");
                break;
            case 3:
                animator->setBool("Attack", true);
                break;
        }
        crowd.push_back(animator);
    }
    h.step(30);  // past the first cross-fades
    return crowd;
}

// The animation phase alone: state machines, blends and the poses written to 330 joints.
void BM_PoseThirtyFigures(benchmark::State& state) {
    test::Harness h;
    auto crowd = makeCrowd(h);
    auto* system = h.engine().system<engine::AnimationSystem>();
    int frame = 0;
    for (auto _ : state) {
        // Every 20th frame a few figures change state, so cross-fades are always running somewhere.
        if (++frame % 20 == 0)
            for (int i = frame % 5; i < kFigures; i += 5) crowd[static_cast<size_t>(i)]->setTrigger("Idle");
        system->animate(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kFigures);
}
BENCHMARK(BM_PoseThirtyFigures)->Unit(benchmark::kMicrosecond);

// A whole headless frame with the same crowd: also the kinematic ragdoll parts following the pose.
void BM_FrameWithThirtyFigures(benchmark::State& state) {
    test::Harness h;
    auto crowd = makeCrowd(h);
    for (auto _ : state) h.step();
    state.SetItemsProcessed(state.iterations() * kFigures);
}
BENCHMARK(BM_FrameWithThirtyFigures)->Unit(benchmark::kMicrosecond);

}  // namespace
