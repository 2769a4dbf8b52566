#pragma once
// One running game per data folder.
//
// Two copies of the game on one folder would each keep their own picture of
// the player's progress and overwrite the other's at every write (a better
// best score, a win's coins lost without a word). The game therefore holds
// an advisory lock on "prefs.sqlite3.lock" in the folder for as long as it
// runs; a second copy is refused at start with a message saying why. The
// lock goes with the process, so a crash or a kill never leaves it behind.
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

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

} // namespace engine
