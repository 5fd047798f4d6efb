/*
 * Brings the red light scene up through the mini-game entry and drives it by stepping frames and
 * injecting touches. Open() has to succeed first, since the other helpers use the harness it hands
 * to the entry; Start() then begins the match. Press() and Release() inject an event without
 * stepping, so a test must step before the game can react.
 */
#include "tests/minigames/redlight/red_light_fixture.h"

#include "minigames/redlight/scene.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/storage/settings.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "shell/overlay/loading_ui.h"
#include "tests/support/mini_game_entry.h"

namespace test {

void RedLightTest::Open(RedLightTweak tweak, std::function<void(engine::Settings&)> prepare) {
    MiniGameEntry entry{.scene = Game2::Velor_Game_CanvasManager::kSceneName};
    if (prepare) entry.prepare = [prepare](Harness& harness) { prepare(harness.engine().settings()); };
    if (tweak) {
        // The tweak runs after the regular builder, so it can find finished objects by name.
        // Without a tweak, `build` stays unset.
        entry.build = [tweak](engine::Scene& scene) {
            Game2::buildRedLightScene(scene);
            tweak(scene);
        };
    }
    entry.ready = [] { return static_cast<bool>(Game2::Velor_Game_CanvasManager::MyInstance); };
    ASSERT_TRUE(EnterMiniGame(h, entry)) << "red light, green light did not come up";
    // The curtain opens over the first second and covers every tap until it is gone.
    ASSERT_TRUE(
        h->stepUntil([] { return !MainUI::Instance->LoadingUI->gameObject()->activeInHierarchy(); }, 5));
    h->step(2);
}

void RedLightTest::Start() {
    game().CloseWheels();
    ASSERT_TRUE(MainUI::Instance && MainUI::Instance->InGameUI);
    MainUI::Instance->InGameUI->OnClickTapToPlay();
    ASSERT_TRUE(h->stepUntil([&] { return game().startGame; }, 10)) << "the match did not start";
}

bool RedLightTest::StepToPhase(Game2::Detector::Phase phase, double maxSeconds) {
    return h->stepUntil([&] { return Phase() == phase; }, maxSeconds);
}

void RedLightTest::Press() {
    // Release() uses the same point, so a press and its release contain no movement.
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::Down;
    e.position = {540, 300};
    h->engine().input().inject(e);
}

void RedLightTest::Release() {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::Up;
    e.position = {540, 300};
    h->engine().input().inject(e);
}

// A key that was not stored reads as 0, so a counter of zero and a missing one look the same.
int RedLightTest::Setting(const std::string& key) const {
    return h->engine().settings().getInt(key, 0);
}

}  // namespace test
