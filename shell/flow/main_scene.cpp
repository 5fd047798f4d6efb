#include "shell/flow/main_scene.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "shell/flow/main_game_controller.h"
#include "shell/progress/data_manager.h"

namespace {

// ---- Designer values of the main scene ----
struct MainSceneValues {
    const char* storeObject = "DataManager";
    const char* controllerObject = "MainGameController";
};
constexpr MainSceneValues kValues;
// -------------------------------------------

// The interface root (menu, overlay, curtain) made by the interface builder, or null without one.
engine::GameObject* AddInterfaceRoot(engine::Scene& scene) {
    engine::log::info("main scene '" + scene.name() +
                      "': this build has no interface root; the shell runs without one");
    return nullptr;
}

}  // namespace

MainGameController* addShellObjects(engine::Scene& scene, const ServiceObjectsBuilder& addServiceManagers) {
    engine::GameObject::create(kValues.storeObject, scene)->addComponent<DataManager>();
    if (addServiceManagers) addServiceManagers(scene);
    AddInterfaceRoot(scene);
    auto* controller =
        engine::GameObject::create(kValues.controllerObject, scene)->addComponent<MainGameController>();
    return controller;
}

void buildMainScene(engine::Scene& scene, const ServiceObjectsBuilder& addServiceManagers) {
    addShellObjects(scene, addServiceManagers);
}
