/*
 * Holds a folder through a non-blocking exclusive flock on a file inside it. The open descriptor
 * passes to the returned lock object, so the hold lasts as long as that object; the file itself
 * stays behind, and its presence alone means nothing.
 */
#include "platform/storage/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

class FileLock final : public FolderLock {
  public:
    explicit FileLock(int fd) : fd_(fd) {}
    ~FileLock() override { ::close(fd_); }  // closing drops the lock
    // A copy would close the same descriptor twice.
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

  private:
    int fd_;
};

class DesktopFolderLocker final : public FolderLocker {
  public:
    Result lock(const std::filesystem::path& folder) override {
        Result result;
        std::error_code ec;
        // A failure here is not checked, because the open below then fails and supplies the
        // reason.
        std::filesystem::create_directories(folder, ec);
        const std::filesystem::path file = folder / kLockFileName;
        int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        // flock needs no write access, so an existing lock file can still be locked exclusively.
        if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);  // a folder we cannot write
        if (fd < 0) {
            result.detail = file.string() + " cannot be opened (" + std::strerror(errno) + ")";
            return result;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Saved first, since close may overwrite errno.
            const int error = errno;
            ::close(fd);
            result.outcome = error == EWOULDBLOCK ? Outcome::InUse : Outcome::Unavailable;
            result.detail = error == EWOULDBLOCK
                                ? "another copy of the game is using it"
                                : file.string() + " cannot be locked (" + std::strerror(error) + ")";
            return result;
        }
        result.outcome = Outcome::Held;
        result.lock = std::make_unique<FileLock>(fd);
        return result;
    }
};

}  // namespace

FolderLocker& FolderLocker::desktop() {
    static DesktopFolderLocker locker;
    return locker;
}

}  // namespace engine
