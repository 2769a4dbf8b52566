#include "level/HUDPopUp.hpp"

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
    if (auto* text = copy->getComponent<engine::TextMesh>()) text->setText("+" + std::to_string(score));
    engine::Tween::moveTo(copy, engine::TweenArgs()
                                    .y(copy->transform().localPosition().y + rise)
                                    .time(2)
                                    .easing("easeOutCirc"));
    startRoutine(HideScore(copy));
}

engine::Routine HUDPopUp::HideScore(engine::Ref<engine::SceneObject> copy) {
    co_await engine::WaitForSeconds(0.7);
    if (copy) engine::Engine::get().destroy(copy.get());
}

} // namespace game
