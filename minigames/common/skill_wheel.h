#pragma once
// The skill wheel offered before a match: a panel with a spin wheel whose pieces are the game's skills (the
// piece index is the skill index), spun for free, for stars or for a rewarded advertisement. The skill won
// is handed to the game through SkillWheelHost, which each game with a skill wheel implements on its skill
// manager or canvas; the wheel itself knows no game.
//
//   OnWheelClickNoFee()      click sound, spin
//   OnWheelClickWithFee(fee) click sound; the host takes `fee` stars if the balance covers them, then spin;
//                            with too few stars nothing happens
//   OnWheelClickWithAds()    click sound, a rewarded advertisement RV_BoosterSpin; spin when it paid
//   spin                     spin sound, the panel's spin buttons hidden, the wheel turns for SpinTime s
//   HandleSpinEnd(piece)     the host stores piece.Index, shows its skill button, hides BtnBoostSpin
//
// One spin per scene and host: once a wheel has started a spin (or is waiting for its advertisement), or
// the host already holds a skill, every further request of any of the host's wheels is refused before
// anything is charged or an advertisement is asked for. A refused spin charges nothing and stores nothing.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "shell/flow/service_links.h"

namespace engine {
class GameObject;
class SpinWheel;
class Text;
struct WheelPiece;
}  // namespace engine

namespace minigames {

// Which wheel a match offers.
enum class SKILL_WHEEL_TYPE : int { FREE = 0, FEE = 1, NONE = 2, Total = 3 };

const char* SkillWheelTypeName(SKILL_WHEEL_TYPE type);

// The wheel of the match with this record: the entry at record modulo the list's count, taken as a floor
// modulo so that a negative (damaged) record still names an entry. An empty list offers none (logged, with
// `gameName` first).
SKILL_WHEEL_TYPE WheelForRecord(const std::vector<SKILL_WHEEL_TYPE>& listShowWheel, int record,
                                const char* gameName);

// What a skill wheel needs from its game. The host is a behaviour of the game's scene (its skill manager or
// canvas) that also derives from this interface.
class SkillWheelHost {
  public:
    virtual ~SkillWheelHost() = default;

    // A skill is stored (won earlier and not used yet): no wheel may spin.
    virtual bool HasSkill() const = 0;
    // Stores the skill won (a piece index of the wheel) and flushes it.
    virtual void StoreSkill(int skillIndex) = 0;
    // Hides the wheels and shows the skill button with the stored skill's icon.
    virtual void ShowSkill() = 0;
    // Hides the button shown together with an offered wheel.
    virtual void HideBoostSpin() = 0;

    // The player's star balance. By default the progress store's (0 without one).
    virtual int StarBalance() const;
    // Takes `fee` stars when the balance covers them; false (nothing taken) otherwise. By default through
    // the progress store's own operation, so the store's balance and the stored value stay one.
    virtual bool TakeStars(int fee);
    // Asks for a rewarded advertisement. By default the ads manager's.
    virtual void ShowRewardedAds(RewardedAdsType placement, RewardedAdsCallback callback);

    // The scene's one spin has been taken (or is waiting for its advertisement).
    bool SpinTaken() const { return spinTaken_; }

  private:
    friend class SkillWheel;
    bool spinTaken_ = false;
};

class SkillWheel : public engine::Behaviour {
  public:
    engine::Ref<engine::SpinWheel> SpinWheel;    // the wheel widget, its pieces in skill-index order
    engine::Ref<engine::GameObject> GOBtnSpin;   // the panel's spin button(s), hidden once a spin starts
    engine::Ref<engine::GameObject> GOBtnSpin2;  // optional second spin button, hidden with the first
    int SpinTime = 5;                            // seconds a spin lasts
    engine::Ref<engine::Text> TxtLevel;          // shows the shell's level label

    // The game's side of the wheel; `host` must be a behaviour that implements SkillWheelHost.
    template <class Host>
    void SetHost(Host* host) {
        static_assert(std::is_base_of_v<engine::Behaviour, Host> && std::is_base_of_v<SkillWheelHost, Host>);
        host_ = host;
    }
    // The live host, or null.
    SkillWheelHost* Host() const;

    // The free spin button.
    void OnWheelClickNoFee();
    // The star spin button; its fee is set on the button.
    void OnWheelClickWithFee(int fee);
    // The advertisement spin button.
    void OnWheelClickWithAds();
    // The ads manager's answer: spins after a completed RV_BoosterSpin while this wheel lives.
    void CallbackRewardedAds(RewardedAdsType type, bool result);
    // Starts the spin (after the click sound of the buttons).
    void OnWheelClickNoSound();
    // The wheel stopped on `wheelPiece`.
    void HandleSpinEnd(const engine::WheelPiece& wheelPiece);

    // Why the last request was refused ("" when it was not).
    const std::string& LastRefusal() const { return lastRefusal_; }
    bool IsSpinning() const;

    void onStart() override;

  private:
    // True (and the host's spin claimed) when a spin may be requested now; else logs why.
    bool ClaimSpin(const char* request);
    void ReleaseSpin();

    engine::Ref<engine::Behaviour> host_;
    bool claimedHere_ = false;  // this wheel holds the host's spin
    std::string lastRefusal_;
};

}  // namespace minigames
