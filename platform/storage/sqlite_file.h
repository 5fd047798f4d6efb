#pragma once
// Pieces the engine's SQLite files share (the stored settings and the events file). Engine-internal: it
// names SQLite types, so only .cpp files of platform/ include it.
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::sqlite {

// A prepared statement that finalises itself.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return rc_ == SQLITE_OK && stmt_; }
    int prepareResult() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

// The result codes by which SQLite tells that a file is damaged (not a database, or a corrupt one).
bool isDamage(int rc);

// SQLite's quick check of every page of the open file, where a damaged index or table page shows up even
// while the rows still read. SQLITE_OK when it finds nothing; SQLITE_CORRUPT (or the code of the failure)
// with `why` set otherwise.
int quickCheck(sqlite3* db, std::string& why);

// A text column of the current row ("" for NULL), embedded zero bytes kept.
std::string columnText(sqlite3_stmt* stmt, int column);

// What a file that is not ours is called in log lines, and what starts in its place.
struct FileRole {
    std::string_view logPrefix;   // "settings"
    std::string_view kindOfFile;  // "a settings file"
    std::string_view freshStart;  // "starting with fresh settings"
};

// Renames a damaged or foreign file, with its journals, to "<name>.damaged-<local time>" beside it (a taken
// name gets "-2", "-3", ...), with an error line naming both. False (with a line) when it cannot be moved:
// then the caller must not start a fresh file there, since a journal left behind would be replayed into it.
bool setAside(const std::filesystem::path& path, const std::string& why, const FileRole& role);

}  // namespace engine::sqlite
