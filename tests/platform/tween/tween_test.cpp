// Tween rules: start value after the delay, scaled time, composing axes, kill, dead targets.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/tween/tween.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {
// Steps a harness's clock and then reads a fresh object's transform, the callbacks and the count
// of active tweens. Once a step has run past a tween's end, the value is expected on the target
// itself, while checks partway through allow a tolerance. Killing, destroying the target and
// stopping time are tried in mid-run.
Transform* makeTransform() {
    return GameObject::create("t")->transform();
}
}  // namespace

TEST(Tween, ReachesItsTargetAndCallsCompletionOnce) {
    test::Harness h;
    Transform* t = makeTransform();
    int completed = 0;
    tween::moveTo(t, {0, 2, 0}, 0.5f).setEase(Ease::Linear).onComplete([&] { ++completed; });
    h.stepSeconds(0.25);
    EXPECT_NEAR(t->position().y, 1.0f, 0.05f);
    h.stepSeconds(0.5);
    EXPECT_EQ(t->position(), Vec3(0, 2, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tween::activeCount(), 0);
}

TEST(Tween, StartValueIsCapturedAfterTheDelay) {
    test::Harness h;
    Transform* t = makeTransform();
    tween::moveYTo(t, 16.26f, 0.5f);
    tween::moveYTo(t, 14.4f, 0.5f).setDelay(0.5f).setEase(Ease::Linear);
    // The first tween ends at 0.5 s, just as the second's delay runs out. Two frames of 1/60 s
    // then move y by 1.86 * 2/30 = 0.124, inside the 0.2 allowed. A start value taken at creation
    // would put y near 0.
    h.stepSeconds(0.5 + 1.0 / 60 + 1e-6);
    EXPECT_NEAR(t->position().y, 16.26f, 0.2f) << "the second starts where the first ended (two frames in)";
    h.stepSeconds(0.6);
    EXPECT_FLOAT_EQ(t->position().y, 14.4f);
}

TEST(Tween, PerAxisTweensComposeAndByOffsetsAreFixedAtStart) {
    test::Harness h;
    Transform* t = makeTransform();
    t->setPosition({1, 1, 1});
    tween::moveXTo(t, 5, 0.3f);
    // Axis 1 is y, so the offset resolves to 1 + 20 = 21. Each tween may write just its own
    // component, or it would undo the other two.
    tween::moveAxisBy(t, 1, 20, 0.3f);
    tween::moveZTo(t, -3, 0.3f);
    h.stepSeconds(0.4);
    EXPECT_EQ(t->position(), Vec3(5, 21, -3));
}

TEST(Tween, TimeScaleZeroFreezesAndKillLeavesTheValue) {
    test::Harness h;
    Transform* t = makeTransform();
    Tween move = tween::moveTo(t, {10, 0, 0}, 1.0f).setEase(Ease::Linear);
    h.stepSeconds(0.5);
    Time::setTimeScale(0);
    const float frozen = t->position().x;
    h.stepSeconds(2);
    EXPECT_EQ(t->position().x, frozen);
    // Time has to run again before the last check, or x would stand still even if the tween had
    // survived the kill.
    Time::setTimeScale(1);
    EXPECT_EQ(tween::killAll(t), 1);
    EXPECT_FALSE(move.isActive());
    h.stepSeconds(1);
    EXPECT_EQ(t->position().x, frozen);

    int completed = 0;
    tween::scaleTo(t, 2.0f, 1.0f).onComplete([&] { ++completed; });
    // A completing kill jumps to the end value and runs the callback at once, with no step in
    // between.
    tween::killAll(t, /*complete=*/true);
    EXPECT_EQ(t->localScale(), Vec3(2));
    EXPECT_EQ(completed, 1);
}

TEST(Tween, DiesSilentlyWithItsTarget) {
    test::Harness h;
    Transform* t = makeTransform();
    bool called = false;
    tween::moveTo(t, {1, 1, 1}, 0.5f).onComplete([&] { called = true; });
    destroy(t->gameObject());
    h.stepSeconds(1);
    EXPECT_FALSE(called);
    EXPECT_EQ(tween::activeCount(), 0);
}

TEST(Tween, RotationShortestWayAndFloatValues) {
    test::Harness h;
    Transform* t = makeTransform();
    tween::rotateTo(t, {0, 90, 0}, 0.2f);
    h.stepSeconds(0.3);
    EXPECT_NEAR(t->eulerAngles().y, 90, 1e-3);
    float seen = -1;
    // With a null target the callback alone receives the value: 3 falls to 1.5 halfway.
    tween::valueTo(nullptr, 3, 0, 0.5f, [&](float v) { seen = v; }).setEase(Ease::Linear);
    h.stepSeconds(0.25);
    EXPECT_NEAR(seen, 1.5f, 0.1f);
    h.stepSeconds(0.3);
    EXPECT_EQ(seen, 0.0f);
}

TEST(Tween, JumpArcRisesAndLandsOnTheEnd) {
    test::Harness h;
    Transform* t = makeTransform();
    // The height of 2 is reached halfway, at 0.5 s, and the arc is back to zero at the end.
    tween::jumpTo(t, {4, 0, 0}, 2.0f, 1, 1.0f).setEase(Ease::Linear);
    h.stepSeconds(0.5);
    EXPECT_NEAR(t->position().y, 2.0f, 0.1f);
    h.stepSeconds(0.6);
    EXPECT_EQ(t->position(), Vec3(4, 0, 0));
}
