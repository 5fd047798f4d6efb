#pragma once
// The events the local analytics and attribution services received, in one SQLite file of the player's data
// folder (events.sqlite3):
//   events(id INTEGER PRIMARY KEY AUTOINCREMENT, at_ms INTEGER NOT NULL, service TEXT NOT NULL,
//          name TEXT NOT NULL, params TEXT NOT NULL)
// `at_ms` is wall-clock milliseconds since the Unix epoch; `params` is a JSON object that keeps each value's
// type (texts stay texts, integers stay integers).
//
// Failures never throw: a file that is not ours (or fails SQLite's quick check at open, or gives a damage
// code when written) is set aside as "<name>.damaged-<YYYYMMDD-HHMMSS>" with a log
// line and a fresh one is started; events that cannot be written (full disk, read-only folder) stay in memory
// and are written with the next event that can be. Main thread only.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct EventValue {
    std::string name;
    std::variant<std::string, long long, double> value;
};

struct RecordedEvent {
    long long id = 0;
    long long atMs = 0;
    std::string service;
    std::string name;
    std::string params;  // the JSON object as stored
};

struct EventCount {
    std::string service;
    std::string name;
    long long count = 0;
};

class EventStore {
  public:
    // Opens or creates the file (":memory:" keeps events in memory only). Never null.
    static std::unique_ptr<EventStore> open(const std::filesystem::path& path);
    ~EventStore();
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    // Records one event now. False when it could not be written yet (it is kept and retried).
    bool record(std::string_view service, std::string_view name, const std::vector<EventValue>& values);
    // Events not yet written.
    size_t pendingCount() const { return pending_.size(); }
    // Events recorded so far by `service` (written or waiting).
    long long countFor(std::string_view service);
    const std::filesystem::path& path() const { return path_; }

    // Reading an existing file without changing it (the events command). False, with `error` set, when the
    // file cannot be read as an events file.
    static bool readLast(const std::filesystem::path& path, size_t count, std::vector<RecordedEvent>& out,
                         std::string& error);
    static bool countByName(const std::filesystem::path& path, std::vector<EventCount>& out,
                            std::string& error);

    // The JSON object text for `values` (what `params` holds).
    static std::string paramsJson(const std::vector<EventValue>& values);

  private:
    struct Pending {
        long long atMs;
        std::string service, name, params;
    };
    explicit EventStore(std::filesystem::path path);
    bool connect();
    void disconnect();
    // Writes what waits; a file found damaged on the way is set aside and, when `mayRenewFile`, a fresh one
    // takes what waits.
    bool writePending(bool mayRenewFile = true);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    std::deque<Pending> pending_;
    bool failing_ = false;  // the last write failed (one error line per failure streak)
};

}  // namespace engine
