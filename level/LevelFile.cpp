/*
 * Turns the text of a level file into a checked level, or into one error text that names the file,
 * the field and the problem. Checking sets the values on scratch objects through the same field
 * tables that later set them on live components, so both follow one set of ranges. The order of
 * checks matters: layout entries are positions in the kind order, so that is read first, and the
 * goals are judged last against the finished board. Results are kept in a small store keyed by
 * path and text, which readLevelFile consults and a stepwise reader can fill ahead of time. Store,
 * read ahead and check counter are shared without a lock, so calls belong on one thread.
 */
#include "level/LevelFile.hpp"

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <vector>

#include "board/GameManager.hpp"
#include "level/LevelFields.hpp"
#include "level/LevelLimits.hpp"
#include "board/PanelDefinition.hpp"
#include "board/PieceDefinition.hpp"
#include "board/SubPanelDefinition.hpp"
#include "kinds/PieceKindStandIn.hpp"
#include "kinds/pieces/NormalPiece.hpp"
#include "kinds/pieces/WeightedSpawnPiece.hpp"
#include "kinds/panels/BasicPanel.hpp"
#include "kinds/panels/PortalA.hpp"
#include "kinds/walls/BlankSubPanel.hpp"
#include "level/GoalFields.hpp"
#include "level/GoalKindChecks.hpp"
#include "level/ObstacleLevelChecks.hpp"
#include "level/WinningConditions.hpp"
#include "platform/io/JsonText.hpp"

namespace game {

using nlohmann::json;

namespace {

// The largest board is therefore 12 by 12: 144 cells, and 13 * 13 = 169 entries in each wall list.
constexpr int kMaxBoardSide = 12;
constexpr int kMaxColours = 6;
// Longest weight list, so its slots are 0 to 8. It is also the highest entry of colorArray, where
// 0 to 9 are accepted and 0 means no fixed colour.
constexpr int kColourSlots = 9;

// Returns an empty string when the list is sound. An empty list passes and a shorter one too, as
// only the upper size is bounded. After it passes, a caller can convert the whole list to ints
// without the JSON library throwing.
std::string checkIntList(const json& j, int lo, int hi, size_t maxSize) {
    if (!j.is_array()) return "must be a list of whole numbers";
    if (j.size() > maxSize) return "holds more than " + std::to_string(maxSize) + " entries";
    // The type is tested before the value is fetched, and the value is compared as long long, so a
    // number too large for int is refused here and not cut down later.
    for (const json& v : j)
        if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
            return "entries must be whole numbers from " + std::to_string(lo) + " to " + std::to_string(hi);
    return {};
}

// Built on the first call and shared from then on. A name without a row here is refused as
// unknown, so a new board value needs its row before a level file may carry it. Values a file
// leaves out keep what the target object already holds.
const FieldTable<GameManager>& gameManagerFields() {
    static const FieldTable<GameManager> t = [] {
        FieldTable<GameManager> f;
        // The last argument of an enumeration is the number of values accepted: 2 takes 0 and 1.
        // It has to grow together with the enum, or the new value is refused.
        f.enumeration("boardType", &GameManager::boardType, 2)
            .flag("usingObjectPool", &GameManager::usingObjectPool)
            .integer("boardWidth", &GameManager::boardWidth, 1, kMaxBoardSide)
            .integer("boardHeight", &GameManager::boardHeight, 1, kMaxBoardSide)
            .real("size", &GameManager::size, 0.01f, 100)
            .real("spacingPercentage", &GameManager::spacingPercentage, 0, 99)
            .real("paddingPercentage", &GameManager::paddingPercentage, 0, 99)
            .flag("showCorners", &GameManager::showCorners)
            .flag("showGrid", &GameManager::showGrid)
            .flag("showPaddedTile", &GameManager::showPaddedTile)
            .flag("showToolTips", &GameManager::showToolTips)
            .integer("NumOfActiveType", &GameManager::NumOfActiveType, 1, kMaxColours)
            .flag("isRandomElement", &GameManager::isRandomElement)
            .add("elementsWeights",
                 [](GameManager& g, const json& j) -> std::string {
                     // The check comes before the conversion, which would throw on an entry of the
                     // wrong type.
                     if (auto e = checkIntList(j, 0, 1000, kColourSlots); !e.empty()) return e;
                     g.elementsWeights = j.get<std::vector<int>>();
                     return {};
                 })
            .flag("isRandomColor", &GameManager::isRandomColor)
            .flag("eliminatePreStartMatch", &GameManager::eliminatePreStartMatch)
            .flag("moveOnlyAfterSettle", &GameManager::moveOnlyAfterSettle)
            .flag("movingResetsCombo", &GameManager::movingResetsCombo)
            .enumeration("newPieceMode", &GameManager::newPieceMode, 2)
            .real("appearModeDelay", &GameManager::appearModeDelay, 0, 10)
            .real("appearModeSpeed", &GameManager::appearModeSpeed, 0.01f, 10)
            .flag("delayedGravity", &GameManager::delayedGravity)
            .real("gravityDelayTime", &GameManager::gravityDelayTime, 0, 10)
            .real("gravityDropSpeed", &GameManager::gravityDropSpeed, 0.01f, 10)
            .flag("acceleratedVelocity", &GameManager::acceleratedVelocity)
            .flag("pieceDropExtraEffect", &GameManager::pieceDropExtraEffect)
            .enumeration("currentGravity", &GameManager::currentGravity, 4)
            .add("bd",
                 [](GameManager& g, const json& j) -> std::string {
                     // The old directions are cleared only after the whole new list has passed, so
                     // a refused list leaves them as they were. The range 0 to 8 is what makes the
                     // cast to BoardDirection below meaningful.
                     if (auto e = checkIntList(j, 0, 8, 64); !e.empty()) return e;
                     g.bd.clear();
                     for (const json& v : j) g.bd.push_back(BoardDirection(v.get<int>()));
                     return {};
                 })
            .real("matchCheckSpeed", &GameManager::matchCheckSpeed, 0.01f, 10)
            .real("gameUpdateSpeed", &GameManager::gameUpdateSpeed, 0.01f, 10)
            .real("noMoreMoveResetTime", &GameManager::noMoreMoveResetTime, 0, 60)
            .real("suggestionTimer", &GameManager::suggestionTimer, 0, 600)
            .flag("showPairedSuggestion", &GameManager::showPairedSuggestion)
            .real("gemSwitchSpeed", &GameManager::gemSwitchSpeed, 0.01f, 10);
        return f;
    }();
    return t;
}

// Skins are named "set/name" after the sprite sets of content/art.
std::string setSkins(std::vector<std::string>& skin, const json& j) {
    // Kept static because compiling a regex is costly. The whole string has to match and neither
    // half may hold a slash or a dot: "gems/red_1" passes, "Gems/red" and "gems/big/red" do not.
    static const std::regex name("[a-z0-9_]+/[a-z0-9_]+");
    if (!j.is_array()) return "must be a list of \"set/name\" sprites";
    if (j.size() > LevelLimits::kMaxSkins) return "holds more than " + std::to_string(LevelLimits::kMaxSkins) + " sprites";
    // The paths are gathered aside and moved in at the end, so a list with one bad entry leaves
    // the old skins whole. An empty list is accepted and leaves the kind with no skins.
    std::vector<std::string> out;
    for (const json& v : j) {
        if (!v.is_string() || !std::regex_match(v.get<std::string>(), name)) return "entries must be \"set/name\" sprites";
        const std::string s = v.get<std::string>();
        // The pattern allows exactly one slash, so the first one found is the split: "gems/red"
        // becomes "gems" and "red".
        out.push_back(KindCatalog::spritePath(s.substr(0, s.find('/')), s.substr(s.find('/') + 1)));
    }
    skin = std::move(out);
    return {};
}

// The values every piece kind has; P is the kind class the table sets.
template <class P>
FieldTable<P> commonPieceFields() {
    // A template, because a setter takes the class it writes to: a table made for PieceDefinition
    // could not be extended with members that only a derived kind has.
    FieldTable<P> f;
    f.flag("createdByMatch", &P::createdByMatch).flag("isSpecial", &P::isSpecial).flag("isDestructible", &P::isDestructible);
    f.flag("joinsRuns", &P::joinsRuns);
    f.flag("allowGravity", &P::allowGravity).flag("landslideEffect", &P::landslideEffect).flag("ignoreReset", &P::ignoreReset);
    f.flag("ignorePopSpecial", &P::ignorePopSpecial).integer("scorePerCube", &P::scorePerCube, 0, 100000);
    f.add("skin", [](P& p, const json& j) { return setSkins(p.skin, j); });
    return f;
}

// A kind's own spawn weights beside the common values.
template <class P>
FieldTable<P> weightedPieceFields() {
    // Starts from a copy of the common table and adds to it, so a common value added above reaches
    // the weighted kinds without a second row.
    FieldTable<P> f = commonPieceFields<P>();
    f.flag("weightedSpawn", &P::weightedSpawn);
    f.add("weights", [](P& p, const json& j) -> std::string {
        // Entries are weights from 0 to 1000, at most one per colour slot. Slots past the end of a
        // shorter list are simply not named.
        if (auto e = checkIntList(j, 0, 1000, kColourSlots); !e.empty()) return e;
        p.weights = j.get<std::vector<int>>();
        return {};
    });
    return f;
}

// For the piece kinds without spawn weights. "weights" has no row in this table, so giving it to
// such a kind is refused as an unknown value.
const FieldTable<PieceDefinition>& pieceFields() {
    static const FieldTable<PieceDefinition> t = commonPieceFields<PieceDefinition>();
    return t;
}

// One table serves the kinds for which hasSpawnWeights is true. It writes only members reachable
// through WeightedSpawnPiece, which is why one scratch object of that class can check them all.
const FieldTable<WeightedSpawnPiece>& spawnWeightFields() {
    static const FieldTable<WeightedSpawnPiece> t = weightedPieceFields<WeightedSpawnPiece>();
    return t;
}

// The normal kind's own values beside the common ones.
const FieldTable<NormalPiece>& normalPieceFields() {
    static const FieldTable<NormalPiece> t = weightedPieceFields<NormalPiece>();
    return t;
}

// Sets members of the base class only, so the same table fits every panel kind. A default strength
// has the range 0 to 100 that the layout's pStrength entries have.
const FieldTable<PanelDefinition>& panelFields() {
    static const FieldTable<PanelDefinition> t = [] {
        FieldTable<PanelDefinition> f;
        using P = PanelDefinition;
        f.flag("isInFront", &P::isInFront).flag("hasStartingPiece", &P::hasStartingPiece).flag("hasDefaultPanel", &P::hasDefaultPanel);
        f.flag("showSkinUnderMultiPanels", &P::showSkinUnderMultiPanels).flag("hasNoSkin", &P::hasNoSkin);
        f.integer("defaultStrength", &P::defaultStrength, 0, 100);
        f.add("skin", [](P& p, const json& j) { return setSkins(p.skin, j); });
        return f;
    }();
    return t;
}

// Like the panels' table, limited to members of the base class, so any wall kind can be checked
// and set through it.
const FieldTable<SubPanelDefinition>& wallFields() {
    static const FieldTable<SubPanelDefinition> t = [] {
        FieldTable<SubPanelDefinition> f;
        using P = SubPanelDefinition;
        f.flag("isInFront", &P::isInFront).flag("hasNoSkin", &P::hasNoSkin).integer("defaultStrength", &P::defaultStrength, 0, 100);
        f.add("skin", [](P& p, const json& j) { return setSkins(p.skin, j); });
        return f;
    }();
    return t;
}

// A problem found by one of the readers below: the path of the field from the root of the file,
// and the reason. The readers return no value when all is well, and checkLevelFile joins the two
// parts into the final error.
struct Problem {
    std::string field, what;
};

// A field table's ".name: what" under `prefix`.
Problem tableProblem(const std::string& prefix, const std::string& e) {
    // Splits at the first ": ", so a later colon stays in the reason. With the prefix
    // "gameManager", ".boardWidth: must be from 1 to 12" gives the field "gameManager.boardWidth".
    // The text ": must be an object" has an empty name and so blames the prefix itself.
    const auto colon = e.find(": ");
    if (colon == std::string::npos) return {prefix, e};
    return {prefix + e.substr(0, colon), e.substr(colon + 2)};
}

// The result is the key under "kindOrder". readKinds spells the same three names out when it maps
// keys back to families, so the two have to agree.
const char* familyKey(KindFamily f) { return f == KindFamily::Piece ? "pieces" : f == KindFamily::Panel ? "panels" : "walls"; }

// Fills in the lists that give layout numbers their meaning: an entry 3 in pieceArray is the kind
// at position 3 of order.pieces. On a problem the order may be partly replaced, and the caller
// drops the level then.
std::optional<Problem> readOrder(const json& file, KindOrder& order) {
    // The project's order is the starting point, and a family the file lists replaces its list as
    // a whole. A file that names only "pieces" keeps the project's panels and walls.
    order = KindCatalog::projectOrder();
    if (!file.contains("kindOrder")) return std::nullopt;
    const json& ko = file["kindOrder"];
    if (!ko.is_object()) return Problem{"kindOrder", "must be an object"};
    for (KindFamily f : {KindFamily::Piece, KindFamily::Panel, KindFamily::Wall}) {
        const std::string key = familyKey(f);
        if (!ko.contains(key)) continue;
        const json& list = ko[key];
        const std::string field = "kindOrder." + key;
        // An empty list is refused, since no layout number could be valid against it.
        if (!list.is_array() || list.empty()) return Problem{field, "must be a list of kind names"};
        std::vector<std::string> names;
        for (const json& n : list) {
            if (!n.is_string()) return Problem{field, "must be a list of kind names"};
            if (!KindCatalog::isKnown(f, n.get<std::string>())) return Problem{field, "unknown kind '" + n.get<std::string>() + "'"};
            names.push_back(n.get<std::string>());
        }
        // Certain positions may hold only certain kinds. The length is tested before the name is
        // looked up, so a list too short to reach a fixed position is refused as well: with three
        // names, a fixed position 3 fails. The message names the first allowed kind even if there
        // are others.
        for (const auto& [index, allowed] : KindCatalog::fixedPositions(f)) {
            const bool ok = index < int(names.size()) &&
                            std::find(allowed.begin(), allowed.end(), names[size_t(index)]) != allowed.end();
            if (!ok) return Problem{field + "[" + std::to_string(index) + "]", "must be " + allowed.front()};
        }
        (f == KindFamily::Piece ? order.pieces : f == KindFamily::Panel ? order.panels : order.walls) = names;
    }
    return std::nullopt;
}

// Tries each kind's values on a throwaway object and reports the first problem; the values are not
// kept here. The choice of table has to match applyKindValues, which sets the same JSON on the
// live kinds, or a value accepted here would be dropped there.
std::optional<Problem> readKinds(const json& file, const KindOrder& order) {
    if (!file.contains("kinds")) return std::nullopt;
    const json& kinds = file["kinds"];
    if (!kinds.is_object()) return Problem{"kinds", "must be an object"};
    for (auto it = kinds.begin(); it != kinds.end(); ++it) {
        KindFamily f;
        if (it.key() == "pieces") f = KindFamily::Piece;
        else if (it.key() == "panels") f = KindFamily::Panel;
        else if (it.key() == "walls") f = KindFamily::Wall;
        else return Problem{"kinds." + it.key(), "is not a kind family (pieces, panels, walls)"};
        if (!it.value().is_object()) return Problem{"kinds." + it.key(), "must be an object"};
        for (auto k = it.value().begin(); k != it.value().end(); ++k) {
            const std::string field = "kinds." + it.key() + "." + k.key();
            const auto& names = order.of(f);
            // The kind has to be in this level's own order, not just known to the catalog, which
            // is why readOrder runs first.
            if (std::find(names.begin(), names.end(), k.key()) == names.end()) return Problem{field, "unknown kind"};
            std::string e;
            // The normal kind is picked out by name before the question about spawn weights, so
            // that it gets the table made for its own class.
            if (f == KindFamily::Piece && k.key() == "NormalPiece") {
                NormalPiece scratch;
                e = normalPieceFields().apply(scratch, k.value());
            } else if (f == KindFamily::Piece && hasSpawnWeights(k.key())) {
                WeightedSpawnPiece scratch;
                e = spawnWeightFields().apply(scratch, k.value());
            } else if (f == KindFamily::Piece) {
                PieceKindStandIn scratch(k.key());
                e = pieceFields().apply(scratch, k.value());
            } else if (f == KindFamily::Panel) {
                BasicPanel scratch;
                e = panelFields().apply(scratch, k.value());
            } else {
                BlankSubPanel scratch;
                e = wallFields().apply(scratch, k.value());
            }
            if (!e.empty()) return tableProblem(field, e);
        }
    }
    return std::nullopt;
}

// Reads an int list of exactly `n` entries, each a valid value.
std::optional<Problem> readList(const json& layout, const std::string& key, size_t n, int lo, int hi, std::vector<int>& out,
                                const std::function<std::optional<std::string>(int)>& check = {}) {
    // Names are built only for a problem: a sound list (every file the game loads) builds none.
    auto field = [&key] { return "layout." + key; };
    // Presence is tested first because operator[] on a const JSON object has no defined result for
    // an absent key.
    if (!layout.contains(key)) return Problem{field(), "is missing"};
    const json& j = layout[key];
    if (!j.is_array()) return Problem{field(), "must be a list of whole numbers"};
    // The length has to match exactly: a short list would leave cells without a value, and a long
    // one means the file was written for another board size.
    if (j.size() != n) return Problem{field(), "holds " + std::to_string(j.size()) + " entries, the board needs " + std::to_string(n)};
    // Entries are added as they pass, so after a problem the list holds only those before the bad
    // one. Callers give up the level in that case.
    out.clear();
    auto at = [&field](size_t i) { return field() + "[" + std::to_string(i) + "]"; };
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number_integer()) return Problem{at(i), "must be a whole number"};
        // Held as long long until the range is known, so a number beyond int is reported with its
        // own value instead of a wrapped one.
        const long long v = j[i].get<long long>();
        if (v < lo || v > hi) return Problem{at(i), "value " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi)};
        // The extra check runs only on values already in range, so it may use the value as an
        // index without testing it again.
        if (check)
            if (auto e = check(int(v))) return Problem{at(i), *e};
        out.push_back(int(v));
    }
    return std::nullopt;
}

// The normal kind's skins on this level: its own list, else the default.
size_t normalSkinCount(const json& file) {
    // Each step asks for presence and type before going deeper, as indexing a const object by an
    // absent key is undefined. An own list counts even when it is empty, giving 0 and not the
    // default.
    if (file.contains("kinds") && file["kinds"].is_object() && file["kinds"].contains("pieces") &&
        file["kinds"]["pieces"].is_object() && file["kinds"]["pieces"].contains("NormalPiece") &&
        file["kinds"]["pieces"]["NormalPiece"].is_object() && file["kinds"]["pieces"]["NormalPiece"].contains("skin") &&
        file["kinds"]["pieces"]["NormalPiece"]["skin"].is_array())
        return file["kinds"]["pieces"]["NormalPiece"]["skin"].size();
    return KindCatalog::defaultSkins("NormalPiece").size();
}

// A cell's weights may choose any colour slot the normal kind can show; a
// slot without a skin would make an invisible piece that still fills the cell.
std::optional<Problem> weightWithoutSkin(const std::vector<int>& weights, size_t skins, const std::string& at) {
    // Starts at the first slot without a skin, so a list no longer than the skins passes
    // untouched. With 6 skins and 9 weights, slots 6, 7 and 8 have to be 0.
    for (size_t l = skins; l < weights.size(); ++l)
        if (weights[l] > 0)
            return Problem{at + ".weights[" + std::to_string(l) + "]",
                           "gives weight to colour slot " + std::to_string(l) + ", but the normal piece has only " +
                               std::to_string(skins) + " skins (slots 0.." + std::to_string(skins - 1) + ")"};
    return std::nullopt;
}

// The walls' three lists, each with its strengths.
struct WallLists {
    // The two strings are the keys in the file, the two member pointers the lists they fill. This
    // lets readLayout handle the walls in one loop.
    const char* kind;
    const char* strength;
    std::vector<int> BoardLayout::*kinds;
    std::vector<int> BoardLayout::*strengths;
};
// A further wall list needs a row here and its two lines in applyLayout, otherwise it is checked
// but does not reach the live board.
constexpr WallLists kWallLists[] = {
    {"subPanelTBArray", "spTBStrength", &BoardLayout::subPanelTBArray, &BoardLayout::spTBStrength},
    {"subPanelLRArray", "spLRStrength", &BoardLayout::subPanelLRArray, &BoardLayout::spLRStrength},
    {"subPanelLRAltArray", "spLRAltStrength", &BoardLayout::subPanelLRAltArray, &BoardLayout::spLRAltStrength},
};

using PanelCheck = std::function<std::optional<std::string>(int)>;

// The layers stacked on each cell, one object per cell.
std::optional<Problem> readLayers(const json& j, size_t cells, int panels, const PanelCheck& panelUsable, BoardLayout& L) {
    // Needs the panel count and check from readLayout, because layers are numbered by the same
    // panel order as the cells. An empty panelArray is valid and means a cell without layers.
    if (!j.contains("multiPanelArray")) return Problem{"layout.multiPanelArray", "is missing"};
    const json& mp = j["multiPanelArray"];
    if (!mp.is_array() || mp.size() != cells)
        return Problem{"layout.multiPanelArray", "must hold one layer object per cell (" + std::to_string(cells) + ")"};
    // Gives every cell an empty entry first, so nothing from an earlier layout remains and the
    // loop can write by index.
    L.multiPanelArray.assign(cells, {});
    for (size_t i = 0; i < cells; ++i) {
        auto at = [i] { return "layout.multiPanelArray[" + std::to_string(i) + "]"; };
        const json& e = mp[i];
        if (!e.is_object() || !e.contains("panelArray") || !e.contains("pStrength"))
            return Problem{at(), "must be a layer object with panelArray and pStrength"};
        // The stack's height is limited before its entries are read. If panelArray is not a list,
        // this test is skipped and readList reports the wrong type.
        if (e["panelArray"].is_array() && e["panelArray"].size() > LevelLimits::kMaxLayersPerCell)
            return Problem{at() + ".panelArray", "stacks more than " + std::to_string(LevelLimits::kMaxLayersPerCell) + " layers"};
        // The list's own size is passed as the size wanted, because stacks differ in height from
        // cell to cell. readList names its fields "layout.…"; dropping those six letters turns
        // "layout.panelArray[2]" into ".panelArray[2]", which is put behind this cell's name, as
        // in "layout.multiPanelArray[5].panelArray[2]".
        if (auto p = readList(e, "panelArray", e["panelArray"].is_array() ? e["panelArray"].size() : 0, 0, panels - 1,
                              L.multiPanelArray[i].panelArray, panelUsable))
            return Problem{at() + p->field.substr(6), p->what};
        // One strength per layer, counted from the layers just accepted, so the two lists can be
        // walked by the same index.
        if (auto p = readList(e, "pStrength", L.multiPanelArray[i].panelArray.size(), 0, 100, L.multiPanelArray[i].pStrength))
            return Problem{at() + p->field.substr(6), p->what};
    }
    return std::nullopt;
}

// Every portal of the board, on a cell or in its layers, has its partner.
std::optional<Problem> unpairedPortal(size_t cells, const KindOrder& order, const BoardLayout& L) {
    // Collects the kind name and strength of every panel on the board, base panels and layers
    // alike, and leaves the pairing to PortalA. The lookups are unchecked, so panelArray,
    // pStrength and the layers must all have been read first.
    std::vector<std::pair<std::string, int>> layers;
    for (size_t i = 0; i < cells; ++i) {
        layers.push_back({order.panels[size_t(L.panelArray[i])], L.pStrength[i]});
        for (size_t k = 0; k < L.multiPanelArray[i].panelArray.size(); ++k)
            layers.push_back({order.panels[size_t(L.multiPanelArray[i].panelArray[k])], L.multiPanelArray[i].pStrength[k]});
    }
    // The field given is the panel list as a whole, even when the lone portal lies in a layer.
    if (auto e = PortalA::unpairedPortal(layers); !e.empty()) return Problem{"layout.panelArray", e};
    return std::nullopt;
}

// Each cell's colour weights, one entry per cell.
std::optional<Problem> readColourWeights(const json& file, const json& j, size_t cells, BoardLayout& L) {
    if (!j.contains("colorWeight")) return Problem{"layout.colorWeight", "is missing"};
    const json& cw = j["colorWeight"];
    if (!cw.is_array() || cw.size() != cells)
        return Problem{"layout.colorWeight", "must hold one weight entry per cell (" + std::to_string(cells) + ")"};
    L.colorWeight.assign(cells, {});
    // Counted once before the loop, as the answer depends on the file and not on the cell.
    const size_t normalSkins = normalSkinCount(file);
    for (size_t i = 0; i < cells; ++i) {
        auto at = [i] { return "layout.colorWeight[" + std::to_string(i) + "]"; };
        const json& e = cw[i];
        if (!e.is_object() || !e.contains("useWeights") || !e["useWeights"].is_boolean())
            return Problem{at(), "must be a weight entry with useWeights"};
        // useWeights is required, while the name and the weights may be left out and then stay
        // empty. A name that is not a string is passed over without an error.
        L.colorWeight[i].useWeights = e["useWeights"].get<bool>();
        if (e.contains("name") && e["name"].is_string()) L.colorWeight[i].name = e["name"].get<std::string>();
        if (e.contains("weights")) {
            if (auto msg = checkIntList(e["weights"], 0, 1000, kColourSlots); !msg.empty()) return Problem{at() + ".weights", msg};
            L.colorWeight[i].weights = e["weights"].get<std::vector<int>>();
            // Tested whether or not useWeights is set, so switching the weights on later cannot
            // bring out a slot without a skin.
            if (auto p = weightWithoutSkin(L.colorWeight[i].weights, normalSkins, at())) return p;
        }
    }
    return std::nullopt;
}

// Whether the board starts from random panels, and then how many of each kind.
std::optional<Problem> readRandomStart(const json& j, size_t cells, const KindOrder& order, BoardLayout& L) {
    const int panels = int(order.panels.size());
    // Set explicitly, so a file without the key means a fixed start.
    L.randomOnStart = false;
    if (j.contains("randomOnStart")) {
        if (!j["randomOnStart"].is_boolean()) return Problem{"layout.randomOnStart", "must be true or false"};
        L.randomOnStart = j["randomOnStart"].get<bool>();
    }
    if (L.randomOnStart) {
        // The limits are required only for a random start: one for each panel kind, from 0 to the
        // number of cells. Without a random start the key is not looked at.
        std::vector<int> limits;
        if (auto p = readList(j, "randomPanelLimit", size_t(panels), 0, int(cells), limits)) return p;
        L.randomPanelLimit.clear();
        // A kind that is not built gets the limit 0 instead of an error, so a full list stays
        // valid while some kinds are unfinished. The first kind keeps its number either way:
        // limits 5, 4, 3 with only the second kind unbuilt become 5, 0, 3.
        for (size_t i = 0; i < limits.size(); ++i)
            L.randomPanelLimit.push_back({order.panels[i], i == 0 || KindCatalog::isBuilt(KindFamily::Panel, order.panels[i]) ? limits[i] : 0});
    }
    return std::nullopt;
}

// Fills L list by list and stops at the first problem, leaving L partly filled. The board size and
// the kind order have to be checked already, since they decide how long each list is and which
// numbers it may hold.
std::optional<Problem> readLayout(const json& file, const GameManager& g, const KindOrder& order, BoardLayout& L) {
    if (!file.contains("layout") || !file["layout"].is_object()) return Problem{"layout", "is missing"};
    const json& j = file["layout"];
    // Walls are counted on a grid one larger each way than the cells, which leaves room for the
    // far edges: a 9 by 9 board has 81 cells and 10 * 10 = 100 entries in each wall list.
    const size_t cells = size_t(g.boardWidth) * size_t(g.boardHeight);
    const size_t walls = size_t(g.boardWidth + 1) * size_t(g.boardHeight + 1);
    const int panels = int(order.panels.size()), pieces = int(order.pieces.size()), wallKinds = int(order.walls.size());
    // Run by readList after its range test, so v is a valid position in order.panels. The layers
    // use it too, so an unbuilt kind is refused there as on the cells.
    const PanelCheck panelUsable = [&](int v) -> std::optional<std::string> {
        if (!KindCatalog::isBuilt(KindFamily::Panel, order.panels[size_t(v)]))
            return "panel kind " + std::to_string(v) + " (" + order.panels[size_t(v)] + ") is not available yet";
        return std::nullopt;
    };
    if (auto p = readList(j, "panelArray", cells, 0, panels - 1, L.panelArray, panelUsable)) return p;
    if (auto p = readList(j, "pStrength", cells, 0, 100, L.pStrength)) return p;
    // A kind still held by a stand-in has no powers and no goal counting:
    // a level that places it could never be played as authored.
    auto pieceUsable = [&](int v) -> std::optional<std::string> {
        // Entry 0 passes without asking the catalog; any other piece kind has to be built.
        if (v != 0 && !KindCatalog::isBuilt(KindFamily::Piece, order.pieces[size_t(v)]))
            return "piece kind " + std::to_string(v) + " (" + order.pieces[size_t(v)] + ") is not available yet";
        return std::nullopt;
    };
    if (auto p = readList(j, "pieceArray", cells, 0, pieces - 1, L.pieceArray, pieceUsable)) return p;
    if (auto p = readList(j, "colorArray", cells, 0, kColourSlots, L.colorArray)) return p;
    for (const WallLists& w : kWallLists) {
        if (auto p = readList(j, w.kind, walls, 0, wallKinds - 1, L.*w.kinds)) return p;
        if (auto p = readList(j, w.strength, walls, 0, 100, L.*w.strengths)) return p;
    }
    // From here on the order counts: the portal check reads the layers filled by this call
    // together with the cells' own panels.
    if (auto p = readLayers(j, cells, panels, panelUsable, L)) return p;
    if (auto p = unpairedPortal(cells, order, L)) return p;
    if (auto p = readColourWeights(file, j, cells, L)) return p;
    return readRandomStart(j, cells, order, L);
}

} // namespace

namespace {
// Has the shape of the errors of checkLevelFile, with "(file)" in the field's place because no
// single field can be blamed.
std::string notJson(const std::string& path, const std::string& jsonError) {
    return "level file '" + path + "': (file): is not valid JSON (" + jsonError + ")";
}
} // namespace

// The error is written only on failure, so a caller can pass the error of its result directly.
std::optional<json> parseLevelJson(const std::string& text, const std::string& path, std::string& error) {
    std::string jsonError;
    auto parsed = engine::parseJsonText(text, jsonError);
    if (!parsed) error = notJson(path, jsonError);
    return parsed;
}

// Works on text alone and neither looks in nor adds to the store of files read; the path serves
// the messages and the level's own record.
LevelLoad parseLevelFile(const std::string& text, const std::string& path) {
    LevelLoad out;
    auto file = parseLevelJson(text, path, out.error);
    if (!file) return out;
    return checkLevelFile(std::move(*file), path);
}

namespace {
// Goes up on each call of checkLevelFile, whether the level passes or not. A result taken from the
// store does not count.
long long checks = 0;

// The goals section, checked against the board and kinds of the level, kept in `level` when it is
// sound; the obstacles' and the pieces' goals are checked with the defaults when the file has none.
std::optional<Problem> readGoals(const json& file, const GameManager& board, LevelFile& level) {
    // Three checks follow one another: each value by itself, the goals against the board, then the
    // kinds they name against the level's order. The section is kept only after all three.
    if (file.contains("goals")) {
        WinningConditions goals;
        if (auto e = goalFieldTable().apply(goals, file["goals"]); !e.empty()) return tableProblem("goals", e);
        // These messages start with the bare name, so the prefix brings the dot: "goals." and
        // "name: what" give "goals.name". The checks below it return whole field paths and get an
        // empty prefix.
        if (auto e = checkGoalSettings(goals, board); !e.empty()) return tableProblem("goals.", e);
        if (auto e = goalKindProblem(goals, level.order, KindCatalog::isBuilt); !e.empty()) return tableProblem("", e);
        level.goals = file["goals"];
    }
    // A fresh object, because the one above exists only when the file has the section. The result
    // of apply is ignored: kept goals have passed already, and without them the defaults are what
    // gets checked.
    WinningConditions goals;
    goalFieldTable().apply(goals, level.goals);
    if (auto e = checkObstacleSettings(goals, board, *level.layout, level.order); !e.empty()) return tableProblem("", e);
    if (auto e = checkPieceGoalSettings(goals, board, *level.layout, level.order); !e.empty()) return tableProblem("", e);
    return std::nullopt;
}
} // namespace

long long levelFilesChecked() { return checks; }

// Stops at the first problem, so a result holds either a level or an error. The JSON is taken by
// value, so a caller that is done with it can move it in.
LevelLoad checkLevelFile(json file, const std::string& path) {
    ++checks;
    LevelLoad out;
    // Returns the whole result, which lets each check below end the function in one statement.
    auto fail = [&](const std::string& field, const std::string& what) {
        out.error = "level file '" + path + "': " + field + ": " + what;
        out.level.reset();
        return out;
    };
    if (!file.is_object()) return fail("(file)", "must be a JSON object");
    // Unknown sections are refused, as a misspelt one would otherwise be ignored and the level
    // would run on defaults.
    for (auto it = file.begin(); it != file.end(); ++it)
        if (it.key() != "level" && it.key() != "gameManager" && it.key() != "layout" && it.key() != "kinds" &&
            it.key() != "kindOrder" && it.key() != "goals" && it.key() != "tutorial")
            return fail(it.key(), "is not a known section");

    LevelFile level;
    level.path = path;
    // The range is tested on the long long value before the number is stored as int.
    if (!file.contains("level") || !file["level"].is_number_integer() || file["level"].get<long long>() < 1 ||
        file["level"].get<long long>() > 100)
        return fail("level", "must be the level number, 1 to 100");
    level.level = file["level"].get<int>();

    // Begins with the defaults of GameManager and takes the file's values on top, so later checks
    // see the board the level describes. A file without a width is checked against the default
    // width.
    GameManager scratch;
    if (file.contains("gameManager")) {
        if (auto e = gameManagerFields().apply(scratch, file["gameManager"]); !e.empty()) {
            const Problem p = tableProblem("gameManager", e);
            return fail(p.field, p.what);
        }
        // The JSON is kept, not the scratch object, so applyGameManagerValues later changes only
        // what the file names.
        level.gameManager = file["gameManager"];
    }
    if (auto p = readOrder(file, level.order)) return fail(p->field, p->what);
    if (auto p = readKinds(file, level.order)) return fail(p->field, p->what);
    if (file.contains("kinds")) level.kinds = file["kinds"];
    // Board size and order are settled by now. The checks after this one take the filled layout
    // and judge values together that were sound one by one.
    if (auto p = readLayout(file, scratch, level.order, *level.layout)) return fail(p->field, p->what);
    if (auto p = normalSkinProblem(file, scratch)) return fail(p->field, p->what);
    if (auto p = shapeWithoutMove(*level.layout, scratch, level.order)) return fail(p->field, p->what);
    if (auto p = layoutWithoutRefill(*level.layout, scratch, level.order)) return fail(p->field, p->what);
    if (auto p = readGoals(file, scratch, level)) return fail(p->field, p->what);
    if (file.contains("tutorial")) {
        if (!file["tutorial"].is_boolean()) return fail("tutorial", "must be true or false");
        level.tutorial = file["tutorial"].get<bool>();
    }
    // The tutorial is tested against the board only when a hook is set; without one the flag is
    // taken as it stands.
    if (level.tutorial && LevelFileHooks::guideFits)
        if (auto e = LevelFileHooks::guideFits(level.level, scratch, *level.layout, level.order); !e.empty())
            return fail("tutorial", e);
    // Handed over only after the last check, so a partly read level cannot get out.
    out.level = std::move(level);
    return out;
}

namespace {

// The last few files read, as read: a level played again, or its goals shown
// on the map and then its scene built, reads the file but does not parse it
// again while its text stays the same.
struct ReadFile {
    // Path, text and hook together are the key. The hook belongs to it because checkLevelFile's
    // answer for a tutorial level depends on it: the same text may pass under one hook and fail
    // under another.
    std::string path, text;
    std::string (*guideFits)(int, const GameManager&, const BoardLayout&, const KindOrder&);
    LevelLoad load;
};
constexpr size_t kFilesKept = 4;

// Ordered by use, the most recent at the front, so the one at the back is dropped first.
std::vector<ReadFile>& filesRead() {
    static std::vector<ReadFile> files;
    return files;
}

// A copy the caller may change without changing what is kept.
LevelLoad copyOf(const LevelLoad& load) {
    // Copying a LevelLoad copies only the pointer to the layout, so the layout is cloned as well.
    // Without that, a caller's edit of its board would show up in the next read. A failed load has
    // no level and is copied with its error.
    LevelLoad out = load;
    if (out.level) out.level->layout = std::make_shared<BoardLayout>(*load.level->layout);
    return out;
}

// The kept read of this text of the file, made the most recent; none when it was not read so.
const ReadFile* keptFile(const std::string& path, const std::string& text) {
    auto& files = filesRead();
    for (auto it = files.begin(); it != files.end(); ++it)
        if (it->path == path && it->text == text && it->guideFits == LevelFileHooks::guideFits) {
            // Moves the hit to the front and keeps the order of the rest: A, B, C with a hit on C
            // becomes C, A, B. The pointer returned holds only until the store next changes, so
            // callers copy from it at once.
            std::rotate(files.begin(), it, it + 1);
            return &files.front();
        }
    return nullptr;
}

// Failed loads are kept too, so a broken file gives its error again without another parse until
// its text changes.
void keepFile(const std::string& path, std::string text, const LevelLoad& load) {
    auto& files = filesRead();
    if (files.size() >= kFilesKept) files.pop_back();
    // Stores a copy with its own layout, since the caller goes on using the load it passed.
    files.insert(files.begin(), ReadFile{path, std::move(text), LevelFileHooks::guideFits, copyOf(load)});
}

} // namespace

// Opened as binary so the text is the file's exact bytes, which is what the store compares. On
// failure the text is left alone and only the error is set.
bool readLevelText(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "level file '" + path + "': (file): cannot be read";
        return false;
    }
    std::ostringstream read;
    read << in.rdbuf();
    text = std::move(read).str();
    return true;
}

// The file is read from disk on every call, which is how a change to it is noticed; a hit saves
// the parse and the checks. A file that cannot be read is returned as an error and not stored.
LevelLoad readLevelFile(const std::string& path) {
    std::string text;
    if (LevelLoad out; !readLevelText(path, text, out.error)) return out;
    if (const ReadFile* kept = keptFile(path, text)) return copyOf(kept->load);
    LevelLoad load = parseLevelFile(text, path);
    // Must come after the parse, as the text is moved into the store and gone from here.
    keepFile(path, std::move(text), load);
    return load;
}

LevelLoad forLevel(LevelLoad load, const std::string& path, int levelNumber) {
    // A load that already failed passes through with its own error. A file that says level 7 read
    // for scene 8 loses its level and gets an error naming both numbers.
    if (load.level && load.level->level != levelNumber)
        load = {std::nullopt, "level file '" + path + "': level: says " + std::to_string(load.level->level) +
                                  ", the scene is level " + std::to_string(levelNumber)};
    return load;
}

// The number is compared after the store has done its work, so the entry kept is the same
// whichever number is asked for.
LevelLoad readLevelFile(const std::string& path, int levelNumber) { return forLevel(readLevelFile(path), path, levelNumber); }

LevelFileRead::LevelFileRead(std::string path) : path_(std::move(path)) {}

// Does one part of the work and returns true once the result is ready, be it a level or an error.
// Later calls change nothing. Spreading the parts over calls keeps each one short.
bool LevelFileRead::step() {
    if (done_) return true;
    // Noted on every call, so at the end it is the hook that was in place when the level was
    // checked.
    guideFits_ = LevelFileHooks::guideFits;
    // The text read and its size and nesting checked, then parsed (each a
    // pass over the whole text), then checked as a level: a part a call.
    std::string jsonError;
    if (part_ == 0) {
        ++part_;
        if (!readLevelText(path_, text_, load_.error)) return done_ = true;
        // The comma sets the error first and then returns the value of done_, so a failure ends
        // the read in this call.
        if (!engine::jsonTextWithinLimits(text_, jsonError)) return load_.error = notJson(path_, jsonError), done_ = true;
        return false;
    }
    if (part_ == 1) {
        ++part_;
        // This parse leaves out the size and nesting limits, so it depends on the part before
        // having tested them.
        auto file = engine::parseJsonTextWithinLimits(text_, jsonError);
        if (!file) return load_.error = notJson(path_, jsonError), done_ = true;
        file_ = std::move(*file);
        return false;
    }
    load_ = checkLevelFile(std::move(file_), path_);
    // The JSON was moved away, so it is set to a plain null value; only the text and the result
    // are needed now.
    file_ = json();
    return done_ = true;
}

// Holds one read in progress at most, or nothing.
std::unique_ptr<LevelFileRead>& fileReadAhead() {
    static std::unique_ptr<LevelFileRead> ahead;
    return ahead;
}

// Meant to be called again and again until it returns true. For a sound file not yet kept, the
// first call checks the text, the second parses it, and the third checks the level, stores it and
// returns true.
bool prepareLevelFile(const std::string& path) {
    auto& ahead = fileReadAhead();
    // Asking for another file gives up the unfinished read, and its work is lost.
    if (ahead && ahead->path() != path) ahead.reset();
    if (!ahead) {
        // This text only serves to ask the store. The stepwise reader reads the file again itself,
        // so what it keeps is the text it parsed.
        std::string text, error;
        if (!readLevelText(path, text, error)) return true; // nothing to keep: the scene says so itself
        if (keptFile(path, text)) return true;
        ahead = std::make_unique<LevelFileRead>(path);
    }
    if (!ahead->step()) return false;
    // keepFile marks an entry with the hook of the moment, so a result checked under a different
    // hook would be stored under the wrong key. It is dropped instead, and the next read checks
    // the file anew.
    if (ahead->guideFits() == LevelFileHooks::guideFits) keepFile(path, ahead->text(), ahead->load());
    ahead.reset();
    return true;
}

// Clears finished and unfinished reads alike, so the next request for any file parses it again.
// Pointers got from keptFile are no longer valid after this.
void forgetLevelFilesRead() {
    filesRead().clear();
    fileReadAhead().reset();
}

// The error text of apply is dropped here and in the functions below, so the values should come
// from a level that was checked: apply stops at the first bad value, with those before it already
// set.
void applyGameManagerValues(GameManager& gm, const json& values) { gameManagerFields().apply(gm, values); }
void applyGoalValues(WinningConditions& wc, const json& values) { goalFieldTable().apply(wc, values); }

// Tries the tables from the most particular to the common one and returns after a hit. The common
// table has no row for "weights" and would stop there, leaving the remaining values unset. A
// component whose class does not fit the family is left unchanged.
void applyKindValues(engine::Component& kind, KindFamily family, const json& values) {
    if (auto* n = dynamic_cast<NormalPiece*>(&kind); n && family == KindFamily::Piece) {
        normalPieceFields().apply(*n, values);
        return;
    }
    if (auto* w = dynamic_cast<WeightedSpawnPiece*>(&kind); w && family == KindFamily::Piece) {
        spawnWeightFields().apply(*w, values);
        return;
    }
    if (auto* p = dynamic_cast<PieceDefinition*>(&kind); p && family == KindFamily::Piece) pieceFields().apply(*p, values);
    if (auto* p = dynamic_cast<PanelDefinition*>(&kind); p && family == KindFamily::Panel) panelFields().apply(*p, values);
    if (auto* p = dynamic_cast<SubPanelDefinition*>(&kind); p && family == KindFamily::Wall) wallFields().apply(*p, values);
}

// Copies the level's data member by member, not the whole object, so what else the target holds,
// such as its panelScripts, stays. A new list in the layout needs its line here to reach the
// board. The lists are copied, so later changes to the target do not touch the source.
void applyLayout(BoardLayout& t, const BoardLayout& s) {
    t.randomOnStart = s.randomOnStart;
    t.randomPanelLimit = s.randomPanelLimit;
    t.panelArray = s.panelArray;
    t.pStrength = s.pStrength;
    t.multiPanelArray = s.multiPanelArray;
    t.subPanelTBArray = s.subPanelTBArray;
    t.spTBStrength = s.spTBStrength;
    t.subPanelLRArray = s.subPanelLRArray;
    t.spLRStrength = s.spLRStrength;
    t.subPanelLRAltArray = s.subPanelLRAltArray;
    t.spLRAltStrength = s.spLRAltStrength;
    t.pieceArray = s.pieceArray;
    t.colorArray = s.colorArray;
    t.colorWeight = s.colorWeight;
}

} // namespace game
