/*
 * Brings the glass bridge up headless for its tests and plays it through the shell and the real
 * taps. Open comes first: it enters the level, waits until the curtain is gone and steps once
 * more, and the other helpers then work on the live singletons and the harness h. A crossing is a
 * repeated pair of TapPanel and Land, with SafeRight choosing the side.
 */
#include "tests/minigames/glassbridge/glassbridge_fixture.h"

#include "minigames/glassbridge/scene.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/math/math.h"
#include "platform/storage/settings.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "shell/overlay/loading_ui.h"
#include "tests/support/mini_game_entry.h"

namespace test {

void GlassBridgeTest::Open(int wins, GlassTweak tweak, std::string autoplay) {
    MiniGameEntry entry{
        .scene = Game10::GameManager::kSceneName, .wins = wins, .autoplay = std::move(autoplay)};
    if (tweak) {
        // The build step is replaced only when there is a tweak; it builds the usual scene first,
        // so the tweak finds every object in place.
        entry.build = [tweak](engine::Scene& scene) {
            buildGlassBridgeScene(scene);
            tweak(scene);
        };
    }
    entry.ready = [] {
        return Game10::GameManager::MyInstance && Game10::GameManager::MyInstance->started();
    };
    ASSERT_TRUE(EnterMiniGame(h, entry)) << "the glass bridge did not come up";
    // The curtain opens over the first second; it takes taps until it is gone.
    ASSERT_TRUE(
        h->stepUntil([] { return !MainUI::Instance->LoadingUI->gameObject()->activeInHierarchy(); }, 5));
    h->step();  // the bots have drawn their waits
}

void GlassBridgeTest::Start() {
    ASSERT_TRUE(MainUI::Instance && MainUI::Instance->InGameUI);
    MainUI::Instance->InGameUI->OnClickTapToPlay();
}

void GlassBridgeTest::StartAndPlay() {
    Start();
    ASSERT_TRUE(h->stepUntil([&] { return bridge().startGame; }, 5));
}

bool GlassBridgeTest::SafeRight(int row) const {
    return !Game10::glassCntrl::IsBreaking(bridge().Panel(row, true));
}

void GlassBridgeTest::TapPanel(int row, bool right) {
    h->tap("Glass_" + std::to_string(row) + (right ? "_Right" : "_Left"));
}

bool GlassBridgeTest::Land() {
    h->step(2);  // the tap is taken in the next frame's input phase
    // True also comes back at once when the tap started no jump, so callers check CurJumpRow as
    // well.
    return h->stepUntil([&] { return !player().canJump; }, 10);
}

void GlassBridgeTest::CrossSafely() {
    for (int row = 0; row < bridge().RowCount(); ++row) {
        TapPanel(row, SafeRight(row));
        ASSERT_TRUE(Land());
        ASSERT_EQ(player().CurJumpRow, row + 1);
        ASSERT_FALSE(player().isDead) << "row " << row;
    }
}

void GlassBridgeTest::HoldBots() {
    // Call this after Open, whose last step lets the bots draw their waits; a value set earlier
    // would be overwritten.
    for (const auto& b : bridge().ListBots) b->timeStartLeft = engine::kMaxFloat;
}

int GlassBridgeTest::Stored(const std::string& key) const {
    return h->engine().settings().getInt(key, 0);
}

GlassTweak Rows(int rows) {
    return [rows](engine::Scene& scene) {
        auto* game = scene.findByName("GameManager")->getComponent<Game10::GameManager>();
        // Equal ends leave the row count no room to vary, whichever entry the wins select.
        for (auto& entry : game->ConfigLevelDesign.ListData) entry.MinGlass = entry.MaxGlass = rows;
    };
}

}  // namespace test
