#include "map/MapMoveEvent.hpp"

#include <algorithm>
#include <cmath>

#include "map/PanelManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/UIRoot.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"

namespace game {

namespace {

engine::Vec2 pointerInRoot() {
    engine::UIRoot* root = engine::UIRoot::main();
    const engine::Vec2 screen = engine::Input::mousePosition();
    return root ? root->screenToRoot(screen) : screen;
}

} // namespace

void MapMoveEvent::start() {
    shown_ = this;
    movedFrame_ = -2; // a map of an earlier engine, whose frames were counted apart
    current_levelnum = GameData::current_lv;
    // The first map of a run shows where the player is: the newest open level
    // (the last level once every level is won).
    if (current_levelnum <= 0)
        if (const GameDataManager* hub = GameDataManager::Instance.get())
            current_levelnum = std::min(hub->getCurrentLevelNum(), Commondata::GameTotalLevelNumber);
    initMapPosition();
}

void MapMoveEvent::initMapPosition() {
    if (current_levelnum <= 0 || !map) return;
    engine::SceneObject* button = map->findChild(std::to_string(current_levelnum));
    if (!button) return;
    setHeight(-button->transform().localPosition().y);
}

float MapMoveEvent::height() const { return transform().localPosition().y; }

void MapMoveEvent::setHeight(float y) {
    engine::Vec3 p = transform().localPosition();
    const float to = std::clamp(y, min_y, max_y);
    if (to != p.y) movedFrame_ = engine::Time::frameCount();
    p.y = to;
    transform().setLocalPosition(p);
}

bool MapMoveEvent::isDragging() { return dragging_; }

// Only the map on the screen moves: once it is left (the 3D map has none of its own), nothing does.
bool MapMoveEvent::movedLately() {
    return shown_ && movedFrame_ >= engine::Time::frameCount() - 1;
}

void MapMoveEvent::update() {
    if (engine::Time::timeScale() == 0) return;
    if (GameData::isPanelOpen || (panels && panels->anyPanelShown())) {
        pressed_ = false;
        velocity_ = 0;
        return;
    }
    followPointer();
    if (!pressed_) glide();
}

void MapMoveEvent::followPointer() {
    using engine::Input;
    if (Input::getMouseButtonDown(0)) {
        pressed_ = true;
        dragging_ = false;
        travelled_ = 0;
        velocity_ = 0;
        pressbeginPoint = pointerInRoot();
        return;
    }
    if (!pressed_) return;
    pressendPoint = pointerInRoot();
    const float step = pressendPoint.y - pressbeginPoint.y;
    travelled_ += std::fabs(step);
    if (travelled_ > kDragThreshold) dragging_ = true;
    if (step != 0) setHeight(height() + step);
    const float dt = std::max(engine::Time::deltaTime(), 1e-4f);
    velocity_ = 0.6f * velocity_ + 0.4f * (step / dt);
    pressbeginPoint = pressendPoint;
    if (!Input::getMouseButton(0)) pressed_ = false; // released: glide from here
}

void MapMoveEvent::glide() {
    if (!engine::Input::getMouseButton(0) && !engine::Input::getMouseButtonUp(0)) dragging_ = false;
    if (velocity_ == 0) return;
    const float dt = engine::Time::deltaTime();
    const float before = height();
    setHeight(before + velocity_ * dt);
    velocity_ *= std::max(0.f, 1.f - friction * dt);
    if (std::fabs(velocity_) < 20.f || height() == before) velocity_ = 0;
}

void MapMoveEvent::onDisable() {
    pressed_ = false;
    velocity_ = 0;
    dragging_ = false;
}

} // namespace game
