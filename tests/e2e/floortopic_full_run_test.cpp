// The floor game reached from boot by the menu bot, as a player who has earned ten stars and unlocked the
// cheaper games would: it buys the floor game with its stars in the menu, enters it and plays it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/storage/settings.h"
#include "tests/support/harness.h"

namespace {

int Setting(const nlohmann::json& dump, const std::string& key) {
    const auto& s = dump["settings"];
    return s.contains(key) ? s[key]["value"].get<int>() : 0;
}

TEST(FloorTopicFullRun, FromBootTheMenuBotBuysTheFloorGameWithItsStarsAndPlaysIt) {
    test::TempDir dir;
    const auto data = dir.path() / "data";
    std::filesystem::create_directories(data);
    {
        auto settings = engine::Settings::open(data / "settings.sqlite3");
        settings->setInt("Star", 10);
        for (const char* game : {"16_Memorize", "10_Glass_Bridge", "17_Imposter"})
            settings->setInt(std::string(game) + "_IsUnlocked", 1);
        settings->flush();
    }
    const auto dump = dir.path() / "s.json";
    const auto run = test::runGameExe({"--headless", "--offline", "--autoplay", "--seconds", "700", "--seed",
                                       "4", "--data-dir", data.string(), "--dump-state", dump.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto state = nlohmann::json::parse(test::readFile(dump), nullptr, false);
    ASSERT_FALSE(state.is_discarded());
    EXPECT_EQ(Setting(state, "1_Floor_Topic_IsUnlocked"), 1);
    EXPECT_GE(state["controllers"]["menu_bot"]["unlocks"].get<int>(), 1);
    EXPECT_GE(Setting(state, "1_Floor_Topic_Win") + Setting(state, "1_Floor_Topic_Lose"), 1);
}

}  // namespace
