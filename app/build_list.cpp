#include "app/build_list.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace app {

void registerBuildList(engine::SceneRegistry& registry) {
    for (const char* name : kBuildList) registry.add(name, [](engine::Scene&) {});
}

bool beginRun(engine::Engine& engine, const std::string& directScene) {
    auto& scenes = engine.scenes();
    if (directScene.empty()) {
        scenes.loadSceneAsync(0, engine::LoadMode::Single);
        return true;
    }
    if (!scenes.registry().byName(directScene)) {
        engine::log::error("--scene: there is no scene named '" + directScene + "' in the build list");
        return false;
    }
    scenes.loadScene(directScene, engine::LoadMode::Single);
    return true;
}

}  // namespace app
