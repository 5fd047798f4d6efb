/*
 * Queues events in memory and moves them into a SQLite table, so an event stays queued until its
 * insert succeeds or the full queue drops it. record() queues, connect() opens and checks the file
 * if needed, and writePending() drains the queue from the front. A failed write closes the
 * connection, and a later call opens it again. The static readers use a read-only connection of
 * their own and do not see the queue.
 */
#include "platform/services/event_store.h"

#include <sqlite3.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "platform/core/log.h"
#include "platform/core/utf8.h"
#include "platform/storage/sqlite_file.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// A locked file can hold up a call on the main thread for about this long before SQLite reports it
// busy.
constexpr int kBusyTimeoutMs = 2000;
constexpr size_t kMaxPending = 10000;  // events kept in memory while the file cannot be written

// The column names and their order must match the expected list in inspect(); otherwise the store
// would take its own file for a foreign one and set it aside at the next open.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, at_ms INTEGER NOT NULL, "
    "service TEXT NOT NULL, name TEXT NOT NULL, params TEXT NOT NULL)";

std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// The system clock can be set back, so at_ms need not rise from row to row; the readers order by
// id instead.
long long nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

using sqlite::columnText;
using sqlite::Statement;

// Ours and Fresh can be used as they are. connect() sets Foreign and Damaged files aside, but
// leaves an Unreadable one in place and tries it again later, since the cause may pass.
enum class Shape { Ours, Fresh, Foreign, Damaged, Unreadable };

// What the open file holds: our events table, nothing yet, or something else.
Shape inspect(sqlite3* db, std::string& why) {
    // Names beginning with sqlite_ belong to SQLite, such as the sqlite_sequence table that
    // AUTOINCREMENT brings, and do not count as content.
    Statement list(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    if (!list.ok()) {
        why = sqlite3_errmsg(db);
        return sqlite::isDamage(sqlite3_errcode(db)) ? Shape::Damaged : Shape::Unreadable;
    }
    bool any = false, hasEvents = false;
    int rc;
    while ((rc = sqlite3_step(list.get())) == SQLITE_ROW) {
        any = true;
        hasEvents = hasEvents || columnText(list.get(), 0) == "events";
    }
    // A scan that stopped on an error must not pass for an empty database, or the file would be
    // reported as Fresh.
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db);
        return sqlite::isDamage(rc) ? Shape::Damaged : Shape::Unreadable;
    }
    if (!any) return Shape::Fresh;
    if (!hasEvents) {
        why = "a database without an events table";
        return Shape::Foreign;
    }
    Statement columns(db, "SELECT name FROM pragma_table_info('events') ORDER BY cid");
    std::vector<std::string> names;
    while (columns.ok() && sqlite3_step(columns.get()) == SQLITE_ROW)
        names.push_back(columnText(columns.get(), 0));
    // Only names and order are compared, not column types. One extra or renamed column is enough
    // to make the file Foreign.
    const std::vector<std::string> expected = {"id", "at_ms", "service", "name", "params"};
    if (names != expected) {
        why = "an events table of another shape";
        return Shape::Foreign;
    }
    const int check = sqlite::quickCheck(db, why);  // damaged pages fail writes long before a scan sees them
    if (check != SQLITE_OK) return sqlite::isDamage(check) ? Shape::Damaged : Shape::Unreadable;
    return Shape::Ours;
}

sqlite3* openFile(const fs::path& path, int flags) {
    std::string name = path.string();
    if (name.rfind("file:", 0) == 0) name = "./" + name;  // never read as a URI
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it must still be closed;
        // closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Result codes may now carry detail above the low byte: SQLITE_IOERR_READ is 266, which is
    // SQLITE_IOERR (10) plus 256. Comparing one with a primary error code directly would miss it.
    sqlite3_extended_result_codes(db, 1);
    return db;
}

// Renames a file that is not ours (with its journals) beside itself.
bool setAside(const fs::path& path, const std::string& why) {
    return sqlite::setAside(path, why, {"events", "an events file", "starting a fresh one"});
}

// Opens an existing events file for reading only.
sqlite3* openForReading(const fs::path& path, std::string& error) {
    std::error_code ec;
    // With the error code overload, a missing file or an unreadable folder gives false and does
    // not throw.
    if (!fs::is_regular_file(path, ec)) {
        error = "no events file at " + quoted(path);
        return nullptr;
    }
    sqlite3* db = openFile(path, SQLITE_OPEN_READONLY);
    if (!db) {
        error = quoted(path) + " cannot be opened";
        return nullptr;
    }
    std::string why;
    const Shape shape = inspect(db, why);
    if (shape == Shape::Ours) return db;
    sqlite3_close(db);
    error = shape == Shape::Fresh ? quoted(path) + " holds no events table yet"
                                  : quoted(path) + " is not an events file (" + why + ")";
    return nullptr;
}

}  // namespace

EventStore::EventStore(fs::path path) : path_(std::move(path)) {}

EventStore::~EventStore() {
    // Last attempt to write what waits. Anything still queued afterwards exists only in memory and
    // is lost with the store, hence the count in the log.
    if (!pending_.empty() && connect()) writePending();
    if (!pending_.empty())
        log::error("events: " + std::to_string(pending_.size()) + " events could not be written to " +
                   quoted(path_));
    disconnect();
}

// The result of connect() is ignored on purpose of the contract: a store without a usable file
// still accepts events and queues them.
std::unique_ptr<EventStore> EventStore::open(const fs::path& path) {
    std::unique_ptr<EventStore> store(new EventStore(path));
    store->connect();
    return store;
}

// On true, db_ and insert_ are both set; on false, both are null. The other methods rely on this
// pair changing together.
bool EventStore::connect() {
    if (db_) return true;
    const bool inMemory = path_ == ":memory:";
    if (!inMemory) {
        std::error_code ec;
        // An error here is not reported separately; if the folder is missing, opening the file
        // fails just below.
        if (!path_.parent_path().empty()) fs::create_directories(path_.parent_path(), ec);
    }
    // The first pass may find a foreign or damaged file and set it aside; the second then creates
    // a new one at the same path. Two passes at most keep this from looping.
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = openFile(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!db) {
            if (!failing_)
                log::error("events: " + quoted(path_) + " cannot be opened; events wait in memory");
            failing_ = true;
            return false;
        }
        std::string why;
        const Shape shape = inspect(db, why);
        if (shape == Shape::Foreign || shape == Shape::Damaged) {
            // Closed before the rename, so this connection no longer holds the file or its
            // journals.
            sqlite3_close(db);
            if (inMemory || !setAside(path_, why)) {
                failing_ = true;
                return false;
            }
            continue;
        }
        if (shape == Shape::Unreadable) {
            sqlite3_close(db);
            if (!failing_) log::error("events: " + quoted(path_) + " cannot be read (" + why + ")");
            failing_ = true;
            return false;
        }
        // WAL with NORMAL sync: an event may be lost on a power cut, never the file.
        sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        // IF NOT EXISTS lets fresh and existing files take the same path. The table must exist
        // before the insert is prepared, because SQLite resolves table names at that point.
        if (sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, "INSERT INTO events(at_ms, service, name, params) VALUES (?1, ?2, ?3, ?4)",
                               -1, &insert_, nullptr) != SQLITE_OK) {
            if (!failing_)
                log::error("events: " + quoted(path_) + " cannot be written (" + sqlite3_errmsg(db) + ")");
            failing_ = true;
            sqlite3_finalize(insert_);
            insert_ = nullptr;
            sqlite3_close(db);
            return false;
        }
        db_ = db;
        return true;
    }
    return false;
}

void EventStore::disconnect() {
    // The statement goes first, since sqlite3_close() refuses with SQLITE_BUSY while one is open.
    // Both calls accept null, so this also works when not connected.
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

// Keys keep the order of the values. A repeated name overwrites the earlier value in its first
// place: a=1, b=2, a=3 gives {"a":3,"b":2}. A double that is NaN or infinite is written as null.
std::string EventStore::paramsJson(const std::vector<EventValue>& values) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // Texts that are not UTF-8 are kept as \xNN escapes rather than failing the whole event.
    for (const auto& v : values) {
        std::visit(
            [&](const auto& value) {
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
                    object[text::escapeInvalidUtf8(v.name)] = text::escapeInvalidUtf8(value);
                else
                    object[text::escapeInvalidUtf8(v.name)] = value;
            },
            v.value);
    }
    // Indent -1 gives a single line, and non-ASCII text is written as it is. The replace handler
    // keeps dump() from throwing on bad UTF-8.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The event is queued and stamped before the file is touched, so a late write keeps its original
// time. True means the whole queue was written, not just this event.
bool EventStore::record(std::string_view service, std::string_view name,
                        const std::vector<EventValue>& values) {
    // At 10000 waiting, one is removed before the new one is added, so the queue never grows past
    // the limit.
    if (pending_.size() >= kMaxPending) {
        pending_.pop_front();
        log::warn("events: too many events waiting for the file; the oldest is dropped");
    }
    pending_.push_back(
        {nowMs(), text::escapeInvalidUtf8(service), text::escapeInvalidUtf8(name), paramsJson(values)});
    if (!connect()) return false;
    return writePending();
}

// Needs an open connection. On true the queue is empty; on false the first unwritten event is
// still at the front, so rows keep the order in which events were recorded.
bool EventStore::writePending(bool mayRenewFile) {
    while (!pending_.empty()) {
        const Pending& e = pending_.front();
        sqlite3_reset(insert_);
        sqlite3_clear_bindings(insert_);
        sqlite3_bind_int64(insert_, 1, e.atMs);
        sqlite3_bind_text(insert_, 2, e.service.data(), static_cast<int>(e.service.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert_, 3, e.name.data(), static_cast<int>(e.name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert_, 4, e.params.data(), static_cast<int>(e.params.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(insert_);
        sqlite3_reset(insert_);
        if (rc != SQLITE_DONE) {
            // The message is read from db_ here because disconnect() below sets it to null.
            if (!failing_)
                log::error("events: an event cannot be written to " + quoted(path_) + " (" +
                           sqlite3_errmsg(db_) + "); it waits in memory");
            failing_ = true;
            // The file may have been replaced or its folder made read-only: open it again next time.
            disconnect();
            // A file found damaged is set aside at once, and what waits goes into a fresh one.
            if (mayRenewFile && sqlite::isDamage(rc) && path_ != ":memory:" &&
                setAside(path_, sqlite3_errstr(rc)) && connect())
                return writePending(false);
            // The retry above passes false, so a fresh file that also proves damaged is not
            // replaced again within the same call.
            return false;
        }
        // Popped only after SQLITE_DONE; popping earlier would lose the event when the insert
        // fails.
        pending_.pop_front();
    }
    if (failing_) log::info("events: writing to " + quoted(path_) + " again");
    failing_ = false;
    return true;
}

long long EventStore::countFor(std::string_view service) {
    if (!connect()) return 0;
    Statement count(db_, "SELECT COUNT(*) FROM events WHERE service = ?1");
    if (!count.ok()) return 0;
    sqlite3_bind_text(count.get(), 1, service.data(), static_cast<int>(service.size()), SQLITE_TRANSIENT);
    long long n = 0;
    if (sqlite3_step(count.get()) == SQLITE_ROW) n = sqlite3_column_int64(count.get(), 0);
    // connect() opens the file but does not write the queue, so waiting events are added here: 5
    // rows and 2 waiting give 7. None is counted twice, as written events have left the queue.
    for (const auto& p : pending_) n += p.service == service ? 1 : 0;
    return n;
}

bool EventStore::readLast(const fs::path& path, size_t count, std::vector<RecordedEvent>& out,
                          std::string& error) {
    // Cleared first, so a failed open leaves no old rows. If reading fails midway, the rows read
    // so far stay in out although the result is false.
    out.clear();
    error.clear();
    sqlite3* db = openForReading(path, error);
    if (!db) return false;
    {
        // The last `count` events (all when 0), oldest first.
        Statement select(
            db,
            "SELECT id, at_ms, service, name, params FROM (SELECT * FROM events ORDER BY id DESC "
            "LIMIT ?1) ORDER BY id");
        if (!select.ok()) {
            error = sqlite3_errmsg(db);
            sqlite3_close(db);
            return false;
        }
        // SQLite takes a negative LIMIT as no limit. With ids 1 to 10 and a count of 3, the inner
        // query picks 10, 9, 8 and the outer one returns 8, 9, 10.
        sqlite3_bind_int64(select.get(), 1, count == 0 ? -1 : static_cast<sqlite3_int64>(count));
        int rc;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            RecordedEvent e;
            e.id = sqlite3_column_int64(select.get(), 0);
            e.atMs = sqlite3_column_int64(select.get(), 1);
            e.service = columnText(select.get(), 2);
            e.name = columnText(select.get(), 3);
            e.params = columnText(select.get(), 4);
            out.push_back(std::move(e));
        }
        if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    }
    const bool ok = error.empty();
    // The inner block has already destroyed the Statement, so it does not outlive its connection.
    sqlite3_close(db);
    return ok;
}

// SQLite does the grouping, so only one row per service and name pair reaches memory, however many
// events the file holds.
bool EventStore::countByName(const fs::path& path, std::vector<EventCount>& out, std::string& error) {
    out.clear();
    error.clear();
    sqlite3* db = openForReading(path, error);
    if (!db) return false;
    {
        Statement select(
            db, "SELECT service, name, COUNT(*) FROM events GROUP BY service, name ORDER BY service, name");
        if (!select.ok()) {
            error = sqlite3_errmsg(db);
            sqlite3_close(db);
            return false;
        }
        int rc;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW)
            out.push_back({columnText(select.get(), 0), columnText(select.get(), 1),
                           sqlite3_column_int64(select.get(), 2)});
        // A step that ends in anything but SQLITE_DONE means the counts are incomplete; the error
        // text set here turns the result to false.
        if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    }
    const bool ok = error.empty();
    sqlite3_close(db);
    return ok;
}

}  // namespace engine
