#pragma once
// Kind identity as a type: isKind<NormalPiece>(cell->pd()) holds when the
// definition is exactly that kind (null is no kind). The caller includes the
// kind's header.
#include <typeinfo>
#include <vector>

namespace game {

template <class Kind, class Definition>
bool isKind(const Definition* definition) {
    return definition && typeid(*definition) == typeid(Kind);
}

template <class... Kinds, class Definition>
bool isAnyKind(const Definition* definition) {
    return (isKind<Kinds>(definition) || ...);
}

// The first definition of the list that is exactly Kind, or null.
template <class Kind, class Definition>
Definition* findKind(const std::vector<Definition*>& definitions) {
    for (Definition* d : definitions)
        if (isKind<Kind>(d)) return d;
    return nullptr;
}

} // namespace game
