/*
 * Keeps typed preferences as rows of key, kind and value in an SQLite database, through four
 * statements prepared once per store. open() picks the database: the file, a fresh file filled
 * with salvaged rows, a memory copy of a read-only file, or an empty memory store. Getters go
 * through readRow() and fall back to the default when the row is absent or does not fit; setters
 * go through writeRow() and deletes through runDelete(), and both report to noteChange(). Batches
 * are nested savepoints, counted by batchDepth_. Where preparing failed st_ is null, and reads
 * give defaults while writes give false.
 */
#include "platform/io/PrefsStore.hpp"

#include "platform/core/Log.hpp"
#include "platform/io/LogText.hpp"
#include "platform/io/PrefsDatabase.hpp"

#include <limits>
#include <sqlite3.h>

namespace engine {
namespace fs = std::filesystem;

namespace {

// These words are the stored format: renaming one would make kindFromName() miss the rows already
// written, and their getters would give defaults.
const char* kindName(PrefKind kind) {
    switch (kind) {
    case PrefKind::Int: return "int";
    case PrefKind::Float: return "float";
    case PrefKind::String: return "string";
    }
    return "?";
}

std::optional<PrefKind> kindFromName(std::string_view name) {
    if (name == "int") return PrefKind::Int;
    if (name == "float") return PrefKind::Float;
    if (name == "string") return PrefKind::String;
    return std::nullopt;
}

// Leaves a statement ready for its next use whatever path the caller takes.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
    ~StatementUse() {
        // Without the reset, a SELECT left on its row would keep a read transaction open. The
        // reset alone keeps the bound values, hence the second call.
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return s_; }

private:
    sqlite3_stmt* s_;
};

int bindText(sqlite3_stmt* s, int index, const std::string& text) {
    // The explicit length keeps text with a zero byte inside whole, and SQLITE_TRANSIENT makes
    // SQLite take its own copy.
    return sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

} // namespace

// One row copied out of SQLite, not yet judged. `kind` is empty when the stored word is unknown,
// and kindText keeps that word for the warning.
struct PrefsStore::Row {
    std::optional<PrefKind> kind;
    std::string kindText;
    int valueType = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0.0;
    std::string text;
};

struct PrefsStore::Statements {
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    // Finalizing a null statement does nothing, so a set that was only partly prepared is released
    // here as well.
    ~Statements() {
        for (sqlite3_stmt* s : {select, upsert, remove, removeAll}) sqlite3_finalize(s);
    }
};

std::unique_ptr<PrefsStore> PrefsStore::open(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // SQLite refuses a link anywhere in the path of a file it opens without
    // following links, and a data folder reached through a link (a linked
    // home, --data-dir through a link) is ordinary: the folder is resolved
    // once here, so only a link at the file itself is refused.
    const fs::path resolved = fs::canonical(folder, ec);
    const fs::path file = (ec ? folder : resolved) / kFileName;

    std::string why;
    PrefsDatabase::OpenResult result = PrefsDatabase::openFile(file, why);
    // Hands over the open database too; openReadOnlyCopy() closes it.
    if (result.problem == PrefsDatabase::Problem::ReadOnly) return openReadOnlyCopy(result.db, file, why);
    if (result.problem == PrefsDatabase::Problem::Damaged) {
        // Whatever rows can still be read go into the fresh database.
        const auto rows = PrefsDatabase::salvage(file);
        // Comes after the salvage, which opens the file by the path this rename empties.
        const fs::path aside = PrefsDatabase::moveAside(file);
        if (aside.empty()) {
            Log::error("Preferences database " + file.string() + " is damaged (" + why +
                       ") and could not be moved aside; keeping this session's settings in memory only");
            return openInMemory();
        }
        // The second openFile() can overwrite `why`, and the log lines below still need the first
        // reason.
        const std::string damagedWhy = why;
        result = PrefsDatabase::openFile(file, why);
        const int restored = result.problem == PrefsDatabase::Problem::None ? PrefsDatabase::restore(result.db, rows) : 0;
        if (restored > 0)
            Log::error("Preferences database " + file.string() + " is damaged (" + damagedWhy + "); moved it to " +
                       aside.string() + " and kept the " + std::to_string(restored) + " stored values still readable");
        else
            Log::error("Preferences database " + file.string() + " is damaged (" + damagedWhy + "); moved it to " +
                       aside.string() + " and starting from defaults");
    }
    if (result.problem != PrefsDatabase::Problem::None) {
        Log::error("Preferences database " + file.string() + " cannot be used (" + why +
                   "); keeping this session's settings in memory only");
        return openInMemory();
    }
    std::unique_ptr<PrefsStore> store(new PrefsStore(result.db, file));
    // Returning here destroys the store, which closes the database.
    if (!store->st_) return openInMemory();
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::openReadOnlyCopy(sqlite3* readOnly, const fs::path& file,
                                                         const std::string& why) {
    std::string copyWhy;
    sqlite3* memory = PrefsDatabase::copyToMemory(readOnly, copyWhy);
    // Whether the copy worked or not, the read-only connection has no further use.
    sqlite3_close_v2(readOnly);
    if (!memory) {
        Log::error("Preferences database " + file.string() + " cannot be written (" + why +
                   ") nor copied (" + copyWhy + "); keeping this session's settings in memory only");
        return openInMemory();
    }
    Log::error("Preferences database " + file.string() + " cannot be written (" + why +
               "); showing the stored progress, but this session's changes will not be saved");
    // Given no path, because writes to this store reach the copy and not the file.
    std::unique_ptr<PrefsStore> store(new PrefsStore(memory, fs::path()));
    if (!store->st_) return openInMemory();
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::openInMemory() {
    std::string why;
    sqlite3* db = PrefsDatabase::openMemory(why);
    if (!db) {
        // Only an allocation failure gets here; nothing sensible is left to do.
        Log::error("Cannot create an in-memory preferences store: " + why);
        return nullptr;
    }
    return std::unique_ptr<PrefsStore>(new PrefsStore(db, fs::path()));
}

PrefsStore::PrefsStore(sqlite3* db, fs::path file) : db_(db), file_(std::move(file)) {
    // Counted when a store opens and closes, as well as at each write, delete and batch end that
    // is tried, even one that then fails.
    ++changes_;
    auto st = std::make_unique<Statements>();
    // Stops at the first statement that fails. The local `st` then finalizes those already made,
    // and st_ stays null, which the public methods test for.
    const bool ok =
        sqlite3_prepare_v2(db_, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &st->select, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, &st->upsert, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &st->remove, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &st->removeAll, nullptr) == SQLITE_OK;
    if (ok) {
        st_ = std::move(st);
    } else {
        Log::error(std::string("Cannot prepare the preferences statements: ") + sqlite3_errmsg(db_));
    }
}

PrefsStore::~PrefsStore() {
    ++changes_;
    // Statements go before the connection: sqlite3_close_v2() would otherwise keep it half alive
    // until the last of them is finalized.
    st_.reset();
    sqlite3_close_v2(db_);
}

void PrefsStore::logFailure(const std::string& what, const std::string& key) const {
    // sqlite3_errmsg() tells of the latest call on the connection, so this must run before any
    // other SQLite call.
    Log::error("Preferences: cannot " + what + " " + quotedForLog(key) + ": " + sqlite3_errmsg(db_));
}

std::function<void(const std::string&)>& PrefsStore::writeFailureListener() {
    // One listener shared by all stores; it is set by assigning to the returned reference.
    static std::function<void(const std::string&)> listener;
    return listener;
}

// Tells the listener once per run of failures. If writes to a persistent store outside a batch
// fail, fail, succeed and fail, it hears of the first and the fourth: the success clears
// refusing_.
void PrefsStore::noteChange(bool stored) {
    if (stored) {
        // A commit whose batch lost a write has not stored all it was given.
        if (batchDepth_ == 0 && !batchRefused_) refusing_ = false;
        return;
    }
    // Noted even when the listener stays silent, so that the commit of this batch does not pass
    // for a full recovery.
    if (batchDepth_ > 0) batchRefused_ = true;
    if (refusing_ || !isPersistent()) return;
    refusing_ = true;
    // Set before the listener runs: a change it makes that fails in turn is
    // not told again.
    const std::string why = sqlite3_errmsg(db_);
    if (auto& listener = writeFailureListener()) listener(why);
}

// Gives none both for an absent key and for a failed read; only the failure is logged. The text is
// copied into the Row because SQLite's pointers end with the reset in StatementUse.
std::optional<PrefsStore::Row> PrefsStore::readRow(const std::string& key) const {
    StatementUse use(st_->select);
    if (bindText(use.get(), 1, key) != SQLITE_OK) {
        logFailure("read", key);
        return std::nullopt;
    }
    const int rc = sqlite3_step(use.get());
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        logFailure("read", key);
        return std::nullopt;
    }
    Row row;
    if (const unsigned char* k = sqlite3_column_text(use.get(), 0)) row.kindText = reinterpret_cast<const char*>(k);
    row.kind = kindFromName(row.kindText);
    // The type is asked before the value is read in other forms, since SQLite leaves it undefined
    // after a conversion.
    row.valueType = sqlite3_column_type(use.get(), 1);
    row.integer = sqlite3_column_int64(use.get(), 1);
    row.real = sqlite3_column_double(use.get(), 1);
    if (row.valueType == SQLITE_TEXT) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 1));
        row.text.assign(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(use.get(), 1)));
    }
    return row;
}

namespace {
void warnKind(const std::string& key, const char* wanted, const std::string& stored) {
    Log::warning("Preference " + quotedForLog(key) + " holds " + (stored.empty() ? std::string("?") : stored) +
                 ", not " + wanted + "; using the default");
}
} // namespace

int PrefsStore::getInt(const std::string& key, int defaultValue) const {
    if (!st_) return defaultValue;
    const auto row = readRow(key);
    if (!row) return defaultValue;
    // Both the kind word and SQLite's own type must fit: a row marked "int" that holds the text
    // "5" gives the default. An empty kind equals no PrefKind, so unknown words fail here too.
    if (row->kind != PrefKind::Int || row->valueType != SQLITE_INTEGER) {
        warnKind(key, "an int", row->kindText);
        return defaultValue;
    }
    // SQLite integers have 64 bits: with a 32-bit int, 3000000000 is above 2147483647 and gives
    // the default instead of a wrapped number.
    if (row->integer < std::numeric_limits<int>::min() || row->integer > std::numeric_limits<int>::max()) {
        Log::warning("Preference " + quotedForLog(key) + " is out of the int range; using the default");
        return defaultValue;
    }
    return static_cast<int>(row->integer);
}

float PrefsStore::getFloat(const std::string& key, float defaultValue) const {
    if (!st_) return defaultValue;
    const auto row = readRow(key);
    if (!row) return defaultValue;
    // A number stored as an integer is accepted too, because sqlite3_column_double() converts it:
    // 2 reads as 2.0.
    if (row->kind != PrefKind::Float || (row->valueType != SQLITE_FLOAT && row->valueType != SQLITE_INTEGER)) {
        warnKind(key, "a float", row->kindText);
        return defaultValue;
    }
    // Tests for being inside the range and negates that, so NaN, for which every comparison is
    // false, would be refused along with infinity and values such as 1e39.
    if (!(row->real >= -std::numeric_limits<float>::max() && row->real <= std::numeric_limits<float>::max())) {
        Log::warning("Preference " + quotedForLog(key) + " is out of the float range; using the default");
        return defaultValue;
    }
    return static_cast<float>(row->real);
}

std::string PrefsStore::getString(const std::string& key, const std::string& defaultValue) const {
    if (!st_) return defaultValue;
    const auto row = readRow(key);
    if (!row) return defaultValue;
    if (row->kind != PrefKind::String || row->valueType != SQLITE_TEXT) {
        warnKind(key, "a string", row->kindText);
        return defaultValue;
    }
    // A stored empty string is a value of its own and comes back empty, not as the default.
    return row->text;
}

// Binds the key as ?1 and the kind as ?2, and leaves ?3 to bindValue. The upsert replaces kind and
// value together, so setString() on a key that held an int turns it into a string.
template <typename Bind>
bool PrefsStore::writeRow(const std::string& key, PrefKind kind, Bind bindValue) {
    if (!st_) return false;
    ++changes_;
    if (beforeWrite_) beforeWrite_();
    StatementUse use(st_->upsert);
    // The kind needs no copy (SQLITE_STATIC), because kindName() returns literals.
    if (bindText(use.get(), 1, key) != SQLITE_OK ||
        sqlite3_bind_text(use.get(), 2, kindName(kind), -1, SQLITE_STATIC) != SQLITE_OK ||
        bindValue(use.get()) != SQLITE_OK || sqlite3_step(use.get()) != SQLITE_DONE) {
        logFailure("store", key);
        noteChange(false);
        return false;
    }
    noteChange(true);
    return true;
}

bool PrefsStore::setInt(const std::string& key, int value) {
    return writeRow(key, PrefKind::Int, [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, value); });
}

bool PrefsStore::setFloat(const std::string& key, float value) {
    // Every float fits a double exactly, so getFloat() gives back the same finite value.
    return writeRow(key, PrefKind::Float,
                    [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 3, static_cast<double>(value)); });
}

bool PrefsStore::setString(const std::string& key, const std::string& value) {
    return writeRow(key, PrefKind::String, [&value](sqlite3_stmt* s) { return bindText(s, 3, value); });
}

// Asks only whether a row can be read: a key whose kind or value the getters would reject still
// counts as present.
bool PrefsStore::hasKey(const std::string& key) const { return st_ && readRow(key).has_value(); }

// None means either no readable row or a row whose kind word is unknown.
std::optional<PrefKind> PrefsStore::kindOf(const std::string& key) const {
    if (!st_) return std::nullopt;
    const auto row = readRow(key);
    return row ? row->kind : std::nullopt;
}

// `key` is null for the statement that deletes every row and has no parameter. Deleting an absent
// key also ends in SQLITE_DONE and counts as success.
bool PrefsStore::runDelete(sqlite3_stmt* statement, const std::string* key) {
    ++changes_;
    if (beforeWrite_) beforeWrite_();
    StatementUse use(statement);
    if ((key && bindText(use.get(), 1, *key) != SQLITE_OK) || sqlite3_step(use.get()) != SQLITE_DONE) {
        logFailure("delete", key ? *key : std::string("every key"));
        noteChange(false);
        return false;
    }
    noteChange(true);
    return true;
}

// st_ is tested first because the argument reads through it.
bool PrefsStore::deleteKey(const std::string& key) { return st_ && runDelete(st_->remove, &key); }

bool PrefsStore::deleteKeys(const std::vector<std::string>& keys) {
    if (!st_) return false;
    // The batch makes the list all or nothing: if the second of three deletes fails, the first key
    // comes back. An empty list is an empty batch.
    if (!beginBatch()) return false;
    for (const std::string& key : keys) {
        if (!runDelete(st_->remove, &key)) {
            // Undo this batch's deletes only; an outer batch goes on.
            sqlite3_exec(db_, "ROLLBACK TO prefs_batch", nullptr, nullptr, nullptr);
            // ROLLBACK TO undoes the work but leaves the savepoint open, so the batch must still
            // be ended to keep batchDepth_ and SQLite's stack in step.
            endBatch();
            return false;
        }
    }
    return endBatch();
}

bool PrefsStore::beginBatch() {
    if (!st_) return false;
    // Nested batches share one name, and SQLite takes the newest savepoint of that name, so each
    // end closes the innermost. Outside a transaction the first savepoint also starts one.
    if (sqlite3_exec(db_, "SAVEPOINT prefs_batch", nullptr, nullptr, nullptr) != SQLITE_OK) {
        logFailure("start storing", "several values");
        noteChange(false);
        return false;
    }
    // Only the outermost batch clears the flag; an inner one must not forget a write the outer one
    // has already lost.
    if (batchDepth_++ == 0) batchRefused_ = false;
    return true;
}

bool PrefsStore::endBatch() {
    if (!st_ || batchDepth_ == 0) return false;
    ++changes_;
    // Lowered before the release, so that noteChange() sees depth 0 exactly when the outermost
    // batch, and with it the transaction, is being committed.
    --batchDepth_;
    if (batchDepth_ == 0 && beforeWrite_) beforeWrite_();
    if (sqlite3_exec(db_, "RELEASE prefs_batch", nullptr, nullptr, nullptr) != SQLITE_OK) {
        logFailure("finish storing", "several values");
        noteChange(false);
        if (batchDepth_ == 0) batchRefused_ = false;
        // A failed release can leave the savepoint open. Undoing its writes and releasing it again
        // keeps later writes from landing in an unfinished transaction. It follows noteChange(),
        // which still needs the error text.
        sqlite3_exec(db_, "ROLLBACK TO prefs_batch", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "RELEASE prefs_batch", nullptr, nullptr, nullptr);
        return false;
    }
    noteChange(true);
    // Cleared only after noteChange() has read it: a batch that lost one write commits the others,
    // but refusing_ stays set.
    if (batchDepth_ == 0) batchRefused_ = false;
    return true;
}

bool PrefsStore::deleteAll() { return st_ && runDelete(st_->removeAll, nullptr); }

} // namespace engine
