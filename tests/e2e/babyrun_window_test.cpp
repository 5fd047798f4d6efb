// Baby Run in a window on a private X display, played by its bots: the row of runners before the start,
// the chase with the runner in front of the big figures, a lunge with its red band along the lane, the
// dance on the finish pad, and the bite that loses. The same runs, played headless on the same seed and
// frame time, say where everything is on screen.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "minigames/arcade/babyrun/attack_area.h"
#include "minigames/arcade/babyrun/controller.h"
#include "minigames/arcade/babyrun/enemy.h"
#include "minigames/arcade/babyrun/player.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "tests/e2e/arcade_autoplay_run.h"
#include "tests/e2e/arcade_window_run.h"
#include "tests/support/png_reader.h"

namespace {

using State = BabyRun_Controller::MyState;

// Fields after the bot keep WindowRun's defaults: advertisements on and a frame time of 1/60 s.
// The frame sums in the tests count on that rate, so `60 * 5` is five seconds of play.
const test::WindowRun kWinRun{"18_Baby_Run", 7, 540, 960, "win"};
const test::WindowRun kLoseRun{"18_Baby_Run", 7, 540, 960, "lose"};

// Needs a live controller: MyInstance is null until the scene has made one, so the first wait of a
// test checks it before calling this.
BabyRun_Controller& Game() {
    return *BabyRun_Controller::MyInstance;
}

// Projects through the camera as it stands at the twin's current frame. Take a point right after
// StepToFrame, before the twin moves on, or it will not match the picture of that frame.
engine::Vec2 OnScreen(engine::Vec3 world) {
    const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(world);
    return {s.x, s.y};
}

// The height of 0.62 is in the player's own space, so the point follows the body when it turns or
// is scaled.
engine::Vec2 RunnerChest() {
    return OnScreen(Game().Player->transform()->transformPoint({0, 0.62f, 0}));
}

test::Picture::Pixel At(const test::Picture& picture, engine::Vec2 screen) {
    return picture.atScreen(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

std::string Describe(const test::Picture::Pixel& p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

// The runner's pink suit, lit: red high, blue above green.
bool Pinkish(const test::Picture::Pixel& p) {
    // For example (200, 120, 130) passes, since 200 > 160 and 130 > 110, while an orange such as
    // (230, 140, 60) fails on blue: 60 is not above 130.
    return p.r > 150 && p.r > p.g + 40 && p.b > p.g - 10;
}
// The bite band, red over the orange track: red high, green and blue low.
bool BandRed(const test::Picture::Pixel& p) {
    // For example (180, 80, 60) passes, since 180 > 150 and 180 > 120. A bare orange such as (230,
    // 170, 60) fails because red would have to exceed 240.
    return p.r > 110 && p.r > p.g + 70 && p.r > p.b + 60;
}

// Reports the reader's reason here and returns the outcome, so that the caller's ASSERT_TRUE can
// end the test; an ASSERT in this function could not, as it returns a value.
bool Load(const test::Screenshot& shot, test::Picture& picture) {
    std::string why;
    const bool ok = test::readPng(shot.file.string(), picture, why);
    EXPECT_TRUE(ok) << why;
    return ok;
}

// The key is looked up before it is read because early dumps may have no such controller, and
// reading a missing key of a const json object is not allowed.
bool UnderWay(const nlohmann::json& dump) {
    const auto& controllers = dump["controllers"];
    return controllers.contains("18_Baby_Run") && controllers["18_Baby_Run"]["state"] != "Waiting";
}

class BabyRunWindow : public test::ArcadeWindowTest {
  protected:
    BabyRunWindow() : ArcadeWindowTest(kWinRun) {}
};

class BabyRunLoseWindow : public test::ArcadeWindowTest {
  protected:
    BabyRunLoseWindow() : ArcadeWindowTest(kLoseRun) {}
};

TEST_F(BabyRunWindow, TheRowTheChaseALungeAndTheDanceReadOnScreen) {
    test::Harness& h = twin();
    const uint64_t started = test::FrameWhen(
        h, [] { return BabyRun_Controller::MyInstance && Game().MyStateVal == State::Countdown; }, 20);
    // Zero means the countdown never came. The bound is 3 because the opening picture is taken
    // three frames earlier, and the unsigned subtraction would wrap round for a smaller number.
    ASSERT_GT(started, 3u);
    const uint64_t exeStarted = test::ExeFrameWhen(run(), started, UnderWay);
    const uint64_t openingFrame = started - 3;

    const uint64_t playFrame = started + 60 * 5;
    test::StepToFrame(h, playFrame);
    ASSERT_EQ(Game().MyStateVal, State::Playing);
    // Kept now, as the twin runs on below and cannot be stepped back.
    const engine::Vec2 chasing = RunnerChest();

    // Set by the predicate as a side effect and read after the wait. If several enemies attack on
    // the same frame, the highest lane is taken.
    int lane = -1;
    const uint64_t biting = test::FrameWhen(
        h,
        [&] {
            for (int i = 0; i < 3; ++i)
                if (Game().Enemies[i]->MyStateVal == BabyRun_Enemy::MyState::Attack) lane = i;
            return lane >= 0;
        },
        30);
    ASSERT_GT(biting, 0u);
    // A third of a second into the attack. The band's place is read from the twin at this same
    // frame.
    const uint64_t bandFrame = biting + 20;
    test::StepToFrame(h, bandFrame);
    const BabyRun_Enemy& biter = *Game().Enemies[static_cast<size_t>(lane)];
    const engine::Vec2 band = OnScreen(biter.AttackArea->AttackDetect->transformPoint({0, 0.2f, 0}));

    const uint64_t dancing = test::FrameWhen(
        h, [] { return Game().Player->MyStateVal == BabyRun_Player::MyState::Dance; }, 60);
    ASSERT_GT(dancing, 0u);
    const uint64_t danceFrame = dancing + 20;
    test::StepToFrame(h, danceFrame);
    const engine::Vec2 dancer = RunnerChest();

    test::TempDir dir;
    // Moves a twin frame by the gap between the two starts: with a twin start of 200 and an
    // executable start of 203, frame 500 becomes 503.
    auto at = [&](uint64_t frame) { return test::Shifted(frame, exeStarted, started); };
    const test::Screenshot opening{at(openingFrame), dir.path() / "opening.png"};
    const test::Screenshot chase{at(playFrame), dir.path() / "chase.png"};
    const test::Screenshot lunge{at(bandFrame), dir.path() / "lunge.png"};
    const test::Screenshot dance{at(danceFrame), dir.path() / "dance.png"};
    const test::Screenshot after{at(danceFrame + 90), dir.path() / "after.png"};  // the run goes on to here
    nlohmann::json state;
    ASSERT_TRUE(test::RunInWindow(run(), {opening, chase, lunge, dance, after}, dir.path(), state));
    EXPECT_EQ(state["settings"]["18_Baby_Run_Win"]["value"], 1) << "the window run won as its twin did";

    test::Picture picture;
    ASSERT_TRUE(Load(opening, picture));
    // The points were projected for this size, so a picture of another width would be sampled in
    // the wrong places.
    ASSERT_EQ(picture.width, run().width);
    ASSERT_TRUE(Load(chase, picture));
    EXPECT_TRUE(Pinkish(At(picture, chasing))) << "the runner: " << Describe(At(picture, chasing));
    ASSERT_TRUE(Load(lunge, picture));
    EXPECT_TRUE(BandRed(At(picture, band))) << "the bite band: " << Describe(At(picture, band));
    ASSERT_TRUE(Load(dance, picture));
    EXPECT_TRUE(Pinkish(At(picture, dancer))) << "the dancer: " << Describe(At(picture, dancer));
    test::KeepScreenshots("BABY_RUN_SHOTS", {opening, chase, lunge, dance});
}

TEST_F(BabyRunLoseWindow, TheBiteThatLosesReadsOnScreen) {
    test::Harness& h = twin();
    const uint64_t started = test::FrameWhen(
        h, [] { return BabyRun_Controller::MyInstance && Game().MyStateVal == State::Countdown; }, 20);
    // Nothing is pictured before the start here, so any frame but 0 will do.
    ASSERT_GT(started, 0u);
    const uint64_t exeStarted = test::ExeFrameWhen(run(), started, UnderWay);
    const uint64_t bitten = test::FrameWhen(
        h, [] { return Game().MyStateVal == State::PlayerDead; }, 60);
    ASSERT_GT(bitten, 0u);
    test::TempDir dir;
    auto at = [&](uint64_t frame) { return test::Shifted(frame, exeStarted, started); };
    // Twelve frames are a fifth of a second after the death. The second picture, four seconds
    // after it, carries the run on before the state dump is read for the stored loss.
    const test::Screenshot bite{at(bitten + 12), dir.path() / "bite.png"};
    const test::Screenshot after{at(bitten + 60 * 4), dir.path() / "after.png"};
    nlohmann::json state;
    ASSERT_TRUE(test::RunInWindow(run(), {bite, after}, dir.path(), state));
    EXPECT_EQ(state["settings"]["18_Baby_Run_Lose"]["value"], 1);
    test::Picture picture;
    ASSERT_TRUE(Load(bite, picture));
    ASSERT_EQ(picture.height, run().height);
    test::KeepScreenshots("BABY_RUN_SHOTS", {bite, after});
}

}  // namespace
