#pragma once
// One running game per data folder.
//
// Two copies of the game on one folder would each keep their own picture of
// the player's progress and overwrite the other's at every write (a better
// best score, a win's coins lost without a word). The game therefore holds
// an advisory lock on "prefs.sqlite3.lock" in the folder for as long as it
// runs; a second copy is refused at start with a message saying why. The
// lock goes with the process, so a crash or a kill never leaves it behind.
// A folder the game may not write is still opened, read-only: the stored
// progress shows, and nothing of the session is kept.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "prefs.sqlite3.lock";

    // The lock of `folder`, or none with `why` in words for the player.
    static std::unique_ptr<DataFolderLock> acquire(const std::filesystem::path& folder, std::string& why);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // The folder cannot be written: this session keeps nothing.
    bool readOnly() const { return readOnly_; }

private:
    DataFolderLock(int fd, bool readOnly) : fd_(fd), readOnly_(readOnly) {}
    int fd_ = -1;
    bool readOnly_ = false;
};

} // namespace engine
