// The level an arcade game plays: its wins from the shell's record, and 0 wherever that count cannot be had
// or cannot be trusted.
#include <gtest/gtest.h>

#include "minigames/arcade/common/level_record.h"
#include "platform/core/scene.h"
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
