/*
 * Turns clicks on the level panels into changes of the game flow, then hides the panels and the
 * joystick. The handlers look up the flow at each click and do nothing without it, which leaves
 * the panel on screen.
 */
#include "minigames/floortopic/ui_manager.h"

#include "minigames/floortopic/game_flow_manager.h"
#include "platform/ui/joystick.h"
#include "shell/flow/singleton.h"

namespace Game1 {

engine::InstanceRef<UIManager> UIManager::Instance;

void UIManager::onCreate() {
    if (Instance && Instance.get() != this) return shell::RetireDuplicate(*this, "Game1::UIManager");
    Instance = this;
}

void UIManager::ClearAllUI() {
    for (const auto& panel : {TapToPlayUI, NextLevelUI, ContinueLevelUI, RestartLevelUI})
        if (panel) panel->setActive(false);
    if (DynamicJoystick) DynamicJoystick->gameObject()->setActive(false);
}

void UIManager::OnBtnTapToPlayClick() {
    GameFlowManager* flow = GameFlowManager::MyInstance.get();
    if (!flow) return;
    // Only raises a flag for the flow to read; unlike the other buttons it switches no state
    // itself.
    flow->IsTappedToPlay = true;
    ClearAllUI();
}

void UIManager::OnNextLevelUIBtnClick() {
    GameFlowManager* flow = GameFlowManager::MyInstance.get();
    if (!flow) return;
    // The level changes before the switch, so START_LEVEL is entered with the new level already
    // set.
    flow->IncreaseLevel();
    flow->SwitchState(GameFlowManager::STATE::START_LEVEL);
    ClearAllUI();
}

void UIManager::OnContinueLevelBtnClick() {
    GameFlowManager* flow = GameFlowManager::MyInstance.get();
    if (!flow) return;
    flow->SwitchState(GameFlowManager::STATE::START_LEVEL);
    ClearAllUI();
}

void UIManager::OnRestartLevelBtnClick() {
    GameFlowManager* flow = GameFlowManager::MyInstance.get();
    if (!flow) return;
    flow->RestartLevel();
    flow->SwitchState(GameFlowManager::STATE::START_LEVEL);
    ClearAllUI();
}

}  // namespace Game1
