#pragma once
// A software-drawn scene with one main camera (default view: 100 screen
// pixels per world unit, world origin at the screen centre (240, 400)) and
// solid-colour sprites whose pixels are known exactly.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/Harness.hpp"
#include "harness/RenderHarness.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace render_test {

constexpr uint32_t kRed = 0xFF0000FFu, kGreen = 0x00FF00FFu, kBlue = 0x0000FFFFu, kWhite = 0xFFFFFFFFu, kBlack = 0x000000FFu;

class RenderFixture : public ::testing::Test {
protected:
    explicit RenderFixture(engine::BackendKind kind = engine::BackendKind::Software, engine::GraphicsOptions options = {})
        : gfx(h, kind, options) {
        camObj = h.engine().create("Main Camera");
        camObj->setTag("MainCamera");
        camObj->transform().setPosition({0, 0, -10});
        camera = camObj->addComponent<engine::Camera>();
        camera->setBackgroundColor(engine::Color::black());
    }

    // A w x h pixel sprite of one colour (0xRRGGBBAA).
    engine::SpritePtr solid(uint32_t rgba, int w = 20, int h = 20) {
        engine::Image img(w, h, rgba);
        return engine::Graphics::get().sprites().fromImage(img);
    }
    // Left half `left`, right half `right`; or top/bottom halves when vertical.
    engine::SpritePtr halves(uint32_t left, uint32_t right, bool vertical = false, int size = 40) {
        engine::Image img(size, size, left);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if ((vertical ? y : x) >= size / 2) img.setPixel(x, y, right);
        return engine::Graphics::get().sprites().fromImage(img);
    }
    // A sprite object at a world position.
    engine::SpriteRenderer* place(const std::string& name, engine::SpritePtr sprite, engine::Vec3 at, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = h.engine().create(name, parent);
        o->transform().setPosition(at);
        return o->addComponent<engine::SpriteRenderer>(std::move(sprite));
    }
    uint32_t at(float sx, float sy) { return gfx.pixel(sx, sy); }
    void expectColour(float sx, float sy, uint32_t expected, int tolerance = 8) {
        const uint32_t got = at(sx, sy);
        EXPECT_TRUE(testing_support::RenderSession::isNear(got, expected, tolerance))
            << "at (" << sx << ", " << sy << ") got " << testing_support::RenderSession::hex(got) << ", expected "
            << testing_support::RenderSession::hex(expected);
    }

    testing_support::Harness h;
    testing_support::RenderSession gfx;
    engine::SceneObject* camObj = nullptr;
    engine::Camera* camera = nullptr;
};

} // namespace render_test
