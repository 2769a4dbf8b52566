/*
 * Looks the term up through Localization::get() and puts the text on the object's Label; without a
 * term, object or Label nothing happens.
 */
#include "platform/l10n/Localize.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/l10n/Localization.hpp"
#include "platform/ui/Label.hpp"

namespace engine {

void Localize::setTerm(const std::string& term) {
    term_ = term;
    localize();
}

void Localize::localize() {
    if (term_.empty() || !gameObject()) return;
    if (auto* label = gameObject()->getComponent<Label>()) label->setText(Localization::get(term_));
}

} // namespace engine
