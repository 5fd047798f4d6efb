#include "platform/storage/settings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cfloat>
#include <climits>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "platform/core/log.h"
#include "tests/support/damaged_page.h"
#include "tests/support/log_capture.h"

namespace {

namespace fs = std::filesystem;
using engine::Settings;

// Binary mode keeps the bytes exact for comparing a damaged file with its copy. A file that cannot
// be opened gives an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The parent folder must exist already, since a stream does not create
// one.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a database file directly, as another program would.
void rawSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    // An ASSERT leaves only this helper, not the test that called it, so the caller goes on with
    // its next line after a failure here.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The message is copied before SQLite's buffer is freed, and the database is closed before the
    // result is asserted, so a failing statement does not leave the file open.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Counts the rows a query returns, reading the file directly.
int rawCount(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    // Read-only mode keeps the check from creating a missing file. The result is -1 when the file
    // or the query cannot be used, which differs from 0 for a query without rows.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return -1;
    sqlite3_stmt* stmt = nullptr;
    int count = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK)
        for (count = 0; sqlite3_step(stmt) == SQLITE_ROW;) ++count;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return count;
}

// "settings.sqlite3.damaged-YYYYMMDD-HHMMSS", with "-N" after it when that name was taken.
bool isDamagedCopyName(const std::string& name) {
    const std::string prefix = "settings.sqlite3.damaged-";
    if (name.rfind(prefix, 0) != 0) return false;
    const std::string stamp = name.substr(prefix.size());
    // Eight digits, a dash and six digits make 15 characters, with the dash at index 8. Only a
    // longer stamp reaches the test of index 15, and what follows that second dash is not looked
    // at.
    if (stamp.size() < 15 || stamp[8] != '-') return false;
    for (size_t i = 0; i < 15; ++i)
        if (i != 8 && !std::isdigit(static_cast<unsigned char>(stamp[i]))) return false;
    return stamp.size() == 15 || stamp[15] == '-';
}

// Matches on part of the name, so anything set aside under such a name is counted, whatever its
// ending. The order is the directory's own.
std::vector<fs::path> damagedCopiesIn(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            found.push_back(entry.path());
    return found;
}

// Runs `body` in a forked child that is killed with SIGKILL as soon as it returns, as a crash right after
// the last call would (so a Settings that should see the kill must outlive `body`); gives back the text
// the child reported.
std::string inKilledChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // The body runs in another process: a failed EXPECT in it does not count in the parent's
        // test result. What matters must therefore be in the returned text.
        const std::string report = body();
        [[maybe_unused]] const auto written = write(fds[1], report.data(), report.size());
        kill(getpid(), SIGKILL);
        // Reached only if the kill did not work; the parent then sees a plain exit and answers
        // "child not killed".
        _exit(3);
    }
    // The parent has to close its own copy of the write end, or the read loop would never meet the
    // end of the pipe.
    close(fds[1]);
    std::string report;
    char buffer[256];
    // The pipe is emptied before the wait, because a child with a report larger than the pipe's
    // buffer would block in write and never end.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return "no child";
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) return "child not killed: " + report;
    return report;
}

using test::LogCapture;

// The settings file lies one level below the temporary root, and that level is not created here,
// so a first open() has to make it. Tests may replace the data folder freely while their logs stay
// in the root.
class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the string must be modifiable and holds
        // the real path afterwards.
        std::string pattern = (fs::temp_directory_path() / "settings-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        folder_ = root_ / "data";
        file_ = folder_ / "settings.sqlite3";
    }
    void TearDown() override {
        std::error_code ec;
        // A test may end with its folder read-only, and then its contents could not be removed.
        // Errors go into ec because the data folder may not exist and teardown must not throw.
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }

    // Makes a new store on the same file at each call, with nothing shared in memory, so what it
    // returns has come from disk.
    std::unique_ptr<Settings> open() { return Settings::open(file_); }

    fs::path root_, folder_, file_;
};

TEST_F(SettingsTest, EveryKindRoundTripsAcrossReopen) {
    // The smallest positive float, which a lossy conversion would turn into zero.
    const float tiny = std::numeric_limits<float>::denorm_min();
    // The length is given because a plain C string would end at the NUL and leave only "a".
    const std::string withNul("a\0b", 3);
    {
        auto s = open();
        EXPECT_EQ(s->path(), file_);
        EXPECT_FALSE(s->dirty());
        s->setInt("int_max", INT_MAX);
        s->setInt("int_min", INT_MIN);
        s->setFloat("f_tenth", 0.1f);
        s->setFloat("f_big", FLT_MAX);
        s->setFloat("f_tiny", tiny);
        s->setFloat("f_inf", -std::numeric_limits<float>::infinity());
        s->setString("s_empty", "");
        s->setString("s_text", "关卡 5 \"quoted\"");
        s->setString("s_nul", withNul);
        EXPECT_TRUE(s->dirty());
        EXPECT_EQ(s->getInt("int_max"), INT_MAX);  // visible before any flush
        EXPECT_TRUE(s->flush());
        EXPECT_FALSE(s->dirty());
    }
    EXPECT_TRUE(fs::is_directory(folder_));  // the folder was made
    auto s = open();
    EXPECT_FALSE(s->dirty());
    EXPECT_EQ(s->getInt("int_max"), INT_MAX);
    EXPECT_EQ(s->getInt("int_min"), INT_MIN);
    EXPECT_EQ(s->getFloat("f_tenth"), 0.1f);
    EXPECT_EQ(s->getFloat("f_big"), FLT_MAX);
    EXPECT_EQ(s->getFloat("f_tiny"), tiny);
    EXPECT_EQ(s->getFloat("f_inf"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(s->hasKey("s_empty"));
    EXPECT_EQ(s->getString("s_empty", "def"), "");
    EXPECT_EQ(s->getString("s_text"), "关卡 5 \"quoted\"");
    EXPECT_EQ(s->getString("s_nul"), withNul);

    const auto entries = s->entries();
    // Two ints, four floats and three strings. Sorted by key they run f_big, f_inf, f_tenth,
    // f_tiny, int_max, int_min, s_empty, s_nul, s_text, which is where the indexes 0, 5 and 8
    // below come from.
    ASSERT_EQ(entries.size(), 9u);
    for (size_t i = 1; i < entries.size(); ++i) EXPECT_LT(entries[i - 1].key, entries[i].key);
    EXPECT_EQ(entries[0].key, "f_big");
    EXPECT_EQ(entries[0].kind, "float");
    EXPECT_EQ(std::get<float>(entries[0].value), FLT_MAX);
    EXPECT_EQ(entries[5].key, "int_min");
    EXPECT_EQ(entries[5].kind, "int");
    EXPECT_EQ(entries[8].kind, "string");

    // On disk the values carry their own types: floats as REAL, ints as INTEGER.
    EXPECT_EQ(rawCount(file_, "SELECT 1 FROM settings WHERE kind = 'float' AND typeof(value) = 'real'"), 4);
    EXPECT_EQ(rawCount(file_, "SELECT 1 FROM settings WHERE kind = 'int' AND typeof(value) = 'integer'"), 2);
}

TEST_F(SettingsTest, AnotherKindOrAMissingKeyGivesTheDefault) {
    auto s = open();
    s->setInt("n", 3);
    s->setFloat("f", 1.5f);
    s->setString("t", "7");
    // The first round asks the values held in memory, the second the same values read back from
    // the file; both must treat a wrong kind alike.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(s->getFloat("n", -1.0f), -1.0f);
        EXPECT_EQ(s->getString("n", "def"), "def");
        EXPECT_EQ(s->getInt("f", 42), 42);
        EXPECT_EQ(s->getInt("t", 42), 42);  // a number written as text is still text
        EXPECT_EQ(s->getInt("missing", 5), 5);
        EXPECT_EQ(s->getFloat("missing"), 0.0f);
        EXPECT_EQ(s->getString("missing"), "");
        EXPECT_FALSE(s->hasKey("missing"));
        ASSERT_TRUE(s->flush());
        // The new store is opened before the old one is destroyed, so the flush above must already
        // have put the values on disk.
        s = open();
    }
    // Setting another kind replaces the kind.
    s->setString("n", "three");
    ASSERT_TRUE(s->flush());
    s = open();
    EXPECT_EQ(s->getInt("n", -1), -1);
    EXPECT_EQ(s->getString("n"), "three");
}

TEST_F(SettingsTest, StoredTextThatIsNotUtf8ReadsAsAValueOfTheWrongKind) {
    {
        auto s = open();
        s->setString("Profile", "kept");
        ASSERT_TRUE(s->flush());
    }
    // Rows another program wrote: each reads as missing (the default), the rest of the file as stored.
    rawSql(file_,
           "INSERT INTO settings VALUES('UserID', 'string', CAST(x'ff41c3' AS TEXT));"     // broken text
           "INSERT INTO settings VALUES(CAST(x'4bff' AS TEXT), 'string', 'v');"            // broken key
           "INSERT INTO settings VALUES('remote_mini_game_info', 'string', x'5b7b7d5d');"  // a blob
           "INSERT INTO settings VALUES(x'4b', 'int', 1);");  // a key that is a blob
    LogCapture log(root_ / "log.txt");
    auto s = open();
    EXPECT_EQ(s->getString("UserID", "def"), "def");
    EXPECT_EQ(s->getString("remote_mini_game_info", "def"), "def");
    EXPECT_FALSE(s->hasKey("K\xFF"));
    EXPECT_EQ(s->getString("Profile"), "kept");
    // Only Profile is left: the four unreadable rows are neither listed nor allowed to stop the
    // rest from loading.
    EXPECT_EQ(s->entries().size(), 1u);
    EXPECT_NE(log.text().find("read as missing (4)"), std::string::npos) << log.text();

    // What cannot be read back is not taken either.
    s->setString("UserID", "\xFF\xFE");
    // 0xFF cannot occur in UTF-8, so this key is refused just as the value above it is.
    s->setInt("K\xFF", 1);
    EXPECT_EQ(s->getString("UserID", "def"), "def");
    EXPECT_EQ(s->entries().size(), 1u);
    EXPECT_EQ(log.errorLines(), 2);
}

// The flush before the NaN matters: it leaves nothing pending, so dirty() afterwards tells whether
// the refused value was queued.
TEST_F(SettingsTest, NaNIsRefusedAndTheOldValueStays) {
    auto s = open();
    s->setFloat("f", 2.0f);
    ASSERT_TRUE(s->flush());
    s->setFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s->getFloat("f"), 2.0f);
    EXPECT_FALSE(s->dirty());
    EXPECT_TRUE(s->flush());
}

TEST_F(SettingsTest, DeletesSurviveFlush) {
    {
        auto s = open();
        for (const char* key : {"a", "b", "c"}) s->setInt(key, 1);
        ASSERT_TRUE(s->flush());
        s->deleteKey("a");
        EXPECT_FALSE(s->hasKey("a"));
        EXPECT_TRUE(s->dirty());
        s->setInt("d", 4);
        // The file has never held "d", so this flush has to cope with deleting a key that has no
        // row.
        s->deleteKey("d");  // set and deleted between two flushes
        ASSERT_TRUE(s->flush());
    }
    {
        auto s = open();
        EXPECT_FALSE(s->hasKey("a"));
        EXPECT_FALSE(s->hasKey("d"));
        EXPECT_TRUE(s->hasKey("b"));
        // The file was read in full at open, so a key unknown in memory is known to be absent and
        // nothing needs writing.
        s->deleteKey("never-there");
        EXPECT_FALSE(s->dirty());
        s->deleteAll();
        EXPECT_TRUE(s->dirty());
        EXPECT_TRUE(s->entries().empty());
        // Set after deleteAll but before the flush, so the flush must clear the old rows first; in
        // the other order this value would be lost.
        s->setString("after", "x");
        ASSERT_TRUE(s->flush());
    }
    auto s = open();
    ASSERT_EQ(s->entries().size(), 1u);
    EXPECT_EQ(s->getString("after"), "x");
}

TEST_F(SettingsTest, ShutdownWithoutFlushStillKeepsValues) {
    // The temporary store is destroyed at the end of this statement, so its destructor has written
    // the value before the next line opens the file.
    open()->setInt("left", 1);  // destroyed without a flush, as at a normal exit
    EXPECT_EQ(open()->getInt("left"), 1);
}

TEST_F(SettingsTest, FlushedValuesSurviveSigkillAndUnflushedOnesDoNot) {
    {
        auto s = open();
        s->setInt("before", 1);
        ASSERT_TRUE(s->flush());
    }
    const std::string report = inKilledChild([&] {
        // release() keeps the destructor from running. It would write the pending values, as the
        // shutdown test shows, and "unflushed" would then reach the disk before the kill.
        Settings* s = Settings::open(file_).release();  // still open when the kill comes
        s->setInt("flushed", 7);
        s->setString("flushed_text", "kept");
        s->deleteKey("before");
        const bool flushed = s->flush();
        s->setInt("unflushed", 9);
        // Changes memory only; the parent must still read the flushed 7, not 8.
        s->setInt("flushed", 8);
        return std::string(flushed ? "flushed" : "not flushed");
    });
    EXPECT_EQ(report, "flushed");

    auto s = open();
    EXPECT_EQ(s->getInt("flushed"), 7);
    EXPECT_EQ(s->getString("flushed_text"), "kept");
    EXPECT_FALSE(s->hasKey("before"));
    EXPECT_FALSE(s->hasKey("unflushed"));
}

// Covers files that are not databases and valid databases with the wrong tables. Each must be
// moved aside byte for byte, with the error logged, and must leave a store that can be written.
TEST_F(SettingsTest, ForeignOrDamagedFileIsSetAsideAndPlayStartsFresh) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"garbage bytes", [](const fs::path& p) { writeFile(p, std::string(5000, 'x') + "not a database"); }},
        {"a few garbage bytes", [](const fs::path& p) { writeFile(p, "oops"); }},
        {"another program's database",
         [](const fs::path& p) {
             rawSql(p, "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('a', 1);");
         }},
        {"a settings table of another shape",
         [](const fs::path& p) {
             rawSql(p,
                    "CREATE TABLE settings(name TEXT, amount INT); INSERT INTO settings VALUES('Star', 3);");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so finding exactly one copy means that this case
        // made it.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        c.make(file_);
        // Read before the store opens, since opening is what moves the file away.
        const std::string original = readFile(file_);
        {
            LogCapture log(root_ / "log.txt");
            auto s = open();
            EXPECT_TRUE(s->entries().empty());
            EXPECT_GE(log.errorLines(), 1);
            EXPECT_NE(log.text().find("damaged-"), std::string::npos);
            s->setInt("Star", 2);
            EXPECT_TRUE(s->flush());
        }
        const auto copies = damagedCopiesIn(folder_);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(isDamagedCopyName(copies[0].filename().string())) << copies[0];
        EXPECT_EQ(readFile(copies[0]), original);  // kept as it was
        EXPECT_EQ(open()->getInt("Star"), 2);
        EXPECT_EQ(damagedCopiesIn(folder_).size(), 1u);  // the fresh file is ours: nothing more set aside
    }
}

TEST_F(SettingsTest, ValuesReadBeforeDamageAreCarriedIntoTheFreshFile) {
    // 400 values of 300 bytes fill about 120,000 bytes, while the damage below covers 3 * 4096 =
    // 12,288, so many rows stay readable.
    const std::string filler(300, 'v');
    {
        auto s = open();
        // Starting at 1000 gives every key four digits, so the order of the keys as text is also
        // the order in which they are inserted.
        for (int i = 0; i < 400; ++i) s->setString("key" + std::to_string(1000 + i), filler);
        ASSERT_TRUE(s->flush());
    }
    // Spoil the last pages of the file, where the table's later rows live.
    const auto size = fs::file_size(file_);
    {
        // Opening for both reading and writing keeps the existing contents; the write then changes
        // the last bytes without changing the file's length.
        std::fstream f(file_, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(size - 3 * 4096));
        const std::string junk(3 * 4096, '\x5a');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    size_t kept = 0;
    {
        auto s = open();
        kept = s->entries().size();
        // None kept would mean that nothing was carried over, and all 400 that the damage had
        // missed the rows.
        EXPECT_GT(kept, 0u);
        EXPECT_LT(kept, 400u);
        // A row is carried over whole or not at all: no cut or altered value may appear.
        for (const auto& e : s->entries()) EXPECT_EQ(std::get<std::string>(e.value), filler) << e.key;
        EXPECT_FALSE(s->dirty());  // already written into the fresh file
    }
    EXPECT_EQ(damagedCopiesIn(folder_).size(), 1u);
    EXPECT_EQ(open()->entries().size(), kept);
}

TEST_F(SettingsTest, ADamagedIndexPageFoundAtOpenOrWhilePlayingMovesEveryValueToAFreshFile) {
    const auto fill = [&] {
        // Removes the copy set aside by the earlier half, so the count of one below holds for each
        // half alone.
        fs::remove_all(folder_);
        auto s = open();
        for (int i = 0; i < 50; ++i) s->setInt("key" + std::to_string(i), i);
        ASSERT_TRUE(s->flush());
    };
    const auto expectFreshFileHolds = [&](int keys, int star) {
        EXPECT_EQ(damagedCopiesIn(folder_).size(), 1u);
        auto reopened = open();
        EXPECT_EQ(reopened->entries().size(), static_cast<size_t>(keys));
        EXPECT_EQ(reopened->getInt("key49"), 49);
        EXPECT_EQ(reopened->getInt("Star"), star);
        EXPECT_EQ(rawCount(file_, "PRAGMA quick_check"), 1);  // the one line "ok"
    };

    // At open: the rows still read by a scan, the quick check finds the page.
    fill();
    // SQLite gives such a name to the index behind a primary key or unique constraint. With only
    // the index spoiled, the table still yields all 50 rows, so none may be lost.
    ASSERT_TRUE(test::overwritePageOf(file_, "sqlite_autoindex_settings_1"));
    {
        LogCapture log(root_ / "log.txt");
        auto s = open();
        EXPECT_EQ(s->entries().size(), 50u);
        EXPECT_FALSE(s->dirty());  // already in the fresh file
        EXPECT_NE(log.text().find("damaged-"), std::string::npos) << log.text();
    }
    // Star was never set in this half, so the 0 is getInt's default.
    expectFreshFileHolds(50, 0);

    // While playing: the write that meets the damage sets the file aside and memory goes to a fresh one.
    fill();
    {
        auto s = open();
        // The page is spoiled after open has made its check, so it is the insert of Star that
        // first meets it.
        ASSERT_TRUE(test::overwritePageOf(file_, "sqlite_autoindex_settings_1"));
        s->setInt("Star", 7);
        EXPECT_TRUE(s->flush());
        EXPECT_FALSE(s->dirty());
    }
    // The 50 filled keys and Star make 51.
    expectFreshFileHolds(51, 7);
}

TEST_F(SettingsTest, TwoWritersOfOneFileAddUpTheirCountsAndEachTakesTheOthersValues) {
    auto first = open();
    auto second = open();  // another copy of the game, or another tab
    int reloads = 0;
    second->setReloadListener([&] { ++reloads; });

    first->addInt("Star", 1);
    first->addInt("Cash", 100);
    first->setString("UserID", "abc");
    second->addInt("Star", 1);
    second->addInt("Cash", -30);
    second->setInt("Skill", 2);
    second->addInt("Skill", 1);  // a set not yet flushed takes the change: 3, whatever the file holds
    ASSERT_TRUE(first->flush());
    EXPECT_EQ(reloads, 0);
    ASSERT_TRUE(second->flush());
    EXPECT_EQ(reloads, 1);
    // The second writer's memory now holds the first one's work beside its own.
    EXPECT_EQ(second->getInt("Star"), 2);
    EXPECT_EQ(second->getInt("Cash"), 70);
    EXPECT_EQ(second->getString("UserID"), "abc");
    EXPECT_EQ(second->getInt("Skill"), 3);

    // A flush with nothing of the other writer's to take tells nobody.
    second->addInt("Star", 1);
    ASSERT_TRUE(second->flush());
    EXPECT_EQ(reloads, 1);
    // An increment saturates on the stored value; text where a count belongs counts from 0.
    rawSql(file_,
           "UPDATE settings SET value = 2147483647 WHERE key = 'Cash';"
           "INSERT INTO settings VALUES('Lose', 'string', 'x')");
    first->addInt("Cash", 5);
    first->addInt("Lose", 1);
    ASSERT_TRUE(first->flush());
    second.reset();
    first.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("Star"), 3);
    EXPECT_EQ(reopened->getInt("Cash"), INT_MAX);
    EXPECT_EQ(reopened->getInt("Lose"), 1);
    EXPECT_EQ(reopened->getInt("Skill"), 3);
}

// Each text serves as a key, as a value and as part of a second key, so a quote that escaped its
// place would change the rows or break the statement.
TEST_F(SettingsTest, KeysAndValuesWithQuotesAndSqlAreStoredLiterally) {
    const std::vector<std::string> texts = {
        "it's",
        "\"double\"",
        "'); DROP TABLE settings; --",
        "x' OR '1'='1",
        "Robert'); DELETE FROM settings WHERE ('1'='1",
        "?1 ?2 :name @p $v",
        "%_\\",
    };
    {
        auto s = open();
        for (size_t i = 0; i < texts.size(); ++i) {
            s->setString(texts[i], texts[i]);
            s->setInt("n" + texts[i], static_cast<int>(i));
        }
        ASSERT_TRUE(s->flush());
        // This key itself contains a DELETE statement. Only its own row may go: seven texts give
        // 14 rows, and 13 remain.
        s->deleteKey(texts[4]);
        ASSERT_TRUE(s->flush());
    }
    auto s = open();
    EXPECT_EQ(s->entries().size(), 2 * texts.size() - 1);
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i != 4) {
            EXPECT_EQ(s->getString(texts[i]), texts[i]);
        }
        EXPECT_EQ(s->getInt("n" + texts[i], -1), static_cast<int>(i));
    }
    EXPECT_EQ(rawCount(file_, "SELECT 1 FROM settings"), static_cast<int>(2 * texts.size() - 1));
}

TEST_F(SettingsTest, FailedFlushKeepsValuesAndRetriesWhenTheFolderComesBack) {
    auto s = open();
    s->setInt("Star", 3);
    ASSERT_TRUE(s->flush());

    // The data folder disappears and a plain file takes its place.
    fs::remove_all(folder_);
    // A plain file under the folder's name keeps the folder from being created again, so the flush
    // has nowhere to write.
    writeFile(folder_, "in the way");
    s->setInt("Cash", 100);
    {
        LogCapture log(root_ / "log.txt");
        EXPECT_FALSE(s->flush());
        EXPECT_FALSE(s->flush());  // and again: still fails, still loudly
        EXPECT_GE(log.errorLines(), 2);
    }
    EXPECT_TRUE(s->dirty());
    EXPECT_EQ(s->getInt("Star"), 3);
    EXPECT_EQ(s->getInt("Cash"), 100);

    // The folder is back (empty): everything held, flushed before or not, is written again.
    fs::remove(folder_);
    // Writing only the pending Cash would not be enough: Star was flushed earlier, but into a file
    // that no longer exists.
    EXPECT_TRUE(s->flush());
    EXPECT_FALSE(s->dirty());
    s.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("Star"), 3);
    EXPECT_EQ(reopened->getInt("Cash"), 100);
}

TEST_F(SettingsTest, FlushOnAFullDiskFailsKeepsTheFileAndRetries) {
    {
        auto s = open();
        s->setString("Profile", "old");
        ASSERT_TRUE(s->flush());
    }
    // 1 MiB, sixteen times the limit set below, so the value cannot fit.
    const std::string big(1 << 20, 'n');
    // A child whose files may not grow past 64 KiB stands in for a full disk (this works for root too).
    const auto fullDisk = [&](bool retryWithRoom) {
        return inKilledChild([&] {
            // Writing past the limit raises SIGXFSZ, which ends a process by default. Once it is
            // ignored the write returns an error instead, which is how a full disk shows itself.
            signal(SIGXFSZ, SIG_IGN);
            Settings* s = Settings::open(file_).release();  // still open when the kill comes
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            const rlim_t normal = limit.rlim_cur;
            // Only the soft limit is lowered; the hard one stays, so the child may raise it again
            // without privileges. It is set in the child after the store has opened and does not
            // affect the parent.
            limit.rlim_cur = 64 * 1024;
            setrlimit(RLIMIT_FSIZE, &limit);
            s->setString("Profile", big);
            s->setInt("Star", 9);
            std::string report = s->flush() ? "flushed" : "failed";
            // After a failed flush both changes must still be in memory and still be marked as
            // pending.
            if (!s->dirty() || s->getString("Profile") != big || s->getInt("Star") != 9)
                report += ", values lost";
            if (retryWithRoom) {
                limit.rlim_cur = normal;
                setrlimit(RLIMIT_FSIZE, &limit);
                report += s->flush() ? ", retry flushed" : ", retry failed";
            }
            return report;
        });
    };

    EXPECT_EQ(fullDisk(false), "failed");
    // The child was killed after writing only part of the big value, and opening must disregard
    // that part.
    EXPECT_EQ(open()->getString("Profile"), "old");  // the file is as it was before the failed flush

    EXPECT_EQ(fullDisk(true), "failed, retry flushed");
    auto s = open();
    EXPECT_EQ(s->getString("Profile"), big);
    EXPECT_EQ(s->getInt("Star"), 9);
    // A lack of room is not damage, so the file must not have been set aside.
    EXPECT_TRUE(damagedCopiesIn(folder_).empty());
}

TEST_F(SettingsTest, FailedFlushWhenTheFileIsReplacedByAFolder) {
    auto s = open();
    s->setInt("Star", 1);
    ASSERT_TRUE(s->flush());
    fs::remove(file_);
    // The journal goes along with the file, so nothing of the old database is left beside the new
    // one. Removing a file that is not there is no error.
    fs::remove(file_.string() + "-wal");
    // SQLite cannot open a folder as a database, so the flush fails until the folder is removed.
    fs::create_directory(file_);
    s->setInt("Star", 2);
    EXPECT_FALSE(s->flush());
    EXPECT_EQ(s->getInt("Star"), 2);
    EXPECT_TRUE(s->dirty());
    fs::remove(file_);
    EXPECT_TRUE(s->flush());
    s.reset();
    EXPECT_EQ(open()->getInt("Star"), 2);
}

TEST_F(SettingsTest, UnopenableAtStartWorksInMemoryThenMergesWithTheFileItFinds) {
    // Creates the data folder too, so only the file itself is in the way.
    fs::create_directories(file_);  // a folder where the file should be
    auto s = open();
    s->setInt("Star", 5);
    s->deleteKey("OldKey");  // unknown here yet, but must go from the file too
    EXPECT_EQ(s->getInt("Star"), 5);
    EXPECT_FALSE(s->flush());

    // Meanwhile the real file is back, holding an older profile.
    fs::remove(file_);
    {
        auto older = open();
        older->setInt("Star", 1);
        older->setInt("Cash", 300);
        older->setString("OldKey", "gone soon");
        ASSERT_TRUE(older->flush());
    }
    // The first flush that can open the file merges before it writes: Star is 5 here and 1 in the
    // file, so 5 wins; Cash 300 is known only to the file and is taken in; OldKey is deleted.
    EXPECT_TRUE(s->flush());
    EXPECT_EQ(s->getInt("Cash"), 300);  // the file's values come in under this run's changes
    EXPECT_EQ(s->getInt("Star"), 5);
    EXPECT_FALSE(s->hasKey("OldKey"));
    s.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("Star"), 5);
    EXPECT_EQ(reopened->getInt("Cash"), 300);
    EXPECT_FALSE(reopened->hasKey("OldKey"));
}

// A run that was killed with its newest values only in the journal, whose shared index is gone too.
void leaveAKilledRunWithItsNewestValuesInTheJournal(const fs::path& file) {
    ASSERT_EQ(inKilledChild([&] {
                  Settings* s = Settings::open(file).release();  // still open when the kill comes
                  s->setInt("Star", 5);
                  s->setString("Profile", "older");
                  s->flush();
                  // The checkpoint moves the journal's contents into the file and empties the
                  // journal. The store is still open, so closing this second connection does not
                  // tidy the journal away, and the next flush leaves 7 and "newest" in the journal
                  // alone.
                  rawSql(file, "PRAGMA wal_checkpoint(TRUNCATE)");  // 5 and "older" now in the file itself
                  s->setInt("Star", 7);
                  s->setString("Profile", "newest");
                  return std::string(s->flush() ? "flushed" : "failed");
              }),
              "flushed");
    // SQLite rebuilds this index when it opens the journal, which takes write access to the
    // folder; a reader without that access cannot open the database in the usual way.
    fs::remove(file.string() + "-shm");
    ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
}

// Runs `play` in a child that cannot write to `folder` (as the nobody user when this is root). `play` gets a
// call that makes the folder and its files writable and returns once they are. Returns what `play` reported,
// or "skip" when the folder cannot be made read-only for the child.
std::string playInAReadOnlyFolder(const fs::path& folder,
                                  const std::function<std::string(const std::function<void()>&)>& play) {
    for (const auto& entry : fs::directory_iterator(folder))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // mkdtemp makes a folder that only its owner may enter. The child may run as another user, so
    // each folder up to the temporary directory gets the right to pass through.
    for (fs::path up = folder.parent_path(); up != up.root_path() && up != fs::temp_directory_path();
         up = up.parent_path())
        fs::permissions(up, fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
    // One pipe carries the child's requests and its report, the other the parent's answer.
    int toParent[2], toChild[2];
    if (pipe(toParent) != 0 || pipe(toChild) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(toParent[0]);
        close(toChild[1]);
        std::string report;
        // Permission bits do not stop root, hence the change of user. The group is changed first,
        // because after setuid the process may no longer do it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) report = "skip";
        // If a file can still be created here the folder is not read-only for this child, and the
        // test would prove nothing.
        if (report.empty() && std::ofstream(folder / "probe")) report = "skip";
        const auto makeWritable = [&] {
            // Sends one 'w' and then blocks until the parent answers, so play does not go on
            // before the permissions have changed.
            char c = 'w';
            [[maybe_unused]] auto w = write(toParent[1], &c, 1);
            [[maybe_unused]] auto r = read(toChild[0], &c, 1);
        };
        if (report.empty()) report = play(makeWritable);
        // A bare 'w' before this mark is a request. After it the parent's string is no longer
        // empty, so the 'w' in a report such as "start 7 newest" is taken as text.
        report = "=" + report;  // tells the parent the report has begun
        [[maybe_unused]] const auto written = write(toParent[1], report.data(), report.size());
        // Leaves without running the exit handlers inherited from the test program. The store that
        // play opened is already destroyed, as play has returned.
        _exit(0);
    }
    // With this end still open in the parent, the loop below would wait for ever once the child
    // had gone.
    close(toParent[1]);
    close(toChild[0]);
    std::string report;
    char c = 0;
    // Reads byte by byte so that a request is answered as soon as it comes; the loop ends when the
    // child exits and its end of the pipe closes.
    while (read(toParent[0], &c, 1) == 1) {
        if (c == 'w' && report.empty()) {
            // The child may be another user, so the folder is opened to all before the files in
            // it.
            fs::permissions(folder, fs::perms::all);
            for (const auto& entry : fs::directory_iterator(folder))
                fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write |
                                                  fs::perms::group_read | fs::perms::group_write |
                                                  fs::perms::others_read | fs::perms::others_write);
            // The answer goes out only after every permission is changed, which is what the
            // waiting child relies on.
            [[maybe_unused]] auto w = write(toChild[1], &c, 1);
            continue;
        }
        report += c;
    }
    close(toParent[0]);
    close(toChild[1]);
    waitpid(child, nullptr, 0);
    // Drops the leading mark. An empty string means that the child ended before it reported.
    return report.empty() ? "no report" : report.substr(1);
}

TEST_F(SettingsTest, ReadOnlyFolderAndFileFailLoudlyWithoutLosingValues) {
    {
        auto s = open();
        s->setInt("Star", 1);
        ASSERT_TRUE(s->flush());
    }
    const std::string report = playInAReadOnlyFolder(folder_, [&](const std::function<void()>& makeWritable) {
        auto s = open();
        std::string r = "start " + std::to_string(s->getInt("Star"));  // what could be read is there
        s->setInt("Star", 2);
        r += s->flush() ? ", flushed" : ", held";
        // Reports " 2" only if the value is both still pending and still readable; otherwise the
        // text differs and the comparison below fails.
        r += s->dirty() && s->getInt("Star") == 2 ? " 2" : " lost";
        makeWritable();
        r += s->flush() ? ", flushed" : ", held";
        return r;
    });
    if (report == "skip") GTEST_SKIP() << "permission bits do not stop the child";
    EXPECT_EQ(report, "start 1, held 2, flushed");
    EXPECT_EQ(open()->getInt("Star"), 2);
}

TEST_F(SettingsTest, AReadOnlyFolderAfterAKillStillReadsTheJournalAndNeverFlushesOverIt) {
    fs::create_directories(folder_);
    leaveAKilledRunWithItsNewestValuesInTheJournal(file_);
    const std::string report = playInAReadOnlyFolder(folder_, [&](const std::function<void()>& makeWritable) {
        auto s = open();
        // 7 and "newest" lie only in the journal; the file itself would give 5 and "older".
        std::string r = "start " + std::to_string(s->getInt("Star")) + " " + s->getString("Profile");
        // 7 + 1 = 8. Had the store started from the file's 5, it would now hold 6 and could
        // overwrite the newer 7.
        s->setInt("Star", s->getInt("Star") + 1);  // a win while the folder is read-only
        r += s->flush() ? ", flushed" : ", held";
        makeWritable();
        r += s->flush() ? ", flushed" : ", held";
        return r;
    });
    if (report == "skip") GTEST_SKIP() << "permission bits do not stop the child";
    EXPECT_EQ(report, "start 7 newest, held, flushed");
    EXPECT_EQ(open()->getInt("Star"), 8);
    EXPECT_EQ(open()->getString("Profile"), "newest");
}

// The opposite of the merge after an unopenable start: there this run's Star won, but here it was
// computed from an old value, so the stored one must win.
TEST_F(SettingsTest, AJournalThatCannotBeReadAtAllLetsTheFilesNewerValuesWinOnceItCanBeWritten) {
    fs::create_directories(folder_);
    leaveAKilledRunWithItsNewestValuesInTheJournal(file_);
    const std::string report = playInAReadOnlyFolder(folder_, [&](const std::function<void()>& makeWritable) {
        // Set only in the child's environment, so the parent's later open() is not affected.
        setenv("TMPDIR", "/nonexistent", 1);  // no private copy can be made
        auto s = open();
        int reloads = 0;
        // Counts how often the store reports that values under the program have been replaced; the
        // merge must do so exactly once.
        s->setReloadListener([&] { ++reloads; });
        std::string r = "start " + std::to_string(s->getInt("Star"));
        // 5 + 1 = 6, which must give way to the journal's 7 at the first flush that succeeds.
        s->setInt("Star", s->getInt("Star") + 1);  // computed from a stale value
        s->setInt("Cash", 100);                    // a key the journal does not hold
        r += s->flush() ? ", flushed" : ", held";
        makeWritable();
        r += s->flush() ? ", flushed" : ", held";
        r += " " + std::to_string(s->getInt("Star")) + " " + std::to_string(reloads);
        return r;
    });
    if (report == "skip") GTEST_SKIP() << "permission bits do not stop the child";
    // Start at the file's 5, hold while read-only, then flush: Star becomes 7 in memory too, after
    // one reload.
    EXPECT_EQ(report, "start 5, held, flushed 7 1");
    auto s = open();
    EXPECT_EQ(s->getInt("Star"), 7);  // the journal's newest value was never written over
    EXPECT_EQ(s->getInt("Cash"), 100);
    EXPECT_EQ(s->getString("Profile"), "newest");
}

}  // namespace
