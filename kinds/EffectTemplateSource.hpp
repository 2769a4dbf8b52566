#pragma once
// A kind whose effect templates the level scene must provide besides its
// skins (the glows that fly into a new special, a boss's hit effects).
#include <string>
#include <vector>

namespace game {

class EffectTemplateSource {
public:
    virtual ~EffectTemplateSource() = default;
    virtual std::vector<std::string> effectTemplates() const = 0;
};

} // namespace game
