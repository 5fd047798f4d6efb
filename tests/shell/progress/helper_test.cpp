// Base-62 and base-16 digits, and the date-time sticks.
#include <gtest/gtest.h>

#include <cstdint>

#include "shell/progress/helper.h"

namespace {

// Checks number conversions at the ends of their range, in both directions for base 62, and a time
// stamp put behind a name and cut off again. The base-62 digits run 0-9, A-Z, a-z, so 'a' is 10 +
// 26 = 36 and 'z' is 61.
TEST(Helper, Base62BothWays) {
    struct Case {
        uint64_t value;
        const char* digits;
    };
    const Case cases[] = {{0, "0"}, {61, "z"}, {62, "10"}, {255, "47"}, {UINT64_MAX, "LygHa16AHYF"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::ULongToBase62(c.value), c.digits);
        EXPECT_EQ(Helper::Base62ToULong(c.digits), c.value) << c.digits;
    }
    EXPECT_EQ(Helper::Base62ToULong(""), 0u);
    EXPECT_EQ(Helper::Base62ToULong("4-7"), 0u);  // not a base-62 number
    EXPECT_EQ(Helper::CharValues()['a'], 36);
    EXPECT_EQ(Helper::CharValues()['_'], -1);
}

TEST(Helper, Base16UpperCaseWithoutPrefix) {
    EXPECT_EQ(Helper::ULongToBase16(0), "0");
    EXPECT_EQ(Helper::ULongToBase16(255), "FF");
    EXPECT_EQ(Helper::ULongToBase16(UINT64_MAX), "FFFFFFFFFFFFFFFF");
}

TEST(Helper, DateTimeSticks) {
    const std::string stuck = Helper::AddDateTimeStick("level");
    ASSERT_EQ(stuck.rfind("level_", 0), 0u);
    // Skips the six characters of "level_"; the rest has to be a number.
    const long long ticks = std::stoll(stuck.substr(6));
    // Ticks of the years 2020 to 2100.
    EXPECT_GT(ticks, 637134336000000000LL);
    EXPECT_LT(ticks, 662380416000000000LL);
    EXPECT_EQ(Helper::RemoveDateTimeStick(stuck), "level");
    EXPECT_EQ(Helper::RemoveDateTimeStick("plain"), "plain");
    // The cut is at the first underscore, so a name with underscores of its own loses more than a
    // stamp.
    EXPECT_EQ(Helper::RemoveDateTimeStick("a_b_c"), "a");
}

}  // namespace
