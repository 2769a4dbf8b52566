#include "level/ButtonCaptionsAhead.hpp"

#include "platform/render/Graphics.hpp"
#include "platform/ui/Label.hpp"

namespace game {

void ButtonCaptionsAhead::onEnable() {
    waited_ = 0;
    next_ = 0;
    laidOut_ = false;
}

void ButtonCaptionsAhead::update() {
    if (!group || group->activeSelf() || waited_++ < kFramesFirst) return;
    if (!engine::Graphics::get().backend().drawsPixels()) return;
    if (captions_.empty())
        for (int i = 0; i < group->childCount(); ++i)
            if (engine::SceneObject* caption = group->child(i)->findChild("Caption"))
                if (auto* label = caption->getComponent<engine::Label>()) captions_.emplace_back(label);
    if (next_ >= captions_.size()) return;
    const engine::Label* label = captions_[next_].get();
    if (!label) return void(++next_);
    // The layout a step a frame (a font readied at its size, the text
    // measured), then the picture, at the size the standing dialog shows it at.
    if (!laidOut_) {
        laidOut_ = label->layOutStep(label->text());
        return;
    }
    label->prepare(label->text(), {1.f});
    laidOut_ = false;
    ++next_;
}

} // namespace game
