// A state's name from its game's table, and "" for a value the table does not reach (a count such as Total,
// or a damaged value).
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "minigames/common/state_names.h"

namespace {

enum class Light { Green, Red, Total };

TEST(StateNames, EachValueReadsItsEntryAndValuesPastTheTableReadEmpty) {
    static constexpr std::array<const char*, 2> kNames = {"Green", "Red"};
    EXPECT_EQ(std::string(minigames::NameIn(kNames, Light::Green)), "Green");
    EXPECT_EQ(std::string(minigames::NameIn(kNames, Light::Red)), "Red");
    EXPECT_EQ(std::string(minigames::NameIn(kNames, Light::Total)), "");
    EXPECT_EQ(std::string(minigames::NameIn(kNames, static_cast<Light>(-1))), "");
}

}  // namespace
