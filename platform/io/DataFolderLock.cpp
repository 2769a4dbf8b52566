#include "platform/io/DataFolderLock.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;

std::unique_ptr<DataFolderLock> DataFolderLock::acquire(const fs::path& folder, std::string& why) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path file = folder / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = "cannot open " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        char pid[32] = {};
        const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
        ::close(fd);
        if (err == EWOULDBLOCK)
            why = "another copy of the game" + (n > 0 ? " (process " + std::string(pid, std::size_t(n)) + ")" : std::string()) +
                  " is using the data folder " + folder.string() +
                  "; two copies would overwrite each other's progress, so close it first or choose another folder "
                  "with --data-dir";
        else
            why = "cannot lock " + file.string() + ": " + std::strerror(err);
        return nullptr;
    }
    // Who holds it, for the message of the next copy.
    const std::string self = std::to_string(::getpid());
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, self.data(), self.size(), 0) < 0) {
        // The lock holds without the note.
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace engine
