/*
 * Helpers for judging a SQLite file and moving a bad one out of the way. Damage shows either as a
 * result code, which isDamage() sorts out, or through quickCheck(), which reads SQLite's one-row
 * verdict with columnText(). setAside() then renames the file and its journals so that a fresh
 * file can start at the old path. No state is kept between calls.
 */
#include "platform/storage/sqlite_file.h"

#include <ctime>
#include <system_error>

#include "platform/core/log.h"

namespace engine::sqlite {
namespace fs = std::filesystem;
namespace {

std::string quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

std::string localTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &parts);
    return buffer;
}

}  // namespace

bool isDamage(int rc) {
    // The low byte is the primary code and extended codes add detail above it:
    // SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff gives 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

int quickCheck(sqlite3* db, std::string& why) {
    Statement check(db, "PRAGMA quick_check(1)");
    if (!check.ok()) {
        why = sqlite3_errmsg(db);
        // Falls back to SQLITE_ERROR so that a check that never ran cannot return SQLITE_OK.
        return check.prepareResult() != SQLITE_OK ? check.prepareResult() : SQLITE_ERROR;
    }
    const int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) {
        why = sqlite3_errmsg(db);
        return rc;
    }
    const std::string verdict = columnText(check.get(), 0);
    if (verdict == "ok") return SQLITE_OK;
    why = "damaged pages: " + verdict;
    return SQLITE_CORRUPT;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    // sqlite3_column_text comes first, since it may convert the value to UTF-8 and
    // sqlite3_column_bytes then gives the converted length.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

bool setAside(const fs::path& path, const std::string& why, const FileRole& role) {
    const std::string prefix = std::string(role.logPrefix) + ": ";
    const fs::path folder = path.parent_path();
    const std::string base = path.filename().string() + ".damaged-" + localTimestamp();
    fs::path target = folder / base;
    std::error_code ec;
    // exists() follows links and misses a dangling one, which the rename would replace, so
    // is_symlink() is asked too.
    for (int n = 2; fs::exists(target, ec) || fs::is_symlink(target, ec); ++n)
        target = folder / (base + "-" + std::to_string(n));

    fs::rename(path, target, ec);
    if (ec) {
        log::error(prefix + quoted(path) + " is not " + std::string(role.kindOfFile) + " (" + why +
                   "), and it cannot be set aside (" + ec.message() + ")");
        return false;
    }
    // A journal left beside a fresh file would be replayed into it, so the journals go along.
    for (const char* suffix : {"-wal", "-journal"}) {
        const fs::path journal = path.string() + suffix;
        if (!fs::exists(journal, ec)) continue;
        fs::rename(journal, target.string() + suffix, ec);
        if (ec) {
            log::error(prefix + "the journal " + quoted(journal) + " cannot be set aside (" + ec.message() +
                       ")");
            // The main file has already moved by now, so false does not mean that nothing changed.
            return false;
        }
    }
    fs::remove(path.string() + "-shm", ec);  // only an index into the journal, rebuilt on demand
    log::error(prefix + quoted(path) + " is not " + std::string(role.kindOfFile) + " (" + why +
               "); kept as " + quoted(target) + ", " + std::string(role.freshStart));
    return true;
}

}  // namespace engine::sqlite
