#include "platform/io/PrefsDatabase.hpp"

#include <ctime>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)";

constexpr const char* kJournalSuffixes[] = {"-journal", "-wal", "-shm"};

bool isDamageCode(int rc) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT: return true;
    default: return false;
    }
}

// Runs a query and collects the first column of every row.
int collect(sqlite3* db, const char* sql, std::vector<std::string>& rows, int column = 0) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(s, column);
        rows.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Our table must have exactly the columns key (primary key), kind and value.
int checkPrefsTable(sqlite3* db, bool& matches) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    std::set<std::string> columns;
    bool keyIsPrimary = false;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(s, 1);
        std::string name = t ? reinterpret_cast<const char*>(t) : "";
        if (name == "key" && sqlite3_column_int(s, 5) == 1) keyIsPrimary = true;
        columns.insert(name);
    }
    sqlite3_finalize(s);
    matches = keyIsPrimary && columns == std::set<std::string>{"key", "kind", "value"};
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

PrefsDatabase::Problem classify(int rc) {
    return isDamageCode(rc) ? PrefsDatabase::Problem::Damaged : PrefsDatabase::Problem::Unavailable;
}

// Codes that say the file could not be written, not that it is bad.
bool isWriteRefusal(int rc) {
    switch (rc & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_IOERR: return true;
    default: return false;
    }
}

// Checks the file's contents; `writable` adds our table when it is missing.
// `failedCode` keeps the SQLite code of a failure that is not damage.
PrefsDatabase::Problem check(sqlite3* db, bool writable, std::string& why, int& failedCode) {
    failedCode = SQLITE_OK;
    if (writable && sqlite3_db_readonly(db, "main") == 1) {
        why = "the file cannot be written";
        failedCode = SQLITE_READONLY;
        return PrefsDatabase::Problem::Unavailable;
    }
    auto failed = [&](int rc) {
        why = sqlite3_errmsg(db);
        failedCode = rc;
        return classify(rc);
    };
    std::vector<std::string> verdict;
    if (int rc = collect(db, "PRAGMA integrity_check", verdict); rc != SQLITE_OK) return failed(rc);
    if (verdict.size() != 1 || verdict.front() != "ok") {
        why = "integrity check failed: " + (verdict.empty() ? std::string("no answer") : verdict.front());
        return PrefsDatabase::Problem::Damaged;
    }
    std::vector<std::string> tables;
    if (int rc = collect(db, "SELECT name FROM sqlite_master WHERE type = 'table'", tables); rc != SQLITE_OK)
        return failed(rc);
    bool hasPrefs = false;
    for (const std::string& t : tables) hasPrefs = hasPrefs || t == "prefs";
    if (hasPrefs) {
        bool matches = false;
        if (int rc = checkPrefsTable(db, matches); rc != SQLITE_OK) return failed(rc);
        if (!matches) {
            why = "the prefs table has unexpected columns";
            return PrefsDatabase::Problem::Damaged;
        }
    } else if (!tables.empty()) {
        why = "it holds other tables but no prefs table";
        return PrefsDatabase::Problem::Damaged;
    }
    if (writable) {
        if (int rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr); rc != SQLITE_OK) return failed(rc);
    } else if (!hasPrefs && sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        // A read-only file without our table is an empty store; nothing to show.
        why = "the file cannot be written and holds no stored values";
        return PrefsDatabase::Problem::Unavailable;
    }
    return PrefsDatabase::Problem::None;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &parts);
    return buf;
}

} // namespace

namespace {

// Which kind of link stands at `path`, if any. A hard link (a second name
// of one file) is as bad as a symbolic one: writes through it change a file
// that another name, possibly outside the data folder, shares.
enum class LinkKind { None, Symbolic, Hard };

LinkKind linkAt(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return LinkKind::None;
    if (S_ISLNK(st.st_mode)) return LinkKind::Symbolic;
    if (!S_ISDIR(st.st_mode) && st.st_nlink > 1) return LinkKind::Hard;
    return LinkKind::None;
}

// A link at the file or at one of SQLite's companions would make SQLite read
// and write whatever it points at, possibly outside the data folder.
const char* linkProblem(const fs::path& file) {
    switch (linkAt(file)) {
    case LinkKind::Symbolic: return "it is a link, which the game does not follow";
    case LinkKind::Hard: return "it has more than one name (a hard link), which the game does not write through";
    case LinkKind::None: break;
    }
    for (const char* suffix : kJournalSuffixes) {
        switch (linkAt(file.string() + suffix)) {
        case LinkKind::Symbolic: return "its journal is a link, which the game does not follow";
        case LinkKind::Hard:
            return "its journal has more than one name (a hard link), which the game does not write through";
        case LinkKind::None: break;
        }
    }
    return nullptr;
}

// Opens the file read-only and checks it; answers the open database or null.
sqlite3* openReadOnly(const fs::path& file, std::string& why, PrefsDatabase::Problem& problem) {
    // "immutable" reads a WAL database in a folder where SQLite cannot make
    // its shared-memory file; the copy is taken at once, so nothing changes
    // underneath it.
    for (const char* mode : {"ro", "ro&immutable=1"}) {
        const std::string uri = "file:" + file.string() + "?mode=" + mode;
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW,
                                 nullptr);
        int failedCode = rc;
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            problem = check(db, false, why, failedCode);
            if (problem == PrefsDatabase::Problem::None) return db;
        } else {
            why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            problem = classify(rc);
        }
        sqlite3_close_v2(db);
        if (problem == PrefsDatabase::Problem::Damaged) return nullptr;
    }
    return nullptr;
}

// What keeps the file from being opened at all, told by the file system alone
// (None when SQLite may try it; `present` says whether the file is there).
PrefsDatabase::Problem refusedUnopened(const fs::path& file, bool& present, std::string& why) {
    std::error_code ec;
    if (const char* link = linkProblem(file)) {
        why = link;
        return PrefsDatabase::Problem::Unavailable;
    }
    present = fs::exists(fs::symlink_status(file, ec));
    if (!present) return PrefsDatabase::Problem::None;
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) {
        why = "it is not a regular file";
        return PrefsDatabase::Problem::Damaged;
    }
    if (access(file.c_str(), R_OK) != 0) {
        why = "the game may not read the file";
        return PrefsDatabase::Problem::Unavailable;
    }
    // SQLite takes an empty file for a new database and would start afresh
    // without a word; the game itself never leaves one (its first open writes
    // the table), so an empty file is a save that lost its contents.
    if (fs::file_size(file, ec) == 0 && !ec) {
        why = "the file is empty";
        return PrefsDatabase::Problem::Damaged;
    }
    return PrefsDatabase::Problem::None;
}

} // namespace

PrefsDatabase::OpenResult PrefsDatabase::openFile(const fs::path& file, std::string& why) {
    bool present = false;
    if (const Problem refused = refusedUnopened(file, present, why); refused != Problem::None) return {nullptr, refused};
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const bool writable = access(folder.c_str(), W_OK) == 0 && (!present || access(file.c_str(), W_OK) == 0);
    int failedCode = SQLITE_OK;
    if (writable) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                                 nullptr);
        Problem problem = Problem::None;
        if (rc != SQLITE_OK) {
            why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            problem = classify(rc);
            failedCode = rc;
        } else {
            sqlite3_extended_result_codes(db, 1);
            // A second copy of the game may hold the file for a moment.
            sqlite3_busy_timeout(db, 1000);
            problem = check(db, true, why, failedCode);
        }
        if (problem == Problem::None) {
            // WAL with NORMAL sync: each write is still its own committed
            // transaction and survives a crash of the game, at a fraction of
            // the cost of a full sync per write. Where WAL is unsupported
            // SQLite keeps its rollback journal, which is just as safe.
            sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
            sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
            return {db, Problem::None};
        }
        sqlite3_close_v2(db);
        // Only a refusal to write gets a second, read-only try.
        if (problem == Problem::Damaged || !present || !isWriteRefusal(failedCode)) return {nullptr, problem};
    }
    if (!present) {
        why = "the folder cannot be written";
        return {nullptr, Problem::Unavailable};
    }
    std::string readWhy;
    Problem problem = Problem::Unavailable;
    sqlite3* db = openReadOnly(file, readWhy, problem);
    if (!db) {
        why = readWhy;
        return {nullptr, problem};
    }
    if (why.empty()) why = "the file cannot be written";
    return {db, Problem::ReadOnly};
}

sqlite3* PrefsDatabase::copyToMemory(sqlite3* source, std::string& why) {
    sqlite3* memory = openMemory(why);
    if (!memory) return nullptr;
    sqlite3_backup* backup = sqlite3_backup_init(memory, "main", source, "main");
    int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(memory);
    if (backup) sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(memory);
        sqlite3_close_v2(memory);
        return nullptr;
    }
    return memory;
}

std::vector<PrefsDatabase::SalvagedRow> PrefsDatabase::salvage(const fs::path& file) {
    std::vector<SalvagedRow> rows;
    sqlite3* db = nullptr;
    const std::string uri = "file:" + file.string() + "?mode=ro";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr) !=
        SQLITE_OK) {
        sqlite3_close_v2(db);
        return rows;
    }
    sqlite3_stmt* s = nullptr;
    // NOT INDEXED: walk the table itself, never the (possibly damaged) index.
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs NOT INDEXED", -1, &s, nullptr) == SQLITE_OK) {
        while (sqlite3_step(s) == SQLITE_ROW) {
            const auto* key = sqlite3_column_text(s, 0);
            const auto* kind = sqlite3_column_text(s, 1);
            if (!key || !kind) continue;
            SalvagedRow row;
            row.key.assign(reinterpret_cast<const char*>(key), static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
            row.kind = reinterpret_cast<const char*>(kind);
            row.valueType = sqlite3_column_type(s, 2);
            row.integer = sqlite3_column_int64(s, 2);
            row.real = sqlite3_column_double(s, 2);
            if (row.valueType == SQLITE_TEXT) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                row.text.assign(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2)));
            }
            rows.push_back(std::move(row));
        }
    }
    sqlite3_finalize(s);
    sqlite3_close_v2(db);
    return rows;
}

int PrefsDatabase::restore(sqlite3* db, const std::vector<SalvagedRow>& rows) {
    if (rows.empty()) return 0;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1, &s,
                           nullptr) != SQLITE_OK)
        return 0;
    int stored = 0;
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const SalvagedRow& row : rows) {
        sqlite3_bind_text64(s, 1, row.key.data(), row.key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        sqlite3_bind_text(s, 2, row.kind.c_str(), -1, SQLITE_TRANSIENT);
        switch (row.valueType) {
        case SQLITE_INTEGER: sqlite3_bind_int64(s, 3, row.integer); break;
        case SQLITE_FLOAT: sqlite3_bind_double(s, 3, row.real); break;
        case SQLITE_TEXT: sqlite3_bind_text64(s, 3, row.text.data(), row.text.size(), SQLITE_TRANSIENT, SQLITE_UTF8); break;
        default: sqlite3_bind_null(s, 3); break;
        }
        if (sqlite3_step(s) == SQLITE_DONE) ++stored;
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    sqlite3_finalize(s);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return 0;
    }
    return stored;
}

sqlite3* PrefsDatabase::openMemory(std::string& why) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

fs::path PrefsDatabase::moveAside(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + utcStamp();
    std::error_code ec;
    fs::path aside = base;
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec) return {};
    for (const char* suffix : kJournalSuffixes) {
        const fs::path sibling = file.string() + suffix;
        if (fs::exists(fs::symlink_status(sibling, ec))) {
            fs::rename(sibling, aside.string() + suffix, ec);
            // A sibling that will not move would poison the fresh database.
            if (ec) fs::remove(sibling, ec);
        }
    }
    return aside;
}

} // namespace engine
