/*
 * Ties the graphics front to a harness's engine for one scope and answers pixel queries from a
 * cached copy of the last drawn frame.
 */
#include "harness/RenderHarness.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace testing_support {

RenderSession::RenderSession(Harness& h, engine::BackendKind kind, engine::GraphicsOptions options) {
    engine::Graphics::init(h.engine(), kind, options);
}

RenderSession::~RenderSession() { engine::Graphics::shutdown(); }

const engine::Image& RenderSession::frame() {
    auto& g = engine::Graphics::get();
    // Reading back is repeated only when the count of drawn frames has moved, so many pixel checks
    // on one frame share one read.
    if (!frame_ || frameOf_ != g.framesDrawn()) {
        frame_ = g.readPixels();
        // A failed read becomes an empty image, for which pixel() answers 0.
        if (!frame_) frame_ = engine::Image();
        frameOf_ = g.framesDrawn();
    }
    return *frame_;
}

uint32_t RenderSession::pixel(float sx, float sy) {
    const engine::Image& img = frame();
    if (img.empty()) return 0;
    const engine::Vec2 o = engine::Graphics::get().screenToOutput({sx, sy});
    // Floor rather than a plain cast: -0.5 becomes -1 and is refused below, where a cast would
    // give 0.
    const int x = int(std::floor(o.x)), y = int(std::floor(o.y));
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return 0;
    return img.pixel(x, y);
}

bool RenderSession::isNear(uint32_t a, uint32_t e, int tol) {
    // Shifts 8, 16 and 24 pick blue, green and red. With a tolerance of 24, 0xE7 passes for 0xFF
    // and 0xE6 does not.
    for (int shift = 8; shift <= 24; shift += 8) {
        const int ca = int((a >> shift) & 0xFF), ce = int((e >> shift) & 0xFF);
        if (std::abs(ca - ce) > tol) return false;
    }
    return true;
}

std::string RenderSession::hex(uint32_t rgba) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%08X", rgba);
    return buf;
}

std::string screenPath(const std::string& folder, const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

} // namespace testing_support
