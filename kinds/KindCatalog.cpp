/*
 * Joins kind names to the code that builds them. A function-local table per family maps each name
 * to a pair of small functions, one adding the component to a holder and one reading its default
 * skins, while a separate fixed list gives the order in which names become indices. Lookups by
 * name go through the table and questions of position go through the lists, so a new kind needs an
 * entry in the table and, if levels are to index it, a place in the order. Nothing is built until
 * a holder is passed in or skins are asked for.
 */
#include "kinds/KindCatalog.hpp"

#include <algorithm>
#include <map>

#include "board/PanelDefinition.hpp"
#include "board/PieceDefinition.hpp"
#include "board/SubPanelDefinition.hpp"
#include "kinds/PanelKindStandIn.hpp"
#include "kinds/PieceKindStandIn.hpp"
#include "kinds/panels/APanelTemplate.hpp"
#include "kinds/pieces/BombPiece.hpp"
#include "kinds/pieces/HorizontalPiece.hpp"
#include "kinds/pieces/ConiPiece.hpp"
#include "kinds/pieces/CountDownBoom.hpp"
#include "kinds/pieces/APieceTemplate.hpp"
#include "kinds/pieces/LollipopPiece.hpp"
#include "kinds/pieces/LollipopPiece_2.hpp"
#include "kinds/pieces/MoveUpMonster.hpp"
#include "kinds/pieces/NormalPiece.hpp"
#include "kinds/pieces/PopPieceOff.hpp"
#include "kinds/pieces/PopPieceOn.hpp"
#include "kinds/pieces/SpecialFive.hpp"
#include "kinds/pieces/SpecialSix.hpp"
#include "kinds/pieces/TreasurePiece.hpp"
#include "kinds/pieces/VerticalPiece.hpp"
#include "kinds/panels/BasicPanel.hpp"
#include "kinds/panels/BossPanel.hpp"
#include "kinds/panels/ChocolatePanel.hpp"
#include "kinds/panels/ChristmasTreePanel.hpp"
#include "kinds/panels/ColorJellyPanel.hpp"
#include "kinds/panels/FlowerPanel.hpp"
#include "kinds/panels/RandomMonsterPanel.hpp"
#include "kinds/panels/ShadedPanel.hpp"
#include "kinds/panels/BlockPanel.hpp"
#include "kinds/panels/EmptyNoFallingPanel.hpp"
#include "kinds/panels/EmptyPanel.hpp"
#include "kinds/panels/FlowerpotPanel.hpp"
#include "kinds/panels/FrostPanel.hpp"
#include "kinds/panels/JellyPanel.hpp"
#include "kinds/panels/LockedPanel.hpp"
#include "kinds/panels/PortalA.hpp"
#include "kinds/panels/PortalB.hpp"
#include "kinds/panels/RockPanel.hpp"
#include "kinds/walls/BlankSubPanel.hpp"
#include "kinds/walls/WallSubPanel.hpp"
#include "platform/core/SceneObject.hpp"

namespace game {

namespace {

// How a kind is added to a holder, and the skins it has by default.
struct Entry {
    KindCatalog::Factory add;
    // Stays null for an entry given no skin reader, which is why defaultSkins tests it before the
    // call.
    std::vector<std::string> (*skins)() = nullptr;
};

// T must be default constructible and have a skin member, since both functions build one with no
// arguments.
template <class T>
Entry make() {
    // The skins are read from a temporary T that never joins a holder, so whatever a kind's
    // constructor sets is the single source of its defaults. It also means these constructors have
    // to work without a holder or a running level.
    return {[](engine::SceneObject* holder) -> engine::Component* { return holder->addComponent<T>(); },
            [] { return T().skin; }};
}

// The tables are built on the first call and shared by all later ones, which avoids depending on
// the initialisation order of globals in other source files.
std::map<std::string, Entry>& registry(KindFamily f) {
    // The rows must stand in the order of the KindFamily enumerators (Piece, Panel, Wall), because
    // the enumerator's value is the array index. Order inside a row has no effect: the map sorts
    // by name, and the kind index comes from projectOrder.
    static std::map<std::string, Entry> maps[3] = {
        {{"NormalPiece", make<NormalPiece>()},
         {"HorizontalPiece", make<HorizontalPiece>()},
         {"VerticalPiece", make<VerticalPiece>()},
         {"BombPiece", make<BombPiece>()},
         {"SpecialFive", make<SpecialFive>()},
         {"SpecialSix", make<SpecialSix>()},
         {"LollipopPiece", make<LollipopPiece>()},
         {"LollipopPiece_2", make<LollipopPiece_2>()},
         {"MoveUpMonster", make<MoveUpMonster>()},
         {"ConiPiece", make<ConiPiece>()},
         {"CountDownBoom", make<CountDownBoom>()},
         {"PopPieceOff", make<PopPieceOff>()},
         {"PopPieceOn", make<PopPieceOn>()},
         {"TreasurePiece", make<TreasurePiece>()},
         {"APieceTemplate", make<APieceTemplate>()}},
        {{"BasicPanel", make<BasicPanel>()},
         {"BlockPanel", make<BlockPanel>()},
         {"EmptyPanel", make<EmptyPanel>()},
         {"EmptyNoFallingPanel", make<EmptyNoFallingPanel>()},
         {"LockedPanel", make<LockedPanel>()},
         {"JellyPanel", make<JellyPanel>()},
         {"RockPanel", make<RockPanel>()},
         {"FrostPanel", make<FrostPanel>()},
         {"FlowerpotPanel", make<FlowerpotPanel>()},
         {"PortalA", make<PortalA>()},
         {"PortalB", make<PortalB>()},
         {"ShadedPanel", make<ShadedPanel>()},
         {"ChristmasTreePanel", make<ChristmasTreePanel>()},
         {"ColorJellyPanel", make<ColorJellyPanel>()},
         {"ChocolatePanel", make<ChocolatePanel>()},
         {"BossPanel", make<BossPanel>()},
         {"FlowerPanel", make<FlowerPanel>()},
         {"RandomMonsterPanel", make<RandomMonsterPanel>()},
         {"APanelTemplate", make<APanelTemplate>()}},
        {{"BlankSubPanel", make<BlankSubPanel>()}, {"WallSubPanel", make<WallSubPanel>()}},
    };
    return maps[int(f)];
}

} // namespace

// Any family other than Piece or Panel falls through to the walls.
const std::vector<std::string>& KindOrder::of(KindFamily f) const {
    return f == KindFamily::Piece ? pieces : f == KindFamily::Panel ? panels : walls;
}

// The position of a name here is its kind index, so inserting or moving one shifts every index
// after it. The entries named in fixedPositions have to keep their places: RockPanel, for example,
// must remain the fifth panel to match index 4 there.
const KindOrder& KindCatalog::projectOrder() {
    static const KindOrder order{
        {"NormalPiece", "HorizontalPiece", "VerticalPiece", "BombPiece", "SpecialFive", "SpecialSix", "LollipopPiece_2",
         "MoveUpMonster", "ConiPiece", "LollipopPiece", "CountDownBoom", "PopPieceOff", "PopPieceOn", "TreasurePiece"},
        {"BasicPanel", "BlockPanel", "EmptyPanel", "EmptyNoFallingPanel", "RockPanel", "LockedPanel", "JellyPanel",
         "FrostPanel", "FlowerpotPanel", "ShadedPanel", "ChristmasTreePanel", "ColorJellyPanel", "ChocolatePanel",
         "BossPanel", "FlowerPanel", "RandomMonsterPanel", "PortalA", "PortalB"},
        {"BlankSubPanel", "WallSubPanel"},
    };
    return order;
}

// Each pair is an index and the names accepted at it. The two striped pieces are both accepted at
// 1 and at 2, so either may come first; the other indices accept a single name. These must be kept
// in step with projectOrder by hand, as nothing here compares the two.
const std::vector<std::pair<int, std::vector<std::string>>>& KindCatalog::fixedPositions(KindFamily family) {
    static const std::vector<std::pair<int, std::vector<std::string>>> pieces = {
        {0, {"NormalPiece"}},      {1, {"HorizontalPiece", "VerticalPiece"}}, {2, {"HorizontalPiece", "VerticalPiece"}},
        {7, {"MoveUpMonster"}},    {9, {"LollipopPiece"}},                    {11, {"PopPieceOff"}},
        {12, {"PopPieceOn"}}};
    static const std::vector<std::pair<int, std::vector<std::string>>> panels = {
        {0, {"BasicPanel"}},      {1, {"BlockPanel"}},  {4, {"RockPanel"}},
        {12, {"ChocolatePanel"}}, {14, {"FlowerPanel"}}, {15, {"RandomMonsterPanel"}}};
    // Walls have no fixed places, so they get an empty list, static so that the returned reference
    // stays valid.
    static const std::vector<std::pair<int, std::vector<std::string>>> none;
    return family == KindFamily::Piece ? pieces : family == KindFamily::Panel ? panels : none;
}

// Wider than the order alone: APieceTemplate and APanelTemplate are in the table but not in the
// order, and still count as known. The reverse also holds, so a name in the order with no class is
// known while isBuilt says false.
bool KindCatalog::isKnown(KindFamily family, const std::string& name) {
    const auto& names = projectOrder().of(family);
    return std::find(names.begin(), names.end(), name) != names.end() || registry(family).count(name) != 0;
}

bool KindCatalog::isBuilt(KindFamily family, const std::string& name) { return registry(family).count(name) != 0; }

engine::Component* KindCatalog::addKind(KindFamily family, const std::string& name, engine::SceneObject* holder) {
    auto& reg = registry(family);
    engine::Component* c = nullptr;
    if (auto it = reg.find(name); it != reg.end())
        c = it->second.add(holder);
    else if (family == KindFamily::Piece)
        c = holder->addComponent<PieceKindStandIn>(name);
    else if (family == KindFamily::Panel)
        c = holder->addComponent<PanelKindStandIn>(name);
    return c;
}

// An unknown name gives an empty list rather than an error.
std::vector<std::string> KindCatalog::defaultSkins(const std::string& pieceName) {
    const auto& reg = registry(KindFamily::Piece);
    const auto it = reg.find(pieceName);
    return it != reg.end() && it->second.skins ? it->second.skins() : std::vector<std::string>{};
}

std::string KindCatalog::spritePath(const std::string& set, const std::string& name) { return "Sprites/" + set + "/" + name; }

} // namespace game
