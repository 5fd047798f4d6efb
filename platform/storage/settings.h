#pragma once
// Stored settings: int, float and string values by key, kept in one SQLite file in the player's data
// folder. Every value is read into memory when the file is opened; reads and writes touch memory only, and
// flush() writes all changes since the last flush in one transaction that is on disk when it returns.
// What was not flushed is lost on a crash; what was flushed survives a kill or a power cut.
//
// Failures never throw and never lose what the game holds in memory:
// - a file that is not ours (not a database, a database without the settings table, or one whose pages
//   fail SQLite's quick check at open or give a damage code while it is written) is renamed
//   "<name>.damaged-<YYYYMMDD-HHMMSS>" (local time), logged, and a fresh file is started with every value
//   held in memory;
// - a folder that cannot be made or a file that cannot be opened means working in memory, with an error
//   line; each later flush tries the file again, reading the file first and putting this run's changes
//   over it. A file in a folder that can only be read is read with its journal (through a private copy
//   when SQLite cannot read the journal in place); if even that fails, the file's values that are newer
//   than what was read win over this run's changes to them;
// - a failed flush (full disk, read-only folder, file removed or replaced) logs an error, returns false,
//   keeps every value and retries at the next flush, writing the whole state into the file it then finds.
// Another writer of the same file (a second copy of the game, a second tab) is allowed for: a count changed
// with addInt() is applied to the value the file holds at the flush, inside its transaction, so two writers'
// increments add up; and a flush that finds the file changed by another writer reads it again first, its
// values replacing those this run did not change (the reload listener is told).
// One thread only (the main loop); the object is not shared between threads.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Settings {
  public:
    using Value = std::variant<int, float, std::string>;

    // Opens or creates `path` (a SQLite file), making its folder when missing. Never throws, never null.
    static std::unique_ptr<Settings> open(const std::filesystem::path& path);
    // Flushes what is still unflushed (a normal shutdown keeps everything); a crash skips this.
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The stored value, or `def` when the key is missing or holds another kind of value. A stored row that
    // does not hold what its kind says (an int out of range, a text that is not UTF-8, a blob, a key that is
    // not UTF-8) reads as missing, with a warning when the file is opened.
    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    std::string getString(std::string_view key, std::string_view def = "") const;

    // Sets the value (and its kind) at once for every read; on disk after the next flush. Keys and texts
    // are UTF-8: a key or a text that is not is refused with an error line, and the key keeps its old value.
    void setInt(std::string_view key, int value);
    // NaN cannot be stored: it is refused with an error line and the key keeps its old value.
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    // Changes an int by `delta` (saturating at the int limits), at once in memory; the flush applies the same
    // change to the value the file holds then, so changes made meanwhile by another writer are kept. A key
    // that holds no int counts from 0. After a set of the key and before its flush, it changes the set value.
    void addInt(std::string_view key, int delta);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes every change since the last successful flush in one durable transaction. True when
    // everything set so far is on disk; false (with an error line) when it is not, and then the next
    // flush tries again.
    bool flush();
    // Something was set or deleted since the last successful flush.
    bool dirty() const;
    // The keys whose values are not on disk yet (every key held, when the whole state is due), sorted.
    std::vector<std::string> unstoredKeys() const;
    // Called after the values in memory were replaced by the file's: when a file that could only be read
    // without write access is reached at last and read again, or when a flush found the file changed by
    // another writer (its keys may then hold other values).
    void setReloadListener(std::function<void()> listener);

    struct Entry {
        std::string key;
        std::string kind;  // "int", "float" or "string"
        Value value;
    };
    // Every value held, sorted by key (byte order), for state dumps.
    std::vector<Entry> entries() const;
    const std::filesystem::path& path() const;

  private:
    explicit Settings(std::filesystem::path path);

    // What connect() could read of the file.
    enum class Loaded {
        Nothing,
        Snapshot,   // read through a read-only view: may miss what a journal still holds
        Everything  // all the file holds (for a damaged file, all that could be saved from it)
    };
    // What reading a file without write access gave.
    enum class Snapshot {
        Nothing,
        Complete,      // all the file holds, its journal included
        MissesJournal  // the file without the newest values its journal holds
    };
    static Snapshot readSnapshot(const std::filesystem::path& path,
                                 std::map<std::string, Value, std::less<>>& rows);
    // The key's value (or its absence) differs between `before` and `now`.
    static bool changedSince(const std::map<std::string, Value, std::less<>>& before,
                             const std::map<std::string, Value, std::less<>>& now, const std::string& key);
    // Opens the file for writing, setting aside one that is not ours, and fills `rows` with what it holds.
    // False when the file cannot be written.
    bool connect(std::map<std::string, Value, std::less<>>& rows, Loaded& loaded);
    void disconnect();
    // True while the file at path() is still the one that is open.
    bool sameFileStillThere() const;
    // One flush attempt; SQLITE_OK, or the code of the failure.
    int flushOnce();
    // Writes the changes (or everything) in one transaction; SQLITE_OK, or the code of the failure.
    int writeChanges(bool everything);
    // False, with an error line, for a key that cannot be stored (not UTF-8).
    bool acceptsKey(std::string_view key) const;
    // Inside a write transaction: when another writer committed since this connection last looked, memory
    // takes the file's values except for the keys this run changed. SQLITE_OK, or the code of the failure.
    int takeOtherWritersChanges();
    // Inside a write transaction: applies the pending increments to the values the file holds.
    int writeIncrements();
    // A set or a delete of `key`: its value is written as it stands, and an increment waiting for it is void.
    void markSet(std::string_view key);
    // Tells the reload listener that memory took the file's values.
    void tellReload();
    // The file's data version as this connection sees it (it moves with every other writer's commit).
    long long dataVersion() const;

    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> changedKeys_;
    // Increments not yet applied to the file, by key (a key set since its last flush is in changedKeys_).
    std::map<std::string, long long, std::less<>> increments_;
    // The data version seen at the last read or write of the file.
    long long seenDataVersion_ = -1;
    // The last write took another writer's values into memory: the reload listener is due.
    bool tookOtherWritersChanges_ = false;
    bool clearedAll_ = false;
    // True once memory holds the file's values; until then a reconnect must merge what the file has.
    bool memoryIsComplete_ = false;
    // The next write replaces the whole table with memory (after a reconnect).
    bool writeEverything_ = false;
    // The values read at open when they missed the journal: a reconnect keeps the file's newer values.
    std::optional<std::map<std::string, Value, std::less<>>> staleSnapshot_;
    std::function<void()> onReload_;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    // Identity of the open file, to notice it being removed or replaced behind our back.
    unsigned long long fileDevice_ = 0;
    unsigned long long fileInode_ = 0;
};

}  // namespace engine
