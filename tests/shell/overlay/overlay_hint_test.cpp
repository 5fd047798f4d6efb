// The hand hint of drag-started mini-games travels its path at its speed and loops; an opening hint line
// stays until the first press.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "shell/interface/opening_hint.h"
#include "shell/overlay/infinity_ui.h"
#include "tests/support/harness.h"

namespace {

// Drives two on-screen hints through simulated time and input on a real engine. The hand hint gets
// its path and speed by hand, then the clock is stepped and its progress compared with where the
// hand stands. Progress is the fraction of the path covered: 0.5 per second for 1 s gives 0.5, so
// x = 100 of 200. Another 1.5 s brings it to 1.25, which wraps to 0.25, so x = 50. The opening
// hint outlasts 3 s of waiting, and one tap deactivates its object.
TEST(InfinityHint, TravelsTheWholePathOnceEveryTwoSecondsAtHalfSpeed) {
    test::Harness h;
    auto* object = engine::GameObject::create("Hint", h.engine().scenes().keepAliveScene());
    auto* hand =
        engine::GameObject::create("Hand", object->transform())->addComponent<engine::RectTransform>();
    auto* hint = object->addComponent<InfinityUI>();
    hint->Hand = hand;
    hint->Speed = 0.5f;
    hint->Path.setPoints({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}});
    h.stepSeconds(1.0);
    EXPECT_NEAR(hint->counter, 0.5f, 0.01f);
    EXPECT_NEAR(hand->anchoredPosition.x, 100.0f, 2.0f);
    h.stepSeconds(1.5);
    EXPECT_NEAR(hint->counter, 0.25f, 0.01f) << "past the end it starts the path again";
    EXPECT_NEAR(hand->anchoredPosition.x, 50.0f, 2.0f);
}

TEST(OpeningHint, StaysUntilTheFirstPressAndThenGoes) {
    test::Harness h;
    auto* object = engine::GameObject::create("Hint", h.engine().scenes().keepAliveScene());
    object->addComponent<OpeningHint>();
    h.stepSeconds(3);
    EXPECT_TRUE(object->activeSelf()) << "waiting alone does not hide it";
    h.tap(engine::Vec2{540, 400});
    EXPECT_FALSE(object->activeSelf());
}

}  // namespace
