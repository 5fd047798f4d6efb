// The glass bridge in a window on a private X display. Before play the skill wheel and the tutorial stand
// over the bridge; once play begins the safe panel being flashed shines green beside its plain neighbour;
// the crossing ends on the goal with the closing in view, and a fall on the failure panel. The win run,
// played headless on the same seed and frame time, says where the flashed panels are on screen and when the
// closing runs.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/build_list.h"
#include "minigames/glassbridge/game_manager.h"
#include "minigames/glassbridge/glass_cntrl.h"
#include "minigames/glassbridge/glass_player.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "tests/e2e/arcade_window_run.h"
#include "tests/support/png_reader.h"
#include "tests/support/virtual_display.h"

namespace {

const test::WindowRun kRun{Game10::GameManager::kSceneName, 3};

class GlassBridgeWindow : public test::ArcadeWindowTest {
  protected:
    GlassBridgeWindow() : ArcadeWindowTest(kRun) {}
};

using Phase = Game10::GameManager::Phase;
using Pixel = test::Picture::Pixel;

std::string Describe(const Pixel& p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

bool Green(const Pixel& p) {
    return p.g > 180 && p.r < 110 && p.b < 110;
}

// The cream of the shell's panels and of the wheel's.
bool Cream(const Pixel& p) {
    return p.r > 225 && p.g > 220 && p.b > 205;
}

engine::Vec2 OnScreen(const engine::Transform& t) {
    const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(t.position());
    return {s.x, s.y};
}

Pixel At(const test::Picture& picture, engine::Vec2 at) {
    return picture.atScreen(static_cast<int>(at.x), static_cast<int>(at.y));
}

TEST_F(GlassBridgeWindow, TheFlashedPanelShinesGreenAndTheCrossingEndsOnTheGoal) {
    test::Harness& h = twin();
    auto bridge = [] { return Game10::glassCntrl::Instance.get(); };
    ASSERT_TRUE(h.stepUntil([&] { return bridge() && bridge()->ShowingPath(); }, 30));
    // The first row's safe panel is lit for its quarter second; look half way through.
    h.step(6);
    const uint64_t flashFrame = h.engine().clock().frameCount;
    const bool right = !Game10::glassCntrl::IsBreaking(bridge()->Panel(0, true));
    ASSERT_EQ(bridge()->Panel(0, right)->material()->color, Game10::glassCntrl::kPathGreen);
    const engine::Vec2 lit = OnScreen(*bridge()->Panel(0, right)->transform());
    const engine::Vec2 plain = OnScreen(*bridge()->Panel(0, !right)->transform());
    std::string path;
    for (int r = 0; r < bridge()->RowCount(); ++r)
        path += Game10::glassCntrl::IsBreaking(bridge()->Panel(r, false)) ? 'R' : 'L';
    // The closing, 2.5 s after the step onto the goal: the camera has swung round over the player's shoulder
    // to the bridge shattering behind, the goal's yellow floor below.
    ASSERT_TRUE(h.stepUntil([] { return Game10::glassPlayer::Instance->hasArrived; }, 120));
    const uint64_t closingFrame = h.engine().clock().frameCount + 150;

    test::TempDir dir;
    const test::Screenshot flashShot{flashFrame, dir.path() / "flash.png"};
    const test::Screenshot winShot{closingFrame, dir.path() / "win.png"};
    nlohmann::json state;
    ASSERT_TRUE(test::RunInWindow(run(), {flashShot, winShot}, dir.path(), state));
    EXPECT_EQ(state["controllers"]["10_Glass_Bridge"]["state"], "Closing");
    // The window run laid the same path as its twin, so the twin's places are the window's.
    ASSERT_EQ(state["controllers"]["10_Glass_Bridge"]["SafePath"], path);
    test::KeepScreenshots("GLASS_BRIDGE_SHOTS", {flashShot, winShot});  // for a look when asked

    test::Picture picture;
    std::string why;
    ASSERT_TRUE(test::readPng(flashShot.file.string(), picture, why)) << why;
    ASSERT_EQ(picture.width, run().width);
    EXPECT_TRUE(Green(At(picture, lit))) << "the flashed panel shows " << Describe(At(picture, lit));
    EXPECT_FALSE(Green(At(picture, plain))) << "its neighbour shows " << Describe(At(picture, plain));

    ASSERT_TRUE(test::readPng(winShot.file.string(), picture, why)) << why;
    const Pixel floor = picture.atScreen(run().width / 2 - 150, run().height / 4);
    EXPECT_TRUE(floor.r > 190 && floor.g > 140 && floor.b < 120) << "the goal shows " << Describe(floor);
}

// A run of the real executable in the window, with the given bot mode ("" for none).
::testing::AssertionResult Shoot(const char* mode, uint64_t frame, const std::filesystem::path& png,
                                 const std::filesystem::path& folder) {
    std::vector<std::string> args = {"--scene",      Game10::GameManager::kSceneName,
                                     "--seed",       "3",
                                     "--window",     "540x960",
                                     "--fixed-dt",   "0.0166667",
                                     "--frames",     std::to_string(frame + 1),
                                     "--screenshot", std::to_string(frame) + ":" + png.string(),
                                     "--data-dir",   (folder / "data").string()};
    if (*mode) args.insert(args.end(), {"--autoplay", mode});
    const auto r = test::runGameExe(args);
    if (r.exitCode != 0) return ::testing::AssertionFailure() << "exit " << r.exitCode << "\n" << r.err;
    return ::testing::AssertionSuccess();
}

// The frame at which the lose bot's level shows its failure panel, from a headless run on the same seed.
uint64_t FailureFrame() {
    test::HarnessOptions options = test::HarnessOptions::withBuildList();
    options.seed = 3;
    options.autoplay = "lose";
    test::Harness h(options);
    h.engine().setScreenSize(540, 960);
    if (!app::beginRun(h.engine(), Game10::GameManager::kSceneName)) return 0;
    if (!h.stepUntil([] { return MainUI::Instance->InGameUI->Failed->activeInHierarchy(); }, 60)) return 0;
    return h.engine().clock().frameCount;
}

TEST(GlassBridgeWindowRuns, BeforePlayTheWheelAndTheTutorialShowAndAFallEndsOnTheFailurePanel) {
    std::string noDisplay;
    const auto display = test::VirtualDisplay::start(noDisplay);
    if (!display && !std::getenv("DISPLAY")) GTEST_SKIP() << "no display to open a window on: " << noDisplay;
    test::TempDir dir;
    const auto opening = dir.path() / "opening.png";
    const auto loss = dir.path() / "loss.png";
    const uint64_t failureFrame = FailureFrame();
    ASSERT_GT(failureFrame, 0u);
    ASSERT_TRUE(Shoot("", 150, opening, dir.path() / "a"));  // nobody taps: the level waits for its start
    ASSERT_TRUE(Shoot("lose", failureFrame, loss, dir.path() / "b"));
    test::KeepScreenshots("GLASS_BRIDGE_SHOTS",
                          {{150, opening}, {failureFrame, loss}});  // for a look when asked

    test::Picture picture;
    std::string why;
    ASSERT_TRUE(test::readPng(opening.string(), picture, why)) << why;
    // The wheel's panel in the upper half (cream at its left edge), the wheel's slices inside it, and the
    // tutorial's dark panel low on the screen.
    const Pixel panel = picture.atScreen(100, 960 - 300);
    EXPECT_TRUE(Cream(panel)) << "the wheel panel shows " << Describe(panel);
    const Pixel slice = picture.atScreen(270 - 60, 960 - 250);
    EXPECT_FALSE(Cream(slice)) << "the wheel shows " << Describe(slice);
    const Pixel tutorial = picture.atScreen(40, 400);
    EXPECT_LT(tutorial.r + tutorial.g + tutorial.b, 3 * 90) << "the tutorial shows " << Describe(tutorial);

    ASSERT_TRUE(test::readPng(loss.string(), picture, why)) << why;
    const Pixel failed = picture.atScreen(540 / 2 - 150, 960 / 2);
    EXPECT_TRUE(Cream(failed)) << "the failure panel shows " << Describe(failed);
    // Its red ribbon at the top of the panel.
    const Pixel ribbon = picture.atScreen(540 / 2 - 100, 960 / 2 + 250);
    EXPECT_TRUE(ribbon.r > 180 && ribbon.g < 120) << "the ribbon shows " << Describe(ribbon);
}

}  // namespace
