// The spin popup: the free spin with its five-minute countdown over the free-spin control, the paid spin,
// what each kind of piece pays, and the medal popup.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/ui/spin_wheel.h"
#include "shell/menu/time_counter.h"
#include "tests/shell/menu/menu_fixture.h"

namespace {

const std::string kSpin = "MainUI/MainMenu/ObjSpin";
const std::string kPanel = kSpin + "/Panel";
const std::string kMedal = "MainUI/MainMenu/ObjPopupMedalEarn";

class SpinTest : public MenuFixture {
  protected:
    engine::SpinWheel& wheel() { return *menu().Wheel; }
    // Every spin lands on this one piece.
    void OnlyPiece(int index, int amount) { wheel().pieces = {{index, amount, "piece", nullptr, 1.0f}}; }
    // The wheel must already be turning when this is called. The last step lets one more frame
    // pass after the stop before a test reads the wallet and the popup. A failed assertion leaves
    // only this helper, not the test that called it.
    void WaitForSpin() {
        ASSERT_TRUE(wheel().isSpinning());
        ASSERT_TRUE(h.stepUntil([&] { return !wheel().isSpinning(); }, 10));
        h.step();
    }
};

TEST_F(SpinTest, AFreeSpinPaysAndTheCountdownCoversTheFreeSpinControl) {
    // The index decides the kind of reward and the amount its size: in these tests pieces 0, 1 and
    // 5 pay cash and piece 2 pays stars.
    OnlyPiece(1, 300);
    h.tap("MainUI/MainMenu/OnclickSpin");
    ASSERT_TRUE(Shown(kSpin));
    EXPECT_FALSE(Shown(kPanel + "/PopupSpinReward"));

    h.tap(kPanel + "/OnclickSpinAction");
    // The countdown starts with the tap, not when the wheel stops, so the label still has its full
    // 05:00 here.
    EXPECT_TRUE(Shown(kPanel + "/TimeCounterSpin"));
    EXPECT_EQ(TextAt(kPanel + "/TimeCounterSpin/TxtCounter"), "05:00");
    WaitForSpin();
    EXPECT_EQ(store().Cash, 300);
    EXPECT_TRUE(Shown(kPanel + "/PopupSpinReward"));
    EXPECT_EQ(TextAt(kPanel + "/PopupSpinReward/TxtSpinReward"), "你收到了 300 $");
    EXPECT_EQ(TextAt("MainUI/MainMenu/Header/Cash/TxtCash"), "300");

    // The counter lies over the free-spin control: a tap there lands on the counter.
    h.tap(kPanel + "/OnclickSpinAction");
    // Neither a turning wheel nor more cash: the second tap had no effect, though the wheel itself
    // had stopped and could have turned.
    EXPECT_FALSE(wheel().isSpinning());
    EXPECT_EQ(store().Cash, 300);

    // 1200 frames of 0.25 s make 300 s. The countdown has also been running since the spin began,
    // so it is surely over by the end of the loop.
    for (int i = 0; i < 1200; ++i) h.engine().frame(0.25);  // five minutes in long frames
    EXPECT_FALSE(Shown(kPanel + "/TimeCounterSpin"));
    h.tap(kPanel + "/OnclickSpinAction");
    EXPECT_TRUE(wheel().isSpinning()) << "the free spin is back after five minutes";
}

TEST_F(SpinTest, StarPiecesPayMedals) {
    OnlyPiece(2, 3);
    h.tap("MainUI/MainMenu/OnclickSpin");
    h.tap(kPanel + "/OnclickSpinAction");
    WaitForSpin();
    EXPECT_EQ(store().Star, 3);
    // Cash stays at 0, which shows that a star piece pays into one purse only.
    EXPECT_EQ(store().Cash, 0);
    EXPECT_EQ(TextAt(kPanel + "/PopupSpinReward/TxtSpinReward"), "你收到了 3 勋章");
    EXPECT_EQ(TextAt("MainUI/MainMenu/Header/Stars/TxtStar"), "3");
}

TEST_F(SpinTest, ThePaidSpinIsRefusedWithoutAdsAndTurnsWithoutACountdownWhenPaid) {
    OnlyPiece(5, 1000);
    h.tap("MainUI/MainMenu/OnclickSpin");
    h.tap(kPanel + "/OnclickSpinAds");
    // The fixture starts with ads disconnected, so the request is refused at once and no spin may
    // start.
    EXPECT_FALSE(wheel().isSpinning());

    services->ConnectAds();
    h.tap(kPanel + "/OnclickSpinAds");
    // Just one request is logged, since the refused tap came before ConnectAds and never reached
    // the fake.
    EXPECT_EQ(services->rewardedAsked, std::vector<RewardedAdsType>{RewardedAdsType::RV_FreesSpin});
    // Checked while the wheel turns, because a free spin would show its counter from this moment.
    EXPECT_FALSE(Shown(kPanel + "/TimeCounterSpin"));
    WaitForSpin();
    EXPECT_EQ(store().Cash, 1000);
    EXPECT_EQ(TextAt("MainUI/MainMenu/Header/Cash/TxtCash"), "1,000");
}

TEST_F(SpinTest, ASpinControlWaitsForTheWheelToStop) {
    services->ConnectAds();
    OnlyPiece(0, 100);
    h.tap("MainUI/MainMenu/OnclickSpin");
    h.tap(kPanel + "/OnclickSpinAction");
    // The free spin is still turning here. The fake would pay at once, so an empty request log
    // proves that the control held back before asking for an advertisement.
    h.tap(kPanel + "/OnclickSpinAds");
    EXPECT_TRUE(services->rewardedAsked.empty()) << "an advertisement now would pay a spin that cannot turn";
    WaitForSpin();
    EXPECT_EQ(store().Cash, 100);
}

TEST_F(SpinTest, ClosingAndReopeningThePopup) {
    h.tap("MainUI/MainMenu/OnclickSpin");
    h.tap(kPanel + "/OnclickSpinClose");
    EXPECT_FALSE(Shown(kSpin));
    // Set by hand, with no wheel turning, so that the flag alone is what keeps the popup from
    // opening.
    menu().spinning = true;  // the flag that keeps the popup closed
    h.tap("MainUI/MainMenu/OnclickSpin");
    EXPECT_FALSE(Shown(kSpin));
}

TEST_F(SpinTest, MedalsForCashAtTenThousandAndNotBelow) {
    // One below the price: the tap must leave both purses as they were.
    SetWallet(0, 9999);
    h.tap("MainUI/MainMenu/OnclickOpenPopupMedal");
    ASSERT_TRUE(Shown(kMedal));
    h.tap(kMedal + "/Panel/OnclickMedalCash");
    EXPECT_EQ(store().Cash, 9999);
    EXPECT_EQ(store().Star, 0);

    SetWallet(0, 10000);
    h.tap(kMedal + "/Panel/OnclickMedalCash");
    // The whole 10000 is spent and buys 5 stars, so the price is taken once and the boundary
    // itself is enough.
    EXPECT_EQ(store().Cash, 0);
    EXPECT_EQ(store().Star, 5);
    EXPECT_EQ(TextAt("MainUI/MainMenu/Header/Stars/TxtStar"), "5");
}

TEST_F(SpinTest, MedalsForAnAdvertisement) {
    h.tap("MainUI/MainMenu/OnclickOpenPopupMedal");
    h.tap(kMedal + "/Panel/OnclickMedalAds");
    EXPECT_EQ(store().Star, 0) << "refused without an ads manager";
    services->ConnectAds();
    h.tap(kMedal + "/Panel/OnclickMedalAds");
    // An advertisement pays 3 stars, fewer than the 5 that cash buys. The first, refused tap must
    // not have added anything.
    EXPECT_EQ(store().Star, 3);
    EXPECT_EQ(services->rewardedAsked, std::vector<RewardedAdsType>{RewardedAdsType::RV_Medal});
    h.tap(kMedal + "/Panel/OnclickClosePopupMedal");
    EXPECT_FALSE(Shown(kMedal));
}

}  // namespace
