// Every mini-game keeps a won level when the player goes home the moment the win is decided: each game is
// played by its win bot in-process, the overlay's home control is pressed as soon as the controller knows
// the level is won (during the celebration, where the game has one), and the stored win, star and cash are
// those of a level won through the victory panel.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/build_list.h"
#include "platform/storage/settings.h"
#include "shell/flow/game_play_controller.h"
#include "shell/flow/main_game_controller.h"
#include "tests/support/harness.h"

namespace {

struct KeptWinCase {
    const char* scene;
    bool celebrates;  // the win is decided a while before the victory panel
};

constexpr KeptWinCase kCases[] = {
    {"2_Red_Light", true},      {"10_Glass_Bridge", true}, {"13_Tug_Of_War", true},
    {"1_Floor_Topic", true},    {"14_Match_Two", true},    {"16_Memorize", true},
    {"15_Dodge_Bullets", true}, {"17_Imposter", false},    {"18_Baby_Run", true},
};

void PrintTo(const KeptWinCase& c, std::ostream* os) {
    *os << c.scene;
}

class KeptWinTest : public ::testing::TestWithParam<KeptWinCase> {};

TEST_P(KeptWinTest, HomeAsSoonAsTheWinIsDecidedKeepsTheWinTheStarAndTheCash) {
    const KeptWinCase& game = GetParam();
    test::HarnessOptions options = test::HarnessOptions::withBuildList();
    options.frameTime = 0.02;
    options.autoplay = "win";
    options.offline = true;  // no interstitial on the way home
    test::Harness h(options);
    ASSERT_TRUE(app::beginRun(h.engine(), game.scene));
    ASSERT_TRUE(h.stepUntil(
        [] {
            const GamePlayController* level = GamePlayController::Instance.get();
            return level &&
                   (level->WinDecided() || level->CurrentResult() != GamePlayController::LevelResult::Open);
        },
        200))
        << "the win bot never won";
    ASSERT_NE(GamePlayController::Instance->CurrentResult(), GamePlayController::LevelResult::Lost);
    if (game.celebrates) {
        EXPECT_EQ(GamePlayController::Instance->CurrentResult(), GamePlayController::LevelResult::Open)
            << "the win is decided when it happens, before the celebration reports it";
    }

    h.tap("MainUI/InGameUI/TopBar/Home");
    ASSERT_TRUE(h.stepUntil(
        [] {
            const MainGameController* shell = MainGameController::Instance.get();
            return shell && shell->GameStateVal == GameState::MainMenu && !shell->IsChangingScene();
        },
        5))
        << "home did not bring the menu back";
    engine::Settings& settings = h.engine().settings();
    EXPECT_EQ(settings.getInt(std::string(game.scene) + "_Win", 0), 1);
    EXPECT_EQ(settings.getInt(std::string(game.scene) + "_Lose", 0), 0);
    EXPECT_EQ(settings.getInt("Star", 0), 1);
    EXPECT_EQ(settings.getInt("Cash", 0), 100);
}

INSTANTIATE_TEST_SUITE_P(EveryMiniGame, KeptWinTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<KeptWinCase>& info) { return info.param.scene; });

}  // namespace
