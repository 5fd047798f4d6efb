/*
 * Brings a test from nothing to a running mini-game: it builds the harness, lays down settings and
 * scene overrides, begins the run and steps frames until the game is up. The overrides must come
 * before beginRun, so that the run starts with them in place.
 */
#include "tests/support/mini_game_entry.h"

#include "app/build_list.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/storage/settings.h"
#include "shell/flow/main_game_controller.h"

namespace test {

::testing::AssertionResult EnterMiniGame(std::unique_ptr<Harness>& h, const MiniGameEntry& entry) {
    HarnessOptions options = HarnessOptions::withBuildList();
    options.frameTime = entry.frameTime;
    options.autoplay = entry.autoplay;
    // Assigning the new harness directly would construct it while the old engine was still alive.
    h.reset();
    h = std::make_unique<Harness>(options);
    if (entry.wins) h->engine().settings().setInt(entry.scene + "_Win", *entry.wins);
    if (entry.prepare) entry.prepare(*h);
    if (entry.build) h->engine().scenes().registry().add(entry.scene, entry.build);
    if (!app::beginRun(h->engine(), entry.scene))
        return ::testing::AssertionFailure() << "the run of " << entry.scene << " did not begin";
    // A null `ready` counts as ready, leaving the shell's two conditions to decide.
    const auto up = [&] {
        return (!entry.ready || entry.ready()) && MainGameController::Instance &&
               !MainGameController::Instance->IsChangingScene();
    };
    if (!h->stepUntil(up, 10)) return ::testing::AssertionFailure() << entry.scene << " did not come up";
    return ::testing::AssertionSuccess();
}

}  // namespace test
