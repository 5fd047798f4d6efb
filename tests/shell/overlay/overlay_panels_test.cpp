// The in-game overlay over a level: tap-to-play, the victory panel with its multiplier offer and held-back
// next control, the failure panel with home or revive, retry and home, and the game-end events.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "tests/shell/menu/menu_fixture.h"

namespace {

// Drives the overlay by tapping objects by their path, then reads back what is shown, what was
// paid and which events were sent. A test enters the test mini-game, usually starts it from the
// tap-to-play panel, and reports a win or a loss on the level's controller; a frame is stepped
// before the panels are checked. Advertisements, remote values and events go through the fixture's
// services, which refuse rewarded offers until ConnectAds() has been called.
const std::string kOverlay = "MainUI/InGameUI";
const std::string kVictory = kOverlay + "/Victory/Panel";
const std::string kFailed = kOverlay + "/Failed/Panel";

// Enter() stops at the tap-to-play panel and Play() goes on into the running level, so a test
// picks the one whose state it needs.
class OverlayTest : public MenuFixture {
  protected:
    // Enters the test mini-game and waits until the curtain is gone.
    TestGame_Controller* Enter() {
        TestGame_Controller* game = enterTestGame();
        WaitForCurtain();
        return game;
    }
    TestGame_Controller* Play() {
        TestGame_Controller* game = Enter();
        h.tap(kOverlay + "/TapToPlay");
        return game;
    }
};

TEST_F(OverlayTest, ALevelStartsOnTheTapToPlayPanel) {
    TestGame_Controller* game = Enter();
    ASSERT_TRUE(game);
    EXPECT_TRUE(Shown(kOverlay + "/TapToPlay"));
    EXPECT_FALSE(Shown(kOverlay + "/Victory"));
    EXPECT_FALSE(Shown(kOverlay + "/Failed"));
    EXPECT_EQ(TextAt(kOverlay + "/TopBar/LevelPill/TxtLevel"), "关卡 1");
    EXPECT_EQ(overlay().GetLevelText(), "关卡 1");
    // The play time is 0 until the tap, counts up from there, and is set to -1 by a win, so the
    // value also tells which stage the level is in.
    EXPECT_EQ(overlay().durationPlay, 0.0f);
    h.tap(kOverlay + "/TapToPlay");
    EXPECT_EQ(game->StartCount, 1);
    EXPECT_FALSE(Shown(kOverlay + "/TapToPlay"));
    EXPECT_GT(overlay().durationPlay, 0.0f);
}

TEST_F(OverlayTest, ATapBeforeTheLevelsControllerRegistersKeepsThePanel) {
    TestGame_Controller* game = Enter();
    ASSERT_TRUE(game);
    engine::destroy(game->gameObject());  // as between a scene's load and its controller's creation
    h.step();
    h.tap(kOverlay + "/TapToPlay");
    EXPECT_TRUE(Shown(kOverlay + "/TapToPlay")) << "the level would wait for good behind a hidden panel";
    EXPECT_EQ(overlay().durationPlay, 0.0f);
}

TEST_F(OverlayTest, AWinShowsTheRewardTheOfferAndThenNext) {
    services->ConnectAds();
    services->payRewarded = false;
    TestGame_Controller* game = Play();
    // These three seconds of play are the 3 at the end of both game-end events below.
    h.stepSeconds(3.0);
    game->WinGame();
    h.step();
    EXPECT_TRUE(Shown(kOverlay + "/Victory"));
    EXPECT_TRUE(Shown(kVictory + "/ObjBtnAds"));
    EXPECT_EQ(TextAt(kVictory + "/TxtStar"), "+1");
    EXPECT_EQ(TextAt(kVictory + "/TxtCash"), "+100");
    EXPECT_EQ(TextAt(kVictory + "/ObjBtnAds/TxtRewardedAdsXX"), "X2");
    EXPECT_EQ(overlay().durationPlay, -1.0f);
    EXPECT_EQ(services->events.back(), "fb_game_end Win 3");
    EXPECT_EQ(services->events[services->events.size() - 2], "af_game_end Win 3") << "attribution goes first";

    // A new player sees the multiplier offer alone for a moment.
    EXPECT_FALSE(Shown(kVictory + "/OnClickNext"));
    // Just past the 1.5 s hold-back, so the control must be back by now.
    h.stepSeconds(1.6);
    ASSERT_TRUE(Shown(kVictory + "/OnClickNext"));
    h.tap(kVictory + "/OnClickNext");
    // The finished level's controller is passed in so that the wait ends on a different one; from
    // here on the test reads only the new controller.
    TestGame_Controller* next = waitForNewController(game);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Level, 2);
    WaitForCurtain();
    EXPECT_EQ(TextAt(kOverlay + "/TopBar/LevelPill/TxtLevel"), "关卡 2");
    EXPECT_TRUE(Shown(kOverlay + "/TapToPlay"));
    EXPECT_FALSE(Shown(kOverlay + "/Victory"));
    // The whole list is compared, not just its last entry, so a second request anywhere between
    // the win and the next level would fail here.
    EXPECT_EQ(services->interstitialAsked, std::vector<InterstitalType>{InterstitalType::IV_Result});
}

TEST_F(OverlayTest, TheMultiplierOfferPaysTheExtraReward) {
    TestGame_Controller* game = Play();
    game->WinGame();
    h.step();
    // No advertisements are connected yet, so this tap is refused; the star counted below is the
    // one the win itself paid.
    h.tap(kVictory + "/ObjBtnAds");
    EXPECT_TRUE(Shown(kVictory + "/ObjBtnAds")) << "refused: the offer stays";
    EXPECT_EQ(store().Star, 1);

    services->ConnectAds();
    h.tap(kVictory + "/ObjBtnAds");
    EXPECT_FALSE(Shown(kVictory + "/ObjBtnAds"));
    // The win paid 1 star and 100 cash, and an X2 offer adds one more share of each. The totals
    // are therefore 2 and 200, not 3 and 300.
    EXPECT_EQ(store().Star, 2);
    EXPECT_EQ(store().Cash, 200);
    EXPECT_EQ(TextAt(kVictory + "/TxtStar"), "+2");
    EXPECT_EQ(TextAt(kVictory + "/TxtCash"), "+200");
}

TEST_F(OverlayTest, ARemoteMultiplierChangesTheOffer) {
    // The 3 is the multiplier: the win's 1 star and 100 cash are topped up to 3 and 300.
    services->remote[test::kTestGameScene] = {test::kTestGameScene, 0, 0, 3, 0};
    services->ConnectAds();
    TestGame_Controller* game = Play();
    game->WinGame();
    h.step();
    EXPECT_EQ(TextAt(kVictory + "/ObjBtnAds/TxtRewardedAdsXX"), "X3");
    h.tap(kVictory + "/ObjBtnAds");
    EXPECT_EQ(store().Star, 3);
    EXPECT_EQ(store().Cash, 300);
    EXPECT_EQ(TextAt(kVictory + "/TxtStar"), "+3");
    EXPECT_EQ(TextAt(kVictory + "/TxtCash"), "+300");

    // A negative multiplier counts as none given and falls back to X2. Init() reads the remote
    // value again, so no new level is needed to see it.
    services->remote[test::kTestGameScene].RewardedAds = -1;
    overlay().Init();
    EXPECT_EQ(TextAt(kVictory + "/ObjBtnAds/TxtRewardedAdsXX"), "X2");
}

TEST_F(OverlayTest, AnOutOfRangeRemoteMultiplierIsHeldAtTen) {
    // The int limit, and 21474837 whose x 100 would overflow the extra cash.
    services->remote[test::kTestGameScene] = {test::kTestGameScene, 0, 0, 2147483647, 0};
    services->ConnectAds();
    TestGame_Controller* game = Play();
    game->WinGame();
    h.step();
    EXPECT_EQ(TextAt(kVictory + "/ObjBtnAds/TxtRewardedAdsXX"), "X10");
    h.tap(kVictory + "/ObjBtnAds");
    // Held at 10, the offer adds 9 stars and 900 cash to the 1 and 100 the win has already paid.
    EXPECT_EQ(store().Star, 10);
    EXPECT_EQ(store().Cash, 1000);
    EXPECT_EQ(TextAt(kVictory + "/TxtCash"), "+1000");

    services->remote[test::kTestGameScene].RewardedAds = 21474837;
    overlay().Init();
    EXPECT_EQ(TextAt(kVictory + "/ObjBtnAds/TxtRewardedAdsXX"), "X10");
}

TEST_F(OverlayTest, ALossWithReviveOffersItEachTimeAndTheRevivePays) {
    TestGame_Controller* game = Play();
    game->LoseGame();
    h.step();
    EXPECT_TRUE(Shown(kOverlay + "/Failed"));
    EXPECT_TRUE(Shown(kFailed + "/ObjBtnReviveAds"));
    EXPECT_FALSE(Shown(kFailed + "/ObjBtnGoHome"));
    // This is a starts-with test: no fixed play time was stepped before the loss, so the duration
    // behind the word is left open.
    EXPECT_EQ(services->events.back().rfind("fb_game_end Lose", 0), 0u);

    h.tap(kFailed + "/ObjBtnReviveAds");
    EXPECT_TRUE(Shown(kFailed + "/ObjBtnReviveAds")) << "refused without ads: nothing changes";
    EXPECT_EQ(game->ReviveCount, 0);

    services->ConnectAds();
    h.tap(kFailed + "/ObjBtnReviveAds");
    EXPECT_EQ(game->ReviveCount, 1);
    EXPECT_FALSE(Shown(kOverlay + "/Failed"));
    EXPECT_FALSE(Shown(kFailed + "/ObjBtnReviveAds"));

    // The time before the first loss must not be added to these two seconds, or the last event
    // would report more than 2.
    h.stepSeconds(2.0);
    game->LoseGame();
    h.step();
    EXPECT_TRUE(Shown(kFailed + "/ObjBtnReviveAds")) << "offered again after the second loss";
    // Both losses are counted although the level was revived in between, so one visit to a level
    // can add more than one loss.
    EXPECT_EQ(record().Lose, 2);
    EXPECT_EQ(services->events.back(), "fb_game_end Lose 2")
        << "a revived level reports the time since the revive";
}

TEST_F(OverlayTest, ALossWithoutReviveShowsHomeAndRetryAtOnce) {
    services->ConnectAds();
    TestGame_Controller* game = Play();
    // Cleared before the loss, which makes the panel offer home in place of the revive.
    game->HaveRevive = false;
    game->LoseGame();
    h.step();
    EXPECT_TRUE(Shown(kFailed + "/ObjBtnGoHome"));
    EXPECT_FALSE(Shown(kFailed + "/ObjBtnReviveAds"));
    EXPECT_TRUE(Shown(kFailed + "/OnClickRetry")) << "nothing to offer: no hold-back";

    h.tap(kFailed + "/OnClickRetry");
    TestGame_Controller* again = waitForNewController(game);
    ASSERT_TRUE(again);
    // Retry brings a new controller at the same level: the loss is recorded once and the level
    // number does not advance.
    EXPECT_EQ(again->Level, 1);
    EXPECT_EQ(record().Lose, 1);
    EXPECT_EQ(services->interstitialAsked.back(), InterstitalType::IV_Result_Retry);
}

TEST_F(OverlayTest, HomeOnTheTapToPlayPanelSendsBackHomeWithNoPlayTime) {
    services->ConnectAds();
    // Enter() and not Play(): without the tap no play time has started, and the end event has to
    // say 0.
    Enter();
    h.tap(kOverlay + "/TopBar/Home");
    waitForSceneChanges();
    WaitForCurtain();
    EXPECT_EQ(services->events.back(), "fb_game_end BackHome 0");
    EXPECT_EQ(services->interstitialAsked.back(), InterstitalType::IV_BackHome);
    EXPECT_EQ(shell().GameStateVal, GameState::MainMenu);
    EXPECT_TRUE(Shown("MainUI/MainMenu"));
    EXPECT_FALSE(Shown(kOverlay));
}

TEST_F(OverlayTest, HomeAfterAResultSendsNoSecondEnd) {
    TestGame_Controller* game = Play();
    game->WinGame();
    h.step();
    // Counted after the win has sent its own end events, so that anything added by going home
    // would show as a larger number.
    const size_t sent = services->events.size();
    h.tap(kOverlay + "/TopBar/Home");
    waitForSceneChanges();
    EXPECT_EQ(services->events.size(), sent);
    EXPECT_EQ(shell().GameStateVal, GameState::MainMenu);
}

// A level whose win is decided keeps it when the player leaves during the celebration, however they leave,
// and a win that reaches WinGame() after all counts once.
TEST_F(OverlayTest, LeavingDuringTheWinCelebrationKeepsTheWinOnce) {
    // The first way taps the overlay's home control, the second calls the shell directly, and the
    // third reports the win before tapping home. Each must add exactly one win and one payment.
    enum class Leave { HomeControl, ShellHome, ReportedThenHome };
    for (Leave leave : {Leave::HomeControl, Leave::ShellHome, Leave::ReportedThenHome}) {
        SCOPED_TRACE(static_cast<int>(leave));
        // Progress carries over between the rounds of this loop, so each round is measured from
        // its own starting values.
        const int winsBefore = record().Win;
        const long long starBefore = store().Star, cashBefore = store().Cash;
        TestGame_Controller* game = Play();
        h.stepSeconds(2.0);
        game->DecideWin();
        EXPECT_EQ(record().Win, winsBefore) << "deciding records nothing by itself";
        if (leave == Leave::ReportedThenHome) game->WinGame();
        if (leave == Leave::ShellHome) {
            shell().OnClickBtnHome();  // the scene goes without the overlay's home control
        } else {
            h.tap(kOverlay + "/TopBar/Home");
        }
        waitForSceneChanges();
        WaitForCurtain();
        EXPECT_EQ(record().Win, winsBefore + 1);
        EXPECT_EQ(store().Star, starBefore + 1);
        EXPECT_EQ(store().Cash, cashBefore + 100);
        // The win was decided after two seconds of play, and leaving has to send it as a Win with
        // that time instead of a BackHome.
        if (leave == Leave::HomeControl) {
            EXPECT_EQ(services->events.back(), "fb_game_end Win 2");
        }
        EXPECT_EQ(shell().GameStateVal, GameState::MainMenu);
    }
}

TEST_F(OverlayTest, AnInterstitialHoldsTheNextLevelUntilItCloses) {
    services->ConnectAds();
    services->showInterstitial = true;
    TestGame_Controller* game = Play();
    game->WinGame();
    // Waits out the 1.5 s hold-back, since the next control cannot be tapped before that.
    h.stepSeconds(1.6);
    h.tap(kVictory + "/OnClickNext");
    // Sixty frames go by with the interstitial open, and the live controller must still be the old
    // one; only the close below lets the next level come.
    h.step(60);
    EXPECT_EQ(test::liveTestGame(), game) << "the scene waits for the interstitial";
    services->CloseInterstitial();
    EXPECT_TRUE(waitForNewController(game));
}

TEST_F(OverlayTest, WithFewPaidAdvertisementsTheWayOutIsHeldBackElseNot) {
    // Three is the smallest total past the limit of two, up to which the way out is held back.
    for (int i = 0; i < 3; ++i) store().InscreaseTotalRewardedAds();
    TestGame_Controller* game = Play();
    game->WinGame();
    h.step();
    EXPECT_TRUE(Shown(kVictory + "/OnClickNext")) << "three paid advertisements: nothing held back";
}

// A panel that goes during its hold-back gives its controls back, so a later panel that leaves them as they
// are (after many paid advertisements) still shows them.
TEST_F(OverlayTest, AHoldBackAbandonedWhenItsPanelGoesEarlyLeavesTheControlsShowable) {
    TestGame_Controller* game = Play();
    game->WinGame();
    h.stepSeconds(0.5);
    overlay().Init();  // the panel goes before the 1.5 s are over
    h.stepSeconds(2.0);
    // The panel is hidden after Init(), so Shown() would be false either way; the control's own
    // active flag is what tells whether the hold-back gave it back.
    EXPECT_TRUE(h.findObject(kVictory + "/OnClickNext")->activeSelf());
    // Called on the overlay itself, which opens the panel again without another result from the
    // level's controller.
    overlay().WinGame();
    h.step();
    EXPECT_FALSE(Shown(kVictory + "/OnClickNext")) << "a new panel holds them back again";
    h.stepSeconds(1.6);
    EXPECT_TRUE(Shown(kVictory + "/OnClickNext"));

    overlay().Init();
    h.step();
    // With three paid advertisements the next panel does not touch the control's flag, so it
    // appears only if the interrupted hold-back left it active.
    for (int i = 0; i < 3; ++i) store().InscreaseTotalRewardedAds();
    overlay().WinGame();
    h.step();
    EXPECT_TRUE(Shown(kVictory + "/OnClickNext"))
        << "past two paid advertisements the panel shows them as they are";
}

}  // namespace
