#pragma once
// The exit dialog's look: one of three banners, chosen at random each time
// the dialog opens, with its own opening and closing clip.
#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace engine {
class Label;
}

namespace game {

class ExitRandomAnimation : public engine::Component {
public:
    std::vector<std::string> app_urls;
    std::vector<engine::Ref<engine::SceneObject>> banners;
    engine::Ref<engine::Label> banner_url;

    void randomAnimation();
    void ChangeBannerBg(int num);
    void randomAnimation_close();
};

} // namespace game
