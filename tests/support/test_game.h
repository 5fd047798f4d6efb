#pragma once
// A small mini-game for the shell's tests and benchmarks: registers as the mini-game controller, reads its
// level from the current record, and wins, loses or revives on command. It lives only in the tests' build
// lists.
#include <filesystem>
#include <string>

#include "platform/core/object.h"
#include "shell/flow/game_play_controller.h"

namespace engine {
class Engine;
class Scene;
class SceneRegistry;
}  // namespace engine

class TestGame_Controller : public GamePlayController {
  public:
    int Level = 0;  // Win + 1 of the current record at creation; 0 when there was none
    int StartCount = 0;
    int ReviveCount = 0;
    bool Playing = false;

    void onCreate() override;
    void StartGame() override;
    void Revive() override;
};

namespace test {

inline constexpr const char* kTestGameScene = "99_Test_Game";

struct HarnessOptions;
// Harness options with the game's build list, on `dataDir` (empty: a fresh temporary folder).
HarnessOptions gameOptions(const std::filesystem::path& dataDir = {});

// The test mini-game's scene; with `quickStart` it carries the quick start and its shell copy.
void buildTestGameScene(engine::Scene& scene, bool quickStart);
// Adds "99_Test_Game" to the end of the build list.
void registerTestGame(engine::SceneRegistry& registry, bool quickStart = true);

// The live test controller, or null.
TestGame_Controller* liveTestGame();
// Counts the loaded scenes named `name`.
int loadedSceneCount(engine::Engine& engine, const std::string& name);

}  // namespace test
