#pragma once
// Waits a second before its first frame and then does nothing more.
#include "platform/core/Component.hpp"

namespace game {

class MyProfilePicture : public engine::Component {
public:
    MyProfilePicture();
    void start() override;
};

} // namespace game
