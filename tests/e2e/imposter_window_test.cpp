// Imposter in a window on a private X display, played by its bots: the opening with the player in the
// middle of the floor, the hunt with the arrow and the crowd in their skins, the win and the loss with its
// biter ringed. The same
// runs, played headless on the same seed and frame time, say where everything is on screen.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>

#include "minigames/arcade/imposter/controller.h"
#include "minigames/arcade/imposter/enemy.h"
#include "minigames/arcade/imposter/player.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "tests/e2e/arcade_autoplay_run.h"
#include "tests/e2e/arcade_window_run.h"
#include "tests/support/png_reader.h"

namespace {

using State = Imposter_Controller::MyState;

// The two runs differ only in the bot's mode. The size matters as well as the seed: screen points
// worked out in the twin are looked up in pictures of this width.
const test::WindowRun kWinRun{"17_Imposter", 7, 540, 960, "win"};
const test::WindowRun kLoseRun{"17_Imposter", 7, 540, 960, "lose"};

// Uses the main camera as it stands at the moment of the call, so a point must be taken while the
// twin is at the moment it describes. Depth is dropped.
engine::Vec2 OnScreen(engine::Vec3 world) {
    const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(world);
    return {s.x, s.y};
}

// The player's chest, its arrow's middle.
engine::Vec2 PlayerChest() {
    const Imposter_Player& player = *Imposter_Controller::MyInstance->Player;
    return OnScreen(player.transform()->transformPoint({0, 1.0f, 0}));
}
// The offset is in the arrow's own space, 1.3 along its z axis, so the sampled point turns with
// the arrow.
engine::Vec2 ArrowMiddle() {
    const Imposter_Player& player = *Imposter_Controller::MyInstance->Player;
    return OnScreen(player.Rada->transformPoint({0, 0, 1.3f}));
}

// Compares red with the other channels instead of a fixed level, so shaded reds count: (150, 80,
// 80) passes, while white fails because 255 is not above 315.
bool Reddish(const test::Picture::Pixel& p) {
    return p.r > p.g + 60 && p.r > p.b + 60;
}
// The ceiling on blue is what keeps white and pale greys out: (200, 160, 60) passes, (255, 255,
// 255) does not.
bool Yellowish(const test::Picture::Pixel& p) {
    return p.r > 170 && p.g > 130 && p.b < 110;
}

// The casts drop the fraction, so x = 269.8 reads column 269.
test::Picture::Pixel At(const test::Picture& picture, engine::Vec2 screen) {
    return picture.atScreen(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

std::string Describe(const test::Picture::Pixel& p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

// Records the reader's reason as a failure here and returns the outcome, so the caller's
// ASSERT_TRUE can stop before pixels of an unread picture are judged.
bool Load(const test::Screenshot& shot, test::Picture& picture) {
    std::string why;
    const bool ok = test::readPng(shot.file.string(), picture, why);
    EXPECT_TRUE(ok) << why;
    return ok;
}

// The scene's entry is checked first because indexing a const json object with an absent key is
// not allowed. Any state but "Waiting" counts, including those after play has ended.
bool Playing(const nlohmann::json& dump) {
    const auto& controllers = dump["controllers"];
    return controllers.contains("17_Imposter") && controllers["17_Imposter"]["state"] != "Waiting";
}

// The result is stored (`result` "Win" or "Lose").
std::function<bool(const nlohmann::json&)> Stored(const char* result) {
    const std::string key = std::string("17_Imposter_") + result;
    // The key is captured by copy because the returned function outlives this call. Only the key's
    // presence is tested; the tests check the value afterwards.
    return [key](const nlohmann::json& dump) { return dump["settings"].contains(key); };
}

class ImposterWindow : public test::ArcadeWindowTest {
  protected:
    ImposterWindow() : ArcadeWindowTest(kWinRun) {}
};

class ImposterLoseWindow : public test::ArcadeWindowTest {
  protected:
    ImposterLoseWindow() : ArcadeWindowTest(kLoseRun) {}
};

TEST_F(ImposterWindow, TheOpeningTheHuntAndTheWinReadOnScreen) {
    test::Harness& h = twin();
    const uint64_t playing = test::FrameWhen(
        h, [] { return Imposter_Controller::MyInstance && Imposter_Controller::MyInstance->IsPlaying(); },
        20);
    // Frame numbers are unsigned, so the subtraction of 3 below would wrap round for a smaller
    // value.
    ASSERT_GT(playing, 3u);
    const uint64_t exePlaying = test::ExeFrameWhen(run(), playing, Playing);
    // Just before the tap to play: the player stands in the middle of the floor, the hint moves.
    const uint64_t openingFrame = playing - 3;
    // Read at the first frame of play but compared with a picture from three frames earlier, so it
    // relies on the player not having moved in between.
    const engine::Vec2 openingPlayer = PlayerChest();
    // With play starting at frame 200, the opening picture is planned for 197 and this one for
    // 350, both in the twin's count.
    const uint64_t playFrame = playing + 150;
    test::StepToFrame(h, playFrame);
    ASSERT_TRUE(Imposter_Controller::MyInstance->IsPlaying());
    // Both points must be saved before the twin is stepped on to the win, since they follow the
    // moving player.
    const engine::Vec2 playPlayer = PlayerChest();
    const engine::Vec2 playArrow = ArrowMiddle();
    const uint64_t won = test::FrameWhen(
        h, [] { return Imposter_Controller::MyInstance->MyStateVal == State::Stopped; }, 120);
    ASSERT_GT(won, 0u);
    // The end is matched afresh instead of reusing the start's pair of frames, so drift gathered
    // during the hunt does not misplace the last pictures.
    const uint64_t exeWon = test::ExeFrameWhen(run(), won, Stored("Win"));

    test::TempDir dir;
    const test::Screenshot opening{test::Shifted(openingFrame, exePlaying, playing),
                                   dir.path() / "opening.png"};
    const test::Screenshot play{test::Shifted(playFrame, exePlaying, playing), dir.path() / "play.png"};
    // The window run keeps to its headless self within a few frames only: the panel is up by then.
    const test::Screenshot win{test::Shifted(won, exeWon, won, -3), dir.path() / "win.png"};
    const test::Screenshot after{test::Shifted(won, exeWon, won, 30),
                                 dir.path() / "after.png"};  // the run goes on
    nlohmann::json state;
    ASSERT_TRUE(test::RunInWindow(run(), {opening, play, win, after}, dir.path(), state));
    EXPECT_EQ(state["settings"]["17_Imposter_Win"]["value"], 1) << "the window run won as its twin did";

    test::Picture picture;
    ASSERT_TRUE(Load(opening, picture));
    // A picture of another width would make every projected point land on the wrong pixel.
    ASSERT_EQ(picture.width, run().width);
    EXPECT_TRUE(Reddish(At(picture, openingPlayer)))
        << "the player at the opening: " << Describe(At(picture, openingPlayer));
    ASSERT_TRUE(Load(play, picture));
    EXPECT_TRUE(Reddish(At(picture, playPlayer)))
        << "the player during the hunt: " << Describe(At(picture, playPlayer));
    EXPECT_TRUE(Yellowish(At(picture, playArrow))) << "the arrow: " << Describe(At(picture, playArrow));
    ASSERT_TRUE(Load(win, picture));
    // Projected now, not saved earlier: the twin still stands at the frame where the game stopped.
    EXPECT_FALSE(Reddish(At(picture, PlayerChest()))) << "the victory panel covers the floor";
    test::KeepScreenshots("IMPOSTER_SHOTS", {opening, play, win});
}

TEST_F(ImposterLoseWindow, TheBiteThatLosesAndTheFailurePanelReadOnScreen) {
    test::Harness& h = twin();
    const uint64_t playing = test::FrameWhen(
        h, [] { return Imposter_Controller::MyInstance && Imposter_Controller::MyInstance->IsPlaying(); },
        20);
    ASSERT_GT(playing, 0u);
    const uint64_t lost = test::FrameWhen(
        h, [] { return Imposter_Controller::MyInstance->MyStateVal == State::Stopped; }, 120);
    ASSERT_GT(lost, 0u);
    const uint64_t exeLost = test::ExeFrameWhen(run(), lost, Stored("Lose"));
    // A stopped game alone does not tell a bite from a timeout, and the points below need a bite.
    ASSERT_TRUE(Imposter_Controller::MyInstance->Player->IsDead)
        << "the lose bot walked into a bite rather than waiting for the clock";
    const Imposter_Player& player = *Imposter_Controller::MyInstance->Player;
    const engine::Vec2 chest = OnScreen(player.EffectDead->transform()->position());
    ASSERT_TRUE(player.Biter) << "the run remembers who bit the player";
    // On the biter's ring, behind it (its bite patch lies in front).
    const engine::Transform& biter = *player.Biter->transform();
    // For a biter at (2, 0, 3) facing along +z this gives (2, 0.1, 2.3).
    const engine::Vec2 ring = OnScreen(biter.position() - biter.forward() * 0.7f + engine::Vec3(0, 0.1f, 0));

    test::TempDir dir;
    // This picture and the next sample the same ring point, eight and two frames before the loss,
    // to catch it first red and then flashing.
    const test::Screenshot bite{test::Shifted(lost, exeLost, lost, -8), dir.path() / "bite.png"};
    const test::Screenshot loss{test::Shifted(lost, exeLost, lost, -2), dir.path() / "loss.png"};
    const test::Screenshot after{test::Shifted(lost, exeLost, lost, 30),
                                 dir.path() / "after.png"};  // the run goes on to here
    nlohmann::json state;
    ASSERT_TRUE(test::RunInWindow(run(), {bite, loss, after}, dir.path(), state));
    EXPECT_EQ(state["settings"]["17_Imposter_Lose"]["value"], 1);
    test::Picture picture;
    ASSERT_TRUE(Load(bite, picture));
    EXPECT_TRUE(Reddish(At(picture, chest)))
        << "the player before the bite: " << Describe(At(picture, chest));
    EXPECT_TRUE(Reddish(At(picture, ring)))
        << "the biter ringed as its bite comes: " << Describe(At(picture, ring));
    ASSERT_TRUE(Load(loss, picture));
    const test::Picture::Pixel flash = At(picture, ring);
    // High green and blue tell the pale flash from the plain ring: (230, 60, 60) is reddish but
    // fails here.
    EXPECT_TRUE(flash.r > 200 && flash.g > 170 && flash.b > 170)
        << "the biter flashes as the bite lands, before the panel: " << Describe(flash);
    test::KeepScreenshots("IMPOSTER_SHOTS", {bite, loss});
}

}  // namespace
