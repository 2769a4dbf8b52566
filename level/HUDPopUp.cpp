#include "level/HUDPopUp.hpp"

#include <algorithm>
#include <cmath>

#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/tween/Tween.hpp"

namespace game {

HUDPopUp::HUDPopUp() { registerMethods(); }
HUDPopUp::HUDPopUp(const HUDPopUp& o) : Cloneable(o), shownScale(o.shownScale), rise(o.rise) { registerMethods(); }

void HUDPopUp::registerMethods() {
    registerMethod("setUp", std::function<void()>([this] { setUp(); }));
    registerMethod("display", [this](const std::any& a) {
        if (const int* n = std::any_cast<int>(&a)) display(*n);
    });
}

void HUDPopUp::awake() {
    if (!isCopy) setUp();
}

void HUDPopUp::setUp() {
    ScoreLabel = getComponent<engine::TextMesh>();
    transform().setLocalScale({0, 0, 1});
}

void HUDPopUp::display(int score) {
    gameObject()->setActive(true);
    engine::Engine& e = engine::Engine::get();
    engine::SceneObject* copy = e.instantiate(gameObject(), gameObject()->parent());
    if (!copy) return;
    if (auto* pop = copy->getComponent<HUDPopUp>()) pop->isCopy = true;
    copy->transform().setPosition(transform().position());
    copy->transform().setLocalScale(shownScale);
    copy->setActive(true);
    if (auto* text = copy->getComponent<engine::TextMesh>()) {
        text->setText("+" + std::to_string(score));
        fitToCell(*text);
    }
    engine::Tween::moveTo(copy, engine::TweenArgs()
                                    .y(copy->transform().localPosition().y + rise)
                                    .time(2)
                                    .easing("easeOutCirc"));
    startRoutine(HideScore(copy));
}

void HUDPopUp::fitToCell(engine::TextMesh& text) const {
    // The cells of a match show their scores at once, side by side: a score
    // wider than its cell would run into the next one's ("+36+36+36"), so it
    // is written a size down, or two, until it leaves a gap. The sizes are
    // ones the HUD's own texts are drawn at, so a busy board readies no new
    // font size and makes few new pictures.
    const GameManager* gm = RunningLevel::gm.get();
    const float room = gm ? kShareOfACell * gm->size : 0;
    if (room <= 0) return;
    const auto fits = [&] { return text.localRect().w * std::abs(shownScale.x) <= room; };
    for (const int size : kSmallerSizes) {
        if (fits()) return;
        if (size < text.fontSize()) text.setFontSize(size);
    }
}

engine::Routine HUDPopUp::HideScore(engine::Ref<engine::SceneObject> copy) {
    co_await engine::WaitForSeconds(0.7);
    if (copy) engine::Engine::get().destroy(copy.get());
}

} // namespace game
