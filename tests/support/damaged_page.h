#pragma once
// Damage a probe found: one page of a SQLite file overwritten on disk while the rest stays intact.
#include <filesystem>
#include <string>

namespace test {

// Moves everything from the file's journal into it, then overwrites the first page of the table or index
// `name` with garbage. False when the file has no such table or index.
bool overwritePageOf(const std::filesystem::path& file, const std::string& name);

}  // namespace test
