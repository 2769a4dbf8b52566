/*
 * Shows and hides the announcement's objects together. Showing starts a registered wait of
 * showSeconds that hides them again, and hiding early stops that wait.
 */
#include "level/ResetBoardAnimation.hpp"

#include "platform/core/SceneObject.hpp"

namespace game {

namespace {
constexpr const char* kHideRoutine = "hideLater";
}

ResetBoardAnimation::ResetBoardAnimation() {
    registerMethod("showAnimation", std::function<void()>([this] { showAnimation(); }));
    registerMethod("hideAnimation", std::function<void()>([this] { hideAnimation(); }));
    registerRoutine(kHideRoutine, [this](const std::any&) { return hideLater(); });
}

void ResetBoardAnimation::showAnimation() {
    setShown(true);
    // An older wait left running would take the new announcement down too soon.
    stopRoutine(kHideRoutine);
    startRoutine(kHideRoutine);
}

void ResetBoardAnimation::hideAnimation() {
    stopRoutine(kHideRoutine);
    setShown(false);
}

engine::Routine ResetBoardAnimation::hideLater() {
    co_await engine::WaitForSeconds(showSeconds);
    setShown(false);
}

void ResetBoardAnimation::setShown(bool on) {
    showing_ = on;
    // Unassigned objects are skipped, but showing_ has changed already, so isShowing answers even
    // without them.
    for (engine::SceneObject* o : {title.get(), jar.get(), jarLid.get()})
        if (o) o->setActive(on);
}

} // namespace game
