#pragma once
// The input component of a piece object; it knows the cell it stands in.
// (The press, drag and tap handling is added with the swap.)
#include <array>

#include "platform/core/Component.hpp"

namespace game {

class PieceTracker : public engine::Cloneable<PieceTracker> {
public:
    std::array<int, 2> arrayRef{0, 0};
    int x() const { return arrayRef[0]; }
    int y() const { return arrayRef[1]; }
};

} // namespace game
