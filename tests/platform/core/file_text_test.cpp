// Reading a whole file the game was pointed at: only regular files, never past the limit, never blocking.
#include "platform/core/file_text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

TEST(FileText, OnlyWholeRegularFilesWithinTheLimitAreRead) {
    test::TempDir dir;
    const fs::path good = dir.path() / "good.json";
    std::ofstream(good) << "{\"a\": 1}\n";
    const fs::path fifo = dir.path() / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // no writer: a blocking open would wait for ever
    const fs::path big = dir.path() / "big";
    std::ofstream(big) << std::string(2000, 'x');

    struct Case {
        fs::path path;
        size_t limit;
        bool read;
        std::string why;  // part of the error
    };
    const Case cases[] = {
        {good, engine::kMaxReadFileBytes, true, ""},
        {big, 2000, true, ""},
        {big, 1999, false, "larger than 1999 bytes"},
        {fifo, engine::kMaxReadFileBytes, false, "not a regular file"},
        {"/dev/zero", engine::kMaxReadFileBytes, false, "not a regular file"},  // would never end
        {dir.path(), engine::kMaxReadFileBytes, false, "not a regular file"},
        {dir.path() / "missing", engine::kMaxReadFileBytes, false, "No such file"},
        {"/proc/self/mem", engine::kMaxReadFileBytes, false,
         "reading failed"},  // a regular file whose read fails (EIO)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::string text = "left over", error;
        EXPECT_EQ(engine::readFileText(c.path, text, error, c.limit), c.read);
        if (c.read) {
            EXPECT_EQ(text, c.path == good ? "{\"a\": 1}\n" : std::string(2000, 'x'));
        } else {
            EXPECT_TRUE(text.empty());
            EXPECT_NE(error.find(c.why), std::string::npos) << error;
        }
    }
}

}  // namespace
