#pragma once
// The project-wide kind order of the three holder objects. Each kind sets its
// own default scene values (skins, flags, strengths) where it is constructed.
// Every level uses this one order; a level file only overrides scene values
// of the kinds it needs different.
//
// Piece holder (index = kind index):
//   0 NormalPiece      1 HorizontalPiece  2 VerticalPiece   3 BombPiece
//   4 SpecialFive      5 SpecialSix       6 LollipopPiece_2 7 MoveUpMonster
//   8 ConiPiece        9 LollipopPiece   10 CountDownBoom  11 PopPieceOff
//  12 PopPieceOn      13 TreasurePiece
//   Fixed by the board: 0, 1/2 (the striped pair), 7, 9, 11, 12. The match
//   pass asks from the highest index down, so the makers of specials rise with
//   the strictness of their pattern (striped < bomb < colour bomb < six-match).
// Panel holder:
//   0 BasicPanel   1 BlockPanel (the border kind, passed over by the row booster)
//   2 EmptyPanel   3 EmptyNoFallingPanel   4 RockPanel (laid by the bear's attack)
//   5 LockedPanel  6 JellyPanel   7 FrostPanel   8 FlowerpotPanel   9 ShadedPanel
//  10 ChristmasTreePanel  11 ColorJellyPanel  12 ChocolatePanel  13 BossPanel
//  14 FlowerPanel  15 RandomMonsterPanel  16 PortalA  17 PortalB
//   Fixed by the board: 0, 1, 4, 12, 14, 15.
// Wall holder:
//   0 BlankSubPanel (an open edge)   1 WallSubPanel
//
// A name of the order with no class here is added as a stand-in
// (PieceKindStandIn, PanelKindStandIn) so the indices never shift; the level
// loader refuses a level that places one or sets a goal it would count.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class SceneObject;
class Component;
} // namespace engine

namespace game {

class PieceDefinition;
class PanelDefinition;
class SubPanelDefinition;

enum class KindFamily { Piece, Panel, Wall };

struct KindOrder {
    std::vector<std::string> pieces, panels, walls;
    const std::vector<std::string>& of(KindFamily f) const;
};

class KindCatalog {
public:
    // The order every level uses.
    static const KindOrder& projectOrder();
    // The kinds the board takes from fixed places: (index, allowed class names).
    static const std::vector<std::pair<int, std::vector<std::string>>>& fixedPositions(KindFamily family);
    static bool isKnown(KindFamily family, const std::string& name);
    // True when the kind has its class here (not a stand-in).
    static bool isBuilt(KindFamily family, const std::string& name);

    // Adds the kind to the holder with its default scene values.
    static engine::Component* addKind(KindFamily family, const std::string& name, engine::SceneObject* holder);
    // How a kind is added to a holder.
    using Factory = std::function<engine::Component*(engine::SceneObject* holder)>;

    // The skins a piece kind has unless a level gives it others.
    static std::vector<std::string> defaultSkins(const std::string& pieceName);

    // "Sprites/<set>/<name>": the template path of a sprite of content/art.
    static std::string spritePath(const std::string& set, const std::string& name);
};

} // namespace game
