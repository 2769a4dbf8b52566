#pragma once
// The target list of the win and lose dialogs: every target of the level
// with what was collected, what was needed and a done or not-done mark,
// filled before its first frame (the first time its dialog shows). A won
// bear level shows what was collected alone, each colour row marked done.
//
// A slot's children: "bg" (the target's picture), "count" ("got / need"),
// and the marks "enough" / "noenough" (slot 0) or "enough k" / "noenough k".
#include <vector>

#include "platform/core/Component.hpp"

namespace game {

class GameManager;
class WinningConditions;

class TargetGetFromGame : public engine::Component {
public:
    engine::Ref<WinningConditions> wc;
    engine::Ref<GameManager> gm;
    std::vector<engine::Ref<engine::SceneObject>> TargetGroup;
    std::vector<engine::Ref<engine::SceneObject>> grouplist;

    void start() override;
};

} // namespace game
