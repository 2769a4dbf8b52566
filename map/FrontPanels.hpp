#pragma once
// The panels other parts of the game build for the menu and the map: the
// shops, the pet screens, the daily features and the social and more-apps
// pages. Each part registers a factory for its slot at start-up; the scene
// builders ask for every slot they have a button for (the map for a panel
// only its own button opens: when that button first opens it), wire what
// comes back (hidden) to the button's controller, and leave the button doing
// nothing when the slot is still empty.
//
// What a panel can count on: the map's Escape closes it by sending it
// "CLoseLayer", "CloseMyself" or "ShopHide" (the first it handles; one that
// handles none is hidden), so a panel that stops the map's scrolling or sets
// a flag undoes it there. A panel shown by a bottom-bar button finds
// GameData::isPanelOpen set and clears it when it closes. The daily reward's
// panel is sent "ShowIfDue" when the map opens while GameData::rewardPanel is
// set, and decides itself whether to show.
#include <functional>
#include <string>

namespace engine {
class SceneObject;
}

namespace game::front {

// The slots the menu and the map ask for.
inline constexpr const char* kShopPanel = "ShopPanel";       // coins and boosters
inline constexpr const char* kPetPanel = "PetPanel";         // the pet list and upgrades
inline constexpr const char* kBuyPetsPanel = "BuyPetsPanel"; // the pet draw
inline constexpr const char* kMorePanel = "MorePanel";       // more apps
inline constexpr const char* kDailyReward = "DailyReward";
inline constexpr const char* kLuckyWheel = "LuckyWheel";
inline constexpr const char* kMissions = "Missions";
inline constexpr const char* kMilestones = "Milestones";
inline constexpr const char* kSnowPanel = "SnowPanel";
inline constexpr const char* kSocial = "Social";

// Builds the panel under `uiRoot` and returns its root object.
using PanelFactory = std::function<engine::SceneObject*(engine::SceneObject* uiRoot)>;

void registerPanel(const std::string& slot, PanelFactory factory);
// The slot's panel, built and hidden; null when nobody registered the slot.
engine::SceneObject* buildPanel(const std::string& slot, engine::SceneObject* uiRoot);

} // namespace game::front
