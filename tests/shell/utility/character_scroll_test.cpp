// A runner's last step past the finish line and its turn.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "shell/utility/character_scroll.h"
#include "tests/support/harness.h"

namespace {

// Plain pointers into the engine's objects, so the harness must outlive them.
struct Runner {
    CharacterScroll* scroll;
    engine::Transform* figure;
};

Runner MakeRunner(engine::Vec3 position, float headingDegrees) {
    auto* runner = engine::GameObject::create("Runner");
    runner->transform()->setPosition(position);
    runner->transform()->setEulerAngles({0, headingDegrees, 0});
    // The figure is a child, so it faces the runner's way until it is turned on its own.
    auto* figure = engine::GameObject::create("Figure", runner->transform());
    return {runner->addComponent<CharacterScroll>(), figure->transform()};
}

TEST(CharacterScroll, ScrollForwardStepsAheadThenTurnsTheFigureAround) {
    test::Harness h;
    Runner r = MakeRunner({1, 0, 2}, 90);  // facing +x
    r.scroll->ScrollForward();
    // Half a second falls before the turn; 0.6 more, 1.1 in all, goes past it.
    h.stepSeconds(0.5);
    EXPECT_NEAR(glm::dot(r.figure->forward(), engine::Vec3(1, 0, 0)), 1.0f, 1e-4f);  // not turned yet
    h.stepSeconds(0.6);
    const engine::Vec3 p = r.scroll->transform()->position();
    // The step is 0.3 long and follows the heading: x goes from 1 to 1.3 while z stays 2.
    EXPECT_NEAR(p.x, 1.3f, 1e-3f);
    EXPECT_NEAR(p.z, 2.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(r.figure->forward(), engine::Vec3(-1, 0, 0)), 1.0f, 1e-4f);  // faces back
    EXPECT_NEAR(r.figure->up().y, 1.0f, 1e-4f);
}

TEST(CharacterScroll, ScrollToFinishWalksUntilPastTheLine) {
    test::Harness h;
    Runner r = MakeRunner({0, 0, 0}, 0);
    r.scroll->ScrollDuration = 0.0f;  // one move per frame
    r.scroll->startSequence(r.scroll->ScrollToFinish({0, 0, 1}));
    h.stepSeconds(1.0);
    // The walk ends at least 0.3 past the line at z 1; the next check allows an overshoot of less
    // than 2/30, about 0.067.
    EXPECT_GE(r.scroll->transform()->position().z, 1.3f - 1e-4f);
    EXPECT_LT(r.scroll->transform()->position().z, 1.3f + 2.0f / 30.0f);
}

}  // namespace
