// The floor game in a window on a private X display. The lose bot's run: at the opening every cell shows the
// "?" card under the tap-to-play panel; while the countdown runs the topic board and the cells with the
// topic show the same picture, unlike the other cells; after the floor breaks the player's cell is a hole
// into the dark. The win bot's run ends with the victory panel over the floor. The same runs, played
// headless on the same seed and frame time, say where everything is on screen.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "minigames/floortopic/floor_manager.h"
#include "minigames/floortopic/game_cell.h"
#include "minigames/floortopic/game_flow_manager.h"
#include "minigames/floortopic/player.h"
#include "minigames/floortopic/scene_environment_manager.h"
#include "minigames/floortopic/ui_manager.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "shell/flow/main_game_controller.h"
#include "tests/e2e/arcade_window_run.h"
#include "tests/support/png_reader.h"

namespace {

using Flow = Game1::GameFlowManager::STATE;

engine::Vec2 OnScreen(engine::Vec3 world) {
    const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(world);
    return {s.x, s.y};
}

struct CellSeen {
    engine::Vec2 at;  // the middle of its picture on screen
    bool topic = false;
};

struct Frame {
    uint64_t number = 0;
    std::vector<CellSeen> cells;
    engine::Vec2 board;
    int playerCell = -1;
    // The hint line's box on screen while it shows (it stands over the bottom of the field).
    bool hintShown = false;
    engine::Vec2 hintMin{0, 0}, hintMax{0, 0};
    bool UnderHint(engine::Vec2 at) const {
        return hintShown && at.x >= hintMin.x && at.x <= hintMax.x && at.y >= hintMin.y && at.y <= hintMax.y;
    }
};

Frame Look(test::Harness& h) {
    const Game1::GameFlowManager& flow = *Game1::GameFlowManager::MyInstance;
    const Game1::FloorManager& floor = *Game1::FloorManager::Instance;
    Frame out;
    out.number = h.engine().clock().frameCount;
    for (int i = 0; i < static_cast<int>(floor.ListFloorGameCells.size()); ++i) {
        const auto& entry = floor.ListFloorGameCells[static_cast<size_t>(i)];
        const auto& selected = flow.ListSelectedCellIndexes;
        out.cells.push_back({OnScreen({entry.X, 0.01f, entry.Z}),
                             std::find(selected.begin(), selected.end(), i) != selected.end()});
    }
    out.board = OnScreen(Game1::SceneEnvironmentManager::Instance->GameCellTopicTV->transform()->position());
    if (const Game1::UIManager* ui = Game1::UIManager::Instance.get();
        ui && ui->GOHint && ui->GOHint->activeInHierarchy()) {
        const auto corners = engine::RectTransform::of(*ui->GOHint)->worldCorners();
        out.hintShown = true;
        out.hintMin = corners[0];
        out.hintMax = corners[2];
    }
    // The cell the player is over, broken or not: the nearest layout centre within half a cell.
    if (flow.Player) {
        const engine::Vec3 p = flow.Player->transform()->position();
        float best = floor.TemplateGameCell->Size() * 0.5f;
        for (int i = 0; i < static_cast<int>(floor.ListFloorGameCells.size()); ++i) {
            const auto& entry = floor.ListFloorGameCells[static_cast<size_t>(i)];
            const float d = std::max(std::fabs(entry.X - p.x), std::fabs(entry.Z - p.z));
            if (d <= best) {
                best = d;
                out.playerCell = i;
            }
        }
    }
    return out;
}

bool OnPicture(const test::Picture& p, engine::Vec2 at) {
    return at.x > 4 && at.y > 4 && at.x < p.width - 4 && at.y < p.height - 4;
}

test::Picture::Pixel At(const test::Picture& p, engine::Vec2 at) {
    return p.atScreen(static_cast<int>(at.x), static_cast<int>(at.y));
}

int Distance(test::Picture::Pixel a, test::Picture::Pixel b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

std::string Describe(test::Picture::Pixel p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

class FloorTopicLoseWindow : public test::ArcadeWindowTest {
  protected:
    FloorTopicLoseWindow()
        : ArcadeWindowTest({Game1::GameFlowManager::kSceneName, 5, 540, 960, "lose", true}) {}
};

class FloorTopicWinWindow : public test::ArcadeWindowTest {
  protected:
    FloorTopicWinWindow()
        : ArcadeWindowTest({Game1::GameFlowManager::kSceneName, 5, 540, 960, "win", true}) {}
};

auto Flow_() {
    return Game1::GameFlowManager::MyInstance.get();
}

TEST_F(FloorTopicLoseWindow, TheOpeningTheTopicOnBoardAndCellsAndTheHoleThePlayerFellThrough) {
    test::Harness& h = twin();
    ASSERT_TRUE(h.stepUntil(
        [] {
            return Flow_() && MainGameController::Instance &&
                   !MainGameController::Instance->IsChangingScene();
        },
        30));
    h.step(50);  // the curtain has opened; the cells show "?" until the pictures are dealt
    const Frame opening = Look(h);
    ASSERT_TRUE(h.stepUntil([] { return Flow_()->GetCurrentState() == Flow::SHOW_TOPIC; }, 30));
    h.step(40);
    const Frame play = Look(h);
    ASSERT_TRUE(h.stepUntil(
        [] {
            return Flow_()->GetCurrentState() == Flow::EXPLOSION ||
                   Flow_()->GetCurrentState() == Flow::BEFORE_SHOW_RESULT;
        },
        30));
    const int cellOfPlayer = Look(h).playerCell;  // where it stood when the floor broke
    ASSERT_GE(cellOfPlayer, 0);
    ASSERT_FALSE(play.cells[static_cast<size_t>(cellOfPlayer)].topic) << "the lose bot stands off the topic";
    ASSERT_TRUE(h.stepUntil([] { return Flow_()->Player && Flow_()->Player->IsDead(); }, 30));
    h.step(20);
    const Frame fallen = Look(h);

    test::TempDir dir;
    const test::Screenshot openShot{opening.number, dir.path() / "opening.png"};
    const test::Screenshot playShot{play.number, dir.path() / "play.png"};
    const test::Screenshot lossShot{fallen.number, dir.path() / "loss.png"};
    nlohmann::json state;
    ASSERT_TRUE(test::RunInWindow(run(), {openShot, playShot, lossShot}, dir.path(), state));
    test::KeepScreenshots("FLOORTOPIC_SHOTS", {openShot, playShot, lossShot});

    test::Picture picture;
    std::string why;
    ASSERT_TRUE(test::readPng(openShot.file.string(), picture, why)) << why;
    ASSERT_EQ(picture.width, run().width);
    // The "?" card: a slate-blue face (its mark is white, off the middle of the card's lower half).
    int cards = 0, seen = 0;
    for (const CellSeen& cell : opening.cells) {
        const engine::Vec2 face = cell.at + engine::Vec2(0, -22);
        if (!OnPicture(picture, face)) continue;
        ++seen;
        const auto p = At(picture, face);
        cards += p.b > p.r + 25 && p.b > 70;
    }
    EXPECT_GE(seen, 4);
    EXPECT_GE(cards, seen - 3) << "the cells show the \"?\" card before the pictures are dealt";

    ASSERT_TRUE(test::readPng(playShot.file.string(), picture, why)) << why;
    ASSERT_TRUE(OnPicture(picture, play.board));
    const auto board = At(picture, play.board);
    int topicSeen = 0, othersSeen = 0, othersDiffer = 0;
    for (const CellSeen& cell : play.cells) {
        if (!OnPicture(picture, cell.at) || play.UnderHint(cell.at)) continue;
        const auto p = At(picture, cell.at);
        if (cell.topic) {
            ++topicSeen;
            EXPECT_LT(Distance(p, board), 60)
                << "a topic cell shows " << Describe(p) << ", the board " << Describe(board);
        } else {
            ++othersSeen;
            othersDiffer += Distance(p, board) > 90;
        }
    }
    EXPECT_GE(topicSeen, 1);
    EXPECT_GE(othersDiffer, othersSeen - 1) << "the other cells show other pictures, or none";

    ASSERT_TRUE(test::readPng(lossShot.file.string(), picture, why)) << why;
    const engine::Vec2 hole = fallen.cells[static_cast<size_t>(cellOfPlayer)].at;
    ASSERT_TRUE(OnPicture(picture, hole));
    const auto p = At(picture, hole);
    EXPECT_LT(std::max({p.r, p.g, p.b}), 90)
        << "the player's cell shows " << Describe(p) << ", not the dark below";
}

TEST_F(FloorTopicWinWindow, TheWinShowsTheVictoryPanelOverTheFloor) {
    test::Harness& h = twin();
    ASSERT_TRUE(h.stepUntil([] { return Flow_() && Flow_()->IsLevelJudged(); }, 60));
    h.step(3);  // the victory panel is up; the menu bot soon takes the run home
    const Frame won = Look(h);
    test::TempDir dir;
    const test::Screenshot winShot{won.number, dir.path() / "win.png"};
    nlohmann::json state;
    ASSERT_TRUE(test::RunInWindow(run(), {winShot}, dir.path(), state));
    test::KeepScreenshots("FLOORTOPIC_SHOTS", {winShot});
    EXPECT_EQ(state["settings"]["1_Floor_Topic_Win"]["value"], 1);
    test::Picture picture;
    std::string why;
    ASSERT_TRUE(test::readPng(winShot.file.string(), picture, why)) << why;
    // The victory panel over the floor: its green title and its light face under the offer.
    const auto title = picture.atScreen(picture.width / 2, picture.height * 73 / 100);
    EXPECT_GT(title.g, title.r + 40) << Describe(title);
    EXPECT_GT(title.g, title.b + 40) << Describe(title);
    const auto face = picture.atScreen(picture.width / 2, picture.height * 28 / 100);
    EXPECT_GT(std::min({face.r, face.g, face.b}), 200) << Describe(face);
}

}  // namespace
