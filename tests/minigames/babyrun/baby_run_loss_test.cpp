// Baby Run after a fatal bite, headless: through the death pause the biter is ringed and pointed at, and the
// camera leaves the runner to ease in on it; the failure panel comes at the pause's end as before.
#include <gtest/gtest.h>

#include "minigames/arcade/babyrun/camera.h"
#include "minigames/arcade/common/loss_cause.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "tests/minigames/babyrun/baby_run_fixture.h"

namespace test {
namespace {

bool FailedPanelShown() {
    return MainUI::Instance->InGameUI->Failed->activeSelf();
}

TEST_F(BabyRunTest, AFatalBiteShowsTheBiterThroughTheDeathPauseThenThePanelComesOnTime) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StartPlaying();
    const arcade::LossCauseMark& mark = *game().LossMark;
    BabyRun_Enemy& biter = figure(1);
    biter.SetMyState(FigureState::MoveUp);
    ASSERT_TRUE(StepTo(RunState::PlayerDead, 2));
    const engine::Transform* camera = game().Camera->transform();
    const auto toBiter = [&] { return glm::length(camera->position() - biter.transform()->position()); };
    const float atTheBite = toBiter();

    ASSERT_TRUE(mark.Showing());
    EXPECT_EQ(game().Camera->Cause(), biter.transform());
    EXPECT_FALSE(FailedPanelShown());
    // Most of the pause on: the mark has gone along with the biter stepping back, and the camera is in close.
    h->stepSeconds(game().TimeDead - 0.5);
    ASSERT_EQ(game().MyStateVal, RunState::PlayerDead);
    EXPECT_FALSE(FailedPanelShown());
    EXPECT_TRUE(mark.Showing());
    const engine::Vec3 feet = biter.transform()->position();
    EXPECT_LT(glm::length(mark.Point() - feet), 0.1f);
    EXPECT_LT(toBiter(), atTheBite - 1.0f) << "the camera eased in on the biter";

    // The panel at the end of the pause, not later.
    ASSERT_TRUE(StepTo(RunState::Stopped, 0.6));
    EXPECT_TRUE(FailedPanelShown());
    EXPECT_EQ(Stored("Lose"), 1);
}

}  // namespace
}  // namespace test
