#pragma once
// Reading a whole file the game was pointed at (a replay, a settings file of the deployment, a local
// service's settings), safe against paths that are not plain files: a pipe with no writer would block for
// ever and a device such as /dev/zero never ends, so only regular files are read, never past a size limit.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// The largest file readFileText() takes by default.
constexpr size_t kMaxReadFileBytes = size_t{64} << 20;

// Reads all of `path` into `out`. False, with `error` saying why (a missing path, not a regular file, larger
// than `maxBytes`, a failed read), and `out` empty, when it cannot be read whole.
bool readFileText(const std::filesystem::path& path, std::string& out, std::string& error,
                  size_t maxBytes = kMaxReadFileBytes);

}  // namespace engine
