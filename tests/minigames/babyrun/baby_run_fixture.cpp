/*
 * Brings the Baby Run tests to a known point by entering the mini-game, tapping to play and
 * stepping frames until a wanted state or lane is reached. Open must come first, because it fills
 * the harness that the stepping helpers use. Waits have a time limit and return false when it
 * passes, so callers must check the result.
 */
#include "tests/minigames/babyrun/baby_run_fixture.h"

#include "minigames/arcade/babyrun/scene.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/storage/settings.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "shell/progress/data_manager.h"
#include "tests/support/mini_game_entry.h"

namespace test {

void BabyRunTest::Open(int wins, BabyRunTweak tweak, std::string autoplay) {
    MiniGameEntry entry{
        .scene = BabyRun_Controller::kSceneName, .wins = wins, .autoplay = std::move(autoplay)};
    if (tweak) {
        entry.build = [tweak](engine::Scene& scene) {
            // The scene has to be built first, as the tweak's controller is looked up in it by
            // name.
            buildBabyRunScene(scene);
            tweak(*scene.findByName("BabyRun_Controller")->getComponent<BabyRun_Controller>());
        };
    }
    entry.ready = [] { return static_cast<bool>(BabyRun_Controller::MyInstance); };
    ASSERT_TRUE(EnterMiniGame(h, entry)) << "Baby Run did not come up";
}

void BabyRunTest::Start() {
    ASSERT_TRUE(MainUI::Instance && MainUI::Instance->InGameUI);
    MainUI::Instance->InGameUI->OnClickTapToPlay();
    h->step();
    ASSERT_EQ(game().MyStateVal, RunState::Countdown);
}

void BabyRunTest::StartPlaying() {
    Start();
    ASSERT_TRUE(StepTo(RunState::Playing, 5));
    game().curTimeAttack = 1000;
}

bool BabyRunTest::StepTo(RunState state, double seconds) {
    return h->stepUntil([&] { return game().MyStateVal == state; }, seconds);
}

bool BabyRunTest::SwipeTo(int lane) {
    const bool there = h->stepUntil(
        [&] {
            // Being in the lane is not enough: the runner must also be running forward again, so a
            // change still under way keeps the wait going.
            if (runner().MyStateVal == RunnerState::MoveForward && runner().CurLane == lane) return true;
            const int at = runner().CurLane;
            // From lane 0 to 2 this pushes -1 while CurLane is 0 or 1, then centres the stick at
            // 2.
            h->joystick(lane == at ? 0.0f : lane > at ? -1.0f : 1.0f, 0);  // higher lanes lie to the left
            return false;
        },
        3);
    h->joystick(0, 0);
    return there;
}

int BabyRunTest::Stored(const char* result) const {
    const GamePlayData* record = DataManager::Instance->GetGamePlayData(BabyRun_Controller::kSceneName);
    // -1 keeps a missing record distinct from a count of zero.
    if (!record) return -1;
    return std::string(result) == "Win" ? record->Win : record->Lose;
}

}  // namespace test
