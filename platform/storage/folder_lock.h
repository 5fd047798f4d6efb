#pragma once
// Keeps a second copy of the game off a data folder that a run is using, so two copies never write one
// player's progress over each other. A platform supplies its own way to hold a folder (the desktop locks a
// file in it; a browser would use a lock shared by its tabs) behind FolderLocker.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Held while it lives; the folder is free again when it goes (or when the process ends, however it ends).
class FolderLock {
  public:
    virtual ~FolderLock() = default;
};

class FolderLocker {
  public:
    enum class Outcome {
        Held,        // this run holds the folder
        InUse,       // another copy holds it
        Unavailable  // no lock can be taken here (a folder that cannot be made or written): the run goes on
    };
    struct Result {
        Outcome outcome = Outcome::Unavailable;
        std::unique_ptr<FolderLock> lock;  // set when Held
        std::string detail;                // why, when not Held
    };

    virtual ~FolderLocker() = default;
    // Takes the folder for this run without waiting.
    virtual Result lock(const std::filesystem::path& folder) = 0;

    // The desktop's: an exclusive lock on the file kLockFileName in the folder, which the system drops when
    // the process ends, so a crash or a kill never leaves the folder taken.
    static FolderLocker& desktop();
    static constexpr const char* kLockFileName = "in-use.lock";
};

}  // namespace engine
