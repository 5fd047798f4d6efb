// Unlocking mini-games from the menu: free games, star prices, advertisement unlocks and trial plays, and a
// locked card that cannot be entered.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/storage/settings.h"
#include "platform/ui/text.h"
#include "shell/sound/sound_manager.h"
#include "tests/shell/menu/menu_fixture.h"

namespace {

using UnlockTest = MenuFixture;

// An entry is free only when both prices are 0 or less; a price in stars or in advertisements
// alone keeps it locked. The record in memory, the stored setting and the shade on the card must
// all agree on that.
TEST_F(UnlockTest, FreeGamesAreUnlockedAndStoredTheFirstTimeTheMenuShows) {
    int free = 0;
    for (const auto& entry : menu().MainMenuItems) {
        const bool isFree = entry->StarUnlock <= 0 && entry->AdsUnlock <= 0;
        const GamePlayData& record = *store().GetGamePlayData(entry->SceneName);
        EXPECT_EQ(record.IsUnlocked, isFree) << entry->SceneName;
        EXPECT_EQ(h.engine().settings().getInt(DataManager::UnlockedKey(entry->SceneName)), isFree ? 1 : 0);
        EXPECT_EQ(Shown(CardPath(entry->SceneName) + "/Shade"), !isFree) << entry->SceneName;
        free += isFree;
    }
    EXPECT_GE(free, 3) << "a new player needs a few games to start with";
    EXPECT_LT(free, static_cast<int>(menu().MainMenuItems.size())) << "some games are there to be earned";
}

// Follows one card through both sides of its price of 10: with 7 stars the tap pays nothing and
// opens the popup, with exactly 10 it unlocks and leaves 10 - 10 = 0.
TEST_F(UnlockTest, StarPriceShowsProgressOpensTheMedalPopupOrUnlocks) {
    Lock("17_Imposter", 10, 0);
    SetWallet(7, 0);
    const std::string card = CardPath("17_Imposter");
    EXPECT_TRUE(Shown(card + "/ObjLock"));
    EXPECT_FALSE(Shown(card + "/ObjLockAds"));
    EXPECT_EQ(TextAt(card + "/ObjLock/TxtProcessUnlock"), "7/10");
    // Only the shade's own title names the game: the card's title and counts would show through it.
    EXPECT_TRUE(Shown(card + "/Shade/Title"));
    EXPECT_FALSE(Shown(card + "/Title"));
    EXPECT_FALSE(Shown(card + "/Stats"));

    h.tap(card + "/ObjLock/OnClickUnlock");
    EXPECT_TRUE(Shown("MainUI/MainMenu/ObjPopupMedalEarn")) << "too few stars: the medal popup opens";
    EXPECT_FALSE(store().GetGamePlayData("17_Imposter")->IsUnlocked);
    EXPECT_EQ(store().Star, 7);
    h.tap("MainUI/MainMenu/ObjPopupMedalEarn/Panel/OnclickClosePopupMedal");

    // Exactly the price has to be enough, so this pins the boundary: a strict comparison in the
    // unlock would fail here.
    SetWallet(10, 0);
    EXPECT_EQ(TextAt(card + "/ObjLock/TxtProcessUnlock"), "10/10");
    h.tap(card + "/ObjLock/OnClickUnlock");
    EXPECT_TRUE(store().GetGamePlayData("17_Imposter")->IsUnlocked);
    EXPECT_EQ(store().Star, 0);
    EXPECT_EQ(TextAt("MainUI/MainMenu/Header/Stars/TxtStar"), "0");
    EXPECT_FALSE(Shown(card + "/ObjLock"));
    EXPECT_FALSE(Shown(card + "/Shade"));
    // The lock and shade are checked straight after the tap, but the card's own title and counts
    // only after one more frame.
    h.step();
    EXPECT_TRUE(Shown(card + "/Title"));
    EXPECT_TRUE(Shown(card + "/Stats"));
}

// The card carries both prices, and the tap goes to the card itself rather than to one of its
// unlock controls.
TEST_F(UnlockTest, ALockedCardCannotBeEnteredByTappingIt) {
    Lock("17_Imposter", 5, 2);
    h.tap(CardPath("17_Imposter"));
    // Gives a wrongly started scene change time to show up; checked at once, the scene count could
    // still be 0.
    h.step(40);
    EXPECT_EQ(shell().GameStateVal, GameState::MainMenu);
    EXPECT_EQ(test::loadedSceneCount(h.engine(), "17_Imposter"), 0);
}

// ConnectAds is not called in this test, so both the unlock and the trial are asked for with no
// ads manager. Neither may move the count from 0/3, unlock the game or leave the menu.
TEST_F(UnlockTest, AdvertisementUnlockIsRefusedWithoutAnAdsManager) {
    MainMenuItem& entry = Lock("18_Baby_Run", 0, 3);
    EXPECT_EQ(TextAt(CardPath("18_Baby_Run") + "/ObjLockAds/TxtProcessUnlockAds"), "0/3");
    h.tap(CardPath("18_Baby_Run") + "/ObjLockAds/OnClickUnlockAds");
    h.tapMissing(CardPath("18_Baby_Run") + "/OnClickTrial");  // not there: the trial sits on the shade
    h.tap(CardPath("18_Baby_Run") + "/Shade/OnClickTrial");
    h.step(40);
    EXPECT_EQ(entry.countUnlockAds, 0);
    EXPECT_EQ(TextAt(CardPath("18_Baby_Run") + "/ObjLockAds/TxtProcessUnlockAds"), "0/3");
    EXPECT_FALSE(store().GetGamePlayData("18_Baby_Run")->IsUnlocked);
    EXPECT_EQ(shell().GameStateVal, GameState::MainMenu);
}

// With a price of 3 the label goes from 1/3 to 2/3, and the third paid advertisement unlocks the
// game and stores it. The record is checked after the second one to show that the unlock does not
// come early.
TEST_F(UnlockTest, EachPaidAdvertisementCountsAndTheLastUnlocks) {
    services->ConnectAds();
    MainMenuItem& entry = Lock("18_Baby_Run", 0, 3);
    const std::string progress = CardPath("18_Baby_Run") + "/ObjLockAds/TxtProcessUnlockAds";
    const std::string control = CardPath("18_Baby_Run") + "/ObjLockAds/OnClickUnlockAds";
    h.tap(control);
    EXPECT_EQ(TextAt(progress), "1/3");
    h.tap(control);
    EXPECT_EQ(TextAt(progress), "2/3");
    EXPECT_FALSE(store().GetGamePlayData("18_Baby_Run")->IsUnlocked);
    h.tap(control);
    EXPECT_TRUE(store().GetGamePlayData("18_Baby_Run")->IsUnlocked);
    EXPECT_EQ(h.engine().settings().getInt(DataManager::UnlockedKey("18_Baby_Run")), 1);
    EXPECT_FALSE(Shown(CardPath("18_Baby_Run") + "/ObjLockAds"));
    EXPECT_EQ(entry.countUnlockAds, 3);
    // Compares the whole log, so an extra request or one for another placement fails as well as a
    // missing one.
    EXPECT_EQ(services->rewardedAsked, std::vector<RewardedAdsType>(3, RewardedAdsType::RV_UnlockGame));
}

// A price of one advertisement leaves the label empty instead of showing 0/1, and the first
// payment already unlocks.
TEST_F(UnlockTest, ASingleAdvertisementUnlockShowsNoCount) {
    services->ConnectAds();
    Lock("18_Baby_Run", 0, 1);
    EXPECT_EQ(TextAt(CardPath("18_Baby_Run") + "/ObjLockAds/TxtProcessUnlockAds"), "");
    h.tap(CardPath("18_Baby_Run") + "/ObjLockAds/OnClickUnlockAds");
    EXPECT_TRUE(store().GetGamePlayData("18_Baby_Run")->IsUnlocked);
}

// Two runs share one data folder. The folder is declared first so that it outlives both, and the
// inner block ends the first harness before the second one opens the same data.
TEST(UnlockAfterRestart, AdvertisementProgressStartsAgainAtZero) {
    test::TempDir data;
    {
        test::Harness run(test::gameOptions(data.path()));
        run.engine().scenes().loadScene("0_Main", engine::LoadMode::Single);
        run.step();
        // This test has no fixture to supply the services, so it makes its own and puts them in
        // the keep-alive scene, outside the scene being played.
        auto* services = engine::GameObject::create("FakeServices", run.engine().scenes().keepAliveScene())
                             ->addComponent<FakeServices>();
        services->ConnectAds();
        MainMenuItem& entry = *MainUI::Instance->MainMenu->FindItem("1_Floor_Topic");
        // Set on the live entry, so these prices last only for this run.
        entry.StarUnlock = 0;
        entry.AdsUnlock = 3;
        run.tap(CardPath("1_Floor_Topic") + "/ObjLockAds/OnClickUnlockAds");
        run.tap(CardPath("1_Floor_Topic") + "/ObjLockAds/OnClickUnlockAds");
        EXPECT_EQ(entry.TxtProcessUnlockAds->text, "2/3");
    }
    test::Harness again(test::gameOptions(data.path()));
    again.engine().scenes().loadScene("0_Main", engine::LoadMode::Single);
    again.step();
    // No price is set in this run, so the 3 in 0/3 is the main scene's own advertisement price for
    // this entry; changing it there means changing the text expected here.
    MainMenuItem& entry = *MainUI::Instance->MainMenu->FindItem("1_Floor_Topic");
    EXPECT_EQ(entry.countUnlockAds, 0);
    EXPECT_EQ(entry.TxtProcessUnlockAds->text, "0/3");
    EXPECT_FALSE(DataManager::Instance->GetGamePlayData("1_Floor_Topic")->IsUnlocked);
}

TEST_F(UnlockTest, ATrialPlaysALockedGameOnceAndKeepsItLocked) {
    // The test mini-game stands in for a locked entry's scene.
    MainMenuItem& entry = Lock("17_Imposter", 8, 0);
    // Only the scene name changes; the card object keeps its name, so the paths below still use
    // 17_Imposter while the play and its record belong to the test mini-game.
    entry.SceneName = test::kTestGameScene;
    menu().RefreshUI(false);
    h.step();
    ASSERT_TRUE(Shown(CardPath("17_Imposter") + "/Shade/OnClickTrial"));

    h.tap(CardPath("17_Imposter") + "/Shade/OnClickTrial");
    h.step(40);
    EXPECT_EQ(shell().GameStateVal, GameState::MainMenu) << "no ads manager: the trial is refused";

    services->ConnectAds();
    h.tap(CardPath("17_Imposter") + "/Shade/OnClickTrial");
    // There is no earlier controller to tell apart from the new one, hence the null.
    TestGame_Controller* game = waitForNewController(nullptr);
    ASSERT_TRUE(game);
    EXPECT_EQ(services->rewardedAsked.back(), RewardedAdsType::RV_TrialGame);
    // The curtain covers the screen until it has opened, so the tap on the start control has to
    // wait for it.
    WaitForCurtain();
    h.tap("TapToPlay");
    game->WinGame();
    h.step();
    EXPECT_EQ(record().Win, 1) << "a trial's result counts like any play";
    h.tap("Home");
    waitForSceneChanges();
    EXPECT_FALSE(record().IsUnlocked);
    EXPECT_TRUE(Shown(CardPath("17_Imposter") + "/Shade"));
}

// As the checks show, the values after the name begin with the star price and the advertisement
// price, and the last one is the card's place. For 17_Imposter, 2 and 4 give 0/2 and 0/4, and 1
// makes it the second card.
TEST_F(UnlockTest, ARemoteEntryReplacesThePricesAndMovesTheCard) {
    services->remote["16_Memorize"] = {"16_Memorize", 0, 0, 0, 0};
    services->remote["17_Imposter"] = {"17_Imposter", 2, 4, 0, 1};
    menu().RefreshUI(false);
    h.step();
    EXPECT_EQ(h.findObject("MainUI/MainMenu/Cards")->child(0)->name(), "16_Memorize");
    EXPECT_EQ(h.findObject("MainUI/MainMenu/Cards")->child(1)->name(), "17_Imposter");
    EXPECT_TRUE(store().GetGamePlayData("16_Memorize")->IsUnlocked) << "remote prices of 0 make it free";
    EXPECT_EQ(item("17_Imposter").StarUnlock, 2);
    EXPECT_EQ(TextAt(CardPath("17_Imposter") + "/ObjLock/TxtProcessUnlock"), "0/2");
    EXPECT_EQ(TextAt(CardPath("17_Imposter") + "/ObjLockAds/TxtProcessUnlockAds"), "0/4");
}

// The first menu already shows the remote order (the scene's order starts 14_Match_Two, 2_Red_Light,
// 15_Dodge_Bullets, 13_Tug_Of_War); scenes the build does not have keep their slots, and cards the list
// does not name fill the others in the scene's order.
TEST_F(UnlockTest, TheFirstMenuShowsTheRemoteListsOrder) {
    struct Case {
        std::vector<std::string> remote;
        std::vector<std::string> firstCards;
    };
    // In the last case slots 0 and 2 belong to scenes that are not built. The scene's order fills
    // them: 14_Match_Two is skipped because the list names it, so 2_Red_Light takes slot 0,
    // 15_Dodge_Bullets slot 2 and 13_Tug_Of_War slot 4, after the listed cards in slots 1 and 3.
    const Case cases[] = {
        {{"16_Memorize", "14_Match_Two", "18_Baby_Run"},
         {"16_Memorize", "14_Match_Two", "18_Baby_Run", "2_Red_Light"}},
        {{"18_Baby_Run", "17_Imposter", "2_Red_Light", "10_Glass_Bridge"},
         {"18_Baby_Run", "17_Imposter", "2_Red_Light", "10_Glass_Bridge", "14_Match_Two"}},
        {{"99_Not_Built", "16_Memorize", "0_Nowhere", "14_Match_Two"},
         {"2_Red_Light", "16_Memorize", "15_Dodge_Bullets", "14_Match_Two", "13_Tug_Of_War"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote.front());
        // Entries are keyed by scene, so without clearing, those of the previous case would stay
        // and claim slots in this one.
        services->remote.clear();
        for (size_t i = 0; i < c.remote.size(); ++i)
            services->remote[c.remote[i]] = {c.remote[i], 0, 0, 0, static_cast<int>(i)};
        // Back to the scene's order first, as a fresh menu has it.
        for (size_t i = 0; i < menu().MainMenuItems.size(); ++i)
            menu().MainMenuItems[i]->transform()->setSiblingIndex(static_cast<int>(i));
        // Init alone must already produce the order, before any refresh. The same cards are
        // compared again after RefreshUI, which must not shift them, since filling the gaps a
        // second time starts from cards that have already moved.
        menu().Init();
        const engine::GameObject* cards = h.findObject("MainUI/MainMenu/Cards");
        for (size_t i = 0; i < c.firstCards.size(); ++i)
            EXPECT_EQ(cards->child(static_cast<int>(i))->name(), c.firstCards[i]) << i;
        menu().RefreshUI(false);
        for (size_t i = 0; i < c.firstCards.size(); ++i)
            EXPECT_EQ(cards->child(static_cast<int>(i))->name(), c.firstCards[i]) << "after a refresh " << i;
    }
}

TEST_F(UnlockTest, TappingAnUnlockedCardEntersItsGameWithItsMusic) {
    MainMenuItem& entry = item("14_Match_Two");
    // The card of an unlocked game is kept, but it now leads to the test mini-game, so the shell's
    // current scene must be that name and not the card's.
    entry.SceneName = test::kTestGameScene;
    h.tap(CardPath("14_Match_Two"));
    ASSERT_TRUE(waitForNewController(nullptr));
    EXPECT_EQ(shell().CurScene, test::kTestGameScene);
    EXPECT_EQ(TextAt("MainUI/InGameUI/TopBar/LevelPill/TxtLevel"), "关卡 1");
    EXPECT_TRUE(Shown("MainUI/InGameUI/TapToPlay/TxtTapToPlay"));
    // The whole event log is compared, so a start reported twice would fail too.
    EXPECT_EQ(services->events, std::vector<std::string>{"af_game_start"});
    EXPECT_EQ(SoundManager::Instance->audioSourceMusic->playingClip()->name(), "Puzzle_Run");
}

}  // namespace

namespace {

TEST_F(UnlockTest, AnUnlockedGameIsNeverPaidForTwice) {
    MainMenuItem& entry = Lock("17_Imposter", 3, 0);
    // Six stars are twice the price, so a second charge would be affordable and would show: one
    // payment leaves 6 - 3 = 3, two would leave 0. With only 3 stars, a lack of stars could hide
    // the mistake.
    SetWallet(6, 0);
    entry.OnClickUnlock();
    EXPECT_EQ(store().Star, 3);
    entry.OnClickUnlock();  // a stray second call (the control is hidden by now)
    EXPECT_EQ(store().Star, 3);
}

}  // namespace
