#pragma once
// Opening and checking the preferences database file; used by PrefsStore.
//
// Kept apart from the store so the rules for "damaged" (moved aside, start
// fresh) and "unavailable" (keep the file, run from memory) sit in one place.
#include <filesystem>
#include <string>

struct sqlite3;

namespace engine {

class PrefsDatabase {
public:
    enum class Problem {
        None,
        // Not SQLite, not our schema, failed the integrity check, or cannot
        // be written: the file is of no use to the game as it stands.
        Damaged,
        // Locked by another process, folder missing or not writable, I/O
        // error: the file may be fine, so it must be left alone.
        Unavailable,
    };

    struct OpenResult {
        sqlite3* db = nullptr; // owned by the caller when problem is None
        Problem problem = Problem::None;
    };

    // Opens (creating when missing) and checks the database; `why` explains
    // any problem in words for the log.
    static OpenResult openFile(const std::filesystem::path& file, std::string& why);
    static sqlite3* openMemory(std::string& why);

    // Renames the file and its journal siblings to <file>.corrupt-<UTC time>;
    // the siblings must go too, or SQLite would replay a stale journal into
    // the fresh database. Answers the new path, or empty on failure.
    static std::filesystem::path moveAside(const std::filesystem::path& file);
};

} // namespace engine
