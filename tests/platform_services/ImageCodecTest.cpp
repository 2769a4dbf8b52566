/*
 * Checks the path of an image through memory: pixels are encoded to PNG or JPEG, recognised by
 * their first bytes and decoded again, and malformed input must come back as an empty result with
 * an error text. Pixels are 32-bit values with red in the top byte and alpha in the lowest. The
 * capture test installs readers in state shared by the whole process, so it has to clear them when
 * it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ServiceTestSupport.hpp"
#include "platform/io/ImageCapture.hpp"
#include "platform/io/ImageCodec.hpp"

using namespace engine;

namespace {
// Gives neighbouring pixels different values: pixel (1, 2) has red 20, green 60, blue 128 and
// alpha 12, which is 0x143C800C. At 7x5 each channel stays within its byte. At 32x32 the values
// spill into their neighbours, which is harmless where the image just supplies data to cut short.
Image pattern(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, uint32_t(x * 20) << 24 | uint32_t(y * 30) << 16 | 0x8000u | uint32_t(x * 10 + y));
    return img;
}
} // namespace

TEST(ImageCodecTest, PngRoundTripKeepsEveryPixelAndAlpha) {
    Image img = pattern(7, 5);
    std::string error;
    auto png = ImageCodec::encodePng(img, &error);
    ASSERT_FALSE(png.empty()) << error;
    EXPECT_EQ(ImageCodec::sniff(png.data(), png.size()), ImageFormat::Png);
    auto back = ImageCodec::decode(png, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->width(), 7);
    ASSERT_EQ(back->height(), 5);
    // Alpha runs from 0 to 64 here, so a codec that multiplied colour by alpha on the way would
    // lose colour bits and fail.
    EXPECT_EQ(back->pixels(), img.pixels());
}

TEST(ImageCodecTest, JpegStartsWithItsMarkerAndDecodesCloseToTheOriginal) {
    Image img(16, 16, 0x3366CCFF);
    auto jpg = ImageCodec::encodeJpeg(img, 95);
    // An assertion, not an expectation, because the next lines index into the buffer and a failed
    // encode may leave it empty.
    ASSERT_GE(jpg.size(), 3u);
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    auto back = ImageCodec::decode(jpg);
    ASSERT_TRUE(back);
    uint32_t p = back->pixel(8, 8);
    // JPEG is lossy, so a flat colour is compared within 6 steps per channel. It stores no alpha,
    // so the decoder has to supply full opacity.
    EXPECT_NEAR(int(p >> 24), 0x33, 6);
    EXPECT_NEAR(int((p >> 16) & 0xFF), 0x66, 6);
    EXPECT_NEAR(int((p >> 8) & 0xFF), 0xCC, 6);
    EXPECT_EQ(p & 0xFF, 0xFFu);
}

struct BadImage {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* error;
};

class MalformedImages : public ::testing::TestWithParam<BadImage> {};

TEST_P(MalformedImages, AreRefusedWithAnError) {
    std::string error;
    EXPECT_FALSE(ImageCodec::decode(GetParam().bytes, &error));
    // Matches a part of the text, so the message may carry further detail.
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Half of a real PNG keeps its signature and header, so decoding gets as far as the pixel data
// before it fails.
std::vector<uint8_t> truncatedPng() {
    auto png = ImageCodec::encodePng(pattern(32, 32));
    png.resize(png.size() / 2);
    return png;
}

// A valid signature and an IHDR claiming `w` x `h` pixels.
std::vector<uint8_t> pngHeader(uint32_t w, uint32_t h) {
    // The eight signature bytes, then the chunk length 13 as a big-endian number, then the chunk
    // type.
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG numbers are big-endian: 60000 is 0xEA60 and becomes 00 00 EA 60.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(uint8_t(v >> shift));
    // Eight bits per channel, colour type RGBA, three zero method bytes, then four zero bytes in
    // the place of the checksum.
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedImages,
                         ::testing::Values(BadImage{"Empty", {}, "No image data"},
                                           BadImage{"Text", {'<', 'h', 't', 'm', 'l', '>'}, "Not a PNG or JPEG"},
                                           BadImage{"Gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, "Not a PNG or JPEG"},
                                           BadImage{"PngSignatureOnly", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, "Broken image header"},
                                           BadImage{"JpegWithoutFrame", {0xFF, 0xD8, 0xFF, 0xD9}, "Broken image header"},
                                           BadImage{"TruncatedPng", truncatedPng(), "Cannot decode"},
                                           BadImage{"HugePng", pngHeader(60000, 60000), "Image too large"},
                                           // Width times height wraps a 64-bit product.
                                           BadImage{"WrappingPng", pngHeader(0xD0000000u, 0xFFFFFFF0u), "Image too large"},
                                           BadImage{"WidestPng", pngHeader(0x7FFFFFFFu, 0x7FFFFFFFu), "Image too large"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImageCodecTest, EncodingAnEmptyImageFails) {
    std::string error;
    EXPECT_TRUE(ImageCodec::encodePng(Image{}, &error).empty());
    EXPECT_FALSE(error.empty());
}

TEST(ImageCaptureTest, ReadsThroughTheRenderersReaderAndChecksItsBuffer) {
    EXPECT_FALSE(ImageCapture::read(0, 0, 4, 4)) << "no reader installed";
    ImageCapture::setReader([](int, int, int w, int h, std::vector<uint8_t>& rgba) {
        rgba.assign(size_t(w) * size_t(h) * 4, 0);
        rgba[0] = 0xAB;
        return true;
    });
    auto shot = ImageCapture::read(0, 0, 4, 3);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->pixel(0, 0) >> 24, 0xABu);
    EXPECT_EQ(shot->toRGB24().size(), 4u * 3u * 3u);

    ImageCapture::setReader([](int, int, int, int, std::vector<uint8_t>& rgba) {
        // The reader claims success but delivers 10 bytes where 4 x 3 pixels need 48, so read()
        // must check the size itself.
        rgba.assign(10, 0); // short buffer
        return true;
    });
    EXPECT_FALSE(ImageCapture::read(0, 0, 4, 3));
    ImageCapture::clearReader();
}

TEST(ImageTest, FromRGBAHonoursTheRowStride) {
    // Two rows of 12 bytes, 8 for the pixels and 4 of padding. Code that ignored the stride would
    // look for row 1 at byte 8 and find zero.
    std::vector<uint8_t> buf(2 * 12, 0);
    buf[12] = 0x11; // first pixel of row 1, after 4 bytes of padding in row 0
    auto img = Image::fromRGBA(2, 2, buf.data(), 12);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->pixel(0, 1) >> 24, 0x11u);
    EXPECT_FALSE(Image::fromRGBA(2, 2, buf.data(), 4)) << "a stride shorter than a row";
}
