// JSON texts that nest too deep are refused by every reader before they are parsed.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/json_records.h"
#include "platform/services/local/local_ad_settings.h"
#include "platform/services/service_keys.h"
#include "tests/support/harness.h"
#include "tests/support/log_capture.h"

namespace {

// Wraps a text in that many array brackets: depth 3 around x gives [[[x]]].
std::string Nested(int depth, const std::string& inside = "") {
    return std::string(depth, '[') + inside + std::string(depth, ']');
}

TEST(JsonDepth, BracketsCountOutsideStringsOnly) {
    // The limit is inclusive: 64 levels pass and the 65th is refused.
    EXPECT_TRUE(engine::jsonDepthWithin(Nested(64)));
    EXPECT_FALSE(engine::jsonDepthWithin(Nested(65)));
    EXPECT_TRUE(engine::jsonDepthWithin("{\"a\": \"" + std::string(500, '[') + "\"}"));
    // If the escaped quote were taken as the end of the string, the 500 braces after it would
    // count and the text would be refused.
    EXPECT_TRUE(engine::jsonDepthWithin("{\"a\": \"\\\"" + std::string(500, '{') + "\"}"));  // escaped quote
    // The object adds one level to the 64 arrays, making 65. Reading the closing quote as escaped
    // would hide the arrays inside a string and let the text pass.
    EXPECT_FALSE(engine::jsonDepthWithin("{\"a\\\\\": " + Nested(64) + "}"));  // an escaped backslash ends
}

TEST(JsonDepth, EachReaderRefusesADeepTextWithAClearMessage) {
    test::TempDir dir;
    // Deep enough that a parser calling itself for each level could run out of stack, so the check
    // has to come first.
    const std::string deep = Nested(100000);
    std::string error;
    std::vector<engine::JsonRecord> records;
    EXPECT_FALSE(engine::readJsonRecords("[{\"SceneName\": " + deep + "}]", records, error));
    EXPECT_EQ(error, "nested deeper than 64 levels");
    std::map<std::string, std::string> values;
    EXPECT_FALSE(engine::readJsonTextMap("{\"mini_game_info\": " + deep + "}", values, error));
    EXPECT_EQ(error, "nested deeper than 64 levels");

    const auto services = dir.path() / "services.json";
    std::ofstream(services) << "{\"ads\": {\"application_key\": \"k\", \"x\": " << deep << "}}";
    const auto ads = dir.path() / "ads.json";
    std::ofstream(ads) << "{\"fill\": 0.5, \"revenue\": " << deep << "}";
    test::LogCapture log(dir.path() / "log.txt");
    // The lookup answers nothing for any name, so a key could only come from the file.
    const auto keys = engine::loadServiceKeys(services, [](const char*) { return std::nullopt; });
    // The key itself sits at a shallow level, but the whole file is refused, not just its deep
    // part.
    EXPECT_EQ(keys.adsApplicationKey, "");
    // The file says 0.5; getting 1.0 shows that the default stayed in force.
    EXPECT_EQ(engine::LocalAdSettings::load(ads, {}).fill, 1.0);
    // One error line for each of the two refused files.
    EXPECT_EQ(log.errorLines(), 2);
    EXPECT_TRUE(log.has("nested deeper than 64 levels")) << log.text();
}

}  // namespace
