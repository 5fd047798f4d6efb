// What the executable does with input it cannot take: each case ends at once with a clear message and exit
// code 2, before any game runs.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/input_script.h"
#include "app/state_dump.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/file_text.h"
#include "platform/core/game_object.h"
#include "platform/services/event_store.h"
#include "platform/storage/settings.h"
#include "tests/support/harness.h"

namespace {

// One case: the arguments that differ from a good command line, and a piece of the error output to
// look for. That piece may be longer than a name, as with "deep.jsonl:1: nested deeper than 64
// levels".
struct Refusal {
    std::vector<std::string> args;
    std::string named;  // the option or file the message must name
};

// The case's arguments go after the common ones, so an option may appear twice: an empty
// `--data-dir` follows a good one and must still be refused, not passed over in favour of the
// first.
void ExpectRefused(const Refusal& c, const std::vector<std::string>& around) {
    std::vector<std::string> args = around;
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string shown;
    // Brackets make an empty value visible in the trace: `[--seed] []`.
    for (const auto& a : c.args) shown += "[" + a + "] ";
    SCOPED_TRACE(shown);
    const auto run = test::runGameExe(args, 30);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
}

TEST(BadInput, OptionValuesTheGameCannotTakeExactlyAreRefused) {
    test::TempDir dir;
    // 18446744073709551616 is 2^64, one more than an unsigned 64-bit number holds, so a parser
    // that wraps would read it as 0. The frame times 1e-300 and 1e300 are finite as doubles but
    // outside the range of a float, where they would become zero and infinity.
    const Refusal cases[] = {
        {{"--ads-fill", "nan"}, "--ads-fill"},
        {{"--ads-latency", "nan"}, "--ads-latency"},
        {{"--ads-latency", "inf"}, "--ads-latency"},
        {{"--fixed-dt", "nan"}, "--fixed-dt"},
        {{"--fixed-dt", "0"}, "--fixed-dt"},
        {{"--fixed-dt", "-0.01"}, "--fixed-dt"},
        {{"--fixed-dt", "1e-300"}, "--fixed-dt"},
        {{"--fixed-dt", "1e300"}, "--fixed-dt"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--seed", ""}, "--seed"},
        {{"--seed", "0x10"}, "--seed"},
        {{"--headless=3"}, "--headless"},
        {{"--offline=yes please"}, "--offline"},
        {{"--frames", "18446744073709551616"}, "--frames"},
        {{"--frames", "-5"}, "--frames"},
        // An unset variable in a launcher: never the player's own folder, never a run without its file.
        {{"--data-dir", ""}, "--data-dir"},
        {{"--dump-state", ""}, "--dump-state"},
        {{"--record", ""}, "--record"},
    };
    for (const Refusal& c : cases) ExpectRefused(c, {"--headless", "--data-dir", dir.path().string()});

    // The events command has options of its own, so its cases are run with `events` as the first
    // argument.
    const Refusal events[] = {
        {{"--tail", "18446744073709551616"}, "--tail"},
        {{"--tail", "0"}, "--tail"},
        {{"--summary=3"}, "--summary"},
        {{"--data-dir", ""}, "--data-dir"},
    };
    for (const Refusal& c : events) ExpectRefused(c, {"events", "--data-dir", dir.path().string()});
}

TEST(BadInput, TheEventsCommandPrintsControlBytesAsEscapesAndOldTimesAsTimes) {
    test::TempDir dir;
    {
        // The block closes the store before the database is opened directly below. ESC followed by
        // `[2J` clears a terminal's screen, so printing the name raw would act on the reader's
        // terminal.
        auto events = engine::EventStore::open(dir.path() / "events.sqlite3");
        ASSERT_TRUE(events->record("Analytics", "a\x1b[2Jb", {}));
    }
    {
        sqlite3* db = nullptr;
        // Goes round EventStore and writes with SQL, which lets the rows hold bytes and times that
        // need not come from the game's own recording.
        ASSERT_EQ(sqlite3_open((dir.path() / "events.sqlite3").c_str(), &db), SQLITE_OK);
        // Another program's rows: a NUL and a line break inside a name, a C1 control, a time before 1970.
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT INTO events(at_ms, service, name, params) VALUES"
                               "(-1, 'Att\x7f', CAST(x'6e00310a32' AS TEXT), CAST(x'7bc29b7d' AS TEXT))",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const auto listing = test::runGameExe({"events", "--data-dir", dir.path().string()});
    ASSERT_EQ(listing.exitCode, 0) << listing.err;
    EXPECT_NE(listing.out.find("a\\x1B[2Jb"), std::string::npos) << listing.out;
    // An escape is `\x` and exactly two digits, so this reads as n, a zero byte, the digit 1, a
    // line break and the digit 2. A name cut at its zero byte would show just the n.
    EXPECT_NE(listing.out.find("n\\x001\\x0A2"), std::string::npos) << listing.out;
    EXPECT_NE(listing.out.find("Att\\x7F"), std::string::npos) << listing.out;
    // In UTF-8 this C1 control takes two bytes, and each is escaped on its own.
    EXPECT_NE(listing.out.find("{\\xC2\\x9B}"), std::string::npos) << listing.out;
    // Time -1 ms has to be rounded down: second -1 plus 999 ms, which shows as 59.999. Division
    // that rounds towards zero would leave -1 as the milliseconds, and the check for `.-` below
    // catches that.
    EXPECT_NE(listing.out.find(":59.999 "), std::string::npos) << listing.out;  // one ms before 1970
    EXPECT_EQ(listing.out.find(".-"), std::string::npos) << listing.out;

    const auto summary = test::runGameExe({"events", "--summary", "--data-dir", dir.path().string()});
    ASSERT_EQ(summary.exitCode, 0) << summary.err;
    EXPECT_NE(summary.out.find("n\\x001\\x0A2"), std::string::npos) << summary.out;
    EXPECT_NE(summary.out.find("a\\x1B[2Jb"), std::string::npos) << summary.out;
    // Only the newlines that end lines are left: a header and two counts.
    EXPECT_EQ(std::count(summary.out.begin(), summary.out.end(), '\n'), 3) << summary.out;
    // The cast matters where char is signed: bytes from 0x80 up would be negative and fail the
    // comparison. DEL (0x7F) passes this test, which is why the listing is searched for its escape
    // separately.
    for (const std::string& out : {listing.out, summary.out})
        for (const char c : out) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
}

TEST(BadInput, InputFilesThatAreNotWholeRegularFilesAreRefused) {
    test::TempDir dir;
    const auto fifo = dir.path() / "pipe.jsonl";
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto huge = dir.path() / "huge.jsonl";
    // resize_file needs an existing file, so an empty one is made first. The size set is one byte
    // past the limit.
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, engine::kMaxReadFileBytes + 1);  // sparse: costs no disk
    const auto deep = dir.path() / "deep.jsonl";
    // The brackets balance and the line is sound JSON, so its depth is what gets it refused. At
    // 100000 levels a parser that calls itself for each level could run out of stack.
    std::ofstream(deep) << "{\"t\": 0, \"type\": \"tap\", \"x\": " << std::string(100000, '[')
                        << std::string(100000, ']') << "}\n";
    // /proc/self/mem counts as a regular file, so it gets past the check that stops the pipe and
    // /dev/zero, and fails at the first read instead.
    const Refusal cases[] = {
        {{"--input", deep.string()}, "deep.jsonl:1: nested deeper than 64 levels"},
        {{"--input", fifo.string()}, "not a regular file"},  // no writer: used to hang
        {{"--input", "/dev/zero"}, "not a regular file"},    // used to allocate without end
        {{"--input", "/proc/self/mem"}, "reading failed"},   // EIO: used to play as empty
        {{"--input", huge.string()}, "larger than 64 MB"},
    };
    // With `--frames 3` a script taken by mistake would still end the run soon, and the exit code
    // would show it.
    for (const Refusal& c : cases)
        ExpectRefused(c, {"--headless", "--frames", "3", "--data-dir", dir.path().string()});
}

TEST(BadInput, AnInputLineWithABadTimeSaysWhatIsWrongWithIt) {
    test::TempDir dir;
    // The expected text starts with the line number, so the place is checked along with the
    // reason. Repeated names are tested because JSON parsers commonly keep one of the values
    // without a word: the third line could play at 2 s instead of 0.5 s.
    const struct {
        std::string line, error;
    } cases[] = {
        {R"({"type": "tap"})", ":1: \"t\" (seconds) is missing"},
        {R"({"t": "0.5", "type": "tap"})", ":1: \"t\" must be a number of seconds, not string"},
        {R"({"t": 0.5, "type": "tap", "t": 2})", ":1: \"t\" is given more than once"},
        {R"({"t": 0.5, "type": "key", "key": "a", "key": "b"})", ":1: \"key\" is given more than once"},
    };
    const auto file = dir.path() / "input.jsonl";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The temporary stream empties the file on opening and closes it at the end of the
        // statement, so the loader finds just this line, fully written.
        std::ofstream(file) << c.line << "\n";
        std::vector<engine::InputEvent> events;
        std::string error;
        EXPECT_FALSE(app::loadInputScript(file.string(), events, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // Nested objects may repeat a name of the line's own fields.
    std::ofstream(file) << R"({"t": 0.5, "type": "tap", "x": 1, "note": {"t": 1}})"
                        << "\n";
    std::vector<engine::InputEvent> events;
    std::string error;
    EXPECT_TRUE(app::loadInputScript(file.string(), events, error)) << error;
}

// A controller whose state holds bytes that are not UTF-8, as a name read from a damaged file might.
class OddTextController : public engine::Behaviour {
  public:
    // 0xFF never occurs in UTF-8, and the 0xC3 below starts a two-byte character that is left
    // unfinished. Between them they put bad bytes in the controller's key, a field's name and a
    // field's value.
    std::string stateKey() const override { return "Odd\xFF"; }
    void describeState(engine::StateFields& out) const override { out.set("name\xC3", std::string("A\xFF")); }
};

TEST(BadInput, TheStateDumpEscapesWhatItCannotPrint) {
    test::Harness h;
    engine::GameObject::create("Odd")->addComponent<OddTextController>();
    nlohmann::json dump;
    // nlohmann's json throws by default when it writes a string that is not UTF-8, so the bytes
    // have to be escaped before that. Parsing the result also proves that the dump is valid JSON.
    ASSERT_NO_THROW(dump = nlohmann::json::parse(app::stateDumpJson(h.engine())));
    // The controller is found under its stateKey, not under the object's name "Odd". The doubled
    // backslashes stand for the visible text `\xFF`, not for the byte.
    EXPECT_EQ(dump["controllers"]["Odd\\xFF"]["name\\xC3"], "A\\xFF");
}

TEST(BadInput, OddStoredTextNeitherCrashesTheRunNorItsDumpAndAFailedDumpLosesNoProgress) {
    test::TempDir dir;
    const auto data = dir.path() / "data";
    {
        // Opening through Settings first makes the folder, the file and the table that the INSERTs
        // below rely on. The block closes it again before the direct connection opens.
        auto settings = engine::Settings::open(data / "settings.sqlite3");
        settings->setInt("Star", 4);
    }
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data / "settings.sqlite3").c_str(), &db), SQLITE_OK);
        // Three kinds of damage: a value that is not UTF-8, a key that is not UTF-8, and a blob
        // where the type column says string.
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT INTO settings VALUES('UserID', 'string', CAST(x'ff41c3' AS TEXT));"
                               "INSERT INTO settings VALUES(CAST(x'4bff' AS TEXT), 'string', 'v');"
                               "INSERT INTO settings VALUES('remote_mini_game_info', 'string', x'00ff7b');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const auto dump = dir.path() / "state.json";
    const auto run = test::runGameExe({"--headless", "--seconds", "3", "--scene", "14_Match_Two",
                                       "--data-dir", data.string(), "--dump-state", dump.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The good setting stored beside the damaged rows must come through the run unchanged.
    EXPECT_EQ(nlohmann::json::parse(test::readFile(dump))["settings"]["Star"]["value"], 4);

    // A dump that cannot be written fails the run, after the session it counted is saved.
    const auto failed = test::runGameExe({"--headless", "--seconds", "1", "--scene", "14_Match_Two",
                                          "--data-dir", data.string(), "--dump-state",
                                          (dir.path() / "no" / "such" / "state.json").string()});
    // Code 1, not the 2 of a refused option: the command line was acceptable and the failure came
    // from the run itself.
    EXPECT_EQ(failed.exitCode, 1) << failed.err;
    // Two runs have used this folder, so a count of 2 shows that the failed one was saved as well.
    EXPECT_EQ(engine::Settings::open(data / "settings.sqlite3")->getInt("SessionStart"), 2);
}

TEST(BadInput, TheLimitsThemselvesAreTaken) {
    test::TempDir dir;
    // The seed is 2^64 - 1, the largest unsigned 64-bit number and one below the value refused
    // above. `--headless` is given both bare and as `=true`, so repeating a flag and spelling out
    // its value must both be accepted.
    const auto run = test::runGameExe({"--headless", "--headless=true", "--data-dir", dir.path().string(),
                                       "--seed", "18446744073709551615", "--fixed-dt", "1", "--frames", "2"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

}  // namespace
