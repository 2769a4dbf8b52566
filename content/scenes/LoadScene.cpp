// The loading scene: the game's title over the map art and the loading bar.
#include "content/scenes/FrontScenes.hpp"
#include "content/scenes/PromoPanels.hpp"
#include "content/scenes/LevelHudKit.hpp"
#include "map/LoadSceneScript.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/ProgressBar.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UISprite.hpp"

namespace content {

using namespace engine;

void buildLoadScene() {
    SceneObject* ui = front::beginScene("music_menu");
    front::background(ui);
    // The promotion picture downloads while the bar fills (the menu's copy stands down).
    buildCrossPromo();
    const hud::Look title{Color::rgb8(255, 236, 140), Color::rgb8(170, 40, 110), 3, true};
    hud::label("Title", ui, "Candy Grove", 56, {0, 150}, {440, 90}, 5, title);
    SceneObject* loading = hud::node("Loading", ui, {0, -250});
    hud::label("Caption", loading, "Loading...", 26, {0, 40}, {300, 40}, 5);
    UISprite* track = hud::frame("Slider", loading, "progress_frame", {0, 0}, {320, 34}, 3);
    UISprite* fill = hud::frame("Fill", track->gameObject(), "progress_fill", {0, 0}, {312, 26}, 4);
    fill->setType(SpriteType::Filled);
    fill->setFillDirection(FillDirection::Horizontal);
    auto* bar = track->gameObject()->addComponent<ProgressBar>();
    bar->setForeground(fill);
    bar->setValue(0);
    track->gameObject()->addComponent<game::LoadSceneScript>();
}

} // namespace content
