#pragma once
// The stack of panel layers of a cell (bottom first; the top layer is last, never empty).
//
// The top layer's kind answers the cell's seven questions. Hits and splashes
// wear the top layer down; a used-up layer is removed and the one beneath
// comes to the top (its onPanelCreate runs), and a last layer gives way to the
// basic kind at strength 0. Drawing puts, relative to the game manager object
// (s = cell size): front objects at z -(5 + s), back objects at +(5 + s) and
// the cell's default tile at +(10 + s).
#include <string>
#include <vector>

#include "board/PanelInfo.hpp"

namespace game {

class Board;
class PanelDefinition;
class GameManager;

class BoardPanel {
public:
    static constexpr const char* panelPoolName = "Panels";

    Board* master = nullptr;
    engine::Ref<engine::SceneObject> defaultPanel;
    std::vector<PanelInfo> pi;

    // One layer of that kind and strength; nothing is drawn yet.
    BoardPanel(PanelDefinition* newDefinition, int strength, Board* myMaster);

    // --- the top layer
    PanelDefinition* pnd() const { return pi.back().pnd; }
    // Also marks the cell active and tells the manager the board changed.
    void setPnd(PanelDefinition* value);
    int durability() const { return pi.back().durability; }
    void setDurability(int value) { pi.back().durability = value; }
    engine::Ref<engine::SceneObject>& backPanel() { return pi.back().backPanel; }
    engine::Ref<engine::SceneObject>& frontPanel() { return pi.back().frontPanel; }

    void setType(PanelDefinition* newDefinition, int strength);
    template <class T> void setType(int strength) { setType(kindOnHolder<T>(), strength); }
    void setStrength(int strength);
    void addType(PanelDefinition* newDefinition, int strength, bool addToExisting, bool reOrder);
    void addType(PanelDefinition* newDefinition, int strength) { addType(newDefinition, strength, true, true); }
    template <class T> void addType(int strength) { addType(kindOnHolder<T>(), strength); }
    template <class T> void addType(int strength, bool addToExisting, bool reOrder) {
        addType(kindOnHolder<T>(), strength, addToExisting, reOrder);
    }
    void reorderMultiPanelsList();
    void initPanels();
    // What initPanels does to a stack that is drawn already, once the pieces
    // are in: a top layer that holds no piece empties its cell, and its kind
    // hears again that it stands (a kind may list its partners only then).
    void settleOnPieces();
    void createPanels();
    void destroyPanels();
    bool gotHit();
    bool splashDamage();
    bool splashDamageFromMatch(Board* matched);
    void ForceDestroyPanels();
    // Removes that layer unless its kind is the basic kind (nothing calls it in play).
    void ForceDestroySpecialPanelInfo(const PanelInfo* layer);
    void onPanelCreate();
    void onPanelDestroy();

    bool allowsGravity();
    bool isMatchable();
    bool isSwitchable();
    bool isDestructible();
    bool isStealable();
    bool isFillable();
    bool isSolid();

    // Drawing steps of createPanels, for the layer being drawn.
    void createFrontPanel();
    void createBackPanel();
    void createDefaultPanel();
    std::string GetPrefab() const;
    void attachPanelScript();

private:
    enum class Damage { Hit, Splash, SplashAt };
    bool damage(Damage how, Board* board);
    void removeUsedTopLayer();
    void destroyLayerObjects(PanelInfo& layer);
    engine::SceneObject* makeLayerObject(const PanelInfo& layer, float depth);
    bool isBasic(const PanelDefinition* pd) const;
    void clearBarredPiece();
    template <class T> PanelDefinition* kindOnHolder() const;

    // The layer createPanels is drawing and whether layers lie above it.
    size_t drawing_ = 0;
};

} // namespace game

#include "board/GameManager.hpp"

template <class T>
game::PanelDefinition* game::BoardPanel::kindOnHolder() const {
    GameManager* g = currentGameManager();
    return g && g->panelManager ? g->panelManager->getComponent<T>() : nullptr;
}
