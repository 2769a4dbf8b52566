/*
 * Builds lists of template paths for kind constructors, passing every name through
 * KindCatalog::spritePath so the path format is defined once.
 */
#include "kinds/KindSkins.hpp"

#include "kinds/KindCatalog.hpp"

namespace game::skins {

namespace {
// The order sets the colour slots: slot 0 is blue, slot 5 purple.
const char* const kColours[kColourCount] = {"blue", "yellow", "green", "red", "brown", "purple"};
}

std::vector<std::string> perColour(const std::string& set, const std::string& prefix) {
    std::vector<std::string> out;
    for (const char* c : kColours) out.push_back(KindCatalog::spritePath(set, prefix + c));
    return out;
}

std::vector<std::string> numbered(const std::string& set, const std::string& prefix, int count, bool twoDigits) {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) {
        std::string n = std::to_string(i);
        // With two digits 7 becomes "07" while 40 stays as it is.
        if (twoDigits && n.size() < 2) n = "0" + n;
        out.push_back(KindCatalog::spritePath(set, prefix + n));
    }
    return out;
}

std::vector<std::string> one(const std::string& set, const std::string& name) { return {KindCatalog::spritePath(set, name)}; }

} // namespace game::skins
