/*
 * Brings a Baby Run level up through the shell and then drives it frame by frame. Open has to come
 * first, because it creates the harness the other helpers step and waits for the controller
 * instance they read. Start taps to play, and StartPlaying goes on from there to Playing. StepTo
 * and SwipeTo step until their condition holds or their time is up, and return which of the two it
 * was.
 */
#include "tests/minigames/babyrun/baby_run_fixture.h"

#include "app/build_list.h"
#include "minigames/arcade/babyrun/scene.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/storage/settings.h"
#include "shell/flow/main_game_controller.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "shell/progress/data_manager.h"

namespace test {

void BabyRunTest::Open(int wins, BabyRunTweak tweak, std::string autoplay) {
    HarnessOptions options;
    options.buildList = true;
    options.autoplay = std::move(autoplay);
    h.reset();  // one engine at a time
    h = std::make_unique<Harness>(options);
    h->engine().settings().setInt(std::string(BabyRun_Controller::kSceneName) + "_Win", wins);
    if (tweak) {
        // The usual builder runs first so that the controller exists when the tweak gets it; the
        // tweak is captured by value because the registry keeps the lambda after Open returns.
        h->engine().scenes().registry().add(BabyRun_Controller::kSceneName, [tweak](engine::Scene& scene) {
            buildBabyRunScene(scene);
            tweak(*scene.findByName("BabyRun_Controller")->getComponent<BabyRun_Controller>());
        });
    }
    ASSERT_TRUE(app::beginRun(h->engine(), BabyRun_Controller::kSceneName));
    ASSERT_TRUE(h->stepUntil(
        [] {
            return BabyRun_Controller::MyInstance && MainGameController::Instance &&
                   !MainGameController::Instance->IsChangingScene();
        },
        10))
        << "Baby Run did not come up";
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
    // From here tests start lunges themselves, through SetMyState or EnemyAttack.
    game().curTimeAttack = 1000;
}

bool BabyRunTest::StepTo(RunState state, double seconds) {
    return h->stepUntil([&] { return game().MyStateVal == state; }, seconds);
}

bool BabyRunTest::SwipeTo(int lane) {
    const bool there = h->stepUntil(
        [&] {
            // The lane number alone is not enough: the runner must also be back in MoveForward, so
            // the change is finished.
            if (runner().MyStateVal == RunnerState::MoveForward && runner().CurLane == lane) return true;
            const int at = runner().CurLane;
            // From lane 1, lane 2 takes a push of -1 and lane 0 a push of 1. Once the lane number
            // matches, the stick is centred so the runner does not go on to the next lane.
            h->joystick(lane == at ? 0.0f : lane > at ? -1.0f : 1.0f, 0);  // higher lanes lie to the left
            return false;
        },
        3);
    h->joystick(0, 0);
    return there;
}

int BabyRunTest::Stored(const char* result) const {
    const GamePlayData* record = DataManager::Instance->GetGamePlayData(BabyRun_Controller::kSceneName);
    if (!record) return -1;
    // Any name other than "Win" reads the losses; -1 above tells a missing record from a count of
    // 0.
    return std::string(result) == "Win" ? record->Win : record->Lose;
}

}  // namespace test
