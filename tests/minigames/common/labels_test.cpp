// The labelled panel the games' clocks and hints stand on: taps go through it to what lies under it, and
// its label stands on it, smaller by the look's margin.
#include <gtest/gtest.h>

#include "minigames/common/labels.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "shell/interface/ui_kit.h"
#include "tests/support/harness.h"

namespace {

TEST(LabelledPanel, TapsGoThroughItAndItsLabelIsSmallerByTheMargin) {
    test::Harness h;
    engine::GameObject* canvas = engine::createCanvas("Labels");
    int presses = 0;
    kit::Button("Under", canvas->transform(), {{0.5f, 0.5f}, {0, 0}, {1080, 1920}}, kit::colour::kGo, "", 40,
                [&] { ++presses; });
    const minigames::PanelAndLabel clock =
        minigames::LabelledPanel("Clock", "Time", canvas->transform(), {{0.5f, 0.5f}, {0, 0}, {380, 130}},
                                 {kit::colour::kShade, 60, 84, kit::colour::kWhite, {20, 10}}, "0:00");
    h.step();
    h.tap(engine::Vec2{540, 960});
    h.step();
    EXPECT_EQ(presses, 1) << "the panel lets the tap through";
    EXPECT_FALSE(clock.panel->raycastTarget);
    EXPECT_EQ(clock.label->transform()->parent(), clock.panel->transform());
    EXPECT_EQ(clock.label->text, "0:00");
    EXPECT_EQ(clock.label->fontSize, 84);
    auto* labelRect = clock.label->gameObject()->getComponent<engine::RectTransform>();
    EXPECT_EQ(labelRect->rect().size(), engine::Vec2(360, 120));
}

}  // namespace
