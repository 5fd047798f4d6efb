/*
 * Reads a regular file into a string in blocks of 64 KB, checking the kind of the opened file
 * first and the size as it goes. The text is gathered in a local and handed over only after the
 * end of the file, so a failure leaves the caller's string empty.
 */
#include "platform/core/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool readFileText(const std::filesystem::path& path, std::string& out, std::string& error, size_t maxBytes) {
    out.clear();
    // Non-blocking, so opening a pipe that no one writes returns at once; the kind is checked on what was
    // opened, not on the name.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "not a regular file";
        return false;
    }
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::string("reading failed (") + std::strerror(errno) + ")";
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        // Counts the bytes actually read, so a file that grows while being read still meets the
        // limit.
        if (text.size() + static_cast<size_t>(n) > maxBytes) {
            error = maxBytes >= (size_t{1} << 20) ? "larger than " + std::to_string(maxBytes >> 20) + " MB"
                                                  : "larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return false;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    out = std::move(text);
    return true;
}

}  // namespace engine
