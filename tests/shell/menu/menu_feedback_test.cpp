// What the menu answers with: a purchase the player cannot afford shakes its control and says what is
// missing, a tap on a locked card says what its lock still wants, coins fly into a counter that counts up
// while the label already holds the new number, and a card bursts the moment it unlocks.
#include <gtest/gtest.h>

#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/interface/feedback.h"
#include "tests/shell/menu/menu_fixture.h"

namespace {

const std::string kMedalPanel = "MainUI/MainMenu/ObjPopupMedalEarn/Panel";
const std::string kCash = "MainUI/MainMenu/Header/Cash";

class FeedbackTest : public MenuFixture {
  protected:
    template <class T>
    T& At(const std::string& path) {
        engine::GameObject* g = h.findObject(path);
        EXPECT_NE(g, nullptr) << path;
        return *g->getComponent<T>();
    }
    float X(const std::string& path) {
        return engine::RectTransform::of(*h.findObject(path))->anchoredPosition.x;
    }
};

TEST_F(FeedbackTest, MedalsForTooLittleCashShakeTheControlAndSayHowMuchIsMissing) {
    SetWallet(0, 9999);
    h.tap("MainUI/MainMenu/OnclickOpenPopupMedal");
    const std::string control = kMedalPanel + "/OnclickMedalCash";
    const float rest = X(control);
    h.tap(control);
    EXPECT_EQ(store().Cash, 9999) << "nothing is paid";
    EXPECT_EQ(store().Star, 0);
    EXPECT_TRUE(Shown(kMedalPanel + "/Refusal"));
    EXPECT_EQ(TextAt(kMedalPanel + "/Refusal"), "还差 1 $");
    h.step(3);
    EXPECT_NE(X(control), rest) << "the control shakes";
    h.stepSeconds(2.5);
    EXPECT_FLOAT_EQ(X(control), rest) << "and comes back to its place";
    EXPECT_FALSE(Shown(kMedalPanel + "/Refusal"));

    SetWallet(0, 10000);
    h.tap(control);
    EXPECT_EQ(store().Star, 5);
    EXPECT_FALSE(At<Refusal>(control).Playing()) << "an affordable purchase is no refusal";
}

TEST_F(FeedbackTest, ATapOnALockedCardSaysWhatTheLockStillWants) {
    struct Case {
        int price, ads, stars;
        const char* says;
    };
    const Case cases[] = {
        {10, 0, 7, "还差 3 勋章"},  // stars missing
        {10, 0, 10, "解锁"},        // enough: unlock it
        {0, 2, 0, "看广告解锁"},    // only advertisements open it
    };
    for (const Case& c : cases) {
        Lock("16_Memorize", c.price, c.ads);
        SetWallet(c.stars, 0);
        const std::string shade = CardPath("16_Memorize") + "/Shade";
        // On the shade itself, by the game's name: clear of its controls.
        h.tap(engine::RectTransform::of(*h.findObject(shade + "/Title"))->screenCenter());
        EXPECT_TRUE(At<Refusal>(shade).Playing()) << c.says;
        EXPECT_EQ(TextAt(shade + "/Refusal"), c.says);
        EXPECT_EQ(shell().GameStateVal, GameState::MainMenu);
        EXPECT_FALSE(Shown("MainUI/MainMenu/ObjPopupMedalEarn"));
        h.stepSeconds(2.5);
    }
    // The star unlock with too few stars says it too, beside opening the medal popup.
    Lock("16_Memorize", 10, 0);
    SetWallet(4, 0);
    h.tap(CardPath("16_Memorize") + "/ObjLock/OnClickUnlock");
    EXPECT_TRUE(Shown("MainUI/MainMenu/ObjPopupMedalEarn"));
    EXPECT_EQ(TextAt(CardPath("16_Memorize") + "/Shade/Refusal"), "还差 6 勋章");
}

TEST_F(FeedbackTest, CoinsFlyIntoTheCashCounterWhichCountsUpToTheNewNumber) {
    auto& rise = At<CounterRise>(kCash);
    EXPECT_FALSE(rise.Rising()) << "the number first shown is not a rise";
    SetWallet(0, 100);
    h.stepSeconds(2.5);
    SetWallet(0, 1100);
    EXPECT_TRUE(rise.Rising());
    EXPECT_EQ(TextAt(kCash + "/TxtCash"), "1,100") << "the label holds the truth from the start";
    h.stepSeconds(0.3);
    int flying = 0;
    for (const auto& coin : h.findObject("MainUI/MainMenu/Flight")->children()) flying += coin->activeSelf();
    EXPECT_GT(flying, 0);
    h.stepSeconds(0.45);
    const std::string ticker = TextAt(kCash + "/TxtCash/Ticker");
    EXPECT_NE(ticker, "100");
    EXPECT_NE(ticker, "1,100") << "mid-way the ticker is between the two";
    h.stepSeconds(1.5);
    EXPECT_FALSE(rise.Rising());
    EXPECT_FALSE(Shown(kCash + "/TxtCash/Ticker"));
    EXPECT_FLOAT_EQ(At<engine::Text>(kCash + "/TxtCash").color.a, 1);

    SetWallet(0, 50);  // spent: shown at once
    EXPECT_FALSE(rise.Rising());
}

TEST_F(FeedbackTest, ACardBurstsTheMomentItUnlocksAndNotWhenItWasOpenAlready) {
    EXPECT_FALSE(At<UnlockBurst>(CardPath("14_Match_Two")).Bursting());
    Lock("16_Memorize", 3, 0);
    SetWallet(3, 0);
    h.tap(CardPath("16_Memorize") + "/ObjLock/OnClickUnlock");
    h.step(2);
    EXPECT_TRUE(At<UnlockBurst>(CardPath("16_Memorize")).Bursting());
    h.stepSeconds(1);
    EXPECT_FALSE(At<UnlockBurst>(CardPath("16_Memorize")).Bursting());
}

}  // namespace
