/*
 * Builds a small fixed scene that exercises sprites, text, particles, two cameras and a clickable
 * object. registerTestScene hands buildTestScene to the engine under kTestSceneName, and the
 * builder creates everything in code through Engine::get(). The one interactive part is the red
 * candy, whose TapReporter logs each click and changes the sprite beside it.
 */
#include "app/TestScene.hpp"

#include "platform/core/Log.hpp"
#include "platform/input/Collider2D.hpp"
#include "platform/input/PointerEvents.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"

namespace app {

using namespace engine;

namespace {

class TapReporter : public Component, public IPointerHandler {
public:
    void onPointerClick(const PointerEventData&) override {
        ++taps_;
        Log::info("Test scene: tapped red candy (" + std::to_string(taps_) + ")");
        // Looks up the renderer on its own object and does nothing without one. Later taps set the
        // same sprite again, while the count goes on.
        if (auto* s = getComponent<SpriteRenderer>()) s->setSprite("pieces", "candy_yellow");
    }

private:
    int taps_ = 0;
};

void buildTestScene() {
    Engine& e = Engine::get();
    SceneObject* camObj = e.create("Main Camera");
    camObj->setTag("MainCamera");
    camObj->transform().setPosition({0, 0, -10});
    camObj->addComponent<Camera>()->setBackgroundColor(Color::rgb8(52, 30, 70));

    SceneObject* uiCamObj = e.create("UI Camera");
    uiCamObj->setLayer(Layers::UI);
    // The second camera shows only the UI layer. It has to leave the background uncleared, or it
    // would wipe the main camera's picture.
    auto* uiCam = uiCamObj->addComponent<Camera>();
    uiCam->setDepth(1);
    uiCam->setCullingMask(Layers::mask(Layers::UI));
    uiCam->setClearsBackground(false);

    // A 7 x 7 board centred on the origin; the red candy sits in the middle cell.
    const char* candies[] = {"candy_blue", "candy_yellow", "candy_green", "candy_purple", "candy_brown"};
    const float cell = 0.52f;
    SceneObject* board = e.create("Board");
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y) {
            SceneObject* tile = e.create("tile", board);
            // Subtracting 3 puts cell 3 at zero, so the columns run from -1.56 to 1.56. Tiles lie
            // at z 1 and pieces at z 0, nearer to the camera at z -10.
            tile->transform().setLocalPosition({(x - 3) * cell, (y - 3) * cell, 1});
            tile->addComponent<SpriteRenderer>("board", (x + y) % 2 ? "tile_dark" : "tile_light");
            // Skipped only after the tile is made, so the middle cell keeps its tile and leaves
            // room for the red candy.
            if (x == 3 && y == 3) continue;
            SceneObject* piece = e.create("piece", board);
            piece->transform().setLocalPosition({(x - 3) * cell, (y - 3) * cell, 0});
            // A step right adds 3 and a step up adds 2, modulo 5, so direct neighbours always
            // differ. Cell (1, 2) gives 7 % 5 = 2, candy_green.
            piece->addComponent<SpriteRenderer>("pieces", candies[(x * 3 + y * 2) % 5]);
        }
    SceneObject* red = e.create("RedCandy", board);
    red->addComponent<SpriteRenderer>("pieces", "candy_red");
    // Slightly smaller than the 0.52 cell, so the clickable area stays inside its own cell.
    red->addComponent<BoxCollider2D>(Vec2{0.48f, 0.48f});
    red->addComponent<TapReporter>();

    SceneObject* title = e.create("Title");
    title->transform().setPosition({0, 2.6f, 0});
    auto* text = title->addComponent<TextMesh>("Candy Grove", 44);
    text->setBold(true);
    text->setColor(Color::rgb8(255, 236, 160));
    text->style().effect = TextEffect::Outline;
    text->style().effectSize = 2;
    text->style().effectColor = Color::rgb8(120, 40, 90);

    SceneObject* fountain = e.create("Fountain");
    fountain->transform().setPosition({0, -2.6f, -1});
    auto* ps = fountain->addComponent<ParticleSystem>("particles", "star");
    ps->settings().rateOverTime = 12;
    ps->settings().startLifetime = {0.8f, 1.4f};
    ps->settings().startSpeed = {1.2f, 2.f};
    ps->settings().startSize = {0.12f, 0.24f};
    ps->settings().gravity = {0, -2.5f};
    ps->settings().startColor = {Color::rgb8(255, 255, 255), Color::rgb8(255, 200, 90)};
    // Zero alpha makes the stars fade out instead of vanishing at full strength.
    ps->settings().colorAtEnd = Color(1, 1, 1, 0);

    SceneObject* caption = e.create("Caption");
    // On the UI layer the caption belongs to the second camera; the title keeps its default layer.
    caption->setLayer(Layers::UI);
    caption->transform().setPosition({0, -3.7f, 0});
    auto* capText = caption->addComponent<TextMesh>("Tap the red candy", 26);
    capText->setColor(Color::white());
}

} // namespace

void registerTestScene(Engine& engine) { engine.registerScene(kTestSceneName, 99, buildTestScene); }

} // namespace app
