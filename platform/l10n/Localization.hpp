#pragma once
// The texts of the game per language: one table of terms per language in
// l10n/<language>.json of the content folder (a JSON object from term to text), English
// ("en") first and the fallback of every other language.
//
// A term missing from the current language falls back to English; missing
// there too, the term itself shows and one warning is logged per term and
// language. A language whose file is missing or broken is refused with an
// error and the current one stays. Language names are plain codes (letters,
// digits, '-' and '_'); anything else is refused before it touches the disk.
#include <string>
#include <vector>

namespace engine {

class Localization {
public:
    static constexpr const char* kFallback = "en";

    static bool setLanguage(const std::string& language);
    static const std::string& language();
    static std::string get(const std::string& term);
    static bool has(const std::string& term);
    // The languages with a table in the folder, sorted.
    static std::vector<std::string> languages();

    // Where the tables are (the content's l10n folder unless a test sets
    // another folder; an empty one means the content's again).
    static void setDirectory(const std::string& dir);
    static std::string directory();
    // Forgets the tables and the warnings; English again on the next lookup.
    static void reset();
    // Re-applies the terms of every Localize component.
    static void localizeAll();
};

} // namespace engine
