#pragma once
// The more-apps page built from sprites shipped with the game: one row
// (ListItem) per sprite of the sprite set `loadpath`, each sprite named by
// the app's title, a comma and its store package id
// ("Pet Parade,com.example.petparade"). The page slides in from below
// (showMoreAppPanel) and back out (closeMoreAppPanel, or Escape while it is
// open), 0.5 s each way; it is hidden while out of sight.
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/Sprite.hpp"

namespace game::promo {

class ListItem;

class MoreApp : public engine::Component {
public:
    static inline engine::Ref<MoreApp> Instance;

    std::string loadpath;                          // the sprite set of the apps
    engine::Ref<engine::SceneObject> itemPrefab;   // a hidden row carrying a ListItem
    engine::Ref<engine::SceneObject> listview;     // the rows' parent, carrying a Grid
    std::vector<engine::SpritePtr> sprites;
    std::vector<engine::Ref<ListItem>> items;
    char splitchar = ',';
    engine::Vec3 showPos{0, 0, 0};
    engine::Vec3 closePos{0, -800, 0};
    // Optional: the veil the page dims what lies under it with. It stands
    // while the page is up and goes as the page starts to slide out: as the
    // page's child it would otherwise slide down with it and stop short,
    // a dark band at the screen's bottom until the page hides.
    engine::Ref<engine::SceneObject> veil;

    MoreApp();
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void showMoreAppPanel();
    void closeMoreAppPanel();
    // Shown, or still sliding out.
    bool isOpen() const;

private:
    void buildRows();
    bool built_ = false;
};

} // namespace game::promo
