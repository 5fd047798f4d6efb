// Dodge Bullets in a window on a private X display, played by its bots: the opening over the arena, play
// with the player and a ball in flight where the headless twin says they are, the victory panel after the
// clock, and a loss with its revive offer. The twin plays the same flow on the same seed and frame time.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "minigames/arcade/dodgebullets/controller.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "shell/overlay/loading_ui.h"
#include "tests/e2e/arcade_window_run.h"
#include "tests/support/png_reader.h"

namespace {

using State = Dodge_Bullets_Controller::MyState;
using Pixel = test::Picture::Pixel;

engine::Vec2 OnScreen(engine::Vec3 world) {
    const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(world);
    return {s.x, s.y};
}

Pixel At(const test::Picture& picture, engine::Vec2 p) {
    return picture.atScreen(static_cast<int>(p.x), static_cast<int>(p.y));
}

std::string Show(const Pixel& p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

bool Sandy(const Pixel& p) {
    return p.r > p.b + 40 && p.g > p.b + 20;
}
bool Teal(const Pixel& p) {
    return p.g > p.r + 40 && p.b > p.r + 20;
}
bool Dark(const Pixel& p) {
    return p.r < 90 && p.g < 90 && p.b < 90;
}

test::Picture Read(const test::Screenshot& shot) {
    test::Picture picture;
    std::string why;
    EXPECT_TRUE(test::readPng(shot.file.string(), picture, why)) << why;
    return picture;
}

class DodgeBulletsWindow : public test::ArcadeWindowTest {
  protected:
    DodgeBulletsWindow() : ArcadeWindowTest({"15_Dodge_Bullets", 3, 540, 960, "win", true}) {}
};

class DodgeBulletsWindowLoss : public test::ArcadeWindowTest {
  protected:
    DodgeBulletsWindowLoss() : ArcadeWindowTest({"15_Dodge_Bullets", 3, 540, 960, "lose", true}) {}
};

bool LevelIs(State state) {
    return Dodge_Bullets_Controller::MyInstance && Dodge_Bullets_Controller::MyInstance->MyStateVal == state;
}

TEST_F(DodgeBulletsWindow, TheArenaThePlayerABallAndTheVictoryAreOnScreen) {
    test::Harness& h = twin();
    ASSERT_TRUE(h.stepUntil([] { return LevelIs(State::Waiting); }, 10));
    ASSERT_TRUE(h.stepUntil([] { return !MainUI::Instance->LoadingUI->gameObject()->activeSelf(); }, 5));
    h.step(2);  // the curtain is gone, tap-to-play waits
    const uint64_t openingFrame = h.engine().clock().frameCount;
    const engine::Vec2 arena = OnScreen({0, 0, 2.5f});

    // Play: a frame with a ball well inside the screen and the player standing.
    ASSERT_TRUE(h.stepUntil([] { return LevelIs(State::Playing); }, 20));
    const Dodge_Bullets_Controller& game = *Dodge_Bullets_Controller::MyInstance;
    engine::Vec2 ball, player;
    auto ballInView = [&] {
        for (const auto& b : game.DodgeBulletsCannonController->CannonBalls) {
            if (!b || !b->gameObject()->activeSelf()) continue;
            const engine::Vec2 s = OnScreen(b->transform()->position());
            const engine::Vec2 p = OnScreen(game.Player->transform()->position() + engine::Vec3(0, 1.1f, 0));
            if (s.x > 60 && s.x < 480 && s.y > 150 && s.y < 800 && glm::length(s - p) > 60) {
                ball = s, player = p;
                return true;
            }
        }
        return false;
    };
    h.stepSeconds(2);
    ASSERT_TRUE(h.stepUntil(ballInView, 15));
    const uint64_t playFrame = h.engine().clock().frameCount;
    ASSERT_TRUE(h.stepUntil([] { return LevelIs(State::Stopped); }, 40));
    h.step(2);  // the victory panel is up (the bot goes home soon after)
    const uint64_t winFrame = h.engine().clock().frameCount;

    test::TempDir dir;
    const test::Screenshot opening{openingFrame, dir.path() / "opening.png"};
    const test::Screenshot play{playFrame, dir.path() / "play.png"};
    const test::Screenshot win{winFrame, dir.path() / "win.png"};
    nlohmann::json state;
    ASSERT_TRUE(test::RunInWindow(run(), {opening, play, win}, dir.path(), state));
    test::KeepScreenshots("DODGE_BULLETS_SHOTS", {opening, play, win});

    const Pixel floor = At(Read(opening), arena);
    EXPECT_TRUE(Sandy(floor)) << "the round arena's floor shows " << Show(floor);
    const test::Picture during = Read(play);
    EXPECT_TRUE(Dark(At(during, ball))) << "the ball shows " << Show(At(during, ball));
    EXPECT_TRUE(Teal(At(during, player))) << "the player's body shows " << Show(At(during, player));
    // The victory panel covers the arena where its floor was.
    const test::Picture won = Read(win);
    EXPECT_FALSE(Sandy(At(won, {100, 330}))) << Show(At(won, {100, 330}));
    EXPECT_EQ(state["settings"]["15_Dodge_Bullets_Win"]["value"], 1);
}

TEST_F(DodgeBulletsWindowLoss, TheLossOffersTheRevive) {
    test::Harness& h = twin();
    ASSERT_TRUE(h.stepUntil([] { return LevelIs(State::Playing); }, 20));
    ASSERT_TRUE(h.stepUntil([] { return LevelIs(State::Stopped); }, 40));
    h.step(20);
    const uint64_t lossFrame = h.engine().clock().frameCount;
    ASSERT_TRUE(MainUI::Instance->InGameUI->ObjBtnReviveAds->activeInHierarchy());

    test::TempDir dir;
    const test::Screenshot loss{lossFrame, dir.path() / "loss.png"};
    nlohmann::json state;
    ASSERT_TRUE(test::RunInWindow(run(), {loss}, dir.path(), state));
    test::KeepScreenshots("DODGE_BULLETS_SHOTS", {loss});
    EXPECT_EQ(state["settings"]["15_Dodge_Bullets_Lose"]["value"], 1);
    const Pixel panel = At(Read(loss), {100, 330});
    EXPECT_FALSE(Sandy(panel)) << "the failure panel is up: " << Show(panel);
}

}  // namespace
