// The level an arcade game plays: its wins from the shell's record, and 0 wherever that count cannot be had
// or cannot be trusted.
#include <gtest/gtest.h>

#include "minigames/arcade/common/level_record.h"
#include "platform/core/scene.h"
#include "shell/flow/game_play_controller.h"
#include "shell/flow/main_game_controller.h"
#include "tests/support/harness.h"

namespace {

// No scene is loaded here, so there is no shell to ask for a record.
TEST(ArcadeLevelRecord, WithoutAShellTheFirstLevelIsPlayed) {
    test::Harness h;
    EXPECT_EQ(arcade::ReadLevel("16_Memorize", "Memorize"), 0);
}

TEST(ArcadeLevelRecord, TheSceneBecomesCurrentAndTheWinsOfItsRecordAreTheLevel) {
    struct Case {
        const char* scene;
        int wins;  // of the record, when the scene has one
        int level;
    };
    // A negative count is played as level 0. The last scene has no record, so its 5 is never
    // written and the level is 0 as well.
    for (const Case c : {Case{"16_Memorize", 3, 3}, Case{"14_Match_Two", 0, 0}, Case{"16_Memorize", -4, 0},
                         Case{"99_No_Such_Game", 5, 0}}) {
        SCOPED_TRACE(c.scene + std::string(" ") + std::to_string(c.wins));
        // Each case gets its own harness, so neither the current scene nor a changed count carries
        // over to the next.
        test::HarnessOptions options;
        options.buildList = true;
        test::Harness h(options);
        ASSERT_TRUE(h.engine().scenes().loadScene("0_Main", engine::LoadMode::Single));
        MainGameController& shell = *MainGameController::Instance;
        if (GamePlayData* record = shell.GetGamePlayData(c.scene)) record->Win = c.wins;

        EXPECT_EQ(arcade::ReadLevel(c.scene, "Test"), c.level);
        // This holds for the scene without a record too: its name still becomes the current one.
        EXPECT_EQ(shell.CurScene, c.scene);
    }
}

TEST(ArcadeLevelRecord, TheCurrentRecordIsReadWithoutRenamingTheCurrentScene) {
    test::Harness h(test::HarnessOptions::withBuildList());
    ASSERT_TRUE(h.engine().scenes().loadScene("0_Main", engine::LoadMode::Single));
    MainGameController& shell = *MainGameController::Instance;
    shell.GetGamePlayData("13_Tug_Of_War")->Win = 4;
    // ReadCurrentLevel takes no scene name, so the test sets the current scene by hand; the
    // record's 4 wins then come back as the level.
    shell.CurScene = "13_Tug_Of_War";
    EXPECT_EQ(arcade::ReadCurrentLevel("Test"), 4);
    EXPECT_EQ(shell.CurScene, "13_Tug_Of_War");
}

}  // namespace

namespace {

// Only Match Two and Memorize name themselves the shell's current scene when they come up; every other game
// reads its level from the record the shell made current and leaves that name alone.
TEST(ArcadeLevelRecord, OnlyMatchTwoAndMemorizeRenameTheCurrentScene) {
    struct Case {
        const char* scene;
        bool renames;
    };
    constexpr const char* kCurrent = "15_Dodge_Bullets";  // the record the shell made current
    for (const Case c :
         {Case{"2_Red_Light", false}, Case{"10_Glass_Bridge", false}, Case{"13_Tug_Of_War", false},
          Case{"1_Floor_Topic", false}, Case{"17_Imposter", false}, Case{"18_Baby_Run", false},
          Case{"14_Match_Two", true}, Case{"16_Memorize", true}}) {
        SCOPED_TRACE(c.scene);
        test::Harness h(test::HarnessOptions::withBuildList());
        ASSERT_TRUE(h.engine().scenes().loadScene("0_Main", engine::LoadMode::Single));
        MainGameController& shell = *MainGameController::Instance;
        shell.CurScene = kCurrent;
        ASSERT_TRUE(h.engine().scenes().loadScene(c.scene, engine::LoadMode::Additive));
        h.step(2);
        ASSERT_TRUE(GamePlayController::Instance) << "the game came up";
        EXPECT_EQ(shell.CurScene, c.renames ? c.scene : kCurrent);
    }
}

}  // namespace
