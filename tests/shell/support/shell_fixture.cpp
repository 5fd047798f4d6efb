/*
 * Starts the shell on its main scene and drives it into the test mini-game by stepping frames.
 * Entering and waiting share one rule: a controller counts as new when its instance id differs
 * from the previous one's and no scene change is under way.
 */
#include "tests/shell/support/shell_fixture.h"

#include "platform/core/engine.h"

namespace test {

ShellFixture::ShellFixture() : h(gameOptions()) {
    // Registered first, so that the test scene can be loaded by name later.
    registerTestGame(h.engine().scenes().registry());
    h.engine().scenes().loadScene(MainGameController::kMainSceneName, engine::LoadMode::Single);
    h.step();
}

TestGame_Controller* ShellFixture::enterTestGame() {
    shell().SetMyState(GameState::Ingame, std::string(kTestGameScene));
    return waitForNewController(nullptr);
}

TestGame_Controller* ShellFixture::waitForNewController(const TestGame_Controller* previous) {
    // By instance id: a new controller may be given the memory of the one it replaces.
    const uint64_t previousId = previous ? previous->instanceId() : 0;
    const bool up = h.stepUntil(
        [&] {
            TestGame_Controller* game = liveTestGame();
            return game && game->instanceId() != previousId && !shell().IsChangingScene();
        },
        5);
    if (!up) return nullptr;
    h.step();  // its first frame (onStart)
    return liveTestGame();
}

void ShellFixture::waitForSceneChanges() {
    if (!h.stepUntil([&] { return !shell().IsChangingScene(); }, 5)) ADD_FAILURE() << "a scene change hangs";
    h.step();
}

}  // namespace test
