// The services' keys: their forms, where they are read from, and that the repository's are well formed.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/services/service_keys.h"
#include "tests/support/harness.h"

namespace {

// Each form is tried from both sides: one value that fits, then values that differ from it in a
// single respect, so a refusal can be traced to length or to alphabet.
TEST(ServiceKeys, FormsOfEachKey) {
    // 43 + 40 + 3 = 86 characters; the last three bring in a digit, an underscore and a dash.
    const std::string app86 = std::string(43, 'a') + std::string(40, 'Z') + "0_-";
    EXPECT_TRUE(engine::isWellFormedAdsApplicationKey(app86));
    EXPECT_FALSE(engine::isWellFormedAdsApplicationKey(app86.substr(1)));
    // One character dropped and a dot added makes 86 again, so the dot alone must cause the
    // refusal.
    EXPECT_FALSE(engine::isWellFormedAdsApplicationKey(app86.substr(1) + "."));
    EXPECT_TRUE(engine::isWellFormedAdUnit("0123456789abcdef"));
    // Sixteen lowercase hex digits pass; capitals, a 'g' and a length of 15 each fail.
    EXPECT_FALSE(engine::isWellFormedAdUnit("0123456789ABCDEF"));
    EXPECT_FALSE(engine::isWellFormedAdUnit("0123456789abcdeg"));
    EXPECT_FALSE(engine::isWellFormedAdUnit("0123456789abcde"));
    EXPECT_TRUE(engine::isWellFormedAttributionKey("abcdefghijKLMNOPQR0123"));
    // Still 22 characters, so it is the underscore, allowed in the application key, that is
    // refused here.
    EXPECT_FALSE(engine::isWellFormedAttributionKey("abcdefghijKLMNOPQR012_"));
    EXPECT_FALSE(engine::isWellFormedAttributionKey(""));
    EXPECT_EQ(engine::keyFingerprint("0123456789abcdef"), engine::keyFingerprint("0123456789abcdef"));
    EXPECT_NE(engine::keyFingerprint("0123456789abcdef"), engine::keyFingerprint("0123456789abcdee"));
    EXPECT_EQ(engine::keyFingerprint("0123456789abcdef").find("0123"), std::string::npos);
}

// The rewarded unit is only in the environment, the application key only in the file and the
// developer key in both, which shows that the override works key by key.
TEST(ServiceKeys, TheEnvironmentOverridesTheFileAndABadFileGivesNoKeys) {
    test::TempDir dir;
    const auto file = dir.path() / "services.json";
    // The unnamed stream closes at the end of the statement, so the loader finds the whole text on
    // disk.
    std::ofstream(file) << R"({"ads": {"application_key": "from-file", "ad_unit_banner": 7},
                               "attribution": {"developer_key": "dev-from-file"}})";
    const std::map<std::string, std::string> env = {{"SURVIVAL_ARCADE_AD_UNIT_REWARDED", "from-env"},
                                                    {"SURVIVAL_ARCADE_ATTRIBUTION_DEV_KEY", "dev-from-env"}};
    const auto lookup = [&](const char* name) -> std::optional<std::string> {
        auto it = env.find(name);
        return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    const auto keys = engine::loadServiceKeys(file, lookup);
    EXPECT_EQ(keys.adsApplicationKey, "from-file");
    EXPECT_EQ(keys.adUnitRewarded, "from-env");
    EXPECT_EQ(keys.adUnitBanner, "");  // not a text
    EXPECT_EQ(keys.attributionDeveloperKey, "dev-from-env");

    std::ofstream(file) << "{ not json";
    // With a lookup that finds nothing, only the broken file could supply a value.
    const auto none = engine::loadServiceKeys(file, [](const char*) { return std::nullopt; });
    EXPECT_EQ(none.adsApplicationKey, "");
    EXPECT_EQ(none.attributionDeveloperKey, "");
}

// The lookup is left empty so that variables set on the machine cannot hide a bad value in the
// file.
TEST(ServiceKeys, TheRepositorysDevelopmentKeysAreFoundAndWellFormed) {
    const auto file = engine::findServiceKeysFile();
    ASSERT_FALSE(file.empty());
    const auto keys = engine::loadServiceKeys(file, [](const char*) { return std::nullopt; });
    EXPECT_TRUE(engine::isWellFormedAdsApplicationKey(keys.adsApplicationKey));
    EXPECT_TRUE(engine::isWellFormedAdUnit(keys.adUnitRewarded));
    EXPECT_TRUE(engine::isWellFormedAdUnit(keys.adUnitInterstitial));
    EXPECT_TRUE(engine::isWellFormedAdUnit(keys.adUnitBanner));
    EXPECT_TRUE(engine::isWellFormedAttributionKey(keys.attributionDeveloperKey));
    EXPECT_NE(test::readFile(file).find("DEVELOPMENT VALUES"), std::string::npos);
}

}  // namespace

namespace {

TEST(ServiceKeys, AnInstalledGameFindsItsKeysUnderItsPrefixBeforeAnyParentFolder) {
    test::TempDir root;
    const auto prefix = root.path() / "prefix";
    const auto installed = prefix / "share" / "survival-arcade" / "config" / "services.json";
    const auto parents = root.path() / "config" / "services.json";
    std::filesystem::create_directories(installed.parent_path());
    std::filesystem::create_directories(parents.parent_path());
    // Both files exist at first, so the first expectation proves the order of the search.
    std::ofstream(installed) << "{}";
    std::ofstream(parents) << "{}";
    const auto exe = prefix / "bin" / "survival-arcade";
    EXPECT_EQ(engine::findServiceKeysFileFor(exe), installed);
    std::filesystem::remove(installed);
    EXPECT_EQ(engine::findServiceKeysFileFor(exe), parents) << "else the source tree's, as in a build folder";
    std::filesystem::remove(parents);
    EXPECT_EQ(engine::findServiceKeysFileFor(exe), std::filesystem::path()) << "or none";
}

}  // namespace
