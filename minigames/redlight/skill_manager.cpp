/*
 * Keeps at most one won skill in the settings store and spends it once in a match. At creation a
 * stored index that fits no skill is dropped, so that at start the choice between a stored skill
 * and a new wheel rests on a valid value. Using the skill changes the player or the doll's timers
 * directly, hangs the matching removal on the game's end events where one is needed, then deletes
 * the key. The store is the only place the unspent skill lives, while the offered wheel and the
 * last used skill are kept in members.
 */
#include "minigames/redlight/skill_manager.h"

#include <array>
#include <string>

#include "minigames/redlight/canvas_manager.h"
#include "minigames/redlight/configs.h"
#include "minigames/redlight/detector.h"
#include "minigames/redlight/player.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/storage/settings.h"
#include "shell/interface/widgets.h"

namespace Game2 {

engine::InstanceRef<SkillManager> SkillManager::Instance;

namespace {

engine::Settings& Store() {
    return engine::Engine::current().settings();
}

}  // namespace

const char* SkillName(int skillIndex) {
    static constexpr std::array<const char*, SkillManager::kSkillCount> kNames = {"AddTime", "SpeedBoost",
                                                                                  "Shield", "Invisible"};
    // Any index outside 0 to 3 gives "None", including the -1 that PerformCurrentSkill logs when
    // nothing is stored.
    return skillIndex >= 0 && skillIndex < SkillManager::kSkillCount ? kNames[skillIndex] : "None";
}

void SkillAddTime::PerformSkill(Player&) {
    if (Detector::Instance) Detector::Instance->timer += SkillConfig().Skill1_BonusTime;
}

void SkillManager::onCreate() {
    // A manager that is already live keeps the slot; a second one does not replace it.
    if (!Instance) Instance = this;
    CheckStoredSkill();
}

void SkillManager::onStart() {
    ShowWheelSkillAndBtnBoostSpin();
}

void SkillManager::CheckStoredSkill() {
    if (!Store().hasKey(KEY_SKILL_INDEX)) return;
    const int index = Store().getInt(KEY_SKILL_INDEX, -1);
    if (index == -1) return;
    // With no icons loaded only the skill count limits the index. With 3 icons, index 3 passes the
    // count of 4 but has no picture, so it is cleared.
    const int icons = static_cast<int>(SkillConfig().ListSpriteSkills.size());
    if (index >= 0 && index < kSkillCount && (icons == 0 || index < icons)) return;
    engine::log::warn("Game2: the stored skill " + std::to_string(index) +
                      " is none of the wheel's; it is cleared and the wheel follows the record");
    ClearSkills();
}

int SkillManager::GetRecord() {
    return Store().getInt(KEY_GAME_RECORD, 0);
}

void SkillManager::AddRecord(int add) {
    // A missing key counts as 0, so the first call with 1 stores 1.
    Store().setInt(KEY_GAME_RECORD, Store().getInt(KEY_GAME_RECORD, 0) + add);
    Store().flush();
}

bool SkillManager::HasSkill() const {
    // A stored -1 counts as no skill, the same as a missing key.
    return Store().hasKey(KEY_SKILL_INDEX) && Store().getInt(KEY_SKILL_INDEX, -1) != -1;
}

int SkillManager::GetCurrentSkillIndex() const {
    return HasSkill() ? Store().getInt(KEY_SKILL_INDEX, -1) : -1;
}

void SkillManager::StoreSkill(int skillIndex) {
    // A refused index returns before the store is touched, so a skill stored earlier stays as it
    // was.
    if (skillIndex < 0 || skillIndex >= kSkillCount) {
        engine::log::warn("Game2: a wheel piece gave skill " + std::to_string(skillIndex) +
                          ", which names no skill; nothing is stored");
        return;
    }
    Store().setInt(KEY_SKILL_INDEX, skillIndex);
    Store().flush();
}

void SkillManager::ClearSkills() {
    Store().deleteKey(KEY_SKILL_INDEX);
    Store().flush();
}

std::shared_ptr<engine::Texture> SkillManager::GetSkillSpriteByIndex(int index) const {
    const auto& icons = SkillConfig().ListSpriteSkills;
    if (index < 0 || index >= static_cast<int>(icons.size())) return nullptr;
    return icons[static_cast<size_t>(index)];
}

void SkillManager::ShowWheelSkillAndBtnBoostSpin() {
    Velor_Game_CanvasManager* canvas = Velor_Game_CanvasManager::MyInstance.get();
    if (canvas) ui::SetShown(canvas->BtnBoostSpin, false);
    // Reset before the early return, so a match with a stored skill reports NONE. Without a canvas
    // the wheel is still chosen and recorded, just not shown.
    offered_ = SKILL_WHEEL_TYPE::NONE;
    if (HasSkill()) return;
    offered_ = WheelForRecord(ListShowWheel, GetRecord(), "Game2");
    if (canvas) canvas->ShowWheel(offered_);
}

void SkillManager::PerformCurrentSkill() {
    Player* player = Player::Instance.get();
    Velor_Game_CanvasManager* canvas = Velor_Game_CanvasManager::MyInstance.get();
    const int index = GetCurrentSkillIndex();
    // The handlers outlive this call, so they hold a Ref and test it; one that runs after the
    // manager is gone does nothing.
    engine::Ref<SkillManager> self = this;
    auto handler = [self](void (SkillManager::*remove)()) {
        return [self, remove] {
            if (self) (self.get()->*remove)();
        };
    };
    switch (index) {
        case AddTimeSkill:
            if (Detector* doll = Detector::Instance.get()) {
                // Both timers move by the same amount, which keeps the gap between them: 40 and 30
                // become 55 and 45 with the default 15 seconds.
                doll->timer += AddTimeSeconds;
                doll->buzztimer += AddTimeSeconds;
            }
            break;
        case SpeedBoostSkill:
            if (player) {
                player->speedBySkill *= 2;
                player->IsSpeedBoost = true;
                // Removing the name before adding it keeps one handler per name. The removal hangs
                // on both death and game end; if both fire, the second run only sets the same
                // values again.
                player->OnPlayerDead.Remove("RemoveSpeedBoostSkill");
                player->OnPlayerDead.Add("RemoveSpeedBoostSkill",
                                         handler(&SkillManager::RemoveSpeedBoostSkill));
            }
            if (canvas) {
                canvas->OnGameEnd.Remove("RemoveSpeedBoostSkill");
                canvas->OnGameEnd.Add("RemoveSpeedBoostSkill", handler(&SkillManager::RemoveSpeedBoostSkill));
            }
            break;
        case ShieldSkill:
            if (player) {
                ui::SetShown(player->GOShield, true);
                player->IsShield = true;
            }
            if (canvas) {
                canvas->OnGameEnd.Remove("RemoveShieldSkill");
                canvas->OnGameEnd.Add("RemoveShieldSkill", handler(&SkillManager::RemoveShieldSkill));
            }
            break;
        case InvisibleSkill:
            if (player) {
                // Each body's material is saved before the swap, because RemoveInvisibleSkill has
                // no other source for it. Without MatInvisible the look stays, but the flag below
                // still hides the player.
                originalMat.clear();
                for (const auto& body : player->SkinnedMeshRenderer) {
                    if (!body) continue;
                    originalMat.emplace_back(body, body->sharedMaterial());
                    if (MatInvisible) body->setSharedMaterial(MatInvisible);
                }
                player->IsInvisible = true;
            }
            if (canvas) {
                canvas->OnGameEnd.Remove("RemoveInvisibleSkill");
                canvas->OnGameEnd.Add("RemoveInvisibleSkill", handler(&SkillManager::RemoveInvisibleSkill));
            }
            break;
        default:
            break;
    }
    // Recorded here because ClearSkills deletes the index from the store; with no skill the
    // previous value stays.
    if (index >= 0) used_ = index;
    engine::log::info(std::string("Game2: skill used: ") + SkillName(index));
    ClearSkills();
}

void SkillManager::RemoveSpeedBoostSkill() {
    if (Player* player = Player::Instance.get()) {
        player->IsSpeedBoost = false;
        ui::SetShown(player->GOSpeedBoost, false);
    }
}

void SkillManager::RemoveShieldSkill() {
    if (Player* player = Player::Instance.get()) {
        ui::SetShown(player->GOShield, false);
        player->IsShield = false;
    }
}

// The shield flag stays set through the delay, since only the delayed RemoveShieldSkill lowers it.
void SkillManager::RemoveShieldSkillDelay() {
    engine::Ref<SkillManager> self = this;
    invoke("RemoveShieldSkill", kShieldGraceSeconds, [self] {
        if (self) self->RemoveShieldSkill();
    });
}

void SkillManager::RemoveInvisibleSkill() {
    // Bodies destroyed since the swap are skipped. Emptying the list afterwards means a repeated
    // call changes no materials.
    for (const auto& [body, material] : originalMat)
        if (body) body->setSharedMaterial(material);
    originalMat.clear();
    if (Player* player = Player::Instance.get()) player->IsInvisible = false;
}

}  // namespace Game2
