/*
 * Maps scene names to the functions that fill them, and picks the scene a run starts in.
 * Registration walks the build list and asks builderFor for each name, so the registry gets the
 * game's scenes in build order and the developer scenes after them. beginRun depends on that
 * registry: it loads the boot scene by index 0 and looks a requested scene up by name, so
 * registration has to come first.
 */
#include "app/build_list.h"

#include "app/dev_scenes.h"
#include "minigames/arcade/babyrun/scene.h"
#include "minigames/arcade/dodgebullets/scene.h"
#include "minigames/arcade/imposter/scene.h"
#include "minigames/arcade/matchtwo/scene.h"
#include "minigames/arcade/memorize/scene.h"
#include "minigames/floortopic/scene.h"
#include "minigames/glassbridge/scene.h"
#include "minigames/redlight/scene.h"
#include "minigames/tugofwar/scene.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "services/service_objects.h"
#include "shell/boot/boot_scene.h"
#include "shell/flow/main_game_controller.h"
#include "shell/flow/main_scene.h"
#include "shell/flow/shell_links.h"

namespace app {
namespace {

// The outside-service managers of the main scene (ads, remote configuration and analytics, attribution).
void addServiceManagers(engine::Scene& scene) {
    addServiceObjects(scene);
}

// Names are compared by their exact text with the entries of kBuildList. A misspelt name does not
// fail here: it falls through to the empty builder at the end.
engine::SceneBuilder builderFor(std::string_view name) {
    if (name == "Boot") return buildBootScene;
    // buildMainScene takes a second argument, the function that adds the services, so a lambda
    // fits it to the one-argument builder.
    if (name == "0_Main") return [](engine::Scene& scene) { buildMainScene(scene, addServiceManagers); };
    if (name == "14_Match_Two") return buildMatchTwoScene;
    if (name == "16_Memorize") return buildMemorizeScene;
    if (name == "17_Imposter") return buildImposterScene;
    if (name == "18_Baby_Run") return buildBabyRunScene;
    if (name == "2_Red_Light") return Game2::buildRedLightScene;
    if (name == "10_Glass_Bridge") return buildGlassBridgeScene;
    if (name == "15_Dodge_Bullets") return buildDodgeBulletsScene;
    if (name == "13_Tug_Of_War") return buildTugOfWarScene;
    if (name == "1_Floor_Topic") return buildFloorTopicScene;
    return [](engine::Scene&) {};  // a mini-game not built yet: an empty scene
}

}  // namespace

void registerBuildList(engine::SceneRegistry& registry) {
    for (const char* name : kBuildList) registry.add(name, builderFor(name));
    registerDevScenes(registry);
}

bool beginRun(engine::Engine& engine, const std::string& directScene) {
    auto& scenes = engine.scenes();
    // "Boot" is kBuildList[0], so asking for it by name takes the same path as asking for nothing.
    if (directScene.empty() || directScene == kBuildList[0]) {
        scenes.loadSceneAsync(0, engine::LoadMode::Single);
        return true;
    }
    if (isDevScene(directScene)) {  // a test bed opens on its own, without the shell
        scenes.loadScene(directScene, engine::LoadMode::Single);
        return true;
    }
    // Checked before the main scene is loaded, so an unknown name ends the run with nothing
    // loaded.
    if (!scenes.registry().byName(directScene)) {
        engine::log::error("--scene: there is no scene named '" + directScene + "' in the build list");
        return false;
    }
    // The main scene without the splash, then the scene entered as if its menu entry had been chosen.
    scenes.loadScene(MainGameController::kMainSceneName, engine::LoadMode::Single);
    if (directScene == MainGameController::kMainSceneName) return true;
    // Read straight after loadScene, so the main scene's controller must be in place by the time
    // that call returns.
    if (!MainGameController::Instance) {
        engine::log::error("--scene: the main scene has no shell controller, so '" + directScene +
                           "' cannot be entered");
        return false;
    }
    // A false result means that no menu entry stands for the scene; the controller is then moved
    // to Ingame with the scene's name.
    if (!links::ChooseMenuEntry(directScene)) {
        MainGameController::Instance->SetMyState(GameState::Ingame, directScene);
        engine::log::info("--scene: '" + directScene + "' has no menu entry; entered directly");
    }
    return true;
}

}  // namespace app
