#pragma once
// Opening and checking the preferences database file; used by PrefsStore.
//
// Kept apart from the store so the rules for "damaged" (moved aside, start
// fresh) and "unavailable" (keep the file, run from memory) sit in one place.
#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

class PrefsDatabase {
public:
    enum class Problem {
        None,
        // Not SQLite (an empty file too), not our schema, failed the
        // integrity check, or cannot be written: the file is of no use to
        // the game as it stands.
        Damaged,
        // Locked by another process, no database and a folder that is not
        // writable, a file the game may not read, a link, an I/O error: the
        // file may be fine, so it must be left alone.
        Unavailable,
        // A sound database that cannot be written (read-only file or
        // folder): `db` is open read-only, so the stored progress can still
        // be shown.
        ReadOnly,
    };

    struct OpenResult {
        sqlite3* db = nullptr; // owned by the caller when problem is None or ReadOnly
        Problem problem = Problem::None;
    };

    // Opens (creating when missing) and checks the database; `why` explains
    // any problem in words for the log.
    static OpenResult openFile(const std::filesystem::path& file, std::string& why);
    static sqlite3* openMemory(std::string& why);

    // One stored row as SQLite holds it (value of type int, real, text or null).
    struct SalvagedRow {
        std::string key, kind;
        int valueType = 0;
        long long integer = 0;
        double real = 0;
        std::string text;
    };
    // Every row of the prefs table that can still be read from a damaged
    // file, by a plain scan of the table that ignores its key index (a
    // damaged index alone leaves every row readable). Empty when nothing
    // can be read.
    static std::vector<SalvagedRow> salvage(const std::filesystem::path& file);
    // Writes salvaged rows into a fresh database in one transaction;
    // answers how many went in.
    static int restore(sqlite3* db, const std::vector<SalvagedRow>& rows);
    // Copies a database (one opened read-only) into a new in-memory one.
    static sqlite3* copyToMemory(sqlite3* source, std::string& why);

    // Renames the file and its journal siblings to <file>.corrupt-<UTC time>;
    // the siblings must go too, or SQLite would replay a stale journal into
    // the fresh database. Answers the new path, or empty on failure.
    static std::filesystem::path moveAside(const std::filesystem::path& file);
};

} // namespace engine
