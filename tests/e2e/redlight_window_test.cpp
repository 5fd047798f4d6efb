// Red light, green light in a window on a private X display, at 540 x 960 portrait: the opening with the
// free skill wheel over tap-to-play, the race under a green light, the doll's red light, the win and the
// loss. The match is long, so both runs go at 30 frames a second; the headless twin, on the same seed and
// frame time, says when each moment comes and where the header's pieces are on screen.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "minigames/redlight/canvas_manager.h"
#include "minigames/redlight/detector.h"
#include "minigames/redlight/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "tests/e2e/arcade_window_run.h"
#include "tests/support/png_reader.h"

namespace {

using Phase = Game2::Detector::Phase;

engine::Vec2 CentreOf(const engine::Ref<engine::GameObject>& object) {
    return engine::RectTransform::of(*object)->screenCenter();
}

test::Picture::Pixel At(const test::Picture& picture, engine::Vec2 at) {
    return picture.atScreen(static_cast<int>(at.x), static_cast<int>(at.y));
}

std::string Rgb(const test::Picture::Pixel& p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

bool Greenish(const test::Picture::Pixel& p) {
    return p.g > 150 && p.g > p.r + 60 && p.g > p.b + 60;
}
bool Reddish(const test::Picture::Pixel& p) {
    return p.r > 150 && p.r > p.g + 80 && p.r > p.b + 80;
}
bool Sand(const test::Picture::Pixel& p) {
    return p.r > 150 && p.r > p.b + 40 && p.g > p.b + 20;
}

uint64_t Frame(test::Harness& h) {
    return h.engine().clock().frameCount;
}

class RedLightWindow : public test::ArcadeWindowTest {
  protected:
    RedLightWindow()
        : ArcadeWindowTest(
              {Game2::Velor_Game_CanvasManager::kSceneName, 4, 540, 960, "win", true, 1.0 / 30}) {}
};

TEST_F(RedLightWindow, TheOpeningTheGreenRaceTheRedLightAndTheWinReadAtAGlance) {
    test::Harness& h = twin();
    auto game = [] { return Game2::Velor_Game_CanvasManager::MyInstance.get(); };
    auto phase = [] {
        return Game2::Detector::Instance ? Game2::Detector::Instance->CurrentPhase() : Phase::Waiting;
    };
    ASSERT_TRUE(
        h.stepUntil([&] { return game() && game()->SkillWheelFree->gameObject()->activeInHierarchy(); }, 20));
    h.stepSeconds(1.2);  // the curtain is open
    const uint64_t opening = Frame(h);
    const engine::Vec2 card = CentreOf(game()->SkillWheelFree->gameObject());
    const engine::Vec2 cardCorner = card + engine::Vec2(-200, -120);
    ASSERT_TRUE(h.stepUntil([&] { return phase() == Phase::Green; }, 20));
    h.stepSeconds(1.5);
    const uint64_t green = Frame(h);
    const engine::Vec2 greenLamp = CentreOf(game()->GOGreenLight) + engine::Vec2(0, 20);  // above its caption
    ASSERT_TRUE(h.stepUntil([&] { return phase() == Phase::Red; }, 20));
    h.stepSeconds(0.6);
    const uint64_t red = Frame(h);
    const engine::Vec2 redLamp = CentreOf(game()->GORedLight) + engine::Vec2(0, 20);
    ASSERT_TRUE(h.stepUntil([&] { return MainUI::Instance->InGameUI->Victory->activeInHierarchy(); }, 120));
    // The window run comes to its win some frames after its twin (its loading takes more frames), and the
    // menu bot takes a one-level run home at once: a few shots catch the panel before the curtain closes.
    const uint64_t win = Frame(h);

    test::TempDir dir;
    const std::vector<test::Screenshot> shots = {
        {opening, dir.path() / "redlight_opening.png"}, {green, dir.path() / "redlight_green.png"},
        {red, dir.path() / "redlight_red.png"},         {win + 8, dir.path() / "redlight_win_a.png"},
        {win + 16, dir.path() / "redlight_win_b.png"},  {win + 24, dir.path() / "redlight_win_c.png"},
        {win + 32, dir.path() / "redlight_win_d.png"},  {win + 40, dir.path() / "redlight_win_e.png"},
        {win + 90, dir.path() / "redlight_home.png"}};
    nlohmann::json state;
    ASSERT_TRUE(test::RunInWindow(run(), shots, dir.path(), state));
    test::KeepScreenshots("REDLIGHT_SCREENSHOTS", shots);
    EXPECT_EQ(state["settings"]["2_Red_Light_Win"]["value"], 1);

    test::Picture picture;
    std::string error;
    ASSERT_TRUE(test::readPng(shots[0].file.string(), picture, error)) << error;
    const auto panel = At(picture, cardCorner);
    EXPECT_GT(std::min({panel.r, panel.g, panel.b}), 220)
        << "the wheel's light card at the opening: " << Rgb(panel);
    EXPECT_TRUE(Sand(At(picture, {60, 400}))) << "the field below: " << Rgb(At(picture, {60, 400}));

    ASSERT_TRUE(test::readPng(shots[1].file.string(), picture, error)) << error;
    EXPECT_TRUE(Greenish(At(picture, greenLamp))) << "green light: " << Rgb(At(picture, greenLamp));
    EXPECT_TRUE(Sand(At(picture, {60, 560}))) << "the sand of the field: " << Rgb(At(picture, {60, 560}));

    ASSERT_TRUE(test::readPng(shots[2].file.string(), picture, error)) << error;
    EXPECT_TRUE(Reddish(At(picture, redLamp))) << "red light: " << Rgb(At(picture, redLamp));

    int veiled = 0;
    for (size_t i = 3; i + 1 < shots.size(); ++i) {
        ASSERT_TRUE(test::readPng(shots[i].file.string(), picture, error)) << error;
        const auto veil = At(picture, {20, 700});  // the field left of the panel, near the finish
        veiled +=
            veil.r + veil.g + veil.b < 3 * 140 && veil.b < veil.r + 30;  // darkened sand, not the curtain
    }
    EXPECT_GE(veiled, 1) << "the victory panel's veil darkens the field in one of the win shots";
}

class RedLightLossWindow : public test::ArcadeWindowTest {
  protected:
    RedLightLossWindow()
        : ArcadeWindowTest(
              {Game2::Velor_Game_CanvasManager::kSceneName, 4, 540, 960, "lose", true, 1.0 / 30}) {}
};

TEST_F(RedLightLossWindow, ARunnerCaughtUnderRedFallsAndTheFailurePanelShows) {
    test::Harness& h = twin();
    ASSERT_TRUE(h.stepUntil(
        [&] { return MainUI::Instance && MainUI::Instance->InGameUI->Failed->activeInHierarchy(); }, 60));
    h.stepSeconds(1.0);
    test::TempDir dir;
    const std::vector<test::Screenshot> shots = {{Frame(h), dir.path() / "redlight_loss.png"}};
    nlohmann::json state;
    ASSERT_TRUE(test::RunInWindow(run(), shots, dir.path(), state));
    test::KeepScreenshots("REDLIGHT_SCREENSHOTS", shots);
    EXPECT_EQ(state["settings"]["2_Red_Light_Lose"]["value"], 1);
    test::Picture picture;
    std::string error;
    ASSERT_TRUE(test::readPng(shots[0].file.string(), picture, error)) << error;
    // Beside the panel (its orange revive control sits in the middle), where its veil darkens the field.
    EXPECT_FALSE(Sand(At(picture, {20, 480})))
        << "the failure panel's veil covers the field: " << Rgb(At(picture, {20, 480}));
}

}  // namespace
