// What the game learns about the device: id, reachability, names and screen.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/storage/settings.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

bool isDeviceId(const std::string& id) {
    // regex_match has to cover the whole string, so capital letters, a missing digit or a trailing
    // newline all make it fail.
    return std::regex_match(id, std::regex("[0-9a-f]{16}"));
}

}  // namespace

TEST(Device, Fnv1aHashAndHexForm) {
    // Published FNV-1a 64-bit test values.
    EXPECT_EQ(Device::fnv1a64(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(Device::fnv1a64("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(Device::fnv1a64("foobar"), 0x85944171f73967e8ull);
    EXPECT_EQ(Device::toHex16(0xaf63dc4c8601ec8cull), "af63dc4c8601ec8c");
    // Small values are padded with leading zeros, so the text is 16 characters long whatever the
    // number.
    EXPECT_EQ(Device::toHex16(0x2a), "000000000000002a");
}

TEST(Device, IdIsSixteenHexDigitsAndTheSameInEveryRun) {
    std::string first;
    {
        // The inner scope ends this harness before the next one is built, which makes the second a
        // separate run.
        test::Harness h;
        first = Device::deviceId();
        EXPECT_TRUE(isDeviceId(first)) << first;
        EXPECT_EQ(Device::deviceId(), first);
    }
    test::Harness fresh;  // another run, another data folder
    EXPECT_EQ(Device::deviceId(), first);
}

TEST(Device, IdComesFromTheFirstMachineIdFileThatHoldsOne) {
    test::TempDir dir;
    const auto blank = dir.path() / "blank";
    const auto real = dir.path() / "machine-id";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // lookup reads it. A file with only white space counts as holding no id, and the search moves
    // on.
    std::ofstream(blank) << "  \n";
    std::ofstream(real) << "0123456789abcdef0123456789abcdef\n";
    test::Harness h;
    const std::string id = Device::deviceIdFrom({dir.path() / "missing", blank, real}, h.engine().settings());
    // The hash covers the id without its line break; hashing the raw file content would give
    // another value.
    EXPECT_EQ(id, Device::toHex16(Device::fnv1a64("0123456789abcdef0123456789abcdef")));
    // A machine id that was found leaves the settings untouched; the fallback key is written only
    // when it is needed.
    EXPECT_FALSE(h.engine().settings().hasKey(Device::kFallbackIdKey));
}

TEST(Device, WithoutAMachineIdAFallbackIsMadeOnceAndKept) {
    test::TempDir data;
    test::HarnessOptions sameData;
    // Both harnesses below use this folder, so the second one reads the settings the first one
    // left behind.
    sameData.dataDir = data.path();
    const std::vector<std::filesystem::path> none{data.path() / "no-such-file"};
    std::string made;
    {
        test::Harness h(sameData);
        made = Device::deviceIdFrom(none, h.engine().settings());
        EXPECT_TRUE(isDeviceId(made)) << made;
        // The second call returns the stored id instead of making a new one.
        EXPECT_EQ(Device::deviceIdFrom(none, h.engine().settings()), made);
        EXPECT_FALSE(h.engine().settings().dirty());  // flushed at once, not at the next save
    }
    {
        test::Harness reopened(sameData);
        EXPECT_EQ(Device::deviceIdFrom(none, reopened.engine().settings()), made);
        // A damaged stored id is replaced by a valid one.
        reopened.engine().settings().setString(Device::kFallbackIdKey, "not-an-id");
        const std::string repaired = Device::deviceIdFrom(none, reopened.engine().settings());
        EXPECT_TRUE(isDeviceId(repaired)) << repaired;
        // The replacement is stored as well as returned, so later calls agree with this one.
        EXPECT_EQ(reopened.engine().settings().getString(Device::kFallbackIdKey), repaired);
    }
}

TEST(Device, ReachabilityFollowsTheOfflineSetting) {
    {
        test::Harness h;
        EXPECT_TRUE(Device::internetReachable());
        h.engine().setOffline(true);
        // The static query follows the running engine, so the change shows without a frame in
        // between.
        EXPECT_FALSE(Device::internetReachable());
    }
    test::HarnessOptions offlineRun;
    offlineRun.offline = true;
    test::Harness offline(offlineRun);
    // Here the engine starts offline through its options instead of being switched later.
    EXPECT_FALSE(Device::internetReachable());
}

TEST(Device, NamesAndScreenSize) {
    test::Harness h;
    EXPECT_EQ(Device::productName(), "Survival Arcade");
    EXPECT_EQ(Device::platformName(), "desktop");
    EXPECT_EQ(Device::screenWidth(), 1080);
    EXPECT_EQ(Device::screenHeight(), 1920);
    h.engine().setScreenSize(720, 1280);
    // The new size is reported at once, without a step.
    EXPECT_EQ(Device::screenWidth(), 720);
    EXPECT_EQ(Device::screenHeight(), 1280);
}
