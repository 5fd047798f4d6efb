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
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;
using engine::Settings;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a database file directly, as another program would.
void rawSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Counts the rows a query returns, reading the file directly.
int rawCount(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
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
    if (stamp.size() < 15 || stamp[8] != '-') return false;
    for (size_t i = 0; i < 15; ++i)
        if (i != 8 && !std::isdigit(static_cast<unsigned char>(stamp[i]))) return false;
    return stamp.size() == 15 || stamp[15] == '-';
}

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
        const std::string report = body();
        [[maybe_unused]] const auto written = write(fds[1], report.data(), report.size());
        kill(getpid(), SIGKILL);
        _exit(3);
    }
    close(fds[1]);
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return "no child";
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) return "child not killed: " + report;
    return report;
}

// Sends the log to a file for the length of a test, to check that failures are told.
class LogCapture {
  public:
    explicit LogCapture(fs::path file) : file_(std::move(file)) { engine::log::setFile(file_.string()); }
    ~LogCapture() { engine::log::setFile(""); }
    std::string text() const { return readFile(file_); }
    int errorLines() const {
        const std::string all = text();
        int count = 0;
        for (size_t at = all.find("[error]"); at != std::string::npos; at = all.find("[error]", at + 1))
            ++count;
        return count;
    }

  private:
    fs::path file_;
};

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "settings-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        folder_ = root_ / "data";
        file_ = folder_ / "settings.sqlite3";
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }

    std::unique_ptr<Settings> open() { return Settings::open(file_); }

    fs::path root_, folder_, file_;
};

TEST_F(SettingsTest, EveryKindRoundTripsAcrossReopen) {
    const float tiny = std::numeric_limits<float>::denorm_min();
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
        s = open();
    }
    // Setting another kind replaces the kind.
    s->setString("n", "three");
    ASSERT_TRUE(s->flush());
    s = open();
    EXPECT_EQ(s->getInt("n", -1), -1);
    EXPECT_EQ(s->getString("n"), "three");
}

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
        s->deleteKey("d");  // set and deleted between two flushes
        ASSERT_TRUE(s->flush());
    }
    {
        auto s = open();
        EXPECT_FALSE(s->hasKey("a"));
        EXPECT_FALSE(s->hasKey("d"));
        EXPECT_TRUE(s->hasKey("b"));
        s->deleteKey("never-there");
        EXPECT_FALSE(s->dirty());
        s->deleteAll();
        EXPECT_TRUE(s->dirty());
        EXPECT_TRUE(s->entries().empty());
        s->setString("after", "x");
        ASSERT_TRUE(s->flush());
    }
    auto s = open();
    ASSERT_EQ(s->entries().size(), 1u);
    EXPECT_EQ(s->getString("after"), "x");
}

TEST_F(SettingsTest, ShutdownWithoutFlushStillKeepsValues) {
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
        Settings* s = Settings::open(file_).release();  // still open when the kill comes
        s->setInt("flushed", 7);
        s->setString("flushed_text", "kept");
        s->deleteKey("before");
        const bool flushed = s->flush();
        s->setInt("unflushed", 9);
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
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        c.make(file_);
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
    const std::string filler(300, 'v');
    {
        auto s = open();
        for (int i = 0; i < 400; ++i) s->setString("key" + std::to_string(1000 + i), filler);
        ASSERT_TRUE(s->flush());
    }
    // Spoil the last pages of the file, where the table's later rows live.
    const auto size = fs::file_size(file_);
    {
        std::fstream f(file_, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(size - 3 * 4096));
        const std::string junk(3 * 4096, '\x5a');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    size_t kept = 0;
    {
        auto s = open();
        kept = s->entries().size();
        EXPECT_GT(kept, 0u);
        EXPECT_LT(kept, 400u);
        for (const auto& e : s->entries()) EXPECT_EQ(std::get<std::string>(e.value), filler) << e.key;
        EXPECT_FALSE(s->dirty());  // already written into the fresh file
    }
    EXPECT_EQ(damagedCopiesIn(folder_).size(), 1u);
    EXPECT_EQ(open()->entries().size(), kept);
}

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
    const std::string big(1 << 20, 'n');
    // A child whose files may not grow past 64 KiB stands in for a full disk (this works for root too).
    const auto fullDisk = [&](bool retryWithRoom) {
        return inKilledChild([&] {
            signal(SIGXFSZ, SIG_IGN);
            Settings* s = Settings::open(file_).release();  // still open when the kill comes
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            const rlim_t normal = limit.rlim_cur;
            limit.rlim_cur = 64 * 1024;
            setrlimit(RLIMIT_FSIZE, &limit);
            s->setString("Profile", big);
            s->setInt("Star", 9);
            std::string report = s->flush() ? "flushed" : "failed";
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
    EXPECT_EQ(open()->getString("Profile"), "old");  // the file is as it was before the failed flush

    EXPECT_EQ(fullDisk(true), "failed, retry flushed");
    auto s = open();
    EXPECT_EQ(s->getString("Profile"), big);
    EXPECT_EQ(s->getInt("Star"), 9);
    EXPECT_TRUE(damagedCopiesIn(folder_).empty());
}

TEST_F(SettingsTest, FailedFlushWhenTheFileIsReplacedByAFolder) {
    auto s = open();
    s->setInt("Star", 1);
    ASSERT_TRUE(s->flush());
    fs::remove(file_);
    fs::remove(file_.string() + "-wal");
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

TEST_F(SettingsTest, ReadOnlyFolderAndFileFailLoudlyWithoutLosingValues) {
    {
        auto s = open();
        s->setInt("Star", 1);
        ASSERT_TRUE(s->flush());
    }
    // Root writes through any permission bits, so the player's side runs as an unprivileged user.
    EXPECT_TRUE(test::runUnprivileged(root_, [&] {
        fs::permissions(file_, fs::perms::owner_read);
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
        ASSERT_FALSE(std::ofstream(folder_ / "probe")) << "permission bits do not stop this user";

        auto s = open();
        EXPECT_EQ(s->getInt("Star"), 1);  // what could be read is there
        s->setInt("Star", 2);
        EXPECT_FALSE(s->flush());
        EXPECT_TRUE(s->dirty());
        EXPECT_EQ(s->getInt("Star"), 2);

        fs::permissions(folder_, fs::perms::owner_all);
        fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_TRUE(s->flush());
        s.reset();
        EXPECT_EQ(open()->getInt("Star"), 2);
    }));
}

}  // namespace
