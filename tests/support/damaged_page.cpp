/*
 * Asks SQLite where a table or index begins, closes the database, then overwrites that page
 * directly in the file with one repeated byte.
 */
#include "tests/support/damaged_page.h"

#include <sqlite3.h>

#include <fstream>

namespace test {

bool overwritePageOf(const std::filesystem::path& file, const std::string& name) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    // A newer copy of the page left in the journal could be read instead of the damaged one.
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    long long pageSize = 0, rootPage = 0;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        pageSize = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    if (sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1, &stmt, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) rootPage = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // Page 1 holds the file header and the schema, so it is not overwritten; 0 means that no page
    // was found.
    if (pageSize <= 0 || rootPage <= 1) return false;
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    // Pages count from 1: with 4096-byte pages, page 3 starts at 8192.
    out.seekp((rootPage - 1) * pageSize);
    out << std::string(static_cast<size_t>(pageSize), '\x5a');
    return static_cast<bool>(out);
}

}  // namespace test
