#pragma once
// Drawing in tests: choose a back end for the harness's engine and read the
// drawn pixels back in screen coordinates (reference pixels, origin at the
// bottom-left corner, y up — the space cameras and input use).
//
//   testing_support::Harness h;
//   testing_support::RenderSession gfx(h);            // software surface, 480 x 800
//   ... build objects ...; h.step();
//   EXPECT_TRUE(gfx.isNear(gfx.pixel(240, 400), 0xFF0000FF));
#include <cstdint>
#include <optional>
#include <string>

#include "harness/Harness.hpp"
#include "platform/io/Image.hpp"
#include "platform/render/Graphics.hpp"

namespace testing_support {

class RenderSession {
public:
    explicit RenderSession(Harness& h, engine::BackendKind kind = engine::BackendKind::Software,
                           engine::GraphicsOptions options = {});
    ~RenderSession();
    RenderSession(const RenderSession&) = delete;
    RenderSession& operator=(const RenderSession&) = delete;

    engine::Graphics& graphics() { return engine::Graphics::get(); }
    // The last frame (read once per frame drawn, then kept).
    const engine::Image& frame();
    // 0xRRGGBBAA at a screen point; 0 outside the screen or without pixels.
    uint32_t pixel(float screenX, float screenY);
    // Every channel within `tolerance` of the expected colour (alpha ignored).
    static bool isNear(uint32_t actual, uint32_t expected, int tolerance = 24);
    static std::string hex(uint32_t rgba);

private:
    std::optional<engine::Image> frame_;
    int64_t frameOf_ = -1;
};

// Where a test keeps a picture it saves for people to look at: `name` in the
// folder `folder` of the temp directory, made if missing.
std::string screenPath(const std::string& folder, const std::string& name);

} // namespace testing_support
