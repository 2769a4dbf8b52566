#pragma once
// The sprite lists a kind names as its default skins (template paths under
// "Sprites/<set>/").
#include <string>
#include <vector>

namespace game::skins {

// One sprite per colour slot: <prefix>blue, <prefix>yellow, ... (six colours).
std::vector<std::string> perColour(const std::string& set, const std::string& prefix);
// <prefix>1 .. <prefix>count (two digits with `twoDigits`: 01, 02, ...).
std::vector<std::string> numbered(const std::string& set, const std::string& prefix, int count, bool twoDigits = false);
// The one sprite `name`.
std::vector<std::string> one(const std::string& set, const std::string& name);
// How many colour slots the per-colour skins have.
inline constexpr int kColourCount = 6;

} // namespace game::skins
