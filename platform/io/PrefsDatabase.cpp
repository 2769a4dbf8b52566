#include "platform/io/PrefsDatabase.hpp"

#include <ctime>
#include <set>
#include <sqlite3.h>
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
    case SQLITE_FORMAT:
    case SQLITE_READONLY: return true;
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

PrefsDatabase::Problem check(sqlite3* db, std::string& why) {
    if (sqlite3_db_readonly(db, "main") == 1) {
        why = "the file cannot be written";
        return PrefsDatabase::Problem::Damaged;
    }
    std::vector<std::string> verdict;
    if (int rc = collect(db, "PRAGMA integrity_check", verdict); rc != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return classify(rc);
    }
    if (verdict.size() != 1 || verdict.front() != "ok") {
        why = "integrity check failed: " + (verdict.empty() ? std::string("no answer") : verdict.front());
        return PrefsDatabase::Problem::Damaged;
    }
    std::vector<std::string> tables;
    if (int rc = collect(db, "SELECT name FROM sqlite_master WHERE type = 'table'", tables); rc != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return classify(rc);
    }
    bool hasPrefs = false;
    for (const std::string& t : tables) hasPrefs = hasPrefs || t == "prefs";
    if (hasPrefs) {
        bool matches = false;
        if (int rc = checkPrefsTable(db, matches); rc != SQLITE_OK) {
            why = sqlite3_errmsg(db);
            return classify(rc);
        }
        if (!matches) {
            why = "the prefs table has unexpected columns";
            return PrefsDatabase::Problem::Damaged;
        }
    } else if (!tables.empty()) {
        why = "it holds other tables but no prefs table";
        return PrefsDatabase::Problem::Damaged;
    }
    if (int rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return classify(rc);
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

PrefsDatabase::OpenResult PrefsDatabase::openFile(const fs::path& file, std::string& why) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(file, ec)) && !fs::is_regular_file(file, ec)) {
        why = "it is not a regular file";
        return {nullptr, Problem::Damaged};
    }
    if (fs::exists(file, ec) && access(file.c_str(), R_OK | W_OK) != 0) {
        why = "the file cannot be read and written";
        return {nullptr, Problem::Damaged};
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return {nullptr, classify(rc)};
    }
    sqlite3_extended_result_codes(db, 1);
    // A second copy of the game may hold the file for a moment.
    sqlite3_busy_timeout(db, 1000);
    const Problem problem = check(db, why);
    if (problem != Problem::None) {
        sqlite3_close_v2(db);
        return {nullptr, problem};
    }
    // WAL with NORMAL sync: each write is still its own committed
    // transaction and survives a crash of the game, at a fraction of the cost
    // of a full sync per write. Where WAL is unsupported SQLite keeps its
    // rollback journal, which is just as safe.
    sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    return {db, Problem::None};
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
