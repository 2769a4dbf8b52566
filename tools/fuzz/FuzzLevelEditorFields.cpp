// The level editor's value fields: a section, a name and a value typed by
// the person editing (the value read as JSON, as the editor window does),
// set on a level; the edit is either refused or leaves a level that loads.
#include "FuzzSupport.hpp"
#include "level/LevelEditor.hpp"
#include "level/LevelFile.hpp"
#include "tutorial/GuideLevelCheck.hpp"
#include "platform/io/AppPaths.hpp"

#include <nlohmann/json.hpp>

namespace {
// The edits start from a shipped level, read once.
const std::string& startLevel() {
    static const std::string text = [] {
        std::ifstream in(engine::AppPaths::contentPath("levels/1.json"), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    return text;
}
} // namespace

// Guided levels are read with their tutorial's check, as the game reads them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game::installGuideLevelCheck();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    static game::LevelEditor editor;
    if (!editor.openText(startLevel(), "1.json")) std::abort(); // the shipped level loads
    // "section\nname\nvalue": the three fields of the window.
    const std::string input = fuzz::text(data, size);
    const size_t a = input.find('\n');
    const size_t b = a == std::string::npos ? a : input.find('\n', a + 1);
    if (b == std::string::npos) return 0;
    const std::string section = input.substr(0, a), name = input.substr(a + 1, b - a - 1);
    const nlohmann::json value = nlohmann::json::parse(input.substr(b + 1), nullptr, false);
    if (value.is_discarded()) return 0;
    if (editor.setValue(section, name, value) && !game::parseLevelFile(editor.text(), "1.json").level) std::abort();
    return 0;
}
