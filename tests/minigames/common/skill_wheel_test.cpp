// The skill wheel through its host: the free, star and advertisement spins, the one spin of a scene, the
// paid spin charging through the progress store, and the wheel picked by the match record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/common/skill_wheel.h"
#include "platform/core/game_object.h"
#include "platform/storage/settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/spin_wheel.h"
#include "platform/ui/ui_builder.h"
#include "shell/progress/data_manager.h"
#include "tests/support/harness.h"

namespace {

using minigames::SKILL_WHEEL_TYPE;
using minigames::SkillWheel;

// A game's side of the wheel that writes down what it is asked, with an advertisement it answers by hand.
class FakeHost : public engine::Behaviour, public minigames::SkillWheelHost {
  public:
    // Index 0 is a real skill, so "none" has to be negative; stored starts at -1.
    bool HasSkill() const override { return stored >= 0; }
    void StoreSkill(int skillIndex) override {
        stored = skillIndex;
        calls.push_back("store " + std::to_string(skillIndex));
    }
    void ShowSkill() override { calls.emplace_back("show skill"); }
    void HideBoostSpin() override { calls.emplace_back("hide boost"); }
    void ShowRewardedAds(RewardedAdsType placement, RewardedAdsCallback callback) override {
        // The callback is kept rather than answered, so a test decides when the advertisement
        // ends, with which placement, and whether it paid.
        adPlacement = placement;
        pendingAd = std::move(callback);
    }

    int stored = -1;
    std::vector<std::string> calls;
    RewardedAdsType adPlacement = RewardedAdsType::Total;
    RewardedAdsCallback pendingAd;
};

class SkillWheelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::GameObject* canvas = engine::createCanvas("Canvas");
        host = canvas->addComponent<FakeHost>();
        wheel = MakeWheel(canvas);
        h.step(1);
    }

    SkillWheel* MakeWheel(engine::GameObject* canvas) {
        // Each wheel sits on its own child of the canvas, so a test can make a second one that
        // answers to the same host.
        engine::RectTransform* rt =
            engine::createRect("Wheel", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {800, 800});
        auto* spin = rt->gameObject()->addComponent<engine::SpinWheel>();
        const float chances[] = {0, 0, 1, 0};  // only the shield can win
        // Piece i carries index i. With only chances[2] above zero, each finished spin must store
        // 2, which the tests rely on.
        for (int i = 0; i < 4; ++i)
            spin->pieces.push_back({i, 0, "S" + std::to_string(i), nullptr, chances[i]});
        auto* w = rt->gameObject()->addComponent<SkillWheel>();
        w->SpinWheel = spin;
        w->GOBtnSpin = engine::GameObject::create("BtnSpin", canvas->transform());
        w->GOBtnSpin2 = engine::GameObject::create("BtnSpinAds", canvas->transform());
        // The tests' waits are built on these two seconds: 1.5 s is still turning, 2.5 s is past
        // the stop.
        w->SpinTime = 2;
        w->SetHost(host);
        return w;
    }

    // A progress store holding `stars`.
    DataManager* Store(int stars) {
        auto* store = engine::GameObject::create("DataManager")->addComponent<DataManager>();
        // The balance goes into the field and the setting alike, so a charge that reached only one
        // of them would show as a difference.
        store->Star = stars;
        h.engine().settings().setInt("Star", stars);
        return store;
    }

    // The pointers below lead to components owned by their game objects. Once a test destroys the
    // wheel's object, wheel must not be used again.
    test::Harness h;
    FakeHost* host = nullptr;
    SkillWheel* wheel = nullptr;
};

TEST_F(SkillWheelTest, AFreeSpinHandsTheSkillWonToTheHostWhenTheWheelStops) {
    wheel->OnWheelClickNoFee();
    EXPECT_TRUE(wheel->IsSpinning());
    EXPECT_FALSE(wheel->GOBtnSpin->activeSelf());
    EXPECT_FALSE(wheel->GOBtnSpin2->activeSelf());
    h.stepSeconds(1.5);
    EXPECT_TRUE(host->calls.empty()) << "the wheel turns for its SpinTime";
    h.stepSeconds(1.0);
    // The whole list is compared, so the order counts too: the skill is stored before it is shown,
    // and the boost offer goes last.
    EXPECT_EQ(host->calls, (std::vector<std::string>{"store 2", "show skill", "hide boost"}));
}

TEST_F(SkillWheelTest, OneSpinPerSceneAcrossTheHostsWheels) {
    // Built on the same canvas and so given the same host: the spin already taken has to be known
    // beyond the wheel that took it.
    SkillWheel* other = MakeWheel(host->gameObject());
    h.step(1);
    wheel->OnWheelClickNoFee();
    other->OnWheelClickNoFee();
    EXPECT_FALSE(other->IsSpinning());
    EXPECT_EQ(other->LastRefusal(), "the match's one spin is taken");
    h.stepSeconds(2.5);
    wheel->OnWheelClickNoFee();
    EXPECT_FALSE(wheel->IsSpinning());
    // Three calls are one full round of store, show and hide; a second spin would have added more.
    EXPECT_EQ(host->calls.size(), 3u) << "one skill stored, once";
}

TEST_F(SkillWheelTest, AStoredSkillRefusesEverySpin) {
    // Set by hand, with no spin made, so the refusal can come only from what the host reports.
    host->stored = 1;
    wheel->OnWheelClickNoFee();
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_EQ(wheel->LastRefusal(), "a skill is stored already");
}

TEST_F(SkillWheelTest, AStarSpinTakesTheFeeThroughTheStoreOrNothingAtAll) {
    DataManager* store = Store(3);
    // The fee of 5 is above the balance of 3. The refusal must leave the wheel free, because the
    // next request, for 2, has to succeed and leave 1.
    wheel->OnWheelClickWithFee(5);
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_EQ(store->Star, 3) << "too few stars: nothing charged";
    EXPECT_EQ(wheel->LastRefusal(), "too few stars");

    wheel->OnWheelClickWithFee(2);
    EXPECT_TRUE(wheel->IsSpinning());
    EXPECT_EQ(store->Star, 1) << "the store's balance";
    EXPECT_EQ(h.engine().settings().getInt("Star", -1), 1) << "and its stored value, together";

    // One star is left and the fee is one, so the balance would cover it; the refusal has to come
    // from the spin under way.
    wheel->OnWheelClickWithFee(1);  // a second request while it spins
    EXPECT_EQ(store->Star, 1) << "refused before anything is charged";
    h.stepSeconds(2.5);
    wheel->OnWheelClickWithFee(1);  // and after the spin
    EXPECT_EQ(store->Star, 1);
    EXPECT_EQ(host->stored, 2);

    // The next result written by the store keeps the paid balance (no refund).
    store->CollectCash(100);
    EXPECT_EQ(h.engine().settings().getInt("Star", -1), 1);
}

TEST_F(SkillWheelTest, AStarSpinWithoutAStoreIsRefused) {
    wheel->OnWheelClickWithFee(2);
    EXPECT_FALSE(wheel->IsSpinning());
    // Waits out a whole spin, to show that nothing was started that would hand over a skill later.
    h.stepSeconds(2.5);
    EXPECT_EQ(host->stored, -1);
}

TEST_F(SkillWheelTest, AnAdvertisementSpinsOnlyWhenItPaidForThisWheel) {
    struct Case {
        RewardedAdsType type;
        bool paid;
        bool spins;
    };
    // All cases run on one wheel, so the order matters: the first two must leave it free to ask
    // again, and the one that spins has to be last. The first fails on payment, the second on
    // placement.
    for (const Case c :
         {Case{RewardedAdsType::RV_BoosterSpin, false, false}, Case{RewardedAdsType::RV_Revive, true, false},
          Case{RewardedAdsType::RV_BoosterSpin, true, true}}) {
        wheel->OnWheelClickWithAds();
        ASSERT_TRUE(host->pendingAd) << "an advertisement was asked for";
        EXPECT_EQ(host->adPlacement, RewardedAdsType::RV_BoosterSpin);
        wheel->OnWheelClickWithAds();  // a second tap while the first advertisement runs
        // Taken out and cleared before the call, so the assertion in the next round can pass only
        // on a new request. A move alone does not promise to leave the callback empty.
        RewardedAdsCallback answer = std::move(host->pendingAd);
        host->pendingAd = nullptr;
        answer(c.type, c.paid);
        EXPECT_EQ(wheel->IsSpinning(), c.spins) << RewardedAdsTypeName(c.type) << " paid " << c.paid;
    }
    h.stepSeconds(2.5);
    EXPECT_EQ(host->stored, 2);
}

TEST_F(SkillWheelTest, AnAnswerAfterTheWheelIsGoneDoesNothing) {
    wheel->OnWheelClickWithAds();
    // Held by the test, the answer outlives the wheel. The host sits on the canvas, not on the
    // wheel's object, so it can still be read at the end.
    RewardedAdsCallback answer = std::move(host->pendingAd);
    engine::destroy(wheel->gameObject());
    h.step(1);
    answer(RewardedAdsType::RV_BoosterSpin, true);
    h.stepSeconds(2.5);
    EXPECT_EQ(host->stored, -1);
}

TEST(SkillWheelChoice, TheRecordPicksTheEntryByFloorModulo) {
    const std::vector<SKILL_WHEEL_TYPE> order{SKILL_WHEEL_TYPE::FREE, SKILL_WHEEL_TYPE::FEE,
                                              SKILL_WHEEL_TYPE::NONE};
    struct Case {
        int record;
        SKILL_WHEEL_TYPE wheel;
    };
    // With three entries, record 4 gives 4 - 3 = 1, FEE. Record -1 wraps to 2, NONE, where the
    // plain % of C++ would give -1 and index outside the list; -3 gives 0, FREE.
    for (const Case c :
         {Case{0, SKILL_WHEEL_TYPE::FREE}, Case{1, SKILL_WHEEL_TYPE::FEE}, Case{2, SKILL_WHEEL_TYPE::NONE},
          Case{4, SKILL_WHEEL_TYPE::FEE}, Case{-1, SKILL_WHEEL_TYPE::NONE}, Case{-3, SKILL_WHEEL_TYPE::FREE}})
        EXPECT_EQ(minigames::WheelForRecord(order, c.record, "Test"), c.wheel) << "record " << c.record;
    // An empty list has no length to divide by and falls back to NONE. With two entries record 2
    // wraps to 0, so the divisor is the list's own length.
    EXPECT_EQ(minigames::WheelForRecord({}, 3, "Test"), SKILL_WHEEL_TYPE::NONE);
    EXPECT_EQ(minigames::WheelForRecord({SKILL_WHEEL_TYPE::FREE, SKILL_WHEEL_TYPE::FEE}, 2, "Test"),
              SKILL_WHEEL_TYPE::FREE);
}

}  // namespace
