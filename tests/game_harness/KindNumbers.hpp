#pragma once
// Kind numbers (the holders' indices, as level files write them) looked up by
// class name in the catalogue's order, so that no test writes one by hand.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "kinds/KindCatalog.hpp"

namespace testing_support {

inline int kindNumber(game::KindFamily family, const std::string& name) {
    const auto& names = game::KindCatalog::projectOrder().of(family);
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) throw std::invalid_argument("no kind " + name + " in the catalogue");
    return int(it - names.begin());
}
inline int pieceKind(const std::string& name) { return kindNumber(game::KindFamily::Piece, name); }
inline int panelKind(const std::string& name) { return kindNumber(game::KindFamily::Panel, name); }
inline int wallKind(const std::string& name) { return kindNumber(game::KindFamily::Wall, name); }

} // namespace testing_support
