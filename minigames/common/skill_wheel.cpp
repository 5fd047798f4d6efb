/*
 * Runs the one spin of a skill wheel, from the button press to the skill handed to the game. Each
 * button first claims the host's spin, then settles its price in stars or an advertisement, and
 * then starts the wheel; a failed price gives the claim back. The claim is held twice, as a flag
 * on the host that blocks its other wheels and as a flag here that marks which wheel may release
 * it. When the wheel stops, its callback passes the piece index to the host.
 */
#include "minigames/common/skill_wheel.h"

#include <array>
#include <string>

#include "minigames/common/state_names.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/spin_wheel.h"
#include "platform/ui/text.h"
#include "shell/interface/main_ui.h"
#include "shell/interface/widgets.h"
#include "shell/overlay/in_game_ui.h"
#include "shell/progress/data_manager.h"
#include "shell/sound/sound_manager.h"

namespace minigames {

const char* SkillWheelTypeName(SKILL_WHEEL_TYPE type) {
    static constexpr std::array<const char*, 3> kNames = {"FREE", "FEE", "NONE"};
    return minigames::NameIn(kNames, type);
}

SKILL_WHEEL_TYPE WheelForRecord(const std::vector<SKILL_WHEEL_TYPE>& listShowWheel, int record,
                                const char* gameName) {
    if (listShowWheel.empty()) {
        engine::log::warn(std::string(gameName) + ": no wheel order is set; no skill wheel is offered");
        return SKILL_WHEEL_TYPE::NONE;
    }
    const int count = static_cast<int>(listShowWheel.size());
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again: record -1 with 3 entries gives -1, then 2, the last entry.
    const int index = ((record % count) + count) % count;
    return listShowWheel[static_cast<size_t>(index)];
}

int SkillWheelHost::StarBalance() const {
    const DataManager* store = DataManager::Instance.get();
    return store ? store->Star : 0;
}

bool SkillWheelHost::TakeStars(int fee) {
    DataManager* store = DataManager::Instance.get();
    // A negative fee must be refused, because the negation below would turn it into a gift of
    // stars.
    if (!store || fee < 0 || store->Star < fee) return false;
    store->CollectStar(-fee);  // the store's own field and stored value together, flushed
    return true;
}

void SkillWheelHost::ShowRewardedAds(RewardedAdsType placement, RewardedAdsCallback callback) {
    AdsLink::ShowRewardedAds(placement, std::move(callback));
}

SkillWheelHost* SkillWheel::Host() const {
    // The host is kept as a Behaviour so that the reference can follow its lifetime; the dynamic
    // cast crosses over to its other base class and gives null for a null pointer.
    return dynamic_cast<SkillWheelHost*>(host_.get());
}

bool SkillWheel::IsSpinning() const {
    return SpinWheel && SpinWheel->isSpinning();
}

void SkillWheel::onStart() {
    if (SpinWheel) SpinWheel->spinDuration = static_cast<float>(SpinTime);
    if (MainUI::Instance && MainUI::Instance->InGameUI)
        ui::SetText(TxtLevel, MainUI::Instance->InGameUI->GetLevelText());
}

bool SkillWheel::ClaimSpin(const char* request) {
    SkillWheelHost* host = Host();
    // The first reason that applies is the one reported, and the null checks stand before the
    // calls that need the pointer.
    const char* refusal = nullptr;
    if (claimedHere_)
        refusal = "this wheel has spun already";
    else if (!host)
        refusal = "the wheel has no game to give a skill to";
    else if (host->SpinTaken())
        refusal = "the match's one spin is taken";
    else if (host->HasSkill())
        refusal = "a skill is stored already";
    else if (!SpinWheel)
        refusal = "the panel has no wheel";
    else if (!(SpinWheel->totalChance() > 0))
        refusal = "no piece of the wheel can win";
    if (refusal) {
        lastRefusal_ = refusal;
        engine::log::info(std::string("SkillWheel: ") + request + " refused: " + refusal);
        return false;
    }
    lastRefusal_.clear();
    // Claimed before any payment, so a second request is refused while an advertisement is still
    // running.
    host->spinTaken_ = true;
    claimedHere_ = true;
    return true;
}

void SkillWheel::ReleaseSpin() {
    // Only the wheel that made the claim may clear the host's flag; otherwise it could free a spin
    // held by another wheel.
    if (!claimedHere_) return;
    claimedHere_ = false;
    if (SkillWheelHost* host = Host()) host->spinTaken_ = false;
}

void SkillWheel::OnWheelClickNoFee() {
    SoundManager::PlaySFX(SFXID::UIClick);
    if (!ClaimSpin("free spin")) return;
    OnWheelClickNoSound();
}

void SkillWheel::OnWheelClickWithFee(int fee) {
    SoundManager::PlaySFX(SFXID::UIClick);
    if (!ClaimSpin("star spin")) return;
    // The claim just made has checked that the host exists, so it is used here without a test.
    if (!Host()->TakeStars(fee)) {
        lastRefusal_ = "too few stars";
        engine::log::info("SkillWheel: star spin refused: " + std::to_string(fee) + " stars asked, " +
                          std::to_string(Host()->StarBalance()) + " owned");
        ReleaseSpin();
        return;
    }
    OnWheelClickNoSound();
}

void SkillWheel::OnWheelClickWithAds() {
    SoundManager::PlaySFX(SFXID::UIClick);
    if (!ClaimSpin("advertisement spin")) return;
    // The answer may come after the panel is gone, so the callback holds a Ref and tests it
    // instead of capturing this.
    engine::Ref<SkillWheel> self = this;
    Host()->ShowRewardedAds(RewardedAdsType::RV_BoosterSpin, [self](RewardedAdsType type, bool result) {
        if (self) self->CallbackRewardedAds(type, result);
    });
}

void SkillWheel::CallbackRewardedAds(RewardedAdsType type, bool result) {
    if (type != RewardedAdsType::RV_BoosterSpin || !result) {
        lastRefusal_ = "the advertisement did not pay";
        ReleaseSpin();  // the player may try again
        return;
    }
    OnWheelClickNoSound();
}

void SkillWheel::OnWheelClickNoSound() {
    // The buttons arrive here with the claim already made; a direct call has to make its own.
    if (!claimedHere_ && !ClaimSpin("spin")) return;
    if (IsSpinning()) return;
    SoundManager::PlaySFX(SFXID::Spin);
    engine::Ref<SkillWheel> self = this;
    // Set before the spin starts, so the end of the spin finds its handler in place.
    SpinWheel->onSpinEnd = [self](const engine::WheelPiece& piece) {
        if (self) self->HandleSpinEnd(piece);
    };
    SpinWheel->spin();
    if (!SpinWheel->isSpinning()) {  // no piece can win: the wheel said why
        lastRefusal_ = "no piece of the wheel can win";
        ReleaseSpin();
        return;
    }
    ui::SetShown(GOBtnSpin, false);
    ui::SetShown(GOBtnSpin2, false);
}

void SkillWheel::HandleSpinEnd(const engine::WheelPiece& wheelPiece) {
    SkillWheelHost* host = Host();
    if (!host) {
        engine::log::warn("SkillWheel: the spin ended with no game to give its skill to");
        return;
    }
    // Store first: the skill button shows the icon of the stored skill.
    host->StoreSkill(wheelPiece.Index);
    host->ShowSkill();
    host->HideBoostSpin();
}

}  // namespace minigames
