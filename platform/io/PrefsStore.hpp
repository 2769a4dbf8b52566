#pragma once
// The preferences store: small typed values under string keys, kept in a
// SQLite database (prefs.sqlite3 in the data folder).
//
// Contract:
// - Every value has a kind (int, float or string). A read with the wrong
//   kind, or of a missing key, answers the caller's default; the wrong kind
//   also logs a warning (a hand-edited or older database must never crash
//   the game).
// - Every write is one autocommitted statement: when a setter returns, the
//   value is in the database and survives a crash of the game. A setter
//   answers false (after an error log) when the database refused the write;
//   the value is then not stored. The first refusal after a stored change
//   (the disk filled up, the file was taken away) is also told to the write
//   failure listener, so the player can be told that progress is not saved.
// - Keys and values are bound as statement parameters, never spliced into
//   SQL, so any text is stored literally.
// - Opening never fails: a database that is not SQLite (an empty file too),
//   has a schema that is not ours or fails its integrity check is moved aside to
//   prefs.sqlite3.corrupt-<timestamp> with an error log, and a fresh
//   database takes its place holding every row that could still be read
//   (all of them when only the key index was damaged), so the old file is
//   kept and nothing readable is lost. A sound database that cannot be
//   written (read-only file or folder) is never moved: it is copied into
//   memory, so the stored progress shows, with an error log saying this
//   session's changes are not saved. When no database can be used at all
//   (a link in its place, a file the game may not read, database locked by
//   another running copy of the game) the store lives in memory for this
//   session, again with an error log.
//
// One store belongs to one thread at a time (the main thread in the game).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class PrefKind { Int, Float, String };

class PrefsStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // The store of a folder (prefs.sqlite3 inside it; the folder is created).
    static std::unique_ptr<PrefsStore> open(const std::filesystem::path& folder);
    // A store that keeps nothing after it is closed (tests, fallback).
    static std::unique_ptr<PrefsStore> openInMemory();

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;

    bool setInt(const std::string& key, int value);
    bool setFloat(const std::string& key, float value);
    bool setString(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    // The kind of a stored value, none when the key is missing.
    std::optional<PrefKind> kindOf(const std::string& key) const;
    // True when the key is gone afterwards (also when it never existed).
    bool deleteKey(const std::string& key);
    // Deletes several keys in one transaction: all of them or none.
    bool deleteKeys(const std::vector<std::string>& keys);
    bool deleteAll();

    // Writes between beginBatch and endBatch are one transaction: after a
    // crash or a kill either all of them are stored or none. Batches nest;
    // the outermost end commits. Reads inside a batch see its writes.
    bool beginBatch();
    bool endBatch();

    // Called before every change reaches the database (a write, a delete,
    // the commit of a batch): a test kills the process there to show what a
    // crash at that moment keeps.
    void setBeforeWrite(std::function<void()> hook) { beforeWrite_ = std::move(hook); }

    // Told the database's reason when a file-backed store refuses a change
    // (a write, a delete, a batch's commit) after its last change went in:
    // once per run of failures, not once per refused write. One listener
    // for every store; an empty function removes it.
    static void setWriteFailureListener(std::function<void(const std::string& why)> listener) {
        writeFailureListener() = std::move(listener);
    }

    // Grows by one (or more) whenever any store opens, closes or may have
    // changed a value: what was read from a store is still what it holds
    // while this stays the same.
    static uint64_t changeCount() { return changes_; }

    // Empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }
    bool isPersistent() const { return !file_.empty(); }

private:
    struct Statements;
    struct Row;
    PrefsStore(sqlite3* db, std::filesystem::path file);
    static std::unique_ptr<PrefsStore> openReadOnlyCopy(sqlite3* readOnly, const std::filesystem::path& file,
                                                        const std::string& why);

    std::optional<Row> readRow(const std::string& key) const;
    template <typename Bind>
    bool writeRow(const std::string& key, PrefKind kind, Bind bindValue);
    bool runDelete(sqlite3_stmt* statement, const std::string* key);
    void logFailure(const std::string& what, const std::string& key) const;
    // A change went in (true) or was refused (false); outside a batch only,
    // since a write inside one is stored only by the batch's commit.
    void noteChange(bool stored);
    static std::function<void(const std::string&)>& writeFailureListener();

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    std::unique_ptr<Statements> st_;
    int batchDepth_ = 0;
    bool refusing_ = false;     // the last change was refused, and nothing stored since
    bool batchRefused_ = false; // a change inside the open batch was refused
    static inline uint64_t changes_ = 0;
    std::function<void()> beforeWrite_;
};

} // namespace engine
