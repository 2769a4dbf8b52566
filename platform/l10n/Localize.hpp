#pragma once
// Shows a localised term on the Label of its object: when it is enabled, when
// the term is set, and when the language changes.
#include <string>

#include "platform/core/Component.hpp"

namespace engine {

class Localize : public Cloneable<Localize> {
public:
    Localize() = default;
    explicit Localize(std::string term) : term_(std::move(term)) {}

    const std::string& term() const { return term_; }
    // Sets the term and shows it at once.
    void setTerm(const std::string& term);
    // Shows the term's text now (an empty term leaves the label alone).
    void localize();

    void onEnable() override { localize(); }

private:
    std::string term_;
};

} // namespace engine
