// The window's renderer choice: OpenGL only on a real GPU.
#include <gtest/gtest.h>

#include "platform/render/RendererChoice.hpp"

namespace {

// Runs a table of device names through engine::isSoftwareRasterizer; neither "LLVM" nor "Mesa"
// alone may mark a device as software, since the AMD and Intel GPU names carry them too, and an
// empty name must give false.
TEST(RendererChoiceTest, TellsSoftwareRasterisersFromGpus) {
    const std::vector<std::pair<const char*, bool>> devices = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa OffScreen / swrast", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (auto [device, software] : devices) EXPECT_EQ(engine::isSoftwareRasterizer(device), software) << device;
}

} // namespace
