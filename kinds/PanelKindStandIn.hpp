#pragma once
// Holds the place on the holder of a panel kind that has no class. It answers
// like an open cell; the level loader refuses levels that use it.
#include <string>

#include "kinds/panels/OpenCellPanel.hpp"

namespace game {

class PanelKindStandIn : public OpenCellPanel {
public:
    explicit PanelKindStandIn(std::string standsFor) : standsFor_(std::move(standsFor)) {}
    std::string kindClass() const override { return standsFor_; }

private:
    std::string standsFor_;
};

} // namespace game
