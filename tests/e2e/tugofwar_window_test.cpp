// The tug of war in a window on a private X display, played by the win bot and by the lose bot: the
// tutorial before play, the power bar with its green and orange zones and both teams on the rope during
// play, the blast of each ending, and the bar gone once the result is in. The same runs, played headless on
// the same seed and frame time, say where everything is on screen and when each moment comes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "minigames/tugofwar/canvas_manager.h"
#include "minigames/tugofwar/pull_control.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "tests/e2e/arcade_window_run.h"
#include "tests/support/png_reader.h"

namespace {

using Match = Game13::pullControl::MatchState;
using Pixel = test::Picture::Pixel;

const Game13::pullControl& Game() {
    return *Game13::pullControl::MyInstance;
}
const Game13::CanvasManager& Canvas() {
    return *Game13::CanvasManager::Instance;
}

engine::Vec2 OnScreen(engine::Vec3 world) {
    const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(world);
    return {s.x, s.y};
}

// A team member's chest.
engine::Vec2 Chest(const engine::Ref<engine::Rigidbody>& member) {
    return OnScreen(member->transform()->find("Model/Hips/Spine")->position() + engine::Vec3(0, 0.2f, 0));
}

bool Green(const Pixel& p) {
    return p.g > 150 && p.g > p.r + 60 && p.g > p.b + 60;
}
bool Orange(const Pixel& p) {
    return p.r > 200 && p.g > 90 && p.g < 200 && p.b < 90;
}
bool Blue(const Pixel& p) {  // the player's team, not the sky
    return p.b > p.r + 100 && p.b > p.g + 80;
}
bool Red(const Pixel& p) {
    return p.r > p.g + 60 && p.r > p.b + 60;
}
bool Light(const Pixel& p) {  // white text, dimmed a little by tap-to-play's veil
    return p.r > 170 && p.g > 170 && p.b > 170;
}

// How many of the pixels of a square of `half` pixels around `centre` pass `test`.
template <class Test>
int Count(const test::Picture& picture, engine::Vec2 centre, int half, Test test) {
    int n = 0;
    for (int y = -half; y <= half; ++y)
        for (int x = -half; x <= half; ++x)
            n += test(picture.atScreen(static_cast<int>(centre.x) + x, static_cast<int>(centre.y) + y)) ? 1
                                                                                                        : 0;
    return n;
}

test::Picture Read(const test::Screenshot& shot) {
    test::Picture picture;
    std::string why;
    EXPECT_TRUE(test::readPng(shot.file.string(), picture, why)) << why;
    return picture;
}

uint64_t Frame(test::Harness& h) {
    return h.engine().clock().frameCount;
}

// What the headless twin says about one run: its moments, and where things are on screen.
struct Moments {
    uint64_t opening = 0, play = 0, blast = 0, result = 0;
    engine::Rect tutorial, green, orange;
    engine::Vec2 ownChest, theirChest, blastAt;
};

Moments Follow(test::Harness& h, Match ending, const engine::Transform* blast) {
    Moments m;
    EXPECT_TRUE(h.stepUntil([] { return Game13::pullControl::MyInstance && Game().startGame; }, 20));
    m.opening = Frame(h) - 5;  // the tutorial, just before the tap on tap-to-play
    m.tutorial = Game13::CanvasManager::GetWorldRect(engine::RectTransform::of(*Canvas().GOTutorial));
    h.step(240);
    m.play = Frame(h);
    m.green = Game13::CanvasManager::GetWorldRect(Canvas().RTGreenZone.get());
    m.orange = Game13::CanvasManager::GetWorldRect(Canvas().RTOrangeZone.get());
    m.ownChest = Chest(Game().ListPlayerRb.front());
    m.theirChest = Chest(Game().ListEnemyRb.back());
    EXPECT_TRUE(h.stepUntil([&] { return Game().State() == ending; }, 40));
    h.step(80);  // the blast goes off 1.2 s into the ending (the loss: 1.25 s)
    m.blast = Frame(h);
    if (!blast)
        blast = ending == Match::Winning ? Game().TFExplosionEnemy.get() : Game().TFExplosionPlayer.get();
    m.blastAt = OnScreen(blast->position() + engine::Vec3(0, 1.0f, 0));
    EXPECT_TRUE(
        h.stepUntil([&] { return Game().State() == Match::Won || Game().State() == Match::Lost; }, 10));
    m.result = Frame(h);  // the result panel opens; the menu bot goes on a moment later
    return m;
}

void CheckRun(const test::WindowRun& run, test::Harness& twin, Match ending, const char* keep) {
    const Moments m = Follow(twin, ending, nullptr);
    test::TempDir dir;
    const std::string name = run.autoplay;
    const test::Screenshot opening{m.opening, dir.path() / (name + "-opening.png")};
    const test::Screenshot play{m.play, dir.path() / (name + "-play.png")};
    const test::Screenshot blast{m.blast, dir.path() / (name + "-blast.png")};
    const test::Screenshot result{m.result, dir.path() / (name + "-result.png")};
    nlohmann::json state;
    ASSERT_TRUE(test::RunInWindow(run, {opening, play, blast, result}, dir.path(), state));

    // Before play: the tutorial's light words on its dark panel.
    const test::Picture first = Read(opening);
    ASSERT_EQ(first.width, run.width);
    EXPECT_GT(Count(first, m.tutorial.center(), static_cast<int>(m.tutorial.height / 3), Light), 20)
        << "the tutorial's text";

    // During play: the bar's two zones and both teams in their colours.
    const test::Picture during = Read(play);
    const engine::Vec2 orangeSpot{(m.orange.x + m.green.x) / 2, m.green.center().y};
    EXPECT_GT(Count(during, m.green.center(), 8, Green), 150) << "the green zone";
    EXPECT_GT(Count(during, orangeSpot, 4, Orange), 40) << "the orange zone";
    EXPECT_GT(Count(during, m.ownChest, 3, Blue), 8) << "a member of the player's team";
    EXPECT_GT(Count(during, m.theirChest, 2, Red), 4) << "a member of the computer's team";

    // The ending's blast: a burst of fire over the losing side.
    EXPECT_GT(Count(Read(blast), m.blastAt, 40, Orange), 30) << "the blast";

    // With the result in, the power bar has gone and the shell's result panel is up.
    const test::Picture after = Read(result);
    EXPECT_EQ(Count(after, m.green.center(), 8, Green), 0) << "the bar after the result";
    EXPECT_GT(Count(after, {run.width / 2.0f, run.height * 0.55f}, 4, Light), 60) << "the result panel";
    test::KeepScreenshots(keep, {opening, play, blast, result});
}

class TugOfWarWinWindow : public test::ArcadeWindowTest {
  protected:
    TugOfWarWinWindow() : ArcadeWindowTest({Game13::pullControl::kSceneName, 7}) {}
};

class TugOfWarLoseWindow : public test::ArcadeWindowTest {
  protected:
    TugOfWarLoseWindow() : ArcadeWindowTest({Game13::pullControl::kSceneName, 7, 540, 960, "lose"}) {}
};

TEST_F(TugOfWarWinWindow, TheBarTheTeamsAndTheComputersSideBlownUp) {
    CheckRun(run(), twin(), Match::Winning, "TUG_OF_WAR_SHOTS");
}

TEST_F(TugOfWarLoseWindow, ThePlayersSideBlownUpWhenItsThirdMemberReachesTheGap) {
    CheckRun(run(), twin(), Match::Losing, "TUG_OF_WAR_SHOTS");
}

}  // namespace
