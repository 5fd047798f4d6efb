// The desktop's hold on a data folder: one holder at a time, free again when the holder goes.
#include "platform/storage/folder_lock.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/harness.h"

namespace {

using engine::FolderLocker;

TEST(FolderLock, OneHolderAtATimeAndFreeOnceItGoes) {
    test::TempDir dir;
    const auto folder = dir.path() / "new" / "data";  // made when missing
    auto first = FolderLocker::desktop().lock(folder);
    ASSERT_EQ(first.outcome, FolderLocker::Outcome::Held) << first.detail;
    ASSERT_TRUE(first.lock);
    const auto second = FolderLocker::desktop().lock(folder);
    EXPECT_EQ(second.outcome, FolderLocker::Outcome::InUse);
    EXPECT_FALSE(second.lock);
    first.lock.reset();
    EXPECT_EQ(FolderLocker::desktop().lock(folder).outcome, FolderLocker::Outcome::Held);

    // A file where the folder should be: no lock can be had, and the run goes on without one.
    std::ofstream(dir.path() / "file") << "x";
    const auto none = FolderLocker::desktop().lock(dir.path() / "file");
    EXPECT_EQ(none.outcome, FolderLocker::Outcome::Unavailable);
    EXPECT_NE(none.detail.find("cannot be opened"), std::string::npos) << none.detail;
}

}  // namespace
