// Match Two in a window on a private X display: during the countdown every cell shows its own picture, and
// once play begins every lid is shut. The same run, played headless on the same seed and frame time, says
// where each cell is on screen and which picture it holds.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "minigames/arcade/matchtwo/controller.h"
#include "minigames/arcade/matchtwo/item.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "shell/flow/main_game_controller.h"
#include "tests/e2e/arcade_window_run.h"
#include "tests/support/png_reader.h"

namespace {

const test::WindowRun kRun{"14_Match_Two", 7};

class MatchTwoWindow : public test::ArcadeWindowTest {
  protected:
    MatchTwoWindow() : ArcadeWindowTest(kRun) {}
};

using State = MatchTwo_Controller::MyState;

struct CellOnScreen {
    engine::Vec2 centre;    // the picture's middle
    engine::Vec2 lidPatch;  // a point of the lid's face away from its question mark
    engine::Color picture;  // the colour in the middle of its picture
};

// Plays the run headless up to `frame` and reads where the cells are.
std::vector<CellOnScreen> CellsAt(test::Harness& h, uint64_t frame) {
    while (h.engine().clock().frameCount < frame) h.step();
    std::vector<CellOnScreen> cells;
    const engine::Camera* camera = engine::Camera::main();
    const MatchTwo_Controller& game = *MatchTwo_Controller::MyInstance;
    for (const auto& item : game.MatchTwoItems) {
        if (!item->gameObject()->activeInHierarchy()) continue;
        const engine::Transform& t = *item->transform();
        auto screen = [&](engine::Vec3 local) {
            const engine::Vec3 s = camera->worldToScreenPoint(t.transformPoint(local));
            return engine::Vec2(s.x, s.y);
        };
        const auto& texture = *item->SpriteRenderer->sprite.texture;
        cells.push_back({screen({0, 0.06f, 0}), screen({0.3f, 0.11f, 0.3f}),
                         texture.pixel(texture.width() / 2, texture.height() / 2)});
    }
    return cells;
}

bool Near(const test::Picture::Pixel& p, engine::Color c, int tolerance) {
    return std::abs(p.r - c.r * 255) <= tolerance && std::abs(p.g - c.g * 255) <= tolerance &&
           std::abs(p.b - c.b * 255) <= tolerance;
}

// The lid is lit, so its blue is seen in some shade: blue well above red, and above green.
bool LooksLikeLid(const test::Picture::Pixel& p) {
    return p.b > p.r + 60 && p.b > p.g + 10;
}

TEST_F(MatchTwoWindow, TheCountdownShowsEveryPictureAndPlayBeginsWithEveryLidShut) {
    test::Harness& h = twin();
    ASSERT_TRUE(h.stepUntil(
        [] {
            return MatchTwo_Controller::MyInstance &&
                   MatchTwo_Controller::MyInstance->MyStateVal == State::Countdown;
        },
        20));
    const uint64_t countdownFrame = h.engine().clock().frameCount + 90;  // 1.5 s in: every lid wide open
    const std::vector<CellOnScreen> open = CellsAt(h, countdownFrame);
    ASSERT_TRUE(h.stepUntil([] { return MatchTwo_Controller::MyInstance->IsPlaying(); }, 10));
    const uint64_t playFrame = h.engine().clock().frameCount + 3;  // before the bot's first tap
    const std::vector<CellOnScreen> shut = CellsAt(h, playFrame);
    std::string board;
    for (int v : MatchTwo_Controller::MyInstance->ListMatchTwos)
        board += (board.empty() ? "" : ",") + std::to_string(v);

    test::TempDir dir;
    const test::Screenshot countdownShot{countdownFrame, dir.path() / "countdown.png"};
    const test::Screenshot playShot{playFrame, dir.path() / "play.png"};
    nlohmann::json state;
    ASSERT_TRUE(test::RunInWindow(run(), {countdownShot, playShot}, dir.path(), state));
    // The window run dealt the same board as its twin.
    ASSERT_EQ(state["controllers"]["14_Match_Two"]["ListMatchTwos"], board);

    test::Picture picture;
    std::string why;
    ASSERT_TRUE(test::readPng(countdownShot.file.string(), picture, why)) << why;
    ASSERT_EQ(picture.width, run().width);
    for (size_t i = 0; i < open.size(); ++i) {
        const auto p =
            picture.atScreen(static_cast<int>(open[i].centre.x), static_cast<int>(open[i].centre.y));
        EXPECT_TRUE(Near(p, open[i].picture, 40))
            << "cell " << i << " shows (" << p.r << ", " << p.g << ", " << p.b << ") in the middle";
    }
    ASSERT_TRUE(test::readPng(playShot.file.string(), picture, why)) << why;
    for (size_t i = 0; i < shut.size(); ++i) {
        const auto p =
            picture.atScreen(static_cast<int>(shut[i].lidPatch.x), static_cast<int>(shut[i].lidPatch.y));
        EXPECT_TRUE(LooksLikeLid(p)) << "cell " << i << " shows (" << p.r << ", " << p.g << ", " << p.b
                                     << ") where its lid should be";
    }
    // Kept for a look when asked (MATCH_TWO_SHOTS=folder).
    test::KeepScreenshots("MATCH_TWO_SHOTS", {countdownShot, playShot});
}

}  // namespace
