/*
 * Gives shell tests a mini-game with no play of its own: the controller just counts the calls it
 * gets and keeps a playing flag, and the free functions put it in a scene, register that scene and
 * find the live instance.
 */
#include "tests/support/test_game.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "shell/boot/quick_start.h"
#include "shell/flow/main_game_controller.h"
#include "tests/support/harness.h"

// A record with Win 3 gives Level 4. Without a main controller or a current record, Level keeps
// its 0.
void TestGame_Controller::onCreate() {
    GamePlayController::onCreate();
    if (MainGameController::Instance)
        if (const GamePlayData* record = MainGameController::Instance->GetCurGamePlayData())
            Level = record->Win + 1;
}

void TestGame_Controller::StartGame() {
    ++StartCount;
    Playing = true;
}

// StartCount stays as it is, so tests can tell a revive from a fresh start.
void TestGame_Controller::Revive() {
    GamePlayController::Revive();
    ++ReviveCount;
    Playing = true;
}

namespace test {

HarnessOptions gameOptions(const std::filesystem::path& dataDir) {
    HarnessOptions options;
    options.buildList = true;
    options.dataDir = dataDir;
    return options;
}

void buildTestGameScene(engine::Scene& scene, bool quickStart) {
    if (quickStart) addQuickStart(scene);
    auto* game = engine::GameObject::create("TestGame", scene)->addComponent<TestGame_Controller>();
    game->HaveRevive = true;
}

void registerTestGame(engine::SceneRegistry& registry, bool quickStart) {
    registry.add(kTestGameScene,
                 [quickStart](engine::Scene& scene) { buildTestGameScene(scene, quickStart); });
}

// The cast gives null too when the live controller belongs to another game.
TestGame_Controller* liveTestGame() {
    return dynamic_cast<TestGame_Controller*>(GamePlayController::Instance.get());
}

int loadedSceneCount(engine::Engine& engine, const std::string& name) {
    int count = 0;
    for (engine::Scene* s : engine.scenes().loadedScenes())
        if (s->name() == name) ++count;
    return count;
}

}  // namespace test
