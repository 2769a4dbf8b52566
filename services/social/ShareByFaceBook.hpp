#pragma once
// The share button: the store link and the player's stage through the
// system share sheet.
#include <string>

#include "platform/core/Component.hpp"

namespace game {

class ShareByFaceBook : public engine::Component {
public:
    ShareByFaceBook();
    void ShareButton();
    // The text shared for the stored level number n (stage n + 1).
    static std::string shareText(int levelNumber);
};

} // namespace game
