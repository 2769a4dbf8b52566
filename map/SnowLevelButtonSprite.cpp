#include "map/SnowLevelButtonSprite.hpp"

#include <charconv>

#include "map/FrontKit.hpp"
#include "map/PanelPlay.hpp"
#include "map/PanelSnow.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/Button.hpp"
#include "state/Commondata.hpp"
#include "state/GameDataManager.hpp"

namespace game {

// Each copy answers its own clicks (a copied binding would still name the template).
void SnowLevelButtonSprite::awake() {
    registerMethod("snowLevelBtnClk", [this] { snowLevelBtnClk(); });
    if (auto* b = getComponent<engine::Button>()) b->onClick().addListener([self = engine::Ref<SnowLevelButtonSprite>(this)] {
        if (self) self->snowLevelBtnClk();
    });
}

void SnowLevelButtonSprite::snowLevelBtnClk() {
    // A swipe that began on a button carries the button along under the pointer: that is no click.
    if (const auto* grid = gameObject()->getComponentInParent<PanelSnow>(); grid && grid->swiping()) return;
    openPlayPanel(gameObject()->name(), shieldLayer);
}

void SnowLevelButtonSprite::openPlayPanel(const std::string& levelName, const engine::Ref<engine::SceneObject>& shield) {
    int level = 0;
    const auto [rest, ec] = std::from_chars(levelName.data(), levelName.data() + levelName.size(), level);
    if (ec != std::errc() || rest != levelName.data() + levelName.size() || level < 1 || level > Commondata::GameTotalLevelNumber) {
        engine::Log::error("\"" + levelName + "\" is no level to play");
        return;
    }
    Commondata::isGotoPlayPanel = true;
    if (GameDataManager* hub = GameDataManager::Instance.get()) hub->setLevelNumber(level);
    if (engine::SceneObject* o = front::underUiRoot("PanelPlay"))
        if (auto* play = o->getComponent<PanelPlay>()) {
            play->setPanelLevelNum();
            play->PlayMoveIn();
        }
    front::show(shield, true);
}

} // namespace game
