/*
 * Switches the level's canvas between its before-play, in-play and end states and keeps the clock
 * text current. The game manager calls the three state handlers, which set what is visible and
 * where the canvas sorts against the shell's. A won skill comes in through ShowSkill, which puts
 * the skill button in place of the wheels, and is spent by a click that the skill manager accepts.
 */
#include "minigames/glassbridge/canvas_manager.h"

#include <cmath>
#include <string>

#include "minigames/glassbridge/game_manager.h"
#include "minigames/glassbridge/skill_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/interface/main_ui.h"
#include "shell/interface/widgets.h"
#include "shell/overlay/in_game_ui.h"
#include "shell/sound/sound_manager.h"

namespace Game10 {

engine::InstanceRef<CanvasManager> CanvasManager::Instance;

namespace {

// The shell's level label, shown before play and hidden during it.
void ShowLevelLabel(bool shown) {
    const MainUI* root = MainUI::Instance.get();
    if (!root || !root->InGameUI || !root->InGameUI->TxtLevel) return;
    // The label's parent is switched when it has one, so whatever else sits under that parent goes
    // along with the text.
    if (engine::GameObject* pill = root->InGameUI->TxtLevel->gameObject()->parent()) {
        pill->setActive(shown);
    } else {
        root->InGameUI->TxtLevel->gameObject()->setActive(shown);
    }
}

void SetOrder(const engine::Ref<engine::Canvas>& canvas, int order) {
    if (canvas) canvas->sortingOrder = order;
}

float Timer() {
    return GameManager::MyInstance ? GameManager::MyInstance->Timer : 0.0f;
}

}  // namespace

void CanvasManager::onCreate() {
    // The first canvas created keeps the role; a later one leaves Instance alone.
    if (!Instance) Instance = this;
    ui::SetShown(GODetectClick, false);
}

void CanvasManager::onUpdate() {
    // IsStartGame stays false while the path is shown, so the text written by
    // HandleBeforeStartGame stands until the clock runs.
    if (GameManager::MyInstance && GameManager::MyInstance->IsStartGame())
        ui::SetText(TxtTimer, TimeToString(Timer()));
}

void CanvasManager::HandleBeforeStartGame() {
    ShowLevelLabel(true);
    ui::SetShown(GOTimer, false);
    ui::SetText(TxtTimer, TimeToString(Timer()));
    ui::SetShown(GOTutorial, true);
    SetOrder(CanvasOrder3, kOrderBeforePlay);
}

void CanvasManager::HandleStartGame() {
    // This runs at tap to play, so the tap area and the clock appear while the path is still being
    // shown.
    ui::SetShown(GODetectClick, true);
    ui::SetShown(GOTimer, true);
    ui::SetShown(GOTutorial, false);
    ShowLevelLabel(false);
    SetOrder(CanvasOrder3, kOrderInPlay);
    if (BtnBoostSpin) BtnBoostSpin->gameObject()->setActive(false);
    // The wheels stand over the bridge: one still offered is withdrawn; one spinning finishes its spin.
    for (const auto* wheel : {&SkillWheelFree, &SkillWheelFeeAndAds})
        if (*wheel && !(*wheel)->IsSpinning()) ShowWheel(*wheel, false);
}

void CanvasManager::HandleEndGame() {
    ui::SetShown(GODetectClick, false);
    ui::SetShown(GOTimer, false);
    SetOrder(CanvasOrder3, kOrderBeforePlay);
    // An unused skill stays stored for the next match; the level label is the shell's again.
    ui::SetShown(GOSkill, false);
    ShowLevelLabel(true);
}

std::string CanvasManager::TimeToString(float time) {
    if (!(time > 0)) time = 0;  // NaN or below zero reads 0:00
    // Rounding to whole milliseconds first keeps float noise out of the digits, and the later
    // divisions cut down. For 3605.07 s, ms is 3605070, seconds is 3605 % 3600 = 5 and hundredths
    // is 70 / 10 = 7, which reads "5:07".
    const long long ms = std::llround(static_cast<double>(time) * 1000.0);
    const long long seconds = (ms / 1000) % 3600;
    const long long hundredths = (ms % 1000) / 10;
    return std::to_string(seconds) + ":" + (hundredths < 10 ? "0" : "") + std::to_string(hundredths);
}

void CanvasManager::ShowWheel(const engine::Ref<SkillWheel>& wheel, bool shown) {
    if (wheel) wheel->gameObject()->setActive(shown);
}

void CanvasManager::ShowSkill() {
    ShowWheel(SkillWheelFeeAndAds, false);
    ShowWheel(SkillWheelFree, false);
    ui::SetShown(GOSkill, true);
    const SkillManager* skills = SkillManager::Instance.get();
    // The button is shown whether or not an icon is found; without one it keeps the texture it
    // had.
    if (skills && skills->HasSkill() && ImgIconSkill) {
        if (auto icon = skills->GetSkillSpriteByIndex(skills->GetCurrentSkillIndex())) {
            ImgIconSkill->setTexture(icon);
        } else {
            engine::log::warn("CanvasManager: no icon for the stored skill " +
                              std::to_string(skills->GetCurrentSkillIndex()));
        }
    }
}

void CanvasManager::OnBtnSkillClick() {
    SoundManager::PlaySFX(SFXID::UIClick);
    SkillManager* skills = SkillManager::Instance.get();
    if (!skills) return;
    // Asked before anything changes, so a refusal leaves both the button and the stored skill as
    // they were.
    if (!skills->CanPerformCurrentSkill()) {
        engine::log::info("CanvasManager: the skill cannot be used just now; the button stays");
        return;
    }
    ui::SetShown(GOSkill, false);
    skills->PerformCurrentSkill();
}

}  // namespace Game10
