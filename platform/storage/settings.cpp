#include "platform/storage/settings.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <string>
#include <system_error>

#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/utf8.h"
#include "platform/storage/sqlite_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using sqlite::isDamage;
using sqlite::Statement;
using text::equalsIgnoringCase;
using Rows = std::map<std::string, Settings::Value, std::less<>>;

// Long enough for another copy's flush (a few writes) to end, so two writers wait their turns.
constexpr int kBusyTimeoutMs = 5000;

int saturated(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

const char* kindName(const Settings::Value& value) {
    switch (value.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        default:
            return "string";
    }
}

std::string quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

enum class FileState {
    Ours,        // holds our settings table
    Fresh,       // no tables at all: a new file
    Foreign,     // a database, but not of our shape
    Damaged,     // not a database, or a corrupt one
    Unreadable,  // cannot be read right now (busy, permissions, a folder in its place ...)
};

struct Inspection {
    FileState state = FileState::Unreadable;
    std::string why;
    int badRows = 0;
};

// Reads one stored row into a value; false when the row does not hold what its kind says.
bool readRow(sqlite3_stmt* stmt, Settings::Value& out) {
    const auto kind = std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                                       static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
    const int type = sqlite3_column_type(stmt, 2);
    if (kind == "int") {
        if (type != SQLITE_INTEGER) return false;
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        if (v < INT_MIN || v > INT_MAX) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (kind == "float") {
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
        const double v = sqlite3_column_double(stmt, 2);
        if (std::isnan(v) || (std::isfinite(v) && std::fabs(v) > FLT_MAX)) return false;
        out = static_cast<float>(v);
        return true;
    }
    if (kind == "string") {
        // Only what setString() could have stored: text in UTF-8 (a blob or broken text is damage).
        if (type != SQLITE_TEXT) return false;
        std::string stored = sqlite::columnText(stmt, 2);
        if (!text::isValidUtf8(stored)) return false;
        out = std::move(stored);
        return true;
    }
    return false;
}

// Looks at what the file holds and reads our rows. A damaged settings table still yields the rows read
// before the damage.
Inspection inspect(sqlite3* db, Rows& rows) {
    Inspection result;
    const auto fail = [&](int rc) {
        result.state = isDamage(rc) ? FileState::Damaged : FileState::Unreadable;
        result.why = sqlite3_errmsg(db);
        return result;
    };

    std::vector<std::string> tables;
    {
        Statement list(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
        if (!list.ok()) return fail(list.prepareResult());
        int rc;
        while ((rc = sqlite3_step(list.get())) == SQLITE_ROW)
            tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 0)));
        if (rc != SQLITE_DONE) return fail(rc);
    }
    if (tables.empty()) {
        result.state = FileState::Fresh;
        return result;
    }
    bool hasSettings = false;
    for (const auto& name : tables) hasSettings = hasSettings || equalsIgnoringCase(name, "settings");
    if (!hasSettings) {
        result.state = FileState::Foreign;
        result.why = "a database without a settings table";
        return result;
    }

    {
        // The shape we write: key (the primary key), kind and value, nothing else.
        Statement columns(db, "SELECT name, pk FROM pragma_table_info('settings')");
        if (!columns.ok()) return fail(columns.prepareResult());
        int count = 0;
        bool shapeOk = true;
        int rc;
        while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
            ++count;
            const std::string_view name =
                reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
            const bool isKey = sqlite3_column_int(columns.get(), 1) == 1;
            const bool known = equalsIgnoringCase(name, "key") || equalsIgnoringCase(name, "kind") ||
                               equalsIgnoringCase(name, "value");
            shapeOk = shapeOk && known && (isKey == equalsIgnoringCase(name, "key"));
        }
        if (rc != SQLITE_DONE) return fail(rc);
        if (!shapeOk || count != 3) {
            result.state = FileState::Foreign;
            result.why = "a database whose settings table has another shape";
            return result;
        }
    }

    Statement select(db, "SELECT key, kind, value FROM settings");
    if (!select.ok()) return fail(select.prepareResult());
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        Settings::Value value;
        const bool textKey = sqlite3_column_type(select.get(), 0) == SQLITE_TEXT;  // before any conversion
        std::string key = textKey ? sqlite::columnText(select.get(), 0) : std::string();
        if (!textKey || !text::isValidUtf8(key) || !readRow(select.get(), value)) {
            ++result.badRows;
            continue;
        }
        rows.insert_or_assign(std::move(key), std::move(value));
    }
    if (rc != SQLITE_DONE) return fail(rc);
    // A damaged index page leaves every row readable by a scan, but writes through it would fail or go
    // wrong; the rows read so far are kept either way.
    const int check = sqlite::quickCheck(db, result.why);
    if (check != SQLITE_OK) {
        result.state = isDamage(check) ? FileState::Damaged : FileState::Unreadable;
        return result;
    }
    result.state = FileState::Ours;
    return result;
}

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Renames a file that is not ours (with its journal files) to "<name>.damaged-<time>" beside it.
bool setAside(const fs::path& path, const std::string& why) {
    return sqlite::setAside(path, why, {"settings", "a settings file", "starting with fresh settings"});
}

// "file:" URI of a path, every byte outside the plain set written as %XX.
std::string fileUri(const fs::path& path) {
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : fs::absolute(path).string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hexDigits[c >> 4];
            uri += hexDigits[c & 15];
        }
    }
    return uri;
}

// Reads our rows from a read-only connection to `uri`; false when that gives nothing of ours.
bool readRowsAt(const std::string& uri, int flags, Rows& rows) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(uri.c_str(), &db, flags | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
    Rows read;
    ok = ok && inspect(db, read).state == FileState::Ours;
    sqlite3_close(db);
    if (ok) rows = std::move(read);
    return ok;
}

// A write-ahead journal beside the file: the newest values of a run that was killed may be only there.
bool hasJournal(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path.string() + "-wal", ec);
    return !ec && size > 0;
}

// Reads the file and its journal through a private copy in the temporary folder: in a folder we cannot write
// the journal's shared index cannot be made, and without it SQLite cannot read the journal in place.
bool readThroughCopy(const fs::path& path, Rows& rows) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "survival-arcade-settings-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) return false;
    const fs::path folder = pattern;
    const fs::path copy = folder / "settings.sqlite3";
    bool ok = true;
    for (const char* suffix : {"", "-wal"}) {
        fs::copy_file(path.string() + suffix, copy.string() + suffix, ec);
        fs::permissions(copy.string() + suffix, fs::perms::owner_read | fs::perms::owner_write, ec);
        ok = ok && fs::is_regular_file(copy.string() + suffix, ec);
    }
    ok = ok && readRowsAt(fileUri(copy), SQLITE_OPEN_READWRITE, rows);
    fs::remove_all(folder, ec);
    return ok;
}

}  // namespace

// Reads our rows without write access, for a file in a folder we cannot write.
Settings::Snapshot Settings::readSnapshot(const fs::path& path,
                                          std::map<std::string, Value, std::less<>>& rows) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return Snapshot::Nothing;
    Snapshot read = Snapshot::Nothing;
    if (readRowsAt(fileUri(path) + "?mode=ro", SQLITE_OPEN_READONLY, rows) ||
        (hasJournal(path) && readThroughCopy(path, rows))) {
        read = Snapshot::Complete;
    } else if (readRowsAt(fileUri(path) + "?immutable=1", SQLITE_OPEN_READONLY, rows)) {
        // The file as it stands, without what its journal holds.
        read = hasJournal(path) ? Snapshot::MissesJournal : Snapshot::Complete;
    }
    if (read == Snapshot::Complete)
        log::warn("settings: the stored values were read without write access (" +
                  std::to_string(rows.size()) + "); changes stay in memory until the file can be written");
    if (read == Snapshot::MissesJournal)
        log::error("settings: the stored values were read without write access and without their journal (" +
                   std::to_string(rows.size()) +
                   "); once the file can be written it is read again first, and its newer values win");
    return read;
}

namespace {

sqlite3* openDatabase(const fs::path& path) {
    std::string name = path.string();
    if (name.rfind("file:", 0) == 0) name = "./" + name;  // never read as a URI
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        log::error("settings: " + quoted(path) + " cannot be opened (" +
                   (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + ")");
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    return db;
}

// Journal mode and sync level that make a returned commit survive a kill or a power cut.
bool configureDurability(sqlite3* db) {
    std::string mode;
    {
        Statement pragma(db, "PRAGMA journal_mode = WAL");
        if (!pragma.ok() || sqlite3_step(pragma.get()) != SQLITE_ROW) return false;
        mode = reinterpret_cast<const char*>(sqlite3_column_text(pragma.get(), 0));
    }
    // With a rollback journal, EXTRA also syncs the folder after the journal is deleted.
    return exec(db, mode == "wal" ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = EXTRA");
}

}  // namespace

Settings::Settings(fs::path path) : path_(std::move(path)) {}

std::unique_ptr<Settings> Settings::open(const fs::path& path) {
    std::unique_ptr<Settings> settings(new Settings(path));
    Rows rows;
    Loaded loaded = Loaded::Nothing;
    const bool connected = settings->connect(rows, loaded);
    if (!connected && loaded == Loaded::Nothing) {
        const Snapshot read = readSnapshot(path, rows);
        if (read != Snapshot::Nothing) loaded = Loaded::Snapshot;
        if (read == Snapshot::MissesJournal) settings->staleSnapshot_ = rows;
    }
    // Values that were read stay readable even when the file cannot be written right now.
    settings->values_ = std::move(rows);
    settings->memoryIsComplete_ = loaded == Loaded::Everything;
    if (!connected) {
        log::error("settings: working in memory only; each flush will try " + quoted(path) + " again");
    } else if (settings->writeEverything_) {
        settings->flush();  // values saved out of a damaged file are only in memory so far
    }
    return settings;
}

Settings::~Settings() {
    if (dirty() || writeEverything_) flush();
    disconnect();
}

bool Settings::connect(Rows& rows, Loaded& loaded) {
    rows.clear();
    loaded = Loaded::Nothing;
    std::error_code ec;
    const fs::path folder = path_.parent_path();
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (!fs::is_directory(folder)) {
            log::error("settings: the folder " + quoted(folder) + " cannot be made (" +
                       (ec ? ec.message() : std::string("not a folder")) + ")");
            return false;
        }
    }

    sqlite3* db = openDatabase(path_);
    if (!db) return false;
    Inspection found = inspect(db, rows);
    if (found.state == FileState::Damaged || found.state == FileState::Foreign) {
        sqlite3_close(db);
        db = nullptr;
        if (!setAside(path_, found.why)) {
            rows.clear();
            return false;
        }
        // The file is now fresh: what was read before the damage is all there is, and only in memory.
        loaded = Loaded::Everything;
        if (!rows.empty()) {
            log::warn("settings: the values read before the damage are kept (" + std::to_string(rows.size()) +
                      ")");
            writeEverything_ = true;
        }
        db = openDatabase(path_);
        if (!db) return false;
        Rows none;
        found = inspect(db, none);
    }
    if (found.state != FileState::Ours && found.state != FileState::Fresh) {
        log::error("settings: " + quoted(path_) + " cannot be opened for writing (" + found.why + ")");
        sqlite3_close(db);
        if (loaded == Loaded::Nothing) rows.clear();
        return false;
    }
    loaded = Loaded::Everything;
    if (sqlite3_db_readonly(db, "main") == 1) {
        log::error("settings: " + quoted(path_) + " can only be read, not written");
        sqlite3_close(db);
        return false;
    }
    if (found.badRows > 0)
        log::warn("settings: stored rows that do not hold what their kind says read as missing (" +
                  std::to_string(found.badRows) + ")");

    if (!configureDurability(db) ||
        !exec(db,
              "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT "
              "NULL)") ||
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                           &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "DELETE FROM settings WHERE key = ?1", -1, &erase_, nullptr) != SQLITE_OK) {
        log::error("settings: " + quoted(path_) + " cannot be prepared for writing (" + sqlite3_errmsg(db) +
                   ")");
        db_ = db;
        disconnect();
        return false;
    }

    struct stat info {};
    if (::stat(path_.c_str(), &info) == 0) {
        fileDevice_ = static_cast<unsigned long long>(info.st_dev);
        fileInode_ = static_cast<unsigned long long>(info.st_ino);
    }
    db_ = db;
    seenDataVersion_ = dataVersion();
    return true;
}

long long Settings::dataVersion() const {
    Statement version(db_, "PRAGMA data_version");
    if (!version.ok() || sqlite3_step(version.get()) != SQLITE_ROW) return -1;
    return sqlite3_column_int64(version.get(), 0);
}

int Settings::takeOtherWritersChanges() {
    const long long version = dataVersion();
    if (version < 0) return sqlite3_extended_errcode(db_);
    if (version == seenDataVersion_) return SQLITE_OK;
    Rows stored;
    const Inspection found = inspect(db_, stored);
    if (found.state == FileState::Damaged || found.state == FileState::Foreign) return SQLITE_CORRUPT;
    if (found.state != FileState::Ours) return SQLITE_ERROR;
    // This run's own changes stay on top; its increments are applied to the file's values when written.
    for (const auto& key : changedKeys_) {
        const auto mine = values_.find(key);
        if (mine == values_.end()) {
            stored.erase(key);
        } else {
            stored.insert_or_assign(key, mine->second);
        }
    }
    values_ = std::move(stored);
    seenDataVersion_ = version;
    tookOtherWritersChanges_ = true;
    return SQLITE_OK;
}

int Settings::writeIncrements() {
    if (increments_.empty()) return SQLITE_OK;
    Statement read(db_, "SELECT kind, value FROM settings WHERE key = ?1");
    if (!read.ok()) return read.prepareResult();
    for (const auto& [key, delta] : increments_) {
        sqlite3_bind_text(read.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        long long base = 0;  // a missing value or one of another kind counts from 0
        int rc = sqlite3_step(read.get());
        if (rc == SQLITE_ROW && sqlite::columnText(read.get(), 0) == "int" &&
            sqlite3_column_type(read.get(), 1) == SQLITE_INTEGER)
            base = std::clamp<long long>(sqlite3_column_int64(read.get(), 1), INT_MIN, INT_MAX);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return rc;
        sqlite3_reset(read.get());
        const int value = saturated(base + delta);
        values_.insert_or_assign(key, value);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int64(upsert_, 3, value);
        rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        if (rc != SQLITE_DONE) return rc;
    }
    return SQLITE_OK;
}

void Settings::disconnect() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = nullptr;
    erase_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

bool Settings::sameFileStillThere() const {
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0) return false;
    return static_cast<unsigned long long>(info.st_dev) == fileDevice_ &&
           static_cast<unsigned long long>(info.st_ino) == fileInode_;
}

int Settings::writeChanges(bool everything) {
    const auto failWith = [&](const char* step, int code = SQLITE_OK) {
        const int rc = code != SQLITE_OK ? code : sqlite3_extended_errcode(db_);
        const std::string why = code != SQLITE_OK ? sqlite3_errstr(code) : sqlite3_errmsg(db_);
        log::error("settings: writing " + quoted(path_) + " failed at " + step + " (" + why +
                   "); every value stays in memory for the next flush");
        if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
        return rc == SQLITE_OK ? SQLITE_ERROR : rc;
    };

    if (!exec(db_, "BEGIN IMMEDIATE")) return failWith("begin");
    // Whole-state writes replace the table; a write of changes first takes in what another writer stored.
    if (!everything && !clearedAll_)
        if (const int rc = takeOtherWritersChanges(); rc != SQLITE_OK)
            return failWith("reading another writer's changes", rc);
    if ((everything || clearedAll_) && !exec(db_, "DELETE FROM settings")) return failWith("delete all");

    const auto writeKey = [&](const std::string& key) {
        const auto found = values_.find(key);
        sqlite3_stmt* stmt = found == values_.end() ? erase_ : upsert_;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (found != values_.end()) {
            const Value& value = found->second;
            sqlite3_bind_text(stmt, 2, kindName(value), -1, SQLITE_STATIC);
            if (const int* i = std::get_if<int>(&value)) {
                sqlite3_bind_int64(stmt, 3, *i);
            } else if (const float* f = std::get_if<float>(&value)) {
                sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
            } else {
                const auto& s = std::get<std::string>(value);
                sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        return rc == SQLITE_DONE;
    };

    if (everything) {
        for (const auto& [key, value] : values_)
            if (!writeKey(key)) return failWith("a value");
    } else {
        for (const auto& key : changedKeys_)
            if (!writeKey(key)) return failWith("a value");
        if (const int rc = writeIncrements(); rc != SQLITE_OK) return failWith("a count", rc);
    }
    if (!exec(db_, "COMMIT")) return failWith("commit");
    seenDataVersion_ = dataVersion();
    return SQLITE_OK;
}

bool Settings::flush() {
    // A file found damaged while writing is set aside and memory written to a fresh one: one more round.
    for (int round = 0;; ++round) {
        const int rc = flushOnce();
        if (rc == SQLITE_OK) return true;
        if (round > 0 || !isDamage(rc) || !setAside(path_, sqlite3_errstr(rc))) return false;
    }
}

int Settings::flushOnce() {
    if (db_ && !sameFileStillThere()) {
        log::error("settings: " + quoted(path_) +
                   " was removed or replaced; it will be written again in full");
        disconnect();
    }
    if (!db_) {
        Rows stored;
        Loaded loaded = Loaded::Nothing;
        if (!connect(stored, loaded)) {
            log::error("settings: flush failed; every value stays in memory for the next flush");
            return SQLITE_CANTOPEN;
        }
        if (!memoryIsComplete_ && !clearedAll_) {
            // Memory had only this run's changes (and maybe a read-only view): they go over the file's
            // values, except where the view missed the journal and the file holds a newer value than the
            // one this run started from.
            int overruled = 0;
            for (const auto& key : changedKeys_) {
                if (staleSnapshot_ && changedSince(*staleSnapshot_, stored, key)) {
                    ++overruled;
                    continue;
                }
                const auto mine = values_.find(key);
                if (mine == values_.end()) {
                    stored.erase(key);
                } else {
                    stored.insert_or_assign(key, mine->second);
                }
            }
            for (const auto& [key, delta] : increments_) {
                const auto found = stored.find(key);
                const int* base = found == stored.end() ? nullptr : std::get_if<int>(&found->second);
                stored.insert_or_assign(key, saturated((base ? *base : 0) + delta));
            }
            if (overruled > 0)
                log::warn(
                    "settings: the file held newer values than the view this run started from; they "
                    "are kept over this run's changes to them (" +
                    std::to_string(overruled) + ")");
            values_ = std::move(stored);
            staleSnapshot_.reset();
            tellReload();
        }
        memoryIsComplete_ = true;
        writeEverything_ = true;
    }
    if (!dirty() && !writeEverything_) return SQLITE_OK;
    tookOtherWritersChanges_ = false;
    if (const int rc = writeChanges(writeEverything_); rc != SQLITE_OK) {
        disconnect();  // the next flush starts over with a fresh connection and writes everything
        return rc;
    }
    changedKeys_.clear();
    increments_.clear();
    clearedAll_ = false;
    writeEverything_ = false;
    if (tookOtherWritersChanges_) {
        tookOtherWritersChanges_ = false;
        tellReload();
    }
    return SQLITE_OK;
}

bool Settings::changedSince(const Rows& before, const Rows& now, const std::string& key) {
    const auto was = before.find(key);
    const auto is = now.find(key);
    if (was == before.end() || is == now.end()) return (was == before.end()) != (is == now.end());
    return !(was->second == is->second);
}

void Settings::setReloadListener(std::function<void()> listener) {
    onReload_ = std::move(listener);
}

void Settings::tellReload() {
    // A copy: the listener may set a new one while it runs.
    if (const auto listener = onReload_) listener();
}

bool Settings::dirty() const {
    return clearedAll_ || !changedKeys_.empty() || !increments_.empty();
}

std::vector<std::string> Settings::unstoredKeys() const {
    std::set<std::string, std::less<>> keys(changedKeys_);
    for (const auto& [key, delta] : increments_) keys.insert(key);
    if (writeEverything_ || clearedAll_)
        for (const auto& [key, value] : values_) keys.insert(key);
    return {keys.begin(), keys.end()};
}

int Settings::getInt(std::string_view key, int def) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return def;
    const int* v = std::get_if<int>(&found->second);
    return v ? *v : def;
}

float Settings::getFloat(std::string_view key, float def) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return def;
    const float* v = std::get_if<float>(&found->second);
    return v ? *v : def;
}

std::string Settings::getString(std::string_view key, std::string_view def) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::string(def);
    const std::string* v = std::get_if<std::string>(&found->second);
    return v ? *v : std::string(def);
}

bool Settings::acceptsKey(std::string_view key) const {
    if (text::isValidUtf8(key)) return true;
    log::error("settings: the key \"" + text::displayField(key) +
               "\" is not UTF-8 text and cannot be stored; the value is refused");
    return false;
}

void Settings::setInt(std::string_view key, int value) {
    if (!acceptsKey(key)) return;
    values_.insert_or_assign(std::string(key), value);
    markSet(key);
}

void Settings::addInt(std::string_view key, int delta) {
    if (!acceptsKey(key)) return;
    values_.insert_or_assign(std::string(key), saturated(static_cast<long long>(getInt(key, 0)) + delta));
    if (changedKeys_.count(key)) return;  // a set not yet flushed takes the change
    const auto found = increments_.find(key);
    if (found != increments_.end()) {
        found->second += delta;
    } else {
        increments_.emplace(std::string(key), delta);
    }
}

void Settings::markSet(std::string_view key) {
    changedKeys_.emplace(key);
    if (const auto found = increments_.find(key); found != increments_.end()) increments_.erase(found);
}

void Settings::setFloat(std::string_view key, float value) {
    if (!acceptsKey(key)) return;
    if (std::isnan(value)) {
        log::error("settings: NaN cannot be stored; the value is refused and the key keeps its old value");
        return;
    }
    values_.insert_or_assign(std::string(key), value);
    markSet(key);
}

void Settings::setString(std::string_view key, std::string_view value) {
    if (!acceptsKey(key)) return;
    if (!text::isValidUtf8(value)) {
        log::error("settings: the value of \"" + text::displayField(key) +
                   "\" is not UTF-8 text and cannot be stored; the key keeps its old value");
        return;
    }
    values_.insert_or_assign(std::string(key), std::string(value));
    markSet(key);
}

bool Settings::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Settings::deleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
    } else if (memoryIsComplete_) {
        return;  // nothing to delete, here or in the file
    }
    markSet(key);
}

void Settings::deleteAll() {
    values_.clear();
    changedKeys_.clear();
    increments_.clear();
    clearedAll_ = true;
}

std::vector<Settings::Entry> Settings::entries() const {
    std::vector<Entry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back({key, kindName(value), value});
    return out;
}

const fs::path& Settings::path() const {
    return path_;
}

}  // namespace engine
