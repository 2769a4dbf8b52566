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
#include "kinds/pieces/KindTemplates.hpp"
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

const char* const kColours[] = {"blue", "yellow", "green", "red", "brown", "purple"};

std::vector<std::string> perColour(const std::string& set, const std::string& prefix) {
    std::vector<std::string> out;
    for (const char* c : kColours) out.push_back(KindCatalog::spritePath(set, prefix + c));
    return out;
}

std::vector<std::string> numbered(const std::string& set, const std::string& prefix, int count, bool twoDigits = false) {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) {
        std::string n = std::to_string(i);
        if (twoDigits && n.size() < 2) n = "0" + n;
        out.push_back(KindCatalog::spritePath(set, prefix + n));
    }
    return out;
}

// The skins of the goal and obstacle pieces; false for other kinds.
bool obstacleSkin(const std::string& name, PieceDefinition& k) {
    if (name == "LollipopPiece") k.skin = {KindCatalog::spritePath("pieces", "lollipop")};
    else if (name == "LollipopPiece_2") k.skin = {KindCatalog::spritePath("pieces", "lollipop_wrapped")};
    else if (name == "MoveUpMonster") k.skin = perColour("pieces", "climbing_monster_");
    else if (name == "ConiPiece") k.skin.assign(std::size(kColours), KindCatalog::spritePath("pieces", "coin_piece"));
    else if (name == "CountDownBoom") k.skin = perColour("pieces", "countdown_bomb_");
    else if (name == "PopPieceOff") k.skin = perColour("pieces", "pop_off_");
    else if (name == "PopPieceOn") k.skin = perColour("pieces", "pop_on_");
    else if (name == "TreasurePiece") k.skin = perColour("pieces", "treasure_");
    else return false;
    return true;
}

// Default scene values of the piece kinds.
void pieceDefaults(const std::string& name, PieceDefinition& k) {
    if (name == "NormalPiece") {
        k.skin = perColour("pieces", "candy_");
        k.skin.push_back(KindCatalog::spritePath("pieces", "candy_egg"));
        k.skin.push_back(KindCatalog::spritePath("pieces", "candy_hatched"));
        k.scorePerCube = 20;
        return;
    }
    if (obstacleSkin(name, k)) return; // these kinds set their own flags
    k.isSpecial = true;
    if (name == "HorizontalPiece") k.skin = perColour("pieces", "striped_h_");
    else if (name == "VerticalPiece") k.skin = perColour("pieces", "striped_v_");
    else if (name == "BombPiece") k.skin = perColour("pieces", "bomb_");
    else if (name == "SpecialFive") k.skin = {KindCatalog::spritePath("pieces", "colour_bomb")};
    else if (name == "SpecialSix") k.skin = {KindCatalog::spritePath("pieces", "six_match")};
    const bool madeByMatch = name == "HorizontalPiece" || name == "VerticalPiece" || name == "BombPiece" ||
                             name == "SpecialFive" || name == "SpecialSix";
    k.createdByMatch = madeByMatch;
    // Every cell a special's run, power or combination clears scores this.
    if (madeByMatch) k.scorePerCube = 60;
}

// Default scene values of the panel kinds.
void panelDefaults(const std::string& name, PanelDefinition& k) {
    auto one = [](const std::string& n) { return std::vector<std::string>{KindCatalog::spritePath("panels", n)}; };
    if (name == "BasicPanel") {
        k.hasNoSkin = true;
        k.defaultStrength = 0;
    } else if (name == "BlockPanel") {
        // The border kind: its strength is the border shape code 1..40.
        k.skin = numbered("panels", "border_", 40, true);
        k.hasStartingPiece = false;
        k.hasDefaultPanel = false;
    } else if (name == "EmptyPanel" || name == "EmptyNoFallingPanel") {
        k.hasNoSkin = true;
        k.hasStartingPiece = false;
        k.hasDefaultPanel = false;
        k.defaultStrength = 0;
    } else if (name == "LockedPanel") {
        k.skin = one("lock");
        k.isInFront = true;
    } else if (name == "JellyPanel") {
        k.skin = numbered("panels", "jelly_", 2);
        k.hasStartingPiece = false;
    } else if (name == "RockPanel") {
        k.skin = numbered("panels", "rock_", 4);
        k.hasStartingPiece = false;
        k.defaultStrength = 3;
    } else if (name == "FrostPanel") {
        k.skin = numbered("panels", "frost_", 3);
        k.isInFront = true;
    } else if (name == "FlowerpotPanel") {
        k.skin = one("flowerpot");
        k.hasStartingPiece = false;
    } else if (name == "ShadedPanel") {
        k.skin = numbered("panels", "shade_", 2);
    } else if (name == "ChristmasTreePanel") {
        // Fuller with every point taken: plain at 3, baubles at 2, lit at its last.
        k.skin = {KindCatalog::spritePath("panels", "tree_3"), KindCatalog::spritePath("panels", "tree_2"),
                  KindCatalog::spritePath("panels", "tree_1")};
        k.hasStartingPiece = false;
    } else if (name == "ColorJellyPanel") {
        for (const char* c : kColours) k.skin.push_back(KindCatalog::spritePath("panels", std::string("colour_jelly_") + c));
    } else if (name == "ChocolatePanel") {
        k.skin = numbered("panels", "chocolate_", 2);
        k.hasStartingPiece = false;
    } else if (name == "BossPanel") {
        k.skin = one("boss_cell");
        k.hasStartingPiece = false;
    } else if (name == "FlowerPanel") {
        k.skin = numbered("panels", "flower_", 2);
        k.hasStartingPiece = false;
    } else if (name == "RandomMonsterPanel") {
        k.skin = numbered("panels", "wandering_monster_", 3);
        k.isInFront = true;
    } else if (name == "PortalA") {
        k.skin = one("portal_in");
    } else if (name == "PortalB") {
        k.skin = one("portal_out");
    }
}

void wallDefaults(const std::string& name, SubPanelDefinition& k) {
    if (name == "BlankSubPanel") {
        k.hasNoSkin = true;
    } else if (name == "WallSubPanel") {
        k.skin = numbered("walls", "wall_", 3);
        k.defaultStrength = 1;
    }
}

template <class T>
KindCatalog::Factory make() {
    return [](engine::SceneObject* holder) -> engine::Component* { return holder->addComponent<T>(); };
}

std::map<std::string, KindCatalog::Factory>& registry(KindFamily f) {
    static std::map<std::string, KindCatalog::Factory> maps[3] = {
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

const std::vector<std::string>& KindOrder::of(KindFamily f) const {
    return f == KindFamily::Piece ? pieces : f == KindFamily::Panel ? panels : walls;
}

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

const std::vector<std::pair<int, std::vector<std::string>>>& KindCatalog::fixedPositions(KindFamily family) {
    static const std::vector<std::pair<int, std::vector<std::string>>> pieces = {
        {0, {"NormalPiece"}},      {1, {"HorizontalPiece", "VerticalPiece"}}, {2, {"HorizontalPiece", "VerticalPiece"}},
        {7, {"MoveUpMonster"}},    {9, {"LollipopPiece"}},                    {11, {"PopPieceOff"}},
        {12, {"PopPieceOn"}}};
    static const std::vector<std::pair<int, std::vector<std::string>>> panels = {
        {0, {"BasicPanel"}},      {1, {"BlockPanel"}},  {4, {"RockPanel"}},
        {12, {"ChocolatePanel"}}, {14, {"FlowerPanel"}}, {15, {"RandomMonsterPanel"}}};
    static const std::vector<std::pair<int, std::vector<std::string>>> none;
    return family == KindFamily::Piece ? pieces : family == KindFamily::Panel ? panels : none;
}

bool KindCatalog::isKnown(KindFamily family, const std::string& name) {
    const auto& names = projectOrder().of(family);
    return std::find(names.begin(), names.end(), name) != names.end() || registry(family).count(name) != 0;
}

bool KindCatalog::isBuilt(KindFamily family, const std::string& name) { return registry(family).count(name) != 0; }

void KindCatalog::registerKind(KindFamily family, const std::string& name, Factory factory) {
    registry(family)[name] = std::move(factory);
}

engine::Component* KindCatalog::addKind(KindFamily family, const std::string& name, engine::SceneObject* holder) {
    auto& reg = registry(family);
    engine::Component* c = nullptr;
    if (auto it = reg.find(name); it != reg.end())
        c = it->second(holder);
    else if (family == KindFamily::Piece)
        c = holder->addComponent<PieceKindStandIn>(name);
    else if (family == KindFamily::Panel)
        c = holder->addComponent<PanelKindStandIn>(name);
    if (auto* p = dynamic_cast<PieceDefinition*>(c)) pieceDefaults(name, *p);
    if (auto* p = dynamic_cast<PanelDefinition*>(c)) panelDefaults(name, *p);
    if (auto* p = dynamic_cast<SubPanelDefinition*>(c)) wallDefaults(name, *p);
    return c;
}

std::vector<std::string> KindCatalog::defaultSkins(const std::string& pieceName) {
    PieceKindStandIn scratch(pieceName);
    pieceDefaults(pieceName, scratch);
    return scratch.skin;
}

std::string KindCatalog::spritePath(const std::string& set, const std::string& name) { return "Sprites/" + set + "/" + name; }

} // namespace game
