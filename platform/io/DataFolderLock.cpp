#include "platform/io/DataFolderLock.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;

namespace {

// A lock file with a second name is one somebody linked to another file (a
// hard link planted in the folder): writing our process number into it
// would overwrite that file.
bool hasOtherNames(int fd, std::string& why, const fs::path& file) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = "cannot examine " + file.string() + ": " + std::strerror(errno);
        return true;
    }
    if (!S_ISREG(st.st_mode)) {
        why = file.string() + " is not a regular file; remove it and start again";
        return true;
    }
    if (st.st_nlink > 1) {
        why = file.string() + " has more than one name (a hard link to another file), so the game will not use it; "
                              "remove it and start again";
        return true;
    }
    return false;
}

} // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::acquire(const fs::path& folder, std::string& why) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path file = folder / kFileName;
    bool readOnly = false;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A folder the game may not write: nothing this copy does will be
        // kept, but the stored progress can still be shown. An existing lock
        // file still tells whether a copy that can write is running.
        readOnly = true;
        fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1, true));
    }
    if (fd < 0) {
        why = "cannot open " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    if (hasOtherNames(fd, why, file)) {
        ::close(fd);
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
    if (!readOnly) {
        // Who holds it, for the message of the next copy. The file has no
        // other name, so it is ours to rewrite.
        const std::string self = std::to_string(::getpid());
        if (::pwrite(fd, self.data(), self.size(), 0) == ssize_t(self.size()) && ::ftruncate(fd, off_t(self.size())) == 0) {
            // The lock holds without the note otherwise.
        }
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd, readOnly));
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace engine
