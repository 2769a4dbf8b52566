/*
 * Turns a board's layout into JSON and a whole level's JSON into text that keeps the shape of the
 * board, with one row of cells to a line. layoutJson builds the object that levelFileText looks
 * for under "layout", and levelFileText sorts its keys by the three name tables below to choose
 * how each is broken into lines. Everything uses ordered_json, so keys come out in the order they
 * were put in. Line breaks come from the helpers here, and inlineJson writes whatever stays on one
 * line.
 */
#include "level/LevelFileWriter.hpp"

#include "board/BoardLayout.hpp"

namespace game {

using nlohmann::ordered_json;

namespace {

// The order of names in these tables is the order in the text, whatever the order in the JSON. A
// layout key in none of them is still written, on one line after the others.
const char* const kCellRows[] = {"panelArray", "pStrength", "pieceArray", "colorArray"};
const char* const kCellLines[] = {"multiPanelArray", "colorWeight"};
const char* const kWallRows[] = {"subPanelTBArray", "spTBStrength", "subPanelLRArray", "spLRStrength", "subPanelLRAltArray", "spLRAltStrength"};

// A list of numbers, `width` to a line.
std::string rows(const ordered_json& list, int width) {
    // A width of 0 or less counts as 1, which keeps the modulo below from dividing by zero. With
    // width 9, items 0, 9 and 18 start a line; the comma goes at the end of the line before, so
    // none trails the last item.
    std::string out;
    const size_t w = size_t(width > 0 ? width : 1);
    for (size_t i = 0; i < list.size(); ++i) {
        if (i % w == 0) out += i == 0 ? "      " : ",\n      ";
        else out += ", ";
        out += list[i].dump();
    }
    return out;
}

std::string lines(const ordered_json& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) out += (i ? ",\n      " : "      ") + inlineJson(list[i]);
    return out;
}

// The key goes in unescaped, so it must be a plain name such as those in the tables. An empty body
// adds no blank line between the brackets.
std::string block(const std::string& key, const std::string& body) {
    return "    \"" + key + "\": [\n" + body + (body.empty() ? "" : "\n") + "    ]";
}

} // namespace

// Recurses through objects and arrays to put a space after each comma and colon, which a plain
// dump() leaves out: {"a":[1,2]} becomes {"a": [1, 2]}. Keys pass through dump() too, for their
// quotes and escapes.
std::string inlineJson(const ordered_json& v) {
    if (v.is_object()) {
        std::string out = "{";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it, first = false)
            out += (first ? "" : ", ") + ordered_json(it.key()).dump() + ": " + inlineJson(it.value());
        return out + "}";
    }
    if (v.is_array()) {
        std::string out = "[";
        for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + inlineJson(v[i]);
        return out + "]";
    }
    return v.dump();
}

ordered_json layoutJson(const BoardLayout& L) {
    ordered_json j = ordered_json::object();
    j["panelArray"] = L.panelArray;
    j["pStrength"] = L.pStrength;
    j["pieceArray"] = L.pieceArray;
    j["colorArray"] = L.colorArray;
    ordered_json layers = ordered_json::array();
    // Each two-item list starting with a string is taken as a key and its value, so a layer
    // becomes an object even when its arrays are empty.
    for (const BoardLayout::MultiPanelArray& m : L.multiPanelArray)
        layers.push_back(ordered_json{{"panelArray", m.panelArray}, {"pStrength", m.pStrength}});
    j["multiPanelArray"] = layers;
    ordered_json weights = ordered_json::array();
    for (const BoardLayout::WeightedLayout& w : L.colorWeight) {
        ordered_json e = ordered_json::object();
        if (!w.name.empty()) e["name"] = w.name;
        e["useWeights"] = w.useWeights;
        e["weights"] = w.weights;
        weights.push_back(e);
    }
    j["colorWeight"] = weights;
    j["subPanelTBArray"] = L.subPanelTBArray;
    j["spTBStrength"] = L.spTBStrength;
    j["subPanelLRArray"] = L.subPanelLRArray;
    j["spLRStrength"] = L.spLRStrength;
    j["subPanelLRAltArray"] = L.subPanelLRAltArray;
    j["spLRAltStrength"] = L.spLRAltStrength;
    // The limits are written only along with the flag; when randomOnStart is false, those held in
    // L are left out.
    if (L.randomOnStart) {
        j["randomOnStart"] = true;
        ordered_json limits = ordered_json::array();
        for (const BoardLayout::PanelLimit& p : L.randomPanelLimit) limits.push_back(p.randomLimit);
        j["randomPanelLimit"] = limits;
    }
    return j;
}

// `level` must be a JSON object. Its number and tutorial mark come first, then the other sections
// in their own order, and the layout last.
std::string levelFileText(const ordered_json& level, int boardWidth) {
    std::string out = "{\n";
    std::vector<std::string> sections;
    if (level.contains("level")) sections.push_back("  \"level\": " + inlineJson(level["level"]));
    if (level.contains("tutorial")) sections.push_back("  \"tutorial\": " + inlineJson(level["tutorial"]));
    for (auto it = level.begin(); it != level.end(); ++it)
        if (it.key() != "level" && it.key() != "tutorial" && it.key() != "layout")
            sections.push_back("  " + ordered_json(it.key()).dump() + ": " + inlineJson(it.value()));
    // The contains() checks matter: operator[] on a const JSON object must not be given a missing
    // key.
    if (level.contains("layout")) {
        const ordered_json& lay = level["layout"];
        std::vector<std::string> parts;
        auto written = [](const std::string& key) {
            for (const char* k : kCellRows) if (key == k) return true;
            for (const char* k : kCellLines) if (key == k) return true;
            for (const char* k : kWallRows) if (key == k) return true;
            return false;
        };
        for (const char* k : kCellRows)
            if (lay.contains(k)) parts.push_back(block(k, rows(lay[k], boardWidth)));
        for (const char* k : kCellLines)
            if (lay.contains(k)) parts.push_back(block(k, lines(lay[k])));
        // Wall arrays break one item later than cell arrays: a board 9 wide gets 10 to a line.
        for (const char* k : kWallRows)
            if (lay.contains(k)) parts.push_back(block(k, rows(lay[k], boardWidth + 1)));
        for (auto it = lay.begin(); it != lay.end(); ++it)
            if (!written(it.key())) parts.push_back("    " + ordered_json(it.key()).dump() + ": " + inlineJson(it.value()));
        std::string body;
        for (size_t i = 0; i < parts.size(); ++i) body += (i ? ",\n" : "") + parts[i];
        sections.push_back("  \"layout\": {\n" + body + "\n  }");
    }
    for (size_t i = 0; i < sections.size(); ++i) out += sections[i] + (i + 1 < sections.size() ? ",\n" : "\n");
    return out + "}\n";
}

} // namespace game
