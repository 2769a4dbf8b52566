/*
 * Turns two counts kept as text into a label, a ratio and a bar. setTotal sets both counts alike;
 * after that, a change to current_count shows only once setBoolBarStatus is called, which works
 * everything out again from the text.
 */
#include "level/BossHealthBar.hpp"

#include <cstdlib>

#include "platform/render/TextMesh.hpp"
#include "platform/ui/ProgressBar.hpp"

namespace game {

namespace {

// A count as the bar reads it: a malformed text counts as 0.
float countOf(const std::string& s) {
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // When no number can be read, end stays at the start of the text. Leading digits still count,
    // so "12abc" gives 12.
    return end && end != s.c_str() ? float(v) : 0.0f;
}

} // namespace

BossHealthBar::BossHealthBar() {
    registerMethod("setTotal", [this](const std::any& a) {
        if (const int* n = std::any_cast<int>(&a)) setTotal(*n);
    });
}

void BossHealthBar::start() {
    if (!slider) slider = getComponent<engine::ProgressBar>();
    if (slider) slider->setValue(1);
}

void BossHealthBar::setTotal(int total) {
    total_count = current_count = std::to_string(total);
    if (slider) slider->setNumberOfSteps(total);
    setBoolBarStatus();
}

void BossHealthBar::setBoolBarStatus() {
    bloodText = current_count + "/" + total_count;
    if (blood_label) blood_label->setText(bloodText);
    const float total = countOf(total_count);
    // A total of zero gives an empty bar instead of a division by zero.
    ratio_ = total > 0 ? countOf(current_count) / total : 0.0f;
    if (slider) slider->setValue(ratio_);
    if (fill) {
        // The fill shrinks towards its left end.
        engine::Transform& t = fill->transform();
        // Full width and position are taken once, while the fill is still unshrunk; -1 marks them
        // as not yet taken.
        if (fillWidth_ < 0) fillWidth_ = t.localScale().x, fillX_ = t.localPosition().x;
        const engine::Vec3 s = t.localScale(), p = t.localPosition();
        t.setLocalScale({fillWidth_ * ratio_, s.y, s.z});
        // Scaling works about the centre, so the centre moves left by half the lost width: with a
        // span of 100 and a ratio of 0.25 it moves 37.5.
        t.setLocalPosition({fillX_ - fillSpan * (1 - ratio_) / 2, p.y, p.z});
    }
}

} // namespace game
