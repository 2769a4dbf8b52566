/*
 * Follows pointer, key and touch input from the point where it is injected to what the game sees
 * of it. The routing tests press and move on screen points over two world pieces, and compare one
 * shared list of events, so the order across objects counts as well as the events themselves. The
 * Physics2D test checks the collider queries alone. The later tests feed key changes, pointer
 * moves and SDL events in and read the Input state after a step, because flags such as "down" hold
 * for a single frame.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include <string>
#include <vector>

#include "harness/Harness.hpp"
#include "harness/UiInput.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/Collider2D.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Physics2D.hpp"
#include "platform/input/PointerEvents.hpp"
#include "platform/ui/EventListener.hpp"
#include "platform/ui/UIRoot.hpp"
#include "platform/ui/UISprite.hpp"

namespace {

using namespace engine;
using testing_support::Harness;
using testing_support::UiInput;

// Writes "<object>:<event>" for every pointer event a world object receives.
class PointerLog : public Component, public IPointerHandler {
public:
    // The list is borrowed, not owned, and the pieces write to the same one, which keeps their
    // events in the order they came.
    explicit PointerLog(std::vector<std::string>* out) : out_(out) {}
    void onPointerDown(const PointerEventData&) override { note("down"); }
    void onPointerUp(const PointerEventData&) override { note("up"); }
    void onPointerEnter(const PointerEventData&) override { note("enter"); }
    void onPointerExit(const PointerEventData&) override { note("exit"); }
    void onPointerClick(const PointerEventData&) override { note("click"); }

private:
    void note(const char* what) { out_->push_back(gameObject()->name() + ":" + what); }
    std::vector<std::string>* out_;
};

// Two pieces side by side in the world, 1 x 1 units, as the board has them.
// The default camera shows 100 screen pixels per unit around the origin.
class PointerRoutingTest : public ::testing::Test {
protected:
    Harness h;
    UiInput input{h};
    std::vector<std::string> events;
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    // The screen is 480 x 800 with the world's origin at its middle, (240, 400). Half a unit is 50
    // pixels, so A's centre falls at x 190 and B's at 290.
    static constexpr Vec2 kA{190, 400}, kB{290, 400}, kNothing{240, 700};

    void SetUp() override {
        a = piece("A", {-0.5f, 0, 0});
        b = piece("B", {0.5f, 0, 0});
        // One frame runs with the pieces in place before a test sends its first input.
        h.step();
    }
    SceneObject* piece(const std::string& name, Vec3 at) {
        SceneObject* o = h.engine().create(name);
        o->transform().setPosition(at);
        o->addComponent<BoxCollider2D>(Vec2{1, 1});
        o->addComponent<PointerLog>(&events);
        return o;
    }
    using Events = std::vector<std::string>;
};

// A tap gives no enter, though the pointer was not on the piece before: the press itself counts as
// being there.
TEST_F(PointerRoutingTest, TapOnAPieceIsDownUpClick) {
    input.tap(kA);
    EXPECT_EQ(events, (Events{"A:down", "A:up", "A:click"}));
}

// The up goes to the piece that was pressed, not to the one under the pointer. There is no click,
// because press and release were on different pieces, and B is sent no exit.
TEST_F(PointerRoutingTest, DragOntoTheNeighbourEntersItAndReleasesToThePressedPiece) {
    input.press(kA);
    input.moveTo(kB);
    input.release(kB);
    EXPECT_EQ(events, (Events{"A:down", "A:exit", "B:enter", "A:up"}));
}

// Leaving the pressed piece doesn't cancel the click. What counts is where the pointer is when it
// is released.
TEST_F(PointerRoutingTest, ReturningBeforeReleaseStillClicks) {
    input.press(kA);
    input.moveTo(kB);
    input.moveTo(kA);
    input.release(kA);
    EXPECT_EQ(events, (Events{"A:down", "A:exit", "B:enter", "B:exit", "A:enter", "A:up", "A:click"}));
}

TEST_F(PointerRoutingTest, MovingWithoutAPressEntersNothing) {
    input.moveTo(kA);
    input.moveTo(kB);
    EXPECT_TRUE(events.empty());
}

TEST_F(PointerRoutingTest, UiAboveThePieceTakesThePointer) {
    UIRoot* root = UIRoot::create();
    SceneObject* hud = h.engine().create("Hud", root->gameObject());
    hud->addComponent<UISprite>("ui", "panel_inner")->setSize({480, 200}); // screen y 300..500
    int uiClicks = 0;
    EventListener::get(hud)->onClick = [&] { ++uiClicks; };
    // Lets the new widget go through a frame before the tap.
    h.step();
    input.tap(kA);
    EXPECT_EQ(uiClicks, 1);
    EXPECT_TRUE(events.empty());
    // Hiding the widget is enough to free the piece under it: the same tap at the same place now
    // reaches A.
    hud->setActive(false);
    input.tap(kA);
    EXPECT_EQ(events, (Events{"A:down", "A:up", "A:click"}));
}

TEST_F(PointerRoutingTest, FrontMostColliderWinsAndDestroyedPiecesAreSafe) {
    b->transform().setPosition({-0.5f, 0, -1}); // in front of A
    input.tap(kA);
    EXPECT_EQ(events, (Events{"B:down", "B:up", "B:click"}));
    events.clear();
    // The press goes to B, which is in front, and B is gone before the release. Neither an up nor
    // a click follows, and A, now uncovered at that point, isn't given them either.
    input.press(kA);
    h.engine().destroy(b);
    h.step();
    input.release(kA);
    EXPECT_EQ(events, (Events{"B:down"}));
}

TEST_F(PointerRoutingTest, DisabledColliderIsNotHit) {
    a->getComponent<BoxCollider2D>()->setEnabled(false);
    input.tap(kA);
    EXPECT_TRUE(events.empty());
}

TEST(Physics2DTest, RayCastsFindCollidersByShape) {
    Harness h;
    UiInput input{h};
    SceneObject* circle = h.engine().create("Circle");
    circle->transform().setPosition({2, 0, 0});
    circle->addComponent<CircleCollider2D>(0.5f);
    SceneObject* box = h.engine().create("Box");
    box->addComponent<BoxCollider2D>(Vec2{1, 1})->setOffset({0, 1});

    // 0.3 off the centre both ways is about 0.42 away, inside the radius of 0.5. At 0.45 both ways
    // it is about 0.64, outside the circle though within the square around it.
    EXPECT_EQ(Physics2D::raycast(Vec2{2.3f, 0.3f}).gameObject(), circle);
    EXPECT_EQ(Physics2D::raycast(Vec2{2.45f, 0.45f}).gameObject(), nullptr); // a box corner, not the circle
    // With the offset the box spans y 0.5 to 1.5, so 1.4 is inside and the object's own position
    // is not.
    EXPECT_EQ(Physics2D::overlapPoint({0, 1.4f})->gameObject(), box);
    EXPECT_EQ(Physics2D::overlapPoint({0, 0}), nullptr); // the offset moved the box up

    const RaycastHit2D along = Physics2D::raycast(Vec2{-3, 1}, Vec2{1, 0}, 10);
    ASSERT_TRUE(along);
    EXPECT_EQ(along.gameObject(), box);
    // The box's left side is at x = -0.5, which is 2.5 from the start at -3. The same ray with a
    // reach of 2 falls short.
    EXPECT_NEAR(along.distance, 2.5f, 1e-4);
    EXPECT_FALSE(Physics2D::raycast(Vec2{-3, 1}, Vec2{1, 0}, 2));

    // A 3D ray meets each collider at its own depth.
    box->transform().setPosition({0, 0, 5});
    const RaycastHit2D deep = Physics2D::raycast3D({0, 1, -10}, {0, 0, 1}, 100);
    EXPECT_EQ(deep.gameObject(), box);
    // From z = -10 to the collider's plane at z = 5. A 2D collider has no depth of its own to take
    // off.
    EXPECT_NEAR(deep.distance, 15, 1e-4);
}

TEST(KeyInputTest, EscapeIsDownForOneFrameOnly) {
    Harness h;
    UiInput input{h};
    Input::injectKey(Key::Escape, true);
    h.step();
    EXPECT_TRUE(Input::getKeyDown(Key::Escape));
    EXPECT_TRUE(Input::getKey(Key::Escape));
    // Nothing is injected for this frame: the key stays held until its release is injected, while
    // the "down" flag has already gone.
    h.step();
    EXPECT_FALSE(Input::getKeyDown(Key::Escape));
    EXPECT_TRUE(Input::getKey(Key::Escape));
    Input::injectKey(Key::Escape, false);
    h.step();
    EXPECT_TRUE(Input::getKeyUp(Key::Escape));
    EXPECT_FALSE(Input::getKey(Key::Escape));
}

TEST(KeyInputTest, MouseButtonAndTouchFollowTheInjectedPointer) {
    Harness h;
    UiInput input{h};
    // The pointer helper's calls bring their own frame with them, so the state can be read
    // straight after each one without h.step().
    input.press({100, 200});
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    // An assert, so the test ends here rather than asking for a touch that isn't there.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    input.moveTo({110, 230});
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, (Vec2{10, 30}));
    input.release({110, 230});
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    // The position stays where the pointer was released; only the touch goes, a frame later.
    EXPECT_EQ(Input::mousePosition(), (Vec2{110, 230}));
    h.step();
    EXPECT_EQ(Input::touchCount(), 0);
}

// A touch screen as SDL reports it (no window: a finger's place is a share
// of the 480 x 800 screen, y down).
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e;
    // SDL_Event is a union, so all its bytes are cleared first and the fields not set below read
    // as zero.
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x / 480.f;
    // Tests give y upwards from the bottom, as Input reports it, so it is turned over here: y 200
    // becomes 1 - 0.25 = 0.75.
    e.tfinger.y = 1.f - y / 800.f;
    return e;
}

SDL_Event mouseFromTouch(Uint32 type, int x, int y) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    // SDL puts this id on mouse events it makes from touches, and it is the mark by which they can
    // be told from a real mouse.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    // Mouse events carry pixels, not shares of the screen, so y 200 becomes 600.
    e.button.y = 800 - y;
    return e;
}

// Every finger is a touch with its phase; the first one down is the pointer
// until it comes up, and the mouse events SDL makes from touches count for nothing.
TEST(TouchInputTest, FingersAreTouchesAndTheFirstIsThePointer) {
    Harness h;
    UiInput input{h};
    Input::handleSdlEvent(finger(SDL_FINGERDOWN, 907, 100, 200));
    // The same press a second time, as SDL would report it through the mouse.
    Input::handleSdlEvent(mouseFromTouch(SDL_MOUSEBUTTONDOWN, 100, 200));
    h.step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::fingerCount(), 1);
    Touch t = Input::getTouch(0);
    EXPECT_EQ(t.fingerId, 0) << "ids are the lowest free, whatever the device's";
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_NEAR(t.position.x, 100, 0.01);
    EXPECT_NEAR(t.position.y, 200, 0.01);
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    ASSERT_EQ(Input::frameEvents().size(), 1u) << "one press, not one per source";

    // A second finger is a touch of its own and leaves the pointer where the first is.
    Input::handleSdlEvent(finger(SDL_FINGERDOWN, 12, 300, 500));
    // Down and moved within one frame: the phase below stays Began, so a new touch is never first
    // seen as Moved.
    Input::handleSdlEvent(finger(SDL_FINGERMOTION, 12, 320, 450));
    h.step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    t = Input::getTouch(1);
    EXPECT_EQ(t.fingerId, 1);
    EXPECT_EQ(t.phase, TouchPhase::Began) << "it went down this frame";
    EXPECT_NEAR(Input::mousePosition().x, 100, 0.01);
    // The second finger adds no pointer event, only a touch.
    EXPECT_TRUE(Input::frameEvents().empty());

    Input::handleSdlEvent(finger(SDL_FINGERMOTION, 12, 340, 440));
    Input::handleSdlEvent(finger(SDL_FINGERMOTION, 907, 110, 230));
    h.step();
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Moved);
    // The move is measured from where the finger was at the last frame, 320, and not from where it
    // first went down, 300.
    EXPECT_NEAR(Input::getTouch(1).deltaPosition.x, 20, 0.01);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    EXPECT_NEAR(Input::mousePosition().y, 230, 0.01);

    // The first comes up: the pointer is released and the other finger does not take it over.
    Input::handleSdlEvent(finger(SDL_FINGERUP, 907, 110, 230));
    Input::handleSdlEvent(mouseFromTouch(SDL_MOUSEBUTTONUP, 110, 230));
    h.step();
    // The finger is still listed for this one frame, so a reader can see that it ended.
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    Input::handleSdlEvent(finger(SDL_FINGERMOTION, 12, 200, 200));
    h.step();
    ASSERT_EQ(Input::touchCount(), 1) << "an ended touch is gone the frame after";
    // The remaining finger has moved up to index 0 but keeps its id 1. Follow a finger by
    // fingerId, not by its index.
    EXPECT_EQ(Input::getTouch(0).fingerId, 1);
    EXPECT_FALSE(Input::getMouseButton(0));
    // The remaining finger has moved to 200, but the pointer stays at 110, where the first was
    // lifted.
    EXPECT_NEAR(Input::mousePosition().x, 110, 0.01);

    // A new finger takes the lowest free id and, no finger being the pointer, the pointer.
    Input::handleSdlEvent(finger(SDL_FINGERDOWN, 5, 50, 60));
    h.step();
    ASSERT_EQ(Input::touchCount(), 2);
    // The new touch goes to the end of the list, at index 1, while its id is the 0 that the first
    // finger gave back.
    EXPECT_EQ(Input::getTouch(1).fingerId, 0);
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    Input::handleSdlEvent(finger(SDL_FINGERUP, 5, 50, 60));
    Input::handleSdlEvent(finger(SDL_FINGERUP, 12, 200, 200));
    // Two frames: the first shows both touches as ended, the second drops them.
    h.step(2);
    EXPECT_EQ(Input::touchCount(), 0);

    // The touches SDL makes from the mouse are the mouse's already.
    Input::handleSdlEvent(finger(SDL_FINGERDOWN, 0, 10, 10, SDL_MOUSE_TOUCHID));
    h.step();
    // The finger from SDL's mouse device is not counted, so a mouse press isn't taken twice.
    EXPECT_EQ(Input::fingerCount(), 0);
    EXPECT_FALSE(Input::getMouseButton(0));
}

} // namespace
