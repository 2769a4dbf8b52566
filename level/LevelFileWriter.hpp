#pragma once
// Writes a level file (content/levels/N.json) in the layout the level
// generator gives them: the sections first, one line each, then the layout
// with every cell array a board row a line, every wall array a wall row a
// line, and one layer object and one weight entry a line. What the loader
// reads back from the text is what was written (the editor's saves rely on it).
#include <string>

#include <nlohmann/json.hpp>

namespace game {

class BoardLayout;

// The layout arrays as a level file's "layout" section.
nlohmann::ordered_json layoutJson(const BoardLayout& layout);
// The whole file: "level" and "tutorial" first, the other sections in the
// document's order, "layout" last; `boardWidth` sets the rows of the arrays.
std::string levelFileText(const nlohmann::ordered_json& level, int boardWidth);
// One value on one line, with ", " and ": " between entries.
std::string inlineJson(const nlohmann::ordered_json& value);

} // namespace game
