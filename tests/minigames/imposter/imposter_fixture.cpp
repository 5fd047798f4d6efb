/*
 * Opens the mini-game in a harness, taps it into play and poses its characters by writing their
 * transforms directly. Open has to succeed first, since the other helpers work on the level it
 * brings up. Results are read from the shell's stored record, so a test sees what was handed over
 * and not only what the level believes.
 */
#include "tests/minigames/imposter/imposter_fixture.h"

#include "minigames/arcade/imposter/scene.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/storage/settings.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "shell/progress/data_manager.h"
#include "tests/support/mini_game_entry.h"

namespace test {

void ImposterTest::Open(int wins, ImposterTweak tweak, std::string autoplay) {
    MiniGameEntry entry{
        .scene = Imposter_Controller::kSceneName, .wins = wins, .autoplay = std::move(autoplay)};
    if (tweak) {
        // The tweak is captured by copy, because the entry runs this after the block has ended.
        entry.build = [tweak](engine::Scene& scene) {
            buildImposterScene(scene);
            tweak(*scene.findByName("Imposter_Controller")->getComponent<Imposter_Controller>());
        };
    }
    entry.ready = [] { return static_cast<bool>(Imposter_Controller::MyInstance); };
    ASSERT_TRUE(EnterMiniGame(h, entry)) << "Imposter did not come up";
}

void ImposterTest::Start() {
    ASSERT_TRUE(MainUI::Instance && MainUI::Instance->InGameUI);
    MainUI::Instance->InGameUI->OnClickTapToPlay();
    h->step();
    ASSERT_EQ(game().MyStateVal, LevelState::Playing);
}

bool ImposterTest::StepTo(LevelState state, double seconds) {
    return h->stepUntil([&] { return game().MyStateVal == state; }, seconds);
}

void ImposterTest::Stand(Imposter_Enemy& figure, float x, float z, float yaw) {
    // State, path and velocity are cleared before the move, or the agent could carry the figure
    // off its new place.
    figure.SetMyState(FigureState::Idle);
    if (figure.NavAgent) {
        figure.NavAgent->resetPath();
        figure.NavAgent->setVelocity({0, 0, 0});
    }
    figure.transform()->setPosition({x, 0, z});
    figure.transform()->setLocalEulerAngles({0, yaw, 0});
}

void ImposterTest::ParkCrowd() {
    // Along the west wall, one behind the other, all facing the wall.
    float z = -10;
    // Six figures stand at z -10, -7.5, -5, -2.5, 0 and 2.5.
    for (Imposter_Enemy* figure : game().LiveEnemies()) {
        Stand(*figure, -10.5f, z, 270);
        z += 2.5f;
    }
}

void ImposterTest::StandPlayer(float x, float z, float yaw) {
    h->joystick(0, 0);
    player().transform()->setPosition({x, 0, z});
    player().transform()->setLocalEulerAngles({0, yaw, 0});
}

int ImposterTest::Stored(const char* result) const {
    const GamePlayData* record = DataManager::Instance->GetGamePlayData(Imposter_Controller::kSceneName);
    // -1 tells a missing record from a count of zero; any name but "Win" reads the losses.
    if (!record) return -1;
    return std::string(result) == "Win" ? record->Win : record->Lose;
}

}  // namespace test
