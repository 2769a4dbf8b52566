#pragma once
// Sizes the widget on its object to enclose the widgets of its children (plus
// padding), so a list's content grows with its items. Refitted after each
// frame's updates, or at once by fit().
#include "platform/core/Component.hpp"

namespace engine {

class ContentFitter : public Cloneable<ContentFitter> {
public:
    bool fitWidth = true;
    bool fitHeight = true;
    float padding = 0;

    void fit();
    void lateUpdate() override { fit(); }
};

} // namespace engine
