#pragma once
// Scrolls the level map up and down: the container follows the pointer while
// it is held, glides on after a quick release and slows down, and never
// leaves [min_y, max_y] (its local height, UI units). A press that moves
// more than a few units is a drag: the level button under it is not chosen.
//
// It scrolls only while no panel is open and the game is not paused: the
// open-panel flag, or any of the map controller's panels still shown (a
// panel that closed over another clears the flag); the heart panel and the
// reward panels also switch it off while they are shown.
#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace game {

class PanelManager;

class MapMoveEvent : public engine::Component {
public:
    static constexpr float kDragThreshold = 12.f;

    engine::Vec2 pressbeginPoint{}, pressendPoint{};
    engine::Ref<engine::SceneObject> map; // the level buttons' parent
    engine::Ref<PanelManager> panels;      // the map's controller, whose panels hold the map still
    float min_y = -10000.f, max_y = 0.f;
    int current_levelnum = 1;
    float friction = 4.f; // share of the glide speed lost per second

    void start() override;
    void update() override;
    void onDisable() override;

    // Puts the button of `current_levelnum` at the screen's centre, within the bounds.
    void initMapPosition();
    // Whether the press now held (or just released) has moved the map.
    static bool isDragging();
    // Whether the map moved this frame or the last (dragged, gliding or set): work ahead waits.
    static bool movedLately();
    float height() const;
    void setHeight(float y);

private:
    void followPointer();
    void glide();

    bool pressed_ = false;
    float velocity_ = 0;
    float travelled_ = 0;
    static inline bool dragging_ = false;
    static inline int64_t movedFrame_ = -2;
    static inline engine::Ref<MapMoveEvent> shown_;
};

} // namespace game
