// One-clip animations on an object's own transform (panels zooming in and out).
#include "platform/anim/one_clip_animation.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

TEST(OneClipAnimation, PlaysFromTheFirstFrameToTheEndAndStops) {
    test::Harness h;
    auto* panel = GameObject::create("Panel");
    // The curve runs from 0 to 1 over 0.5 s. The last argument turns off automatic playing, so the
    // panel keeps its own scale until play is called.
    auto* anim = panel->addComponent<OneClipAnimation>(
        TransformClip::uniformScale("ZoomIn", AnimationCurve::linear(0, 0, 0.5f, 1)), false);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(panel->transform()->localScale(), Vec3(1, 1, 1));

    anim->play();
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(panel->transform()->localScale(), Vec3(0, 0, 0)) << "the first frame shows at once";
    // 15 frames are 0.25 s, half of the curve, so the scale is 0.5.
    h.step(15);
    EXPECT_NEAR(panel->transform()->localScale().x, 0.5f, 1e-3f);
    // 35 frames in all pass the end at 30; the scale must rest on exactly 1 and not overshoot.
    h.step(20);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(panel->transform()->localScale(), Vec3(1, 1, 1));

    anim->play();  // plays again from the start
    EXPECT_EQ(panel->transform()->localScale(), Vec3(0, 0, 0));
}

TEST(OneClipAnimation, PlaysAutomaticallyEachTimeItIsShown) {
    test::Harness h;
    auto* panel = GameObject::create("Panel");
    // Without the last argument the animation starts as soon as it is added.
    auto* anim = panel->addComponent<OneClipAnimation>(
        TransformClip::uniformScale("ZoomOut", AnimationCurve::linear(0, 1, 0.25f, 0)));
    EXPECT_TRUE(anim->isPlaying());
    h.step(30);
    EXPECT_FALSE(anim->isPlaying());
    panel->setActive(false);
    // No step is taken in between: showing the panel restarts the clip at once, and the scale goes
    // from 0 back to 1.
    panel->setActive(true);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(panel->transform()->localScale(), Vec3(1, 1, 1));
}

}  // namespace
