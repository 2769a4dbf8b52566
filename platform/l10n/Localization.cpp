/*
 * Loads one term table per language and answers lookups from the current table, then the fallback
 * table, then with the term itself. The functions share one static State without a lock, and the
 * fallback is read by the first call that needs the tables. setLanguage() replaces the current
 * table only after the new one has been read completely, then refreshes the components.
 */
#include "platform/l10n/Localization.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/io/AppPaths.hpp"
#include "platform/io/JsonText.hpp"
#include "platform/l10n/Localize.hpp"

namespace engine {
namespace {

using Table = std::map<std::string, std::string>;

struct State {
    std::string dir; // empty: the content's l10n folder
    std::string language = Localization::kFallback;
    bool loaded = false;
    Table current, fallback;
    std::set<std::string> warned; // language + '\n' + term
};

State& state() {
    static State s;
    return s;
}

std::string folder() { return state().dir.empty() ? AppPaths::contentPath("l10n").string() : state().dir; }

// Names become file names, so dots and slashes are refused: "pt-BR" passes, "../en" does not.
bool validName(const std::string& n) {
    if (n.empty() || n.size() > 16) return false;
    return std::all_of(n.begin(), n.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// Reads a table; on any fault logs why and leaves `out` untouched.
bool readTable(const std::string& language, Table& out) {
    const std::string path = folder() + "/" + language + ".json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::error("Localization: no table for language '" + language + "' (" + path + ")");
        return false;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    std::string jsonError;
    const auto parsed = parseJsonText(buf.str(), jsonError);
    const nlohmann::json doc = parsed ? *parsed : nlohmann::json();
    if (!parsed || !doc.is_object()) {
        Log::error("Localization: " + path + " is not a JSON object of terms" +
                   (parsed ? std::string() : " (" + jsonError + ")"));
        return false;
    }
    Table t;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // One text that is not a string rejects the whole table, so a half-filled one is not used.
        if (!it.value().is_string()) {
            Log::error("Localization: " + path + ": the text of '" + it.key() + "' is not a string");
            return false;
        }
        t[it.key()] = it.value().get<std::string>();
    }
    out = std::move(t);
    return true;
}

void ensureLoaded() {
    State& s = state();
    if (s.loaded) return;
    // Set before reading, so a missing fallback file is logged once and not on every lookup; the
    // fallback then stays empty until reset().
    s.loaded = true;
    readTable(Localization::kFallback, s.fallback);
    s.current = s.fallback;
}

} // namespace

bool Localization::setLanguage(const std::string& language) {
    // The fallback must be loaded first: a first load after the switch would overwrite the new
    // table with it.
    ensureLoaded();
    State& s = state();
    if (!validName(language)) {
        Log::error("Localization: refused language name '" + language + "'");
        return false;
    }
    Table t;
    if (!readTable(language, t)) return false;
    s.current = std::move(t);
    s.language = language;
    localizeAll();
    return true;
}

const std::string& Localization::language() { return state().language; }

// Also true for a term that only the fallback has; unlike get(), a miss logs nothing.
bool Localization::has(const std::string& term) {
    ensureLoaded();
    const State& s = state();
    return s.current.count(term) || s.fallback.count(term);
}

std::string Localization::get(const std::string& term) {
    ensureLoaded();
    State& s = state();
    if (auto it = s.current.find(term); it != s.current.end()) return it->second;
    if (auto it = s.fallback.find(term); it != s.fallback.end()) return it->second;
    // insert() reports true only for a new entry, which limits the warning to one. A language name
    // cannot hold a newline, so the joined key stays unambiguous.
    if (s.warned.insert(s.language + '\n' + term).second)
        Log::warning("Localization key not found: '" + term + "' for language " + s.language);
    return term;
}

std::vector<std::string> Localization::languages() {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives no entries instead of an
    // exception. Files are not parsed here, so setLanguage() can still refuse a listed language.
    for (const auto& e : std::filesystem::directory_iterator(folder(), ec))
        if (e.path().extension() == ".json" && validName(e.path().stem().string())) out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

void Localization::setDirectory(const std::string& dir) {
    state().dir = dir;
    const std::string keep = state().dir;
    // Tables from the old folder must go, so that the next lookup reads the new one.
    reset();
    state().dir = keep;
}

std::string Localization::directory() { return folder(); }

void Localization::reset() {
    const std::string dir = state().dir;
    // A fresh State also clears the loaded flag, which is what makes the next lookup read again.
    // Labels keep their text until they are localized again.
    state() = State{};
    state().dir = dir;
}

void Localization::localizeAll() {
    // setLanguage() can run before an Engine exists; components enabled later look their term up
    // themselves.
    if (!Engine::exists()) return;
    for (Localize* l : Engine::get().findObjectsOfType<Localize>(true)) l->localize();
}

} // namespace engine
