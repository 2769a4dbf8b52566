/*
 * Polls the stored count by the object's name, so the badge follows a change without being told of
 * it.
 */
#include "boosters/BoosterCountBadge.hpp"

#include <string>

#include "boosters/BoosterTags.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Label.hpp"

namespace game {

void BoosterCountBadge::start() {
    if (text_num)
        if (engine::SceneObject* t = text_num->findChild("Text")) text = t->getComponent<engine::Label>();
    num = 0;
}

void BoosterCountBadge::update() {
    if (engine::Time::frameCount() % 6 != 0) return;
    // A name that belongs to no booster gives tag 0, and num then keeps its last value.
    if (const int tag = BoosterTags::tagOfButton(gameObject()->name())) num = BoosterTags::count(tag);
    if (text) {
        // A text that doesn't read as a number is rewritten too.
        const auto shown = text->intValue();
        if (!shown || *shown != num) text->setText(std::to_string(num));
    }
    if (coin) coin->setActive(num <= 0);
    if (text_num) text_num->setActive(num > 0);
}

} // namespace game
