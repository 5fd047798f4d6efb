/*
 * Brings the floor game up for a test and drives it from outside. Open describes the entry,
 * optionally with a scene builder that applies the test's changes, and waits until the flow has
 * left NONE; the other helpers rely on that. Start then gives the tap, and StepTo runs frames
 * until a state is reached.
 */
#include "tests/minigames/floortopic/floor_topic_fixture.h"

#include "minigames/floortopic/scene.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/storage/settings.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "tests/support/mini_game_entry.h"

namespace test {

Game1::GameFlowManager& FlowOf(engine::Scene& scene) {
    return *scene.findByName("GameFlowManager")->getComponent<Game1::GameFlowManager>();
}

// Falls back to the last design when no level matches, so the list must not be empty. The
// reference points into the scene's own configuration, so changes to it reach the game.
Game1::ConfigLevelDesign::Data& DesignOf(engine::Scene& scene, int level) {
    auto& designs = FlowOf(scene).ConfigLevelDesign->LevelDesigns;
    for (auto& design : designs)
        if (design.Level == level) return design;
    return designs.back();
}

void FloorTopicTest::Open(int wins, FloorTopicTweak tweak, std::string autoplay) {
    MiniGameEntry entry{
        .scene = Game1::GameFlowManager::kSceneName, .wins = wins, .autoplay = std::move(autoplay)};
    if (tweak) {
        // Replaces the entry's builder, so it has to build the regular scene itself before the
        // tweak can find objects in it.
        entry.build = [tweak](engine::Scene& scene) {
            buildFloorTopicScene(scene);
            tweak(scene);
        };
    }
    // The instance is tested first because this may be asked before the flow manager exists.
    entry.ready = [] {
        return Game1::GameFlowManager::MyInstance &&
               Game1::GameFlowManager::MyInstance->GetCurrentState() != Flow::NONE;
    };
    ASSERT_TRUE(EnterMiniGame(h, entry)) << "the floor game did not come up";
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
