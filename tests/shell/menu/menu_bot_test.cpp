// The menu's autoplay bot drives the real interface: it takes the free spin, enters the unlocked games in
// turn, starts each level, goes on to the next level, retries, goes home, and unlocks a game once it can
// pay for it. The test mini-game stands in for every entry; the test plays its part of a mini-game's bot
// by deciding each level as soon as it starts.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "shell/menu/menu_bot.h"
#include "tests/shell/menu/menu_fixture.h"

namespace {

class MenuBotTest : public ::testing::Test {
  protected:
    MenuBotTest() : h(Options()) {
        test::registerTestGame(h.engine().scenes().registry());
        h.engine().scenes().loadScene("0_Main", engine::LoadMode::Single);
        h.step();
        MainMenu& menu = *MainUI::Instance->MainMenu;
        // One free entry leads to the test mini-game, one more costs two stars, the rest stay out of reach.
        for (const auto& item : menu.MainMenuItems) {
            item->StarUnlock = 1000;
            item->AdsUnlock = 0;
            DataManager::Instance->GetGamePlayData(item->SceneName)->IsUnlocked = false;
        }
        first = menu.FindItem("14_Match_Two");
        second = menu.FindItem("16_Memorize");
        first->SceneName = test::kTestGameScene;
        first->StarUnlock = 0;
        second->StarUnlock = 2;
        menu.RefreshUI(false);
        bot = MainUI::Instance->gameObject()->getComponent<MenuBot>();
    }
    static test::HarnessOptions Options() {
        test::HarnessOptions o = test::gameOptions();
        o.autoplay = "win";
        return o;
    }
    // Runs the game for `seconds`; each level is won (or, with `lose`, lost) as soon as it starts.
    void Play(double seconds, bool lose = false) {
        const double end = h.engine().clock().unscaledTime + seconds;
        while (h.engine().clock().unscaledTime < end) {
            h.step();
            TestGame_Controller* game = test::liveTestGame();
            if (game && game->Playing && game->CurrentResult() == GamePlayController::LevelResult::Open) {
                game->Playing = false;
                lose ? game->LoseGame() : game->WinGame();
            }
        }
    }

    test::Harness h;
    MainMenuItem* first = nullptr;
    MainMenuItem* second = nullptr;
    MenuBot* bot = nullptr;
};

TEST_F(MenuBotTest, PlaysWinsGoesHomeSpinsAndUnlocks) {
    ASSERT_TRUE(bot) << "an --autoplay run has the menu's bot";
    Play(60);
    EXPECT_GE(bot->Spins, 1) << "the free spin is taken";
    EXPECT_GE(bot->LevelsWon, 3);
    EXPECT_GE(bot->GamesEntered, 2) << "it went home and came back";
    EXPECT_GE(bot->Unlocks, 1);
    EXPECT_TRUE(second->IsUnlocked()) << "two wins pay for the second game";
    EXPECT_GE(DataManager::Instance->GetGamePlayData(test::kTestGameScene)->Win, MenuBot::kLevelsPerVisit);
}

TEST_F(MenuBotTest, RetriesOnceThenGoesHomeAfterLosses) {
    Play(30, true);
    EXPECT_GE(bot->LevelsLost, 2);
    EXPECT_EQ(bot->LevelsWon, 0);
    EXPECT_GE(bot->GamesEntered, 2) << "after a loss and a retry it goes home and on";
}

TEST(MenuBotOff, ARunWithoutAutoplayHasNoBot) {
    test::Harness h(test::gameOptions());
    h.engine().scenes().loadScene("0_Main", engine::LoadMode::Single);
    h.step();
    EXPECT_FALSE(MainUI::Instance->gameObject()->getComponent<MenuBot>());
}

}  // namespace
