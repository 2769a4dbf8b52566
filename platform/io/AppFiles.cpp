/*
 * Reads, writes, probes and removes files by name inside one folder. The public methods are thin:
 * those that touch the disk first pass through resolveName, which checks the text of the name and
 * then where it really leads. readAll and writeAll work on the resolved target with POSIX calls,
 * and writeAll replaces a file by renaming a finished temporary over it. Failures come back as an
 * empty optional or false, and apart from a missing file on reading, those of reads, writes and
 * removals are logged.
 */
#include "platform/io/AppFiles.hpp"

#include "platform/core/Log.hpp"
#include "platform/io/AppPaths.hpp"
#include "platform/io/LogText.hpp"
#include "platform/io/PrefsStore.hpp"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Both limits count bytes, not characters, so accented letters in UTF-8 use up more than one.
constexpr std::size_t kMaxNameLength = 1024;
constexpr std::size_t kMaxPartLength = 255;

bool isReservedPart(std::string_view part) {
    // A prefix match, so the companion files that add a suffix to the database's name are covered
    // too. A part shorter than kFileName cannot match.
    return part.substr(0, std::strlen(PrefsStore::kFileName)) == PrefsStore::kFileName;
}

// Why a name is refused, or none when it is fine.
const char* unsafeReason(std::string_view name) {
    if (name.empty()) return "empty name";
    if (name.size() > kMaxNameLength) return "name too long";
    for (char c : name) {
        // Plain char may be signed, which would make UTF-8 bytes from 0x80 up negative and refuse
        // them as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u == 0) return "NUL character";
        if (u < 0x20 || u == 0x7f) return "control character";
        if (c == '\\') return "backslash";
    }
    if (name.front() == '/') return "absolute path";
    std::size_t start = 0;
    bool first = true;
    // The <= lets a trailing slash be seen: for "a/" the second round starts at 2, the size, and
    // finds an empty part. With "a/b" the start ends at 4, past the size of 3, and the loop stops.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part.empty()) return "empty path part";
        if (part == "..") return "\"..\" part";
        if (part == ".") return "\".\" part";
        if (part.size() > kMaxPartLength) return "path part too long";
        // Only the first part is compared, so the same file name deeper down, inside a subfolder,
        // is allowed.
        if (first && isReservedPart(part)) return "reserved for the preferences";
        first = false;
        start = end + 1;
    }
    return nullptr;
}

struct Resolved {
    fs::path root;     // the data folder, symlinks resolved
    fs::path named;    // root / name, as written
    fs::path target;   // what the name points at, symlinks resolved
};

std::optional<Resolved> resolveName(const fs::path& folder, std::string_view name) {
    if (const char* why = unsafeReason(name)) {
        Log::error("Refused file name " + quotedForLog(name) + ": " + why);
        return std::nullopt;
    }
    std::error_code ec;
    Resolved r;
    // The error of this call is not looked at, because canonical fails just below if the folder
    // does not exist, and that is the error logged.
    fs::create_directories(folder, ec);
    r.root = fs::canonical(folder, ec);
    if (ec) {
        Log::error("Refused file name " + quotedForLog(name) + ": the data folder is not usable: " + ec.message());
        return std::nullopt;
    }
    r.named = r.root / fs::path(std::string(name));
    // A link whose target is missing is refused outright: what it will
    // point at once something appears there cannot be checked now.
    fs::path prefix = r.root;
    for (const fs::path& part : fs::path(std::string(name))) {
        prefix /= part;
        // symlink_status looks at the link itself, while fs::exists(prefix) follows it; a link
        // that is there but leads nowhere shows up as the difference. The walk stops at the first
        // part that is missing, since nothing below it can exist yet.
        const auto status = fs::symlink_status(prefix, ec);
        if (!fs::exists(status)) break;
        if (fs::is_symlink(status) && !fs::exists(prefix, ec)) {
            Log::error("Refused file name " + quotedForLog(name) + ": it leads through a link to nothing");
            return std::nullopt;
        }
    }
    // The weak form accepts a path whose tail does not exist, which a write of a new file needs;
    // the existing part has its links resolved.
    r.target = fs::weakly_canonical(r.named, ec);
    if (ec) {
        Log::error("Refused file name " + quotedForLog(name) + ": " + ec.message());
        return std::nullopt;
    }
    // Compares whole path parts, not characters. With the root /d, the target /d/a/b gives "a/b"
    // and passes, /d2/x gives "../d2/x" and is refused, and the root itself gives "." and is
    // refused.
    const fs::path inside = r.target.lexically_relative(r.root);
    if (inside.empty() || *inside.begin() == ".." || *inside.begin() == ".") {
        Log::error("Refused file name " + quotedForLog(name) + ": it leads outside the data folder");
        return std::nullopt;
    }
    // unsafeReason saw only the name as written; a link with a harmless name could still lead to
    // the database.
    if (isReservedPart(inside.begin()->string())) {
        Log::error("Refused file name " + quotedForLog(name) + ": it leads to the preferences database");
        return std::nullopt;
    }
    return r;
}

// The caller passes errno as a value, because building the message may change it.
void logIoError(const char* action, std::string_view name, int err) {
    Log::error(std::string("Cannot ") + action + " " + quotedForLog(name) + ": " + std::strerror(err));
}

// Reads a whole file. Refuses to follow a link that appeared after the
// name was resolved.
std::optional<std::string> readAll(const fs::path& folder, std::string_view name) {
    const auto r = resolveName(folder, name);
    if (!r) return std::nullopt;
    // The links in target are already resolved, so O_NOFOLLOW makes the open fail if its last part
    // has become one since. O_CLOEXEC keeps the descriptor out of programs started with exec.
    const int fd = ::open(r->target.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is an ordinary answer; callers probe for caches.
        if (errno != ENOENT) logIoError("read", name, errno);
        return std::nullopt;
    }
    std::string data;
    struct stat st {};
    // Asks about the open descriptor rather than the path, so the answer concerns the very file
    // that is read. A folder can be opened for reading and is turned away here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Log::error("Cannot read " + quotedForLog(name) + ": not a regular file");
        ::close(fd);
        return std::nullopt;
    }
    // The size is only a hint for the allocation; the loop reads until read returns 0, even if the
    // file has grown.
    data.reserve(static_cast<std::size_t>(st.st_size));
    char buf[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the call before any data came, so it is simply repeated.
            if (errno == EINTR) continue;
            logIoError("read", name, errno);
            ::close(fd);
            return std::nullopt;
        }
        data.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return data;
}

// write may take fewer bytes than asked: of 10 bytes with 4 taken, the next round offers the other
// 6. On false, errno is still that of the failed write.
bool writeFully(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

constexpr const char* kTempPrefix = ".write-";
// A write takes well under this; a temporary file older than it was left by a
// write that never finished (a kill, a power cut).
constexpr auto kStaleTemp = std::chrono::minutes(2);

// Removes the temporary files our own interrupted writes left in `folder`:
// our name pattern, a regular file of ours, and old.
void removeStaleTemps(const fs::path& folder) {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    // The error_code forms do not throw for file system errors; one ends the scan, and the write
    // that called this goes on.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // The 6 is the length of the random ending that mkostemp fills in, so it must change
        // together with the template in writeAll.
        if (file.size() != std::strlen(kTempPrefix) + 6 || file.rfind(kTempPrefix, 0) != 0) continue;
        struct stat st {};
        // lstat does not follow links, so a link that happens to fit the pattern is not a regular
        // file and stays.
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        std::error_code timeError;
        const auto written = fs::last_write_time(it->path(), timeError);
        // The age keeps this from deleting the temporary file of a write still under way in
        // another thread or process.
        if (timeError || now - written < kStaleTemp) continue;
        if (::unlink(it->path().c_str()) == 0) Log::info("Removed " + it->path().string() + ", left by a write that did not finish");
    }
}

bool writeAll(const fs::path& folder, std::string_view name, const char* data, std::size_t size, bool shared = false) {
    const auto r = resolveName(folder, name);
    if (!r) return false;
    std::error_code ec;
    if (fs::is_directory(r->target, ec)) {
        Log::error("Cannot write " + quotedForLog(name) + ": it is a folder");
        return false;
    }
    const fs::path parent = r->target.parent_path();
    fs::create_directories(parent, ec);
    if (ec) {
        Log::error("Cannot write " + quotedForLog(name) + ": " + ec.message());
        return false;
    }
    // Comes before our own temporary file is made, in the same folder.
    removeStaleTemps(parent);
    // The temporary file sits beside the target because rename works only within one file system.
    // mkostemp overwrites the six X in this string, so temp holds the real name afterwards.
    std::string temp = (parent / (std::string(kTempPrefix) + "XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        logIoError("write", name, errno);
        return false;
    }
    if (shared) {
        // The temporary file is private (0600); a shared file keeps the mode
        // the old one had, and a new one is readable by all.
        struct stat old {};
        // The mask drops the file type bits and keeps the permissions. fchmod is not subject to
        // the umask, so a new file gets exactly 0644.
        const mode_t mode = ::stat(r->target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
        ::fchmod(fd, mode);
    }
    // The data must reach the disk before the rename; otherwise a power cut could leave the final
    // name on an incomplete file.
    const bool written = writeFully(fd, data, size) && ::fsync(fd) == 0;
    // Kept now because close may overwrite errno. close stands first in the condition below, so
    // the descriptor is closed after a failed write too.
    const int writeErr = errno;
    if (::close(fd) != 0 || !written) {
        logIoError("write", name, written ? errno : writeErr);
        ::unlink(temp.c_str());
        return false;
    }
    // rename() replaces a link at the target rather than writing through it.
    if (::rename(temp.c_str(), r->target.c_str()) != 0) {
        logIoError("write", name, errno);
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    if (const int dir = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // The new file is already in place here, so a folder that could not be opened or flushed does
    // not turn the result into a failure.
    return true;
}

} // namespace

bool AppFiles::isSafeName(std::string_view name) { return unsafeReason(name) == nullptr; }

// The file need not exist, but the data folder is created if it is missing. The path returned has
// its links resolved.
std::optional<fs::path> AppFiles::resolve(std::string_view name) {
    auto r = resolveName(AppPaths::dataDir(), name);
    if (!r) return std::nullopt;
    return r->target;
}

std::optional<std::string> AppFiles::readText(std::string_view name) { return readAll(AppPaths::dataDir(), name); }

std::optional<std::string> AppFiles::readTextIn(const fs::path& folder, std::string_view name) {
    return readAll(folder, name);
}

bool AppFiles::writeTextIn(const fs::path& folder, std::string_view name, std::string_view text) {
    return writeAll(folder, name, text.data(), text.size());
}

bool AppFiles::writeSharedTextIn(const fs::path& folder, std::string_view name, std::string_view text) {
    return writeAll(folder, name, text.data(), text.size(), true);
}

std::optional<std::vector<std::uint8_t>> AppFiles::readBytes(std::string_view name) {
    auto data = readAll(AppPaths::dataDir(), name);
    if (!data) return std::nullopt;
    return std::vector<std::uint8_t>(data->begin(), data->end());
}

bool AppFiles::writeText(std::string_view name, std::string_view text) {
    return writeAll(AppPaths::dataDir(), name, text.data(), text.size());
}

bool AppFiles::writeBytes(std::string_view name, std::span<const std::uint8_t> bytes) {
    return writeAll(AppPaths::dataDir(), name, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool AppFiles::exists(std::string_view name) {
    const auto r = resolveName(AppPaths::dataDir(), name);
    std::error_code ec;
    // Follows links, so a link to a regular file inside the folder counts; a folder of that name
    // does not.
    return r && fs::is_regular_file(r->target, ec);
}

bool AppFiles::remove(std::string_view name) {
    const auto r = resolveName(AppPaths::dataDir(), name);
    if (!r) return false;
    std::error_code ec;
    // Looks at the name without following it, so a link to a folder counts as a link and can be
    // removed, while a real folder is refused below.
    const auto status = fs::symlink_status(r->named, ec);
    if (!fs::exists(status)) return true;
    if (fs::is_directory(status)) {
        Log::error("Cannot remove " + quotedForLog(name) + ": it is a folder");
        return false;
    }
    // The name itself goes (a link, not what it points at).
    fs::remove(r->named, ec);
    if (ec) {
        Log::error("Cannot remove " + quotedForLog(name) + ": " + ec.message());
        return false;
    }
    return true;
}

} // namespace engine
