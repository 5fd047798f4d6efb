// The events file: what a row keeps, reading it back, and files that are not ours.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>

#include "platform/services/event_store.h"
#include "tests/support/damaged_page.h"
#include "tests/support/harness.h"

namespace {

using engine::EventStore;

// The store lives in an inner block, so it is closed before the static readers open the file by
// its path.
TEST(EventStore, KeepsEachValuesTypeAndReadsBackTheLastEventsInOrder) {
    test::TempDir dir;
    const auto file = dir.path() / "events.sqlite3";
    {
        auto store = EventStore::open(file);
        // The values are chosen to be confused easily: a real number, a digit kept as text, and a
        // text whose quotes would break a statement or JSON built by plain joining.
        ASSERT_TRUE(store->record("analytics", "fb_game_end",
                                  {{"minigame_id", std::string("14_Match_Two")},
                                   {"session_order", 3LL},
                                   {"level_text", std::string("5")},
                                   {"quote", std::string("it's \"odd\"'); DROP TABLE events; --")}}));
        ASSERT_TRUE(store->record("attribution", "af_game_end", {}));
        ASSERT_TRUE(store->record("analytics", "fb_game_end", {}));
        EXPECT_EQ(store->countFor("analytics"), 2);
    }
    std::vector<engine::RecordedEvent> all, last;
    std::string error;
    // A limit of 0 means no limit, so all three rows come back.
    ASSERT_TRUE(EventStore::readLast(file, 0, all, error)) << error;
    ASSERT_EQ(all.size(), 3u);
    // The number 3 has no quotes while the text "5" keeps them, and the parameters stay in the
    // order they were given.
    EXPECT_EQ(
        all[0].params,
        R"({"minigame_id":"14_Match_Two","session_order":3,"level_text":"5","quote":"it's \"odd\"'); DROP TABLE events; --"})");
    EXPECT_EQ(all[1].service, "attribution");
    EXPECT_GT(all[0].atMs, 1600000000000LL);  // wall-clock milliseconds
    // A limit of 2 picks the newest two rows but still returns them oldest first, here the second
    // and third recorded.
    ASSERT_TRUE(EventStore::readLast(file, 2, last, error));
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0].name, "af_game_end");
    EXPECT_EQ(last[1].id, all[2].id);

    std::vector<engine::EventCount> counts;
    ASSERT_TRUE(EventStore::countByName(file, counts, error));
    // Three rows fall into two groups, and the one with two events is listed first.
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0].name, "fb_game_end");
    EXPECT_EQ(counts[0].count, 2);
    EXPECT_EQ(counts[1].service, "attribution");
}

TEST(EventStore, TextsThatAreNotUtf8AreKeptAsEscapes) {
    test::TempDir dir;
    const auto file = dir.path() / "events.sqlite3";
    // The store is a temporary that is destroyed at the end of this statement, so the file is
    // closed before it is read. 0xFF never occurs in UTF-8, and 0xC3 needs a following byte that
    // is not there.
    EventStore::open(file)->record("analytics", "fb_\xFF", {{"user\xC3", std::string("A\xFF")}});
    std::vector<engine::RecordedEvent> all;
    std::string error;
    ASSERT_TRUE(EventStore::readLast(file, 0, all, error)) << error;
    ASSERT_EQ(all.size(), 1u);
    // The bad byte becomes four plain characters, a backslash and xFF. In the JSON below the
    // backslash is doubled, because JSON escapes it once more.
    EXPECT_EQ(all[0].name, "fb_\\xFF");
    EXPECT_EQ(all[0].params, R"({"user\\xC3":"A\\xFF"})");
}

TEST(EventStore, ADamagedPageFoundAtOpenOrWhileWritingIsSetAsideAndTheEventsGoOn) {
    for (const bool whileOpen : {false, true}) {
        SCOPED_TRACE(whileOpen ? "while writing" : "at open");
        test::TempDir dir;
        const auto file = dir.path() / "events.sqlite3";
        auto store = EventStore::open(file);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(store->record("analytics", "fb_old", {}));
        // Closing first leaves the damage for the next open() to find. In the other round the
        // store stays open and meets the damaged page in record().
        if (!whileOpen) store.reset();
        ASSERT_TRUE(test::overwritePageOf(file, "events"));
        if (!whileOpen) store = EventStore::open(file);
        EXPECT_TRUE(store->record("analytics", "fb_new", {}));
        // Nothing may be left waiting: the new event has to be in the fresh file, not just held in
        // memory.
        EXPECT_EQ(store->pendingCount(), 0u);
        store.reset();

        size_t setAside = 0;
        // Searching backwards from position 0 can only match at the start of the name, so this
        // counts the files with that prefix.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            setAside += entry.path().filename().string().rfind("events.sqlite3.damaged-", 0) == 0;
        EXPECT_EQ(setAside, 1u);
        std::vector<engine::RecordedEvent> all;
        std::string error;
        ASSERT_TRUE(EventStore::readLast(file, 0, all, error)) << error;
        // The three old events went away with the damaged file, so the fresh one holds only the
        // new event.
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].name, "fb_new");
    }
}

TEST(EventStore, AFileThatIsNotOursIsSetAsideAndAFreshOneStarted) {
    for (const bool database : {false, true}) {
        SCOPED_TRACE(database ? "a foreign database" : "not a database");
        test::TempDir dir;
        const auto file = dir.path() / "events.sqlite3";
        if (database) {
            sqlite3* db = nullptr;
            // This makes a valid SQLite file whose only table is a foreign one, so checking the
            // file format alone would not tell it apart.
            sqlite3_open(file.c_str(), &db);
            sqlite3_exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT)", nullptr, nullptr,
                         nullptr);
            sqlite3_close(db);
        } else {
            std::ofstream(file) << "this is not a database, just some bytes that happen to be here";
        }
        std::vector<engine::RecordedEvent> events;
        std::string error;
        EXPECT_FALSE(EventStore::readLast(file, 0, events, error));  // the reader only reports
        EXPECT_NE(error.find("not an events file"), std::string::npos) << error;
        {
            // Opening for writing is what moves the foreign file aside; the failed read above left
            // it in place.
            auto store = EventStore::open(file);
            EXPECT_TRUE(store->record("analytics", "fb_ad_start", {}));
        }
        int setAside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            setAside += entry.path().filename().string().rfind("events.sqlite3.damaged-", 0) == 0 ? 1 : 0;
        EXPECT_EQ(setAside, 1);
        ASSERT_TRUE(EventStore::readLast(file, 0, events, error)) << error;
        EXPECT_EQ(events.size(), 1u);
    }
}

TEST(EventStore, EventsThatCannotBeWrittenWaitAndAreWrittenLater) {
    test::TempDir dir;
    const auto folder = dir.path() / "data";
    std::filesystem::create_directories(folder);
    // A folder where the file should be: nothing can be opened there.
    std::filesystem::create_directories(folder / "events.sqlite3");
    // open() still returns a usable store when the path cannot be opened, so callers can go on
    // recording.
    auto store = EventStore::open(folder / "events.sqlite3");
    // False means not written yet, not lost: the event is kept and counted as pending.
    EXPECT_FALSE(store->record("analytics", "fb_ad_start", {{"n", 1LL}}));
    EXPECT_EQ(store->pendingCount(), 1u);
    // The folder is empty, so remove() can delete it and free the path for a file.
    std::filesystem::remove(folder / "events.sqlite3");
    // The next record() tries the file again and writes the waiting event along with its own.
    EXPECT_TRUE(store->record("analytics", "fb_ad_complete", {}));
    EXPECT_EQ(store->pendingCount(), 0u);
    std::vector<engine::RecordedEvent> events;
    std::string error;
    ASSERT_TRUE(EventStore::readLast(folder / "events.sqlite3", 0, events, error)) << error;
    ASSERT_EQ(events.size(), 2u);
    // The event that waited is stored first, so the order of recording survives the delay.
    EXPECT_EQ(events[0].name, "fb_ad_start");
}

}  // namespace
