#include "shell/flow/main_scene.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"
#include "shell/flow/game_info.h"
#include "shell/flow/main_game_controller.h"
#include "shell/interface/interface_builder.h"
#include "shell/interface/main_ui.h"
#include "shell/progress/data_manager.h"

namespace {

// ---- Designer values of the main scene ----
struct MainSceneValues {
    const char* storeObject = "DataManager";
    const char* controllerObject = "MainGameController";
    const char* frameCounterLabel = "GameInfo";  // the label of the interface root that can show the fps
    bool showFrameCounter = false;               // a developer's readout, off in the game
};
constexpr MainSceneValues kValues;
// -------------------------------------------

// The interface root (menu, overlay, curtain) with its frame counter; null (logged) when it has no MainUI.
MainUI* AddInterfaceRoot(engine::Scene& scene) {
    engine::GameObject* root = buildInterfaceRoot(scene);
    MainUI* ui = root ? root->getComponent<MainUI>() : nullptr;
    if (!ui) {
        engine::log::error("scene '" + scene.name() +
                           "': the interface root has no MainUI; the shell runs without one");
        return nullptr;
    }
    if (kValues.showFrameCounter)
        if (engine::GameObject* label = root->find(kValues.frameCounterLabel))
            label->addComponent<GameInfo>()->TxtInfo = label->getComponent<engine::Text>();
    return ui;
}

}  // namespace

MainGameController* addShellObjects(engine::Scene& scene, const ServiceObjectsBuilder& addServiceManagers) {
    engine::GameObject::create(kValues.storeObject, scene)->addComponent<DataManager>();
    if (addServiceManagers) addServiceManagers(scene);
    MainUI* ui = AddInterfaceRoot(scene);
    auto* controller =
        engine::GameObject::create(kValues.controllerObject, scene)->addComponent<MainGameController>();
    controller->MainUI = ui;
    return controller;
}

void buildMainScene(engine::Scene& scene, const ServiceObjectsBuilder& addServiceManagers) {
    addShellObjects(scene, addServiceManagers);
}
