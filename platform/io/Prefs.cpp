/*
 * Sends each static call to one process-wide PrefsStore, which store() opens when none is set and
 * falls back to memory when opening gives null. useStore() and close() destroy the store in use,
 * so no PrefsBatch, which keeps a plain pointer to it, may be alive across them.
 */
#include "platform/io/Prefs.hpp"

#include "platform/io/AppPaths.hpp"

namespace engine {
namespace {
// Held inside a function so that it exists by the first call, even one made while other statics
// are being set up.
std::unique_ptr<PrefsStore>& current() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}
} // namespace

PrefsStore& Prefs::store() {
    auto& s = current();
    if (!s) s = PrefsStore::open(AppPaths::dataDir());
    if (!s) s = PrefsStore::openInMemory();
    return *s;
}

void Prefs::useStore(std::unique_ptr<PrefsStore> store) {
    current() = store ? std::move(store) : PrefsStore::openInMemory();
}

void Prefs::close() { current().reset(); }

int Prefs::getInt(const std::string& key, int defaultValue) { return store().getInt(key, defaultValue); }
float Prefs::getFloat(const std::string& key, float defaultValue) { return store().getFloat(key, defaultValue); }
std::string Prefs::getString(const std::string& key, const std::string& defaultValue) {
    return store().getString(key, defaultValue);
}
bool Prefs::setInt(const std::string& key, int value) { return store().setInt(key, value); }
bool Prefs::setFloat(const std::string& key, float value) { return store().setFloat(key, value); }
bool Prefs::setString(const std::string& key, const std::string& value) { return store().setString(key, value); }
bool Prefs::hasKey(const std::string& key) { return store().hasKey(key); }
bool Prefs::deleteKey(const std::string& key) { return store().deleteKey(key); }
bool Prefs::deleteKeys(const std::vector<std::string>& keys) { return store().deleteKeys(keys); }
bool Prefs::deleteAll() { return store().deleteAll(); }

} // namespace engine
