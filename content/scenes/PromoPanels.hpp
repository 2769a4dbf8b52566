#pragma once
// The promotion pages of the menu: the more-apps page (the menu's "More"
// button, slot kMorePanel) and the cross-promotion window, which lives on a
// UI layer of its own above the menu and survives scene loads.
//
// Paths the tests use:
//   UI Root/MorePanel/View/Content/<n>   the list's items (Icon, Name, Button)
//   UI Root/MorePanel/Close              the page's close button
//   UI Root/MorePanel/OurGames           opens the page of the shipped games
//   UI Root/MoreAppsShipped/List/<title> its rows (Icon, Name, Install)
//   Promo Root/PromoWindow/Picture, Play, Ok, Close   the window
namespace engine {
class SceneObject;
}

namespace content {

// The page (hidden) and, beside it under `uiRoot`, the object named
// kMoreAppsController that carries its MoreAppsHandler.
inline constexpr const char* kMoreAppsController = "MoreApps";
// The page of the games shipped with this one (MoreApp), beside the page.
inline constexpr const char* kShippedAppsPage = "MoreAppsShipped";
engine::SceneObject* buildMoreAppsPanel(engine::SceneObject* uiRoot);
// Makes the controller and its window (a copy made later destroys itself).
void buildCrossPromo();

} // namespace content
