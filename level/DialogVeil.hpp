#pragma once
// The screen-wide veil behind a result dialog. The dialog slides in, the veil
// must not: it is its own object, shown and hidden with the dialog, so the
// whole screen is dimmed from the first frame the dialog shows.
#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"

namespace game {

class DialogVeil : public engine::Cloneable<DialogVeil> {
public:
    void onEnable() override;
    void onDisable() override;

    engine::Ref<engine::SceneObject> veil; // scene value
};

} // namespace game
