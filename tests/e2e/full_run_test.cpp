// Whole runs of the real game from boot, played by the bots: what a studio checks after a play session.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/harness.h"
#include "tests/support/png_reader.h"
#include "tests/support/virtual_display.h"

namespace {

nlohmann::json RunFromBoot(const std::filesystem::path& data, const char* seconds, const char* seed) {
    test::TempDir out;
    const auto dump = out.path() / "s.json";
    const auto run = test::runGameExe({"--headless", "--autoplay", "--seconds", seconds, "--seed", seed,
                                       "--data-dir", data.string(), "--dump-state", dump.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return nlohmann::json::parse(test::readFile(dump), nullptr, false);
}

int Setting(const nlohmann::json& dump, const std::string& key) {
    const auto& s = dump["settings"];
    return s.contains(key) ? s[key]["value"].get<int>() : 0;
}

// Stars spent on unlocks so far: the star price (from the menu's "scene:stars/ads" list) of every scene the
// store holds as unlocked. A scene unlocked by advertisements counts too, which only loosens the bound.
int StarsSpentOnUnlocks(const nlohmann::json& dump) {
    int spent = 0;
    std::istringstream prices(dump["controllers"]["menu"]["prices"].get<std::string>());
    std::string entry;
    while (std::getline(prices, entry, ',')) {
        const size_t colon = entry.find(':');
        const std::string scene = entry.substr(0, colon);
        if (Setting(dump, scene + "_IsUnlocked") == 1) spent += std::stoi(entry.substr(colon + 1));
    }
    return spent;
}

// Wins and losses of every mini-game together, as stored.
std::pair<int, int> StoredResults(const nlohmann::json& dump) {
    int wins = 0, losses = 0;
    for (const auto& [key, value] : dump["settings"].items()) {
        if (value["kind"] != "int") continue;
        if (key.ends_with("_Win")) wins += value["value"].get<int>();
        if (key.ends_with("_Lose")) losses += value["value"].get<int>();
    }
    return {wins, losses};
}

}  // namespace

TEST(FullRun, FromBootTheMenuBotReachesMatchTwoAndMemorizeAndPlaysThem) {
    test::TempDir data;
    const auto dump = RunFromBoot(data.path(), "400", "4");
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_GE(Setting(dump, "14_Match_Two_Win") + Setting(dump, "14_Match_Two_Lose"), 1);
    EXPECT_GE(Setting(dump, "16_Memorize_Win") + Setting(dump, "16_Memorize_Lose"), 1)
        << "Memorize is bought with stars won elsewhere";
    EXPECT_EQ(Setting(dump, "16_Memorize_IsUnlocked"), 1);
}

// A long session from boot: the menu bot works its way through every card, buying the locked games with the
// stars and advertisements it earns, and plays each of the nine mini-games.
TEST(FullRun, FromBootTheMenuBotPlaysEveryMiniGame) {
    test::TempDir data;
    const auto dump = RunFromBoot(data.path(), "800", "4");
    ASSERT_FALSE(dump.is_discarded());
    for (const char* scene :
         {"2_Red_Light", "10_Glass_Bridge", "13_Tug_Of_War", "1_Floor_Topic", "14_Match_Two", "16_Memorize",
          "15_Dodge_Bullets", "17_Imposter", "18_Baby_Run"}) {
        const std::string name(scene);
        EXPECT_GE(Setting(dump, name + "_Win") + Setting(dump, name + "_Lose"), 1) << name;
        EXPECT_EQ(Setting(dump, name + "_IsUnlocked"), 1) << name;
    }
}

TEST(FullRun, TwoRunsOnOneDataFolderCountTwoSessionsAndEveryResultPlayed) {
    test::TempDir data;
    int wins = 0, losses = 0;
    for (int session = 1; session <= 2; ++session) {
        const auto dump = RunFromBoot(data.path(), "60", session == 1 ? "11" : "12");
        ASSERT_FALSE(dump.is_discarded());
        EXPECT_EQ(Setting(dump, "SessionStart"), session);
        const auto& bot = dump["controllers"]["menu_bot"];
        wins += bot["levelsWon"].get<int>();
        losses += bot["levelsLost"].get<int>();
        EXPECT_EQ(StoredResults(dump), std::make_pair(wins, losses)) << "what was played is what is stored";
        // Every win the bots report paid a star and 100 cash: stars go only on unlocks, and nothing these
        // short sessions reach costs cash (a pack of medals costs 10000).
        ASSERT_TRUE(dump["settings"].contains("Star") && dump["settings"].contains("Cash"))
            << dump["settings"];
        EXPECT_GE(Setting(dump, "Star") + StarsSpentOnUnlocks(dump), wins);
        EXPECT_GE(Setting(dump, "Cash"), 100 * wins);
        // A run that ends during a win celebration keeps that win (after the dump was written).
        if (dump["controllers"]["shell"]["winDecided"].get<bool>()) ++wins;
    }
    EXPECT_GE(wins + losses, 1) << "two minutes of play finish at least one level";
}

namespace {

// A data folder whose remote configuration puts Baby Run first and changes two prices, with the list already
// fetched and cached by a first run (the menu of the next run is built from the cached list).
void PrepareRemoteMenu(const std::filesystem::path& data) {
    const nlohmann::json list = nlohmann::json::array(
        {{{"SceneName", "18_Baby_Run"}, {"StarUnlock", 1}, {"AdsUnlock", 1}, {"RewardedAds", 3}},
         {{"SceneName", "17_Imposter"}, {"StarUnlock", 2}, {"AdsUnlock", 0}, {"RewardedAds", 2}}});
    // As the configuration server serves it: a flat object of text values.
    std::ofstream(data / "remote_config.json") << nlohmann::json{{"mini_game_info", list.dump()}}.dump();
    const auto r = test::runGameExe({"--headless", "--seconds", "25", "--data-dir", data.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

}  // namespace

TEST(FullRun, ARemoteMenuListReordersTheMenuAndChangesItsPrices) {
    test::TempDir data;
    PrepareRemoteMenu(data.path());
    test::TempDir out;
    const auto dumpPath = out.path() / "s.json";
    const auto r = test::runGameExe({"--headless", "--seconds", "25", "--data-dir", data.path().string(),
                                     "--dump-state", dumpPath.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto dump = nlohmann::json::parse(test::readFile(dumpPath));
    const std::string order = dump["controllers"]["menu"]["order"];
    const std::string prices = dump["controllers"]["menu"]["prices"];
    EXPECT_TRUE(order.starts_with("18_Baby_Run,")) << order;
    EXPECT_NE(prices.find("18_Baby_Run:1/1"), std::string::npos) << prices;
    EXPECT_NE(prices.find("17_Imposter:2/0"), std::string::npos) << prices;
}

TEST(FullRun, ARemoteMenuListShowsInTheMenuWindow) {
    std::string why;
    auto display = test::VirtualDisplay::start(why);
    if (!display && !std::getenv("DISPLAY")) GTEST_SKIP() << "no Xvfb here, so no window to look at: " << why;
    test::TempDir data;
    PrepareRemoteMenu(data.path());
    test::TempDir out;
    auto shoot = [&](const std::filesystem::path& folder, const char* name, test::Picture& picture) {
        const auto png = out.path() / name;
        const auto r =
            test::runGameExe({"--fixed-dt", "0.02", "--frames", "1205", "--window", "540x960", "--screenshot",
                              "1200:" + png.string(), "--data-dir", folder.string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::string error;
        ASSERT_TRUE(test::readPng(png.string(), picture, error)) << error;
    };
    test::TempDir plainData;
    test::Picture plain, remote;
    shoot(plainData.path(), "plain.png", plain);
    shoot(data.path(), "remote.png", remote);
    // The first card's corner: Match Two's bright card in the plain menu, the dark locked Baby Run card with
    // the remote list.
    const auto a = plain.atScreen(20, 960 - 140);
    const auto b = remote.atScreen(20, 960 - 140);
    EXPECT_GT(a.r, 200) << a.r << "," << a.g << "," << a.b;
    EXPECT_LT(b.r + b.g + b.b, 3 * 120) << b.r << "," << b.g << "," << b.b;
}
