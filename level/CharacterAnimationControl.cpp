/*
 * Each switch sets all four looks, comparing them by object. showAlone leaves a look that already
 * shows undisturbed, while playFromStart restarts it every time.
 */
#include "level/CharacterAnimationControl.hpp"

#include "level/CharacterLooks.hpp"

namespace game {

void CharacterAnimationControl::showOnly(const Look& look) {
    for (const Look* o : looks()) looks::setShown(*o, o->get() == look.get());
}

void CharacterAnimationControl::showAlone(const Look& look) {
    if (!looks::shown(look)) showOnly(look);
}

void CharacterAnimationControl::playFromStart(const Look& look) {
    showOnly(look);
    looks::restart(look);
}

} // namespace game
