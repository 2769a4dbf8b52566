#pragma once
// The game's preferences, reached from anywhere: a static front over the
// current PrefsStore.
//
// The store opens on first use in AppPaths::dataDir(). Tests give each case
// its own store with useStore(PrefsStore::openInMemory()) or
// useStore(PrefsStore::open(tempFolder)). Main thread only.
#include "platform/io/PrefsStore.hpp"

#include <memory>
#include <string>

namespace engine {

class Prefs {
public:
    static int getInt(const std::string& key, int defaultValue = 0);
    static float getFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string getString(const std::string& key, const std::string& defaultValue = "");
    static bool setInt(const std::string& key, int value);
    static bool setFloat(const std::string& key, float value);
    static bool setString(const std::string& key, const std::string& value);
    static bool hasKey(const std::string& key);
    static bool deleteKey(const std::string& key);
    static bool deleteKeys(const std::vector<std::string>& keys);
    static bool deleteAll();

    // The current store, opened in the data folder if none is in use.
    static PrefsStore& store();
    // Makes this the current store (a null store is replaced by an
    // in-memory one); the previous store is closed.
    static void useStore(std::unique_ptr<PrefsStore> store);
    // Closes the current store; the next call opens the data folder's again.
    static void close();
};

// Stores every write made while it lives as one transaction of the current
// store (PrefsStore::beginBatch): what belongs together, such as a win's
// record and its coins, is never half stored.
class PrefsBatch {
public:
    PrefsBatch() : store_(&Prefs::store()), open_(store_->beginBatch()) {}
    ~PrefsBatch() {
        if (open_) store_->endBatch();
    }
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

private:
    PrefsStore* store_;
    bool open_;
};

} // namespace engine
