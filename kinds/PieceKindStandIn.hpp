#pragma once
// Holds the place on the holder of a piece kind that has no class: it shows
// the kind's skins and answers class tests with the kind's name, but accepts
// no run and has no power.
#include <string>

#include "board/PieceDefinition.hpp"

namespace game {

class PieceKindStandIn : public PieceDefinition {
public:
    explicit PieceKindStandIn(std::string standsFor) : standsFor_(std::move(standsFor)) {
        isSpecial = true;
        createdByMatch = false;
    }
    std::string kindClass() const override { return standsFor_; }
    bool matchConditions(int, int, std::vector<Board*>&, std::vector<Board*>&, std::vector<Board*>&,
                         std::vector<Board*>&) override {
        return false;
    }

private:
    std::string standsFor_;
};

} // namespace game
