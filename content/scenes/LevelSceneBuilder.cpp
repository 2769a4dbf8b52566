/*
 * Turns a level file into a running scene. Registration only stores a callback per level number;
 * the file is read when that scene is built. The board comes first: cameras, holders with the
 * level's kinds, then the board object with its managers. Meanwhile one list of sprite names is
 * gathered and finally handed to the sprite templates. The HUD follows, because it needs the
 * finished board object, and the tutorial part comes last.
 */
#include "content/scenes/LevelSceneBuilder.hpp"

#include "board/BoardLayout.hpp"
#include "board/GameManager.hpp"
#include "level/LevelFile.hpp"
#include "board/PanelDefinition.hpp"
#include "board/PieceDefinition.hpp"
#include "board/RunningLevel.hpp"
#include "board/SubPanelDefinition.hpp"
#include "board/VisualManager.hpp"
#include "content/scenes/BoardSceneParts.hpp"
#include "content/scenes/GoalCellMarks.hpp"
#include "content/scenes/GuideOverlay.hpp"
#include "content/scenes/LevelHud.hpp"
#include "content/scenes/PieceTemplates.hpp"
#include "content/scenes/SpriteTemplates.hpp"
#include "kinds/EffectTemplateSource.hpp"
#include "kinds/KindCatalog.hpp"
#include "level/GameUIManager.hpp"
#include "level/WinningConditions.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/io/AppPaths.hpp"
#include "platform/render/Camera.hpp"
#include "tutorial/GuideManager.hpp"

namespace content {

using game::KindCatalog;
using game::KindFamily;

namespace {

// The second camera has depth 1 and draws just the UI layer, over the main camera's picture.
void addCameras() {
    engine::Engine& e = engine::Engine::get();
    engine::SceneObject* main = e.create("Main Camera");
    main->setTag("MainCamera");
    main->transform().setPosition({0, 0, -50});
    main->addComponent<engine::Camera>();

    engine::SceneObject* ui = e.create("UI Camera");
    ui->setLayer(engine::Layers::UI);
    ui->transform().setPosition({0, 0, -50});
    auto* cam = ui->addComponent<engine::Camera>();
    cam->setDepth(1);
    cam->setCullingMask(engine::Layers::mask(engine::Layers::UI));
    // Clearing here would wipe out the board already drawn beneath the UI.
    cam->setClearsBackground(false);
}

// Creates one holder and adds the family's kinds to it in the level's order, appending the sprite
// names they use to `skins`. Names are not checked for duplicates.
engine::SceneObject* addHolder(const char* name, KindFamily family, const game::LevelFile& level,
                               std::vector<std::string>& skins) {
    engine::SceneObject* holder = engine::Engine::get().create(name);
    const char* key = family == KindFamily::Piece ? "pieces" : family == KindFamily::Panel ? "panels" : "walls";
    for (const std::string& kindName : level.order.of(family)) {
        engine::Component* kind = KindCatalog::addKind(family, kindName, holder);
        // A name the catalog gives no component for is skipped silently; the rest of the level is
        // still built.
        if (!kind) continue;
        // Both keys are tested before indexing because `level` is const and cannot gain a missing
        // entry. A kind without values keeps its defaults. This comes before the skins are read,
        // so the list holds the names left after the level's values are applied.
        if (level.kinds.contains(key) && level.kinds[key].contains(kindName))
            game::applyKindValues(*kind, family, level.kinds[key][kindName]);
        if (auto* p = dynamic_cast<game::PieceDefinition*>(kind)) skins.insert(skins.end(), p->skin.begin(), p->skin.end());
        // Tested apart from the piece and panel types, so one kind can add both its skin and its
        // effects.
        if (auto* fx = dynamic_cast<game::EffectTemplateSource*>(kind)) {
            // Held in a local so that `begin()` and `end()` belong to the same vector.
            const std::vector<std::string> effects = fx->effectTemplates();
            skins.insert(skins.end(), effects.begin(), effects.end());
        }
        if (auto* p = dynamic_cast<game::PanelDefinition*>(kind)) skins.insert(skins.end(), p->skin.begin(), p->skin.end());
        if (auto* p = dynamic_cast<game::SubPanelDefinition*>(kind)) skins.insert(skins.end(), p->skin.begin(), p->skin.end());
    }
    return holder;
}

void dressVisuals(game::VisualManager& vm, std::vector<std::string>& skins) {
    vm.defaultSquareBackPanel = {KindCatalog::spritePath("board", "tile_light"), KindCatalog::spritePath("board", "tile_dark")};
    // Not added to `skins` below, since the square pair already lists this tile; a different
    // picture here would need its own entry.
    vm.defaultAltSquareBackPanel = KindCatalog::spritePath("board", "tile_dark");
    vm.defaultHexBackPanel = KindCatalog::spritePath("board", "tile_hex");
    skins.insert(skins.end(), vm.defaultSquareBackPanel.begin(), vm.defaultSquareBackPanel.end());
    skins.push_back(vm.defaultHexBackPanel);
}

} // namespace

// Level 12 gives "levels/12.json" under the content folder. Whether the file exists shows only
// when it is read.
std::string levelFilePath(int levelNumber) {
    return engine::AppPaths::contentPath("levels/" + std::to_string(levelNumber) + ".json").string();
}

// `ownComponents` may be empty. It runs once the board object has its game manager, layout and
// visuals, but before the board parts are added, so it can rely on the first three.
game::GameManager* buildLevelBoard(const game::LevelFile& level, const std::function<void(engine::SceneObject*)>& ownComponents) {
    engine::Engine& e = engine::Engine::get();
    addCameras();
    std::vector<std::string> skins;
    engine::SceneObject* pieces = addHolder("PieceManager", KindFamily::Piece, level, skins);
    engine::SceneObject* panels = addHolder("PanelManager", KindFamily::Panel, level, skins);
    engine::SceneObject* walls = addHolder("SubPanelManager", KindFamily::Wall, level, skins);

    engine::SceneObject* boardObject = e.create(game::RunningLevel::gmPanelName);
    // The pieces hang under their kinds' holders: the holders ride on the
    // board object, so the intro slides pieces, tiles and walls in together.
    for (engine::SceneObject* holder : {pieces, panels, walls}) holder->setParent(boardObject);
    auto* gm = boardObject->addComponent<game::GameManager>();
    game::applyGameManagerValues(*gm, level.gameManager);
    // Set after the level's values, so those cannot replace the holders made here.
    gm->pieceManager = pieces;
    gm->panelManager = panels;
    gm->subPanelManager = walls;
    auto* layout = boardObject->addComponent<game::BoardLayout>();
    // `level.layout` must be set, as it is dereferenced without a test.
    game::applyLayout(*layout, *level.layout);
    dressVisuals(*boardObject->addComponent<game::VisualManager>(), skins);
    if (ownComponents) ownComponents(boardObject);
    addBoardParts(boardObject, *gm);
    ensurePieceTemplates();
    // Comes after the three holders and `dressVisuals`, when `skins` is complete.
    ensureSpriteTemplates(skins);
    return gm;
}

// When the file cannot be read, the error is logged, "LevelScene" is loaded if registered, and
// false is returned before anything is built.
bool buildLevelScene(const std::string& filePath, int levelNumber) {
    engine::Engine& e = engine::Engine::get();
    const game::LevelLoad load = game::readLevelFile(filePath, levelNumber);
    if (!load.level) {
        engine::Log::error(load.error);
        if (e.hasScene("LevelScene")) e.loadScene("LevelScene");
        return false;
    }
    const game::LevelFile& level = *load.level;
    // Capturing by reference is fine because the callback runs inside this call, while `load`
    // still owns the level.
    game::GameManager* gm = buildLevelBoard(level, [&level](engine::SceneObject* boardObject) {
        auto* goals = boardObject->addComponent<game::WinningConditions>();
        // The level intro starts the game; a level file may still ask otherwise.
        goals->startGameImmediately = false;
        game::applyGoalValues(*goals, level.goals);
        boardObject->addComponent<game::GameUIManager>()->levelFile = level.path;
        boardObject->addComponent<GoalCellMarks>();
    });
    engine::SceneObject* boardObject = gm->gameObject();
    buildLevelHud(boardObject); // the HUD, dialogs and intro shared by every level
    // Must follow `buildLevelHud`, which makes the "UI Root" looked up here. A level without a
    // tutorial gets a guide manager with teaching switched off.
    if (level.tutorial)
        buildGuideOverlay(boardObject, engine::Engine::get().find("UI Root"));
    else
        boardObject->addComponent<game::GuideManager>()->teaches = false;
    return true;
}

// Both ends are included, and `first` above `last` registers nothing.
void registerLevelScenes(engine::Engine& engine, int first, int last) {
    for (int n = first; n <= last; ++n) {
        const std::string name = std::to_string(n);
        // Names already taken are left alone, so overlapping ranges can be registered in turn.
        if (engine.hasScene(name)) continue;
        // `n` is captured by value because the callback outlives the loop.
        engine.registerScene(name, 2 + n, [n] { buildLevelScene(levelFilePath(n), n); });
    }
}

} // namespace content
