// The frames-per-second label.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "shell/flow/game_info.h"
#include "tests/support/harness.h"

namespace {

// At 0.9 s the first second is not over and the label is still empty; at 1.1 s it holds a count.
// Both 60 and 61 pass, because a frame on the edge of the second can fall on either side.
TEST(GameInfo, ShowsTheFramesOfTheLastSecondOncePerSecond) {
    test::Harness h;  // a steady 60 frames per second
    auto* label = engine::GameObject::create("GameInfo");
    auto* info = label->addComponent<GameInfo>();
    info->TxtInfo = label->addComponent<engine::Text>();
    h.step();
    h.stepSeconds(0.9);
    EXPECT_EQ(info->TxtInfo->text, "");
    h.stepSeconds(0.2);
    EXPECT_TRUE(info->TxtInfo->text == "帧数: 60" || info->TxtInfo->text == "帧数: 61")
        << info->TxtInfo->text;
    const float first = info->fps;
    h.stepSeconds(3);
    EXPECT_TRUE(info->fps == 60 || info->fps == 61) << info->fps;
    EXPECT_TRUE(first == 60 || first == 61) << first;
}

}  // namespace
