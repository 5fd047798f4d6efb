#pragma once
// The game's build list and how a run begins.
#include <string>

namespace engine {
class Engine;
class SceneRegistry;
}  // namespace engine

namespace app {

// Scene names in build order; they are keys of stored progress, so they never change.
inline constexpr const char* kBuildList[] = {
    "Boot",         "0_Main",      "2_Red_Light",      "10_Glass_Bridge", "13_Tug_Of_War", "1_Floor_Topic",
    "14_Match_Two", "16_Memorize", "15_Dodge_Bullets", "17_Imposter",     "18_Baby_Run"};

// Registers every scene of the build list with its builder (scenes not built yet are empty).
void registerBuildList(engine::SceneRegistry& registry);

// Starts the run: the boot scene, or with `directScene` that scene entered as if chosen from the menu.
// False (with a log line) when the scene is unknown.
bool beginRun(engine::Engine& engine, const std::string& directScene);

}  // namespace app
