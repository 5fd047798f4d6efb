#include "shell/boot/quick_start.h"

#include <algorithm>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "shell/flow/main_game_controller.h"
#include "shell/flow/main_scene.h"
#include "shell/flow/shell_links.h"

void QuickStart::onCreate() {
    if (MainGameController::Instance) return;
    if (!MainGameControllerTemplate) {
        engine::log::error("QuickStart on '" + name() +
                           "': no shell copy to start; the mini-game runs without a shell");
        return;
    }
    engine::log::info("QuickStart: no shell is running; starting the shell copy of this scene in game");
    MainGameControllerTemplate->setActive(true);  // its creation runs the shell's start
    if (!MainGameController::Instance) {
        engine::log::error("QuickStart: the shell copy did not bring up a shell controller");
        return;
    }
    MainGameController::Instance->GameStateVal = GameState::Ingame;
    // The mini-game's own record is current, so its results are kept under its name and next and retry
    // reload this scene (the main scene is never reloaded).
    MainGameController::Instance->CurScene = gameObject()->scene()->name();
    links::SetInterfaceState(GameState::Ingame);
}

void addQuickStart(engine::Scene& scene) {
    auto* holder = engine::GameObject::create("MainGameControllerTemplate", scene);
    holder->setActive(false);
    // The shell's objects are made as roots like in the main scene, then gathered under the inactive holder.
    const std::vector<engine::GameObject*> before = scene.rootObjects();
    addShellObjects(scene, {});
    for (engine::GameObject* root : scene.rootObjects()) {
        if (root == holder || std::find(before.begin(), before.end(), root) != before.end()) continue;
        root->transform()->setParent(holder->transform(), false);
    }
    auto* quickStart = engine::GameObject::create("QuickStart", scene)->addComponent<QuickStart>();
    quickStart->MainGameControllerTemplate = holder;
}
