/*
 * Builds a ready-made menu on the current engine and keeps pointers to the pieces that tests look
 * at. Constructing UiTestScene makes the whole tree under one root and wires it: a click on the
 * button goes by method name to ClickReceiver, which counts it and rewrites the status label, and
 * slider changes are counted in the struct itself. An engine must exist before the struct is
 * constructed. The static point functions repeat the layout in screen units, so a piece that is
 * moved or resized needs its point function changed with it.
 */
#pragma once
// A small menu built like a scene builder would: a button bound by name to a
// receiver that rewrites a label, a slider, and a clipped vertical list.
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Grid.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UIRoot.hpp"
#include "platform/ui/UISprite.hpp"

namespace ui_test {

using namespace engine;

// Counts the clicks it is sent and shows them on the status label.
class ClickReceiver : public Component {
public:
    int clicks = 0;
    Ref<Label> status;
    void awake() override {
        // The button finds this method by its string, so the name must match the one given to
        // onClick().add below.
        registerMethod("onPlay", [this] {
            ++clicks;
            // The click is counted even if the reference yields no label.
            if (Label* l = status.get()) l->setText("Clicked " + std::to_string(clicks));
        });
    }
};

struct UiTestScene {
    // Ten items 60 apart and 50 high take up 9 x 60 + 50 = 590, which leaves 390 to scroll in a
    // view of 200.
    static constexpr int kItems = 10;
    static constexpr float kItemHeight = 50, kItemPitch = 60;
    static constexpr float kViewHeight = 200;
    // Content taller than the view by this much can be scrolled.
    static constexpr float kScrollRange = (kItems - 1) * kItemPitch + kItemHeight - kViewHeight;

    UIRoot* root = nullptr;
    Button* button = nullptr;
    Label* status = nullptr;
    ClickReceiver* receiver = nullptr;
    Slider* slider = nullptr;
    UISprite* fill = nullptr;
    ScrollView* scroll = nullptr;
    int sliderChanges = 0;

    UiTestScene() {
        Engine& e = Engine::get();
        root = UIRoot::create("UI Root");
        SceneObject* panel = e.create("Panel", root->gameObject());
        panel->addComponent<Panel>(Vec2{480, 800}, false);

        SceneObject* receiverObj = e.create("Receiver");
        receiver = receiverObj->addComponent<ClickReceiver>();

        SceneObject* statusObj = e.create("Status", panel);
        statusObj->transform().setLocalPosition({0, 320, 0});
        status = statusObj->addComponent<Label>("Ready", 24);
        status->setSize({400, 40});
        // The receiver reads this reference at the time of a click, so it may be set after the
        // component was added.
        receiver->status = status;

        SceneObject* b = e.create("Button", panel);
        b->transform().setLocalPosition({0, 200, 0});
        auto* bs = b->addComponent<UISprite>("ui", "button_green");
        bs->setSize({200, 80});
        button = b->addComponent<Button>();
        button->setStateSprite(ButtonState::Pressed, "button_orange");
        button->setStateSprite(ButtonState::Disabled, "button_red");
        button->onClick().add(receiverObj, "onPlay");
        SceneObject* caption = e.create("Label", b);
        caption->addComponent<Label>("Play", 30)->setSize({180, 60});

        SceneObject* s = e.create("Slider", panel);
        s->transform().setLocalPosition({0, 0, 0});
        s->addComponent<UISprite>("ui", "slider_track")->setSize({300, 30});
        SceneObject* fillObj = e.create("Fill", s);
        fill = fillObj->addComponent<UISprite>("ui", "progress_fill");
        fill->setSize({300, 30});
        // A filled sprite keeps its size of 300 x 30 and shows a part of it, so tests read the
        // fill amount and not the width.
        fill->setType(SpriteType::Filled);
        SceneObject* thumb = e.create("Thumb", s);
        thumb->addComponent<UISprite>("ui", "slider_knob")->setSize({40, 40});
        slider = s->addComponent<Slider>();
        slider->setForeground(fill);
        slider->setThumb(thumb);
        slider->setValue(0.5f);
        // Added after the starting value is set, so that value is not counted. The listener holds
        // this struct's address, so the struct must stay where it is for as long as the slider can
        // change.
        slider->onChange().addListener([this] { ++sliderChanges; });

        // The list: a 300 x 200 clipped view at y = -250 (screen y 50..250).
        SceneObject* list = e.create("List", panel);
        list->transform().setLocalPosition({0, -250, 0});
        list->addComponent<Panel>(Vec2{300, kViewHeight}, true)->setDepth(1);
        scroll = list->addComponent<ScrollView>();
        SceneObject* content = e.create("Content", list);
        // The first item's top edge meets the view's top edge.
        content->transform().setLocalPosition({0, kViewHeight / 2 - kItemHeight / 2, 0});
        auto* grid = content->addComponent<Grid>();
        // One item a line turns the grid into a single column, with cellHeight as the step down.
        grid->maxPerLine = 1;
        grid->cellHeight = kItemPitch;
        for (int i = 0; i < kItems; ++i) {
            SceneObject* item = e.create("Item " + std::to_string(i), content);
            item->addComponent<UISprite>("ui", "panel_inner")->setSize({280, kItemHeight});
            item->addComponent<Button>();
        }
        // Runs after the loop so that the items are there to be placed. Item i lands at y = -60 i,
        // so item 5 is at -300.
        grid->reposition();
        scroll->setContent(content);
    }

    // Screen points of the pieces.
    static Vec2 buttonPoint() { return {240, 600}; }
    // The track starts at x = 90, so a value of 0.25 is at x = 165.
    static Vec2 sliderPoint(float value) { return {240 - 150 + 300 * value, 400}; }
    // Here dy counts from the middle of the view, so values from -100 to 100 stay within it.
    static Vec2 listPoint(float dy = 0) { return {240, 150 + dy}; }
};

} // namespace ui_test
