/*
 * Brings the floor game up in a test harness and lets tests alter, start and step it. Open() comes
 * first, since it creates the harness the other methods use: it stores the win count, registers a
 * tweaked scene if asked, and steps until the flow has left NONE. Start() then taps to play, and
 * StepTo() runs frames until the flow reaches a given state.
 */
#include "tests/minigames/floortopic/floor_topic_fixture.h"

#include "app/build_list.h"
#include "minigames/floortopic/scene.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/storage/settings.h"
#include "shell/flow/main_game_controller.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"

namespace test {

Game1::GameFlowManager& FlowOf(engine::Scene& scene) {
    return *scene.findByName("GameFlowManager")->getComponent<Game1::GameFlowManager>();
}

// Returns a reference into the scene's config, so a tweak can edit the design in place. An unknown
// level gets the last design, which requires a list that is not empty.
Game1::ConfigLevelDesign::Data& DesignOf(engine::Scene& scene, int level) {
    auto& designs = FlowOf(scene).ConfigLevelDesign->LevelDesigns;
    for (auto& design : designs)
        if (design.Level == level) return design;
    return designs.back();
}

void FloorTopicTest::Open(int wins, FloorTopicTweak tweak, std::string autoplay) {
    HarnessOptions options = HarnessOptions::withBuildList();
    options.autoplay = std::move(autoplay);
    h = std::make_unique<Harness>(options);
    // Stored before the run begins, because the win count decides the level: 3 wins open level 4.
    h->engine().settings().setInt(std::string(Game1::GameFlowManager::kSceneName) + "_Win", wins);
    if (tweak) {
        // The builder holds its own copy of the tweak, as the registry keeps it beyond this call.
        // The tweak runs last, on a fully built scene, so it can find objects by name.
        h->engine().scenes().registry().add(Game1::GameFlowManager::kSceneName,
                                            [tweak](engine::Scene& scene) {
                                                buildFloorTopicScene(scene);
                                                tweak(scene);
                                            });
    }
    ASSERT_TRUE(app::beginRun(h->engine(), Game1::GameFlowManager::kSceneName));
    ASSERT_TRUE(h->stepUntil(
        [] {
            return Game1::GameFlowManager::MyInstance && MainGameController::Instance &&
                   !MainGameController::Instance->IsChangingScene() &&
                   Game1::GameFlowManager::MyInstance->GetCurrentState() != Flow::NONE;
        },
        10))
        << "the floor game did not come up";
}

void FloorTopicTest::Start() {
    ASSERT_TRUE(MainUI::Instance && MainUI::Instance->InGameUI);
    MainUI::Instance->InGameUI->OnClickTapToPlay();
}

bool FloorTopicTest::StepTo(Flow state, double seconds) {
    return h->stepUntil([&] { return flow().GetCurrentState() == state; }, seconds);
}

void FloorTopicTest::Place(Game1::Human& figure, float x, float z) {
    figure.transform()->setPosition({x, 0, z});
}

int FloorTopicTest::Setting(const std::string& key) const {
    return h->engine().settings().getInt(key, 0);
}

}  // namespace test
