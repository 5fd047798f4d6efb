/*
 * Runs a red light, green light match from its canvas: it starts play, switches the lights,
 * animates the counter, reports the result and serves the skill wheels. StartGame acts once and
 * sets a timer that leads to RealStartGame, which opens the first green phase. A win also goes
 * through a timer, with a flag against a second one, while Fail reports the loss directly. Skill
 * requests from the wheels are handed on to SkillManager. started_, offered_ and the match result
 * decide what the skill and spin buttons still do.
 */
#include "minigames/redlight/canvas_manager.h"

#include <algorithm>
#include <string>

#include "minigames/arcade/common/level_record.h"
#include "minigames/redlight/configs.h"
#include "minigames/redlight/detector.h"
#include "minigames/redlight/game_manager.h"
#include "minigames/redlight/player.h"
#include "minigames/redlight/skill_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/flow/main_game_controller.h"
#include "shell/interface/main_ui.h"
#include "shell/interface/widgets.h"
#include "shell/sound/sound_manager.h"

namespace Game2 {

engine::InstanceRef<Velor_Game_CanvasManager> Velor_Game_CanvasManager::MyInstance;

namespace {

// A wheel's panel is the game object that carries the wheel component. An unset wheel gives null,
// and ShowWheelPanel then does nothing.
engine::GameObject* ObjectOf(const engine::Ref<SkillWheel>& wheel) {
    return wheel ? wheel->gameObject() : nullptr;
}

void ShowWheelPanel(const engine::Ref<SkillWheel>& wheel, bool shown) {
    if (engine::GameObject* panel = ObjectOf(wheel)) panel->setActive(shown);
}

}  // namespace

// ---- Creation ------------------------------------------------------------------------------------------

void Velor_Game_CanvasManager::onCreate() {
    GamePlayController::onCreate();
    if (!MyInstance) MyInstance = this;
    level_ = arcade::ReadCurrentLevel("Game2");
    engine::log::debug("Game2: match opened; record " + std::to_string(SkillManager::GetRecord()));
    // With no shell running, this step is skipped and the match still opens.
    if (MainGameController* shell = MainGameController::Instance.get(); shell && shell->MainUI)
        shell->MainUI->SetGameState(GameState::Ingame);
}

void Velor_Game_CanvasManager::onStart() {
    pS = Player::Instance;
    ui::SetShown(GOHeader, false);
    DisplaySkillSection();
    // The opening figure is drawn while the header is hidden. Its half-second count from 100 is
    // over before the header shows, since the default camera intro alone takes 1.5 s.
    CountdownEnemy(0);
    SoundManager::StopAllSFX();
}

// ---- Play ----------------------------------------------------------------------------------------------

void Velor_Game_CanvasManager::StartGame() {
    // A second pass would set the timer again, and RealStartGame would then call StartAI once more
    // and restart the green bar.
    if (started_) {
        engine::log::warn("Game2: StartGame asked again; the match is under way");
        return;
    }
    started_ = true;
    ui::SetShown(BtnBoostSpin, false);
    // No spin is offered once the match runs; a wheel already spinning finishes and hands its skill.
    for (const auto& wheel : {SkillWheelFree, SkillWheelFeeAndAds})
        if (wheel && !wheel->IsSpinning()) ShowWheelPanel(wheel, false);
    if (GameManager::Instance) GameManager::Instance->StartGame();
    // The timer holds a ref that it tests when it fires, because the controller may be gone before
    // the camera intro ends.
    engine::Ref<Velor_Game_CanvasManager> self = this;
    invoke("RealStartGame", TimeMoveCamera, [self] {
        if (self) self->RealStartGame();
    });
}

void Velor_Game_CanvasManager::RealStartGame() {
    if (GameManager::Instance) GameManager::Instance->StartAI(0);
    ui::SetShown(GOHeader, true);
    // started_ has been true since StartGame, but startGame turns true only here, so the two
    // differ during the camera intro.
    startGame = true;
    TurnOnGreenLight();
    if (Detector::Instance) Detector::Instance->UpdateBuzzerTime();
}

void Velor_Game_CanvasManager::TurnOnGreenLight() {
    ui::SetShown(GOGreenLight, true);
    ui::SetShown(GORedLight, false);
    if (RecTFImgGreenLightRed) {
        engine::Transform* bar = RecTFImgGreenLightRed->transform();
        // Back to width 1 first; otherwise a later green phase would begin at the width the last
        // one reached. The growth to kGreenBarWidth takes exactly TimeGreenLight seconds, so the
        // bar's length shows how far the phase has run.
        bar->setLocalScale({1, 1, 1});
        engine::tween::scaleXTo(bar, kGreenBarWidth, LevelDesign().TimeGreenLight);
    }
    if (EndLine && MatLineGreen) EndLine->setSharedMaterial(MatLineGreen);
}

void Velor_Game_CanvasManager::TurnOnRedLight() {
    // Neither the green bar's width nor its tween is touched here; StopAllLights is what halts the
    // bar.
    ui::SetShown(GOGreenLight, false);
    ui::SetShown(GORedLight, true);
    if (EndLine && MatLineRed) EndLine->setSharedMaterial(MatLineRed);
}

void Velor_Game_CanvasManager::StopAllLights() {
    // Halts only the bar, at the width it has reached. The lamps and the colour of the finish line
    // stay as they are.
    if (RecTFImgGreenLightRed) engine::tween::killAll(RecTFImgGreenLightRed->transform());
}

void Velor_Game_CanvasManager::CountdownEnemy(int wave) {
    const auto& waves = LevelDesign().ListEnemyQuants;
    // A wave outside the table leaves the figure on display unchanged.
    if (wave < 0 || wave >= static_cast<int>(waves.size())) return;
    const auto& q = waves[static_cast<size_t>(wave)];
    // Half the figure is drawn and then doubled, which makes the target even. With 100 on display,
    // Min 61 and Max 81, lo is 30 and hi is 40, and a draw of 33 gives 66. Taking the smaller of
    // the two values keeps lo from exceeding half of the figure now shown.
    const int lo = std::min(currentEnemyQuant, q.Min) / 2;
    const int hi = q.Max / 2;
    const int r = engine::Random::range(lo, hi);
    engine::Ref<Velor_Game_CanvasManager> self = this;
    // currentEnemyQuant follows the display step by step instead of jumping to the target. Values
    // in between are cut to whole numbers, so 87.6 shows as 87.
    engine::tween::valueTo(this, static_cast<float>(currentEnemyQuant), static_cast<float>(2 * r),
                           kCounterSeconds, [self](float value) {
                               if (!self) return;
                               self->currentEnemyQuant = static_cast<int>(value);
                               ui::SetText(self->TxtCurrentEnemy, std::to_string(self->currentEnemyQuant));
                           });
}

// ---- Results -------------------------------------------------------------------------------------------

void Velor_Game_CanvasManager::WinDelay(float delay) {
    if (winScheduled_) return;  // one win per match, however often the finish is touched
    winScheduled_ = true;
    DecideWin();  // the finish is crossed: leaving during the dance keeps the win
    engine::Ref<Velor_Game_CanvasManager> self = this;
    // The ref is tested when the timer fires, so a controller that is gone by then reports no
    // second result.
    invoke("WinDelay", delay, [self] {
        if (self) self->Win();
    });
}

void Velor_Game_CanvasManager::Win() {
    engine::log::debug("Game2: won");
    SkillManager::AddRecord(1);
    // Raised before WinGame, so the listeners are notified before the base class is told of the
    // win.
    OnGameEnd.Raise();
    SoundManager::StopMusic();
    SoundManager::PlaySFX(SFXID::Win1);
    ui::SetShown(GOSkill, false);  // a stored skill waits for the next match, not over the result panels
    WinGame();
}

void Velor_Game_CanvasManager::Fail() {
    engine::log::debug("Game2: lost");
    // A loss raises the record by one just as a win does, so the record is not a count of wins.
    // Unlike Win, this path does not raise OnGameEnd.
    SkillManager::AddRecord(1);
    ui::SetShown(GOSkill, false);
    LoseGame();
}

void Velor_Game_CanvasManager::Revive() {
    GamePlayController::Revive();
    if (Player::Instance) Player::Instance->Revive();
    // started_ stays true through a revive, so the camera intro is not repeated and BtnBoostSpin
    // opens no wheel.
    startGame = true;
    DisplaySkillSection();  // play goes on: a skill still stored can be used again
}

// ---- Skill section -------------------------------------------------------------------------------------

void Velor_Game_CanvasManager::DisplaySkillSection() {
    if (HasSkill()) ShowSkill();
}

void Velor_Game_CanvasManager::ShowSkill() {
    // Both panels go even if a wheel is still turning, unlike in CloseWheels.
    ShowWheelPanel(SkillWheelFeeAndAds, false);
    ShowWheelPanel(SkillWheelFree, false);
    ui::SetShown(GOSkill, true);
    // With no skill stored, the button is still shown and keeps the icon it had.
    if (HasSkill() && ImgIconSkill && SkillManager::Instance)
        ImgIconSkill->setTexture(
            SkillManager::Instance->GetSkillSpriteByIndex(SkillManager::Instance->GetCurrentSkillIndex()));
}

void Velor_Game_CanvasManager::OnBtnSkillClick() {
    SoundManager::PlaySFX(SFXID::UIClick);
    // A match that has ended spends nothing: the skill is kept for the next one.
    if (CurrentResult() != LevelResult::Open || (GameManager::Instance && GameManager::Instance->GameEnd())) {
        ui::SetShown(GOSkill, false);
        return;
    }
    // The button goes before the skill acts, so a second tap finds nothing to press.
    ui::SetShown(GOSkill, false);
    if (SkillManager::Instance) SkillManager::Instance->PerformCurrentSkill();
}

void Velor_Game_CanvasManager::ShowWheel(SKILL_WHEEL_TYPE type) {
    // Remembered so that BtnBoostSpin can open the same wheel again after its panel has been
    // closed.
    offered_ = type;
    ShowWheelPanel(SkillWheelFree, type == SKILL_WHEEL_TYPE::FREE);
    ShowWheelPanel(SkillWheelFeeAndAds, type == SKILL_WHEEL_TYPE::FEE);
    ui::SetShown(BtnBoostSpin, type == SKILL_WHEEL_TYPE::FREE || type == SKILL_WHEEL_TYPE::FEE);
}

void Velor_Game_CanvasManager::CloseWheels() {
    SoundManager::PlaySFX(SFXID::UIClick);
    // A turning wheel keeps its panel, because its spin still has to finish and hand over a skill.
    for (const auto& wheel : {SkillWheelFree, SkillWheelFeeAndAds})
        if (wheel && !wheel->IsSpinning()) ShowWheelPanel(wheel, false);
}

void Velor_Game_CanvasManager::OnBtnBoostSpinClick() {
    SoundManager::PlaySFX(SFXID::UIClick);
    // A wheel opened now would be of no use: the match is running, the single skill is already
    // held, or SpinTaken reports the spin as used.
    if (started_ || HasSkill() || SpinTaken()) return;
    // Every type but FREE opens the fee wheel. ShowWheel shows this button only for FREE or FEE,
    // so NONE does not normally reach this choice.
    ShowWheelPanel(offered_ == SKILL_WHEEL_TYPE::FREE ? SkillWheelFree : SkillWheelFeeAndAds, true);
}

bool Velor_Game_CanvasManager::HasSkill() const {
    // Without a live skill manager the answer is false, and StoreSkill below then drops the index
    // it is given.
    return SkillManager::Instance && SkillManager::Instance->HasSkill();
}

void Velor_Game_CanvasManager::StoreSkill(int skillIndex) {
    if (SkillManager::Instance) SkillManager::Instance->StoreSkill(skillIndex);
}

void Velor_Game_CanvasManager::HideBoostSpin() {
    ui::SetShown(BtnBoostSpin, false);
}

// ---- State dump ----------------------------------------------------------------------------------------

void Velor_Game_CanvasManager::describeState(engine::StateFields& out) const {
    // Each of these objects may be missing, so the fields read from them fall back to empty text,
    // 0, false, -1 or "None". The same keys are therefore written in every state of the scene, and
    // two dumps can be compared field by field. The record needs no fallback, as GetRecord is
    // called without an instance.
    const Detector* doll = Detector::Instance.get();
    const GameManager* game = GameManager::Instance.get();
    const Player* player = Player::Instance.get();
    const SkillManager* skills = SkillManager::Instance.get();
    out.set("state", doll ? PhaseName(doll->CurrentPhase()) : "");
    out.set("level", level_);
    out.set("clock", doll ? doll->timer : 0.0f);
    out.set("startGame", startGame);
    out.set("buzztimer", doll ? doll->buzztimer : 0.0f);
    out.set("wave", doll ? doll->wave : 0);
    out.set("currentEnemyQuant", currentEnemyQuant);
    out.set("GameEnd", game && game->GameEnd());
    out.set("endCause", game ? EndCauseName(game->LastEndCause()) : "");
    out.set("stopmovement", game && game->stopmovement);
    out.set("roster", game ? static_cast<int>(game->enemiesList.size()) : 0);
    out.set("runnersAlive", game ? game->AliveRunners() : 0);
    out.set("playerZ", player ? player->transform()->position().z : 0.0f);
    out.set("playerDead", player && player->IsDead());
    out.set("offeredWheel", skills ? SkillWheelTypeName(skills->OfferedWheel()) : "");
    out.set("storedSkill", skills ? skills->GetCurrentSkillIndex() : -1);
    out.set("usedSkill", skills ? SkillName(skills->UsedSkill()) : "None");
    out.set("record", SkillManager::GetRecord());
}

}  // namespace Game2
