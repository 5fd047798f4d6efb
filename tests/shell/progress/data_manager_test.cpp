// The progress store over the stored settings: keys, flushes, records and the user identifier.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <fstream>
#include <functional>

#include "app/build_list.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/storage/settings.h"
#include "shell/progress/data_manager.h"
#include "shell/progress/device_id.h"
#include "tests/support/harness.h"
#include "tests/support/test_game.h"

namespace {

// Checks the progress store from both sides: the values it mirrors in memory and the values
// committed to the settings file. A typical test opens a StoreRun on a temporary folder, calls the
// store, then compares its fields with OnDisk, which reads the file through a connection of its
// own. Tests about loading first fill the folder with one engine, let it close, and open a second
// one on the same folder. Others kill a forked child to see what a sudden end leaves behind. The
// last ones cover the user identifier and the rule that a single store stays.
constexpr const char* kMatchTwo = "14_Match_Two";
// Serves as the default for reading a missing key, so a key never written can be told from a
// stored 0. It must stay a number that no test stores.
constexpr int kAbsent = -999;

// A fresh engine with the game's build list and a loaded store, on a data folder that outlives it.
class StoreRun {
  public:
    // The harness must be up before the body runs, because the store is created in the current
    // engine and loads from its settings. LoadData is called here directly, so a test can use the
    // store without stepping a frame.
    explicit StoreRun(const std::filesystem::path& dataDir) : harness_(test::gameOptions(dataDir)) {
        store_ = engine::GameObject::create("DataManager")->addComponent<DataManager>();
        store_->LoadData();
    }
    DataManager& store() { return *store_; }
    engine::Settings& settings() { return harness_.engine().settings(); }

  private:
    test::Harness harness_;
    // Not owned: the object belongs to the engine inside harness_, so the pointer is good only
    // while this run lives.
    DataManager* store_ = nullptr;
};

// What the file on disk holds now, read through a second connection to it.
int OnDisk(const std::filesystem::path& dataDir, const std::string& key) {
    // Opens a new connection on every call, so it sees only what has been committed. A value the
    // running engine has set but not flushed comes back as kAbsent, or as its older committed
    // value.
    return engine::Settings::open(dataDir / "settings.sqlite3")->getInt(key, kAbsent);
}

class DataManagerTest : public ::testing::Test {
  protected:
    // Created anew for each test and destroyed after the test body, so it outlives each StoreRun
    // declared inside the body.
    test::TempDir dir;
};

TEST_F(DataManagerTest, FreshInstallHasZeroCountersAndOneLockedRecordPerBuildScene) {
    StoreRun run(dir.path());
    DataManager& s = run.store();
    EXPECT_EQ(s.Star, 0);
    EXPECT_EQ(s.Cash, 0);
    EXPECT_EQ(s.SessionStart, 0);
    EXPECT_EQ(s.TotalRewardedAds, 0);
    EXPECT_EQ(s.UserID, "");
    // One record per scene of the build list, in build order, named by the third piece of its path.
    const auto& scenes = engine::Engine::current().scenes().registry().entries();
    // These two checks abort the test on failure, since the loop below would otherwise index past
    // the end of the records.
    ASSERT_EQ(s.GamePlayDatas.size(), scenes.size());
    // The registry may hold more scenes than the build list, so names are compared only over the
    // list's own length.
    ASSERT_GE(scenes.size(), std::size(app::kBuildList));
    for (size_t i = 0; i < std::size(app::kBuildList); ++i)
        EXPECT_EQ(s.GamePlayDatas[i].SceneName, app::kBuildList[i]);
    for (const auto& r : s.GamePlayDatas) {
        EXPECT_EQ(r.Win, 0) << r.SceneName;
        EXPECT_EQ(r.Lose, 0) << r.SceneName;
        EXPECT_FALSE(r.IsUnlocked) << r.SceneName;
    }
    EXPECT_EQ(s.GetGamePlayData("14_match_two"), nullptr);  // exact, case-sensitive
    EXPECT_EQ(s.GetGamePlayData("Nowhere"), nullptr);
}

TEST_F(DataManagerTest, WinsPayAndAreFlushedAtOnceWhileALossPaysNothing) {
    StoreRun run(dir.path());
    DataManager& s = run.store();
    s.WinSceneName(kMatchTwo);
    s.WinSceneName(kMatchTwo);
    s.LoseSceneName(kMatchTwo);
    EXPECT_EQ(s.Star, 2);
    // A win is worth 1 star and 100 cash, so two wins give 2 and 200, and the loss between them
    // and this check adds nothing.
    EXPECT_EQ(s.Cash, 200);
    EXPECT_EQ(s.GetGamePlayData(kMatchTwo)->Win, 2);
    EXPECT_EQ(s.GetGamePlayData(kMatchTwo)->Lose, 1);
    EXPECT_EQ(s.GetTotalPlayMiniGame(), 3);
    // Already on disk while the run still goes on.
    EXPECT_EQ(OnDisk(dir.path(), "14_Match_Two_Win"), 2);
    EXPECT_EQ(OnDisk(dir.path(), "14_Match_Two_Lose"), 1);
    EXPECT_EQ(OnDisk(dir.path(), "Star"), 2);
    EXPECT_EQ(OnDisk(dir.path(), "Cash"), 200);
}

TEST_F(DataManagerTest, StoredCountsAdvanceFromTheStoreAndUnknownScenesStillPay) {
    StoreRun run(dir.path());
    DataManager& s = run.store();
    // SetData changes the stored value but not the loaded record. The win then advances each from
    // its own value: 7 to 8 in the settings, 0 to 1 in the record.
    s.SetData("14_Match_Two_Win", 7);  // the record still says 0
    s.WinSceneName(kMatchTwo);
    EXPECT_EQ(s.GetGamePlayData(kMatchTwo)->Win, 1);
    EXPECT_EQ(s.GetIntData("14_Match_Two_Win"), 8);

    // A scene without a record still gets its counters, under its name plus "_Win" or "_Lose". The
    // totals below are one win from above and one from here: 2 stars and 200 cash.
    s.WinSceneName("Not_In_Build");
    s.LoseSceneName("Not_In_Build");
    EXPECT_EQ(s.Star, 2);
    EXPECT_EQ(s.Cash, 200);
    EXPECT_EQ(s.GetIntData("Not_In_Build_Win"), 1);
    EXPECT_EQ(s.GetIntData("Not_In_Build_Lose"), 1);
}

TEST_F(DataManagerTest, UnlockingPaysThePriceOnlyWhenItCanBePaid) {
    struct Case {
        int stars;
        int price;
        bool unlocked;
        int starsAfter;
    };
    // One star short is refused and costs nothing, the exact price is accepted and leaves 0, and a
    // price of 0 unlocks without touching the 3 stars.
    const Case cases[] = {{4, 5, false, 4}, {5, 5, true, 0}, {3, 0, true, 3}};
    for (const Case& c : cases) {
        // A folder for each case keeps the stars and unlock flag of one case from leaking into the
        // next.
        test::TempDir own;
        StoreRun run(own.path());
        DataManager& s = run.store();
        s.CollectStar(c.stars);
        s.UnlockedGame(kMatchTwo, c.price);
        SCOPED_TRACE(testing::Message() << c.stars << " stars, price " << c.price);
        EXPECT_EQ(s.GetGamePlayData(kMatchTwo)->IsUnlocked, c.unlocked);
        EXPECT_EQ(s.Star, c.starsAfter);
        // A refused unlock writes no flag at all, which is why the key is expected to be absent
        // rather than 0.
        EXPECT_EQ(OnDisk(own.path(), "14_Match_Two_IsUnlocked"), c.unlocked ? 1 : kAbsent);
        EXPECT_EQ(OnDisk(own.path(), "Star"), c.starsAfter);
    }
}

TEST_F(DataManagerTest, GenericValuesBypassTheMirroredCounters) {
    StoreRun run(dir.path());
    DataManager& s = run.store();
    s.SetData("Star", 3);
    EXPECT_EQ(s.GetIntData("Star"), 3);
    EXPECT_EQ(s.Star, 0);
    // Starts from the stored 3, not from the mirror's 0, hence 4 in both places.
    s.CollectStar(1);
    // A balance changes from its stored value (another copy may have changed it), and the mirror follows.
    EXPECT_EQ(s.GetIntData("Star"), 4);
    EXPECT_EQ(s.Star, 4);

    s.SetData("Game2_Skill_index", 2);
    s.SetData("ratio", 0.5f);
    s.SetData("name", "abc");
    EXPECT_EQ(s.GetIntData("Game2_Skill_index"), 2);
    EXPECT_FLOAT_EQ(s.GetFloatData("ratio"), 0.5f);
    EXPECT_EQ(s.GetStringData("name"), "abc");
    EXPECT_EQ(s.GetIntData("absent"), 0);
    EXPECT_EQ(s.GetFloatData("absent"), 0.0f);
    EXPECT_EQ(s.GetStringData("absent"), "");
    EXPECT_EQ(OnDisk(dir.path(), "Game2_Skill_index"), kAbsent);  // SetData does not flush
    s.SaveData();
    EXPECT_EQ(OnDisk(dir.path(), "Game2_Skill_index"), 2);
}

TEST_F(DataManagerTest, EverythingSurvivesANewEngineOnTheSameDataFolder) {
    {
        // The inner block ends the first engine before the second opens the folder. That shutdown
        // also carries the unflushed session count to disk.
        StoreRun run(dir.path());
        DataManager& s = run.store();
        s.WinSceneName(kMatchTwo);
        s.LoseSceneName("16_Memorize");
        s.UnlockedGame("17_Imposter", 0);
        // Taken from the 100 cash of the win above, which leaves the 70 expected after reopening.
        // The unlock before it was free, so the star is still there.
        s.CollectCash(-30);
        s.InscreaseTotalRewardedAds();
        s.SetSesstionStart();  // written, not flushed: the engine flushes at quit
    }
    StoreRun again(dir.path());
    DataManager& s = again.store();
    EXPECT_EQ(s.Star, 1);
    EXPECT_EQ(s.Cash, 70);
    EXPECT_EQ(s.SessionStart, 1);
    EXPECT_EQ(s.TotalRewardedAds, 1);
    EXPECT_EQ(s.GetGamePlayData(kMatchTwo)->Win, 1);
    EXPECT_EQ(s.GetGamePlayData("16_Memorize")->Lose, 1);
    EXPECT_TRUE(s.GetGamePlayData("17_Imposter")->IsUnlocked);
}

TEST_F(DataManagerTest, DamagedValuesLoadAsSoundDefaults) {
    {
        // A bare engine without a store writes the bad values straight into the settings, so the
        // store first meets them when it loads.
        test::Harness h(test::gameOptions(dir.path()));
        auto& settings = h.engine().settings();
        settings.setString("Star", "lots");             // the wrong kind
        settings.setInt("14_Match_Two_IsUnlocked", 2);  // only 1 counts
        settings.setInt("16_Memorize_Win", -4);         // a count below zero
        settings.setInt("Cash", -50);                   // a balance may be negative
        settings.flush();
    }
    StoreRun run(dir.path());
    DataManager& s = run.store();
    EXPECT_EQ(s.Star, 0);
    EXPECT_FALSE(s.GetGamePlayData(kMatchTwo)->IsUnlocked);
    EXPECT_EQ(s.GetGamePlayData("16_Memorize")->Win, 0);
    EXPECT_EQ(s.Cash, -50);
    s.CollectStar(2);
    // The unreadable text counted as 0, and collecting 2 replaces it with a proper integer.
    EXPECT_EQ(run.settings().getInt("Star"), 2);
}

TEST_F(DataManagerTest, ANegativeStoredCountIsMendedSoTheShownAndStoredCountsAgree) {
    {
        test::Harness h(test::gameOptions(dir.path()));
        h.engine().settings().setInt("14_Match_Two_Win", -3);
        h.engine().settings().setInt("14_Match_Two_Lose", -1);
        h.engine().settings().flush();
    }
    StoreRun run(dir.path());
    DataManager& s = run.store();
    // Counting on from the stored -3 would give -2 on disk while the record shows 1. The negative
    // count is taken as 0 instead, so both become 1; the loss below does the same from -1.
    s.WinSceneName(kMatchTwo);
    s.LoseSceneName(kMatchTwo);
    EXPECT_EQ(s.GetGamePlayData(kMatchTwo)->Win, 1);
    EXPECT_EQ(OnDisk(dir.path(), "14_Match_Two_Win"), 1);
    EXPECT_EQ(s.GetGamePlayData(kMatchTwo)->Lose, 1);
    EXPECT_EQ(OnDisk(dir.path(), "14_Match_Two_Lose"), 1);
}

TEST_F(DataManagerTest, SumsAtTheIntLimitsStopThereInsteadOfOverflowing) {
    struct Case {
        const char* what;
        const char* key;
        int stored;
        std::function<void(DataManager&)> act;
        int expected;  // what the key holds afterwards, in memory and on disk
    };
    // Each case puts one key near a limit and acts once. A win on INT_MAX - 50 cash would add 100
    // and pass the limit by 50, so it stops at INT_MAX; spending 10 from INT_MIN + 5 stops at
    // INT_MIN in the same way.
    const Case cases[] = {
        {"a win on the largest star count", "Star", INT_MAX,
         [](DataManager& s) { s.WinSceneName(kMatchTwo); }, INT_MAX},
        {"a win on cash near the limit", "Cash", INT_MAX - 50,
         [](DataManager& s) { s.WinSceneName(kMatchTwo); }, INT_MAX},
        {"a win on the largest win count", "14_Match_Two_Win", INT_MAX,
         [](DataManager& s) { s.WinSceneName(kMatchTwo); }, INT_MAX},
        {"a loss on the largest loss count", "14_Match_Two_Lose", INT_MAX,
         [](DataManager& s) { s.LoseSceneName(kMatchTwo); }, INT_MAX},
        {"cash spent below the smallest int", "Cash", INT_MIN + 5, [](DataManager& s) { s.CollectCash(-10); },
         INT_MIN},
        {"stars collected past the limit", "Star", 10, [](DataManager& s) { s.CollectStar(INT_MAX); },
         INT_MAX},
        {"a session on the largest count", "SessionStart", INT_MAX,
         [](DataManager& s) {
             s.SetSesstionStart();
             // Starting a session writes without flushing, and the loop below also checks the
             // disk, so this case has to save by itself.
             s.SaveData();
         },
         INT_MAX},
        {"a paid advertisement on the largest count", "TotalRewardedAds", INT_MAX,
         [](DataManager& s) { s.InscreaseTotalRewardedAds(); }, INT_MAX},
        {"a gain past the limit", "Star", INT_MAX - 1,
         [](DataManager& s) { EXPECT_TRUE(s.Exchange({.gainStars = 5})); }, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir own;
        {
            test::Harness h(test::gameOptions(own.path()));
            h.engine().settings().setInt(c.key, c.stored);
            h.engine().settings().flush();
        }
        StoreRun run(own.path());
        c.act(run.store());
        EXPECT_EQ(run.settings().getInt(c.key), c.expected);
        EXPECT_EQ(OnDisk(own.path(), c.key), c.expected);
    }
    test::TempDir own;
    StoreRun run(own.path());
    run.store().WinSceneName(kMatchTwo);
    // The record and the stored count are added to separately, so the record needs its own check
    // at the limit. The stored count is only 1 here, which leaves the record as the one number
    // that could overflow.
    run.store().GetGamePlayData(kMatchTwo)->Win = INT_MAX;
    run.store().WinSceneName(kMatchTwo);
    EXPECT_EQ(run.store().GetGamePlayData(kMatchTwo)->Win, INT_MAX);
}

TEST_F(DataManagerTest, AnExchangePaysAndGivesOnlyWhenItCanBePaidInFull) {
    struct Case {
        const char* what;
        ProgressTrade trade;
        bool done;
        int starsAfter, cashAfter;  // from 5 stars and 10000 cash
    };
    // A trade is all or nothing. The medal pack turns 10000 cash and 5 stars into 0 and 10, while
    // the case with enough stars but 1 cash too little must not take the star either. Negative
    // amounts are refused outright, since a price of -500 would otherwise hand out cash.
    const Case cases[] = {
        {"the medal pack", {.payCash = 10000, .gainStars = 5}, true, 10, 0},
        {"a revive paid with stars", {.payStars = 5}, true, 0, 10000},
        {"a reward of stars and cash", {.gainStars = 1, .gainCash = 100}, true, 6, 10100},
        {"one star short", {.payStars = 6}, false, 5, 10000},
        {"cash short, stars enough", {.payStars = 1, .payCash = 10001}, false, 5, 10000},
        {"a negative price", {.payCash = -500, .gainStars = 1}, false, 5, 10000},
        {"a negative gain", {.gainStars = -3}, false, 5, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir own;
        StoreRun run(own.path());
        DataManager& s = run.store();
        s.CollectStar(5);
        s.CollectCash(10000);
        bool alongside = false;
        // The callback runs only when the trade goes through, so other changes can be tied to the
        // payment. The flag shows that a refused trade skips it.
        EXPECT_EQ(s.Exchange(c.trade, [&] { alongside = true; }), c.done);
        EXPECT_EQ(alongside, c.done);
        EXPECT_EQ(s.Star, c.starsAfter);
        EXPECT_EQ(s.Cash, c.cashAfter);
        EXPECT_EQ(OnDisk(own.path(), "Star"), c.starsAfter);
        EXPECT_EQ(OnDisk(own.path(), "Cash"), c.cashAfter);
    }
}

// Runs `body` in a forked child and reports how it ended: "killed" when SIGKILL stopped it.
std::string InChild(const std::function<void()>& body) {
    // A separate process is needed because SIGKILL cannot be caught: no destructor and no flush at
    // quit runs, so the file keeps only what was committed before. The parent survives to look at
    // it.
    const pid_t child = fork();
    if (child == 0) {
        body();
        // Leaves without the exit handlers and test reporting that the child inherited from the
        // parent.
        _exit(0);
    }
    int status = 0;
    // The status can be read only after a successful wait, so a failed fork or wait is reported
    // first.
    if (child < 0 || waitpid(child, &status, 0) != child) return "no child";
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return "killed";
    return "exited " + std::to_string(WEXITSTATUS(status));
}

TEST_F(DataManagerTest, AnExchangeCutShortByAKillLeavesNothingHalfDone) {
    {
        // Puts 10000 cash on disk and closes this engine before the fork, so the child opens its
        // own database connection instead of inheriting one.
        StoreRun run(dir.path());
        run.store().CollectCash(10000);
    }
    // Killed after the cash is taken in memory and the unlock flag written, before the one commit.
    EXPECT_EQ(InChild([&] {
                  StoreRun run(dir.path());
                  run.store().Exchange({.payCash = 10000, .gainStars = 5}, [&] {
                      run.store().SetData("17_Imposter_IsUnlocked", 1);
                      kill(getpid(), SIGKILL);
                  });
              }),
              "killed");
    EXPECT_EQ(OnDisk(dir.path(), "Cash"), 10000);
    // No stars were earned before the trade, so the key must still be missing, not 0. Together
    // with the untouched cash, this shows that neither the payment, the gain nor the callback's
    // write was committed alone.
    EXPECT_EQ(OnDisk(dir.path(), "Star"), kAbsent);
    EXPECT_EQ(OnDisk(dir.path(), "17_Imposter_IsUnlocked"), kAbsent);

    // Killed right after it returns: all of it is on disk.
    EXPECT_EQ(InChild([&] {
                  StoreRun run(dir.path());
                  // The killed trade left the 10000 cash in place, so the same trade can be paid
                  // now: cash goes to 0 and stars from nothing to 5. The flag set in the callback
                  // is committed along with them.
                  run.store().Exchange({.payCash = 10000, .gainStars = 5},
                                       [&] { run.store().SetData("17_Imposter_IsUnlocked", 1); });
                  kill(getpid(), SIGKILL);
              }),
              "killed");
    EXPECT_EQ(OnDisk(dir.path(), "Cash"), 0);
    EXPECT_EQ(OnDisk(dir.path(), "Star"), 5);
    EXPECT_EQ(OnDisk(dir.path(), "17_Imposter_IsUnlocked"), 1);
}

TEST_F(DataManagerTest, ChangesInsideAChangeScopeReachTheDiskTogetherAtItsEnd) {
    StoreRun run(dir.path());
    DataManager& s = run.store();
    {
        // Collecting stars and counting an advertisement normally flush by themselves. While a
        // scope is open those flushes are held back, and scopes nest: the end of the inner one
        // commits nothing, and the end of the outer one commits both changes.
        DataManager::ChangeScope outer(s);
        s.InscreaseTotalRewardedAds();
        {
            DataManager::ChangeScope inner(s);
            s.CollectStar(3);
        }
        EXPECT_EQ(OnDisk(dir.path(), "Star"), kAbsent) << "held until the outermost scope ends";
        EXPECT_EQ(OnDisk(dir.path(), "TotalRewardedAds"), kAbsent);
    }
    EXPECT_EQ(OnDisk(dir.path(), "Star"), 3);
    EXPECT_EQ(OnDisk(dir.path(), "TotalRewardedAds"), 1);
}

TEST_F(DataManagerTest, ADamagedSettingsFileStartsAFreshStore) {
    {
        // The block closes the stream, so the garbage is fully written before the engine opens the
        // file.
        std::ofstream garbage(dir.path() / "settings.sqlite3", std::ios::binary);
        garbage << "this is not a settings file at all";
    }
    StoreRun run(dir.path());
    EXPECT_EQ(run.store().Star, 0);
    // Loading zeros is not enough: the replaced file must also take new writes, which the disk
    // check confirms.
    run.store().WinSceneName(kMatchTwo);
    EXPECT_EQ(OnDisk(dir.path(), "Star"), 1);
}

TEST_F(DataManagerTest, TheUserIdIsMadeFromTheDeviceOnceAndThenStored) {
    StoreRun run(dir.path());
    DataManager& s = run.store();
    // Stands in for the device's identifier while in scope and counts how often it is read. 0xff
    // is 255 = 4 * 62 + 7, hence "47" in base 62.
    shell::ScopedDeviceIdentifier device("ff");
    EXPECT_EQ(s.GetUserId(), "47");
    EXPECT_EQ(s.GetUserId(), "47");
    // The second call is answered from the stored value, so the device is read once. The
    // identifier is also on disk without a call to SaveData.
    EXPECT_EQ(device.reads(), 1);
    EXPECT_EQ(engine::Settings::open(dir.path() / "settings.sqlite3")->getString("UserID"), "47");
}

TEST_F(DataManagerTest, NoDeviceIdentifierLeavesTheUserIdEmptyAndAsksAgain) {
    StoreRun run(dir.path());
    shell::ScopedDeviceIdentifier device("");
    EXPECT_EQ(run.store().GetUserId(), "");
    EXPECT_EQ(run.store().GetUserId(), "");
    // An empty result is not kept as the answer, so each call reads the device again and a later
    // call could still succeed.
    EXPECT_EQ(device.reads(), 2);
}

TEST(DeviceIdFromRaw, HexadecimalIdsInBase62AndOthersHashedStably) {
    EXPECT_EQ(DataManager::DeviceIdFromRaw("ff"), "47");
    // The largest 64-bit value, so the conversion must not lose the top bit. Its leading base 62
    // digit is 21, written L: digits run 0-9, then A-Z, then a-z.
    EXPECT_EQ(DataManager::DeviceIdFromRaw("ffffffffffffffff"), "LygHa16AHYF");
    EXPECT_EQ(DataManager::DeviceIdFromRaw(""), "");
    // Text that is not hexadecimal still gets an identifier. Only its being non-empty and
    // repeatable is checked, not its exact value.
    const std::string odd = DataManager::DeviceIdFromRaw("not-hex!");
    EXPECT_FALSE(odd.empty());
    EXPECT_EQ(odd, DataManager::DeviceIdFromRaw("not-hex!"));
}

TEST(DataManagerSingleton, TheFirstStoreStaysAndALaterOneRemovesItself) {
    test::Harness h(test::gameOptions());
    auto* first = engine::GameObject::create("First")->addComponent<DataManager>();
    auto* secondObject = engine::GameObject::create("Second");
    auto* second = secondObject->addComponent<DataManager>();
    EXPECT_EQ(DataManager::Instance.get(), first);
    // The later store is already disabled when addComponent returns, before a frame has run.
    EXPECT_FALSE(second->enabled());
    // The reference turns false once its object is destroyed, where a plain pointer would dangle.
    // Removal is checked only after the frames stepped below.
    engine::Ref<engine::GameObject> secondRef = secondObject;
    h.step(2);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(DataManager::Instance.get(), first);
}

}  // namespace
