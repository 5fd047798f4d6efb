// The installed game: `cmake --install` makes a tree whose executable runs from any folder and finds its
// services' keys there, not in the source tree.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/harness.h"

namespace {

TEST(Install, TheInstalledTreeRunsFromAnotherFolderAndFindsItsKeys) {
    const std::filesystem::path exe = SURVIVAL_ARCADE_EXE;
    const std::filesystem::path buildDir = exe.parent_path().parent_path();  // build/app/survival-arcade
    test::TempDir prefix, elsewhere;
    const auto install =
        test::runProgram("cmake", {"--install", buildDir.string(), "--prefix", prefix.path().string()});
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    const auto installed = prefix.path() / "bin" / "survival-arcade";
    ASSERT_TRUE(std::filesystem::is_regular_file(installed));
    EXPECT_TRUE(
        std::filesystem::is_regular_file(prefix.path() / "share/survival-arcade/config/services.json"));

    // The ads manager starts its service only with well-formed keys; without them it logs errors.
    const auto run = test::runProgram(installed,
                                      {"--headless", "--seconds", "12", "--log-level", "info", "--data-dir",
                                       (elsewhere.path() / "data").string()},
                                      120, elsewhere.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("no services settings file found"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("missing or malformed"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("headless run:"), std::string::npos) << run.out;
}

}  // namespace
