// The renderer's own blend gives the pixels of SDL's software blit, byte for
// byte, for the window's and the surface's pixel orders: a frame mixes the two
// (the static layer is blitted by SDL), and a frame drawn in parts must equal
// one drawn whole.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

#include "PixelOrders.hpp"
#include "platform/render/PixelBlend.hpp"

namespace {

using render_tests::Orders;

TEST(PixelBlend, GivesTheBytesOfSdlsSoftwareBlit) {
    const auto& orders = render_tests::kOrders;
    std::mt19937 rng(7);
    // Rows of groups of eight and four with three pixels past them, and rows
    // too short for a group of eight.
    const int h = 9;
    for (const bool wide : {true, false})
    for (const int w : {39, 6})
    for (const Orders& o : orders) {
        engine::useWideBlend(wide);
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, o.picture);
        SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, o.output);
        ASSERT_TRUE(src && dst) << SDL_GetError();
        auto* sp = static_cast<uint32_t*>(src->pixels);
        auto* dp = static_cast<uint32_t*>(dst->pixels);
        for (int i = 0; i < w * h; ++i) {
            // Clear, solid and translucent pixels, in runs and alone; a row
            // that begins with groups of eight wholly clear ones.
            int kind = (i / 5) % 4 == 0 ? int(rng() % 3) : int((i / 7) % 3);
            // Rows whose last pixels (those past the groups) are all clear,
            // all solid, or solid but for the very last, clear or translucent.
            const int row = i / w, fromEnd = w - 1 - i % w;
            if (row >= 5 && fromEnd < 7) kind = row == 5 ? 0 : row == 6 || fromEnd > 0 ? 1 : row == 7 ? 0 : 2;
            const uint32_t a = kind == 0 || (row == 4 && i % w < 24) ? 0 : kind == 1 ? 255 : 1 + rng() % 254;
            sp[i] = (a << 24) | (rng() & 0xFFFFFF);
            dp[i] = rng();
        }
        const std::vector<uint32_t> under(dp, dp + w * h);
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
        // Untinted, then tinted: a colour and a fade on every byte, a fade
        // alone, a colour alone, black, and nearly clear.
        const std::array<Uint8, 4> tints[] = {{255, 255, 255, 255}, {200, 77, 255, 130}, {255, 255, 255, 128},
                                              {10, 255, 90, 255},   {0, 0, 0, 254},      {255, 0, 255, 1}};
        // An opaque picture copied without blending.
        {
            std::vector<uint32_t> solid(sp, sp + w * h);
            for (uint32_t& px : solid) px |= 0xFF000000u;
            SDL_Surface* opaque = SDL_CreateRGBSurfaceWithFormatFrom(solid.data(), w, h, 32, w * 4, o.picture);
            ASSERT_TRUE(opaque) << SDL_GetError();
            SDL_SetSurfaceBlendMode(opaque, SDL_BLENDMODE_NONE);
            std::memcpy(dp, under.data(), under.size() * 4);
            std::vector<uint32_t> mine = under;
            ASSERT_EQ(SDL_BlitSurface(opaque, nullptr, dst, nullptr), 0) << SDL_GetError();
            engine::copyOpaque(mine.data(), w, solid.data(), w, w, h, dst->format->Amask != 0);
            for (int i = 0; i < w * h; ++i) ASSERT_EQ(mine[size_t(i)], dp[i]) << o.name << " opaque copy, pixel " << i % w << ", " << i / w;
            SDL_FreeSurface(opaque);
        }
        for (const auto& tint : tints) {
            const bool tinted = tint != tints[0];
            std::memcpy(dp, under.data(), under.size() * 4);
            std::vector<uint32_t> mine = under;
            SDL_SetSurfaceColorMod(src, tint[0], tint[1], tint[2]);
            SDL_SetSurfaceAlphaMod(src, tint[3]);
            ASSERT_EQ(SDL_BlitSurface(src, nullptr, dst, nullptr), 0) << SDL_GetError();
            if (tinted) {
                // The tint's bytes in the picture's own order.
                const uint32_t packed = SDL_MapRGBA(src->format, tint[0], tint[1], tint[2], tint[3]);
                engine::blendTinted(mine.data(), w, sp, src->pitch / 4, w, h, packed, dst->format->Amask != 0);
                // Tinted once beforehand, then blended: the same bytes.
                std::vector<uint32_t> tinted(size_t(w * h), 0xDEADBEEFu), twoSteps = under;
                engine::premultiplyTinted(tinted.data(), w, sp, src->pitch / 4, w, h, packed);
                engine::blendPremultiplied(twoSteps.data(), w, tinted.data(), w, w, h, dst->format->Amask != 0);
                for (int i = 0; i < w * h; ++i)
                    ASSERT_EQ(twoSteps[size_t(i)], dp[i]) << o.name << (wide ? "" : ", four at a time, ") << " tinted beforehand, tint " << int(tint[0]) << ","
                                                          << int(tint[1]) << "," << int(tint[2]) << "," << int(tint[3]) << ", pixel " << i % w << ", "
                                                          << i / w << " of source " << std::hex << sp[i];
            } else {
                engine::blendOver(mine.data(), w, sp, src->pitch / 4, w, h);
            }
            for (int i = 0; i < w * h; ++i)
                ASSERT_EQ(mine[size_t(i)], dp[i]) << o.name << (wide ? "" : ", four at a time, ") << " " << w << " wide, tint " << int(tint[0]) << "," << int(tint[1]) << ","
                                                 << int(tint[2]) << "," << int(tint[3]) << ", pixel " << i % w << ", " << i / w << " of source "
                                                 << std::hex << sp[i];
        }
        SDL_FreeSurface(src);
        SDL_FreeSurface(dst);
    }
    engine::useWideBlend(true);
}

// A picture of one colour (a dialog's veil) blended without reading it: the
// bytes of SDL's blit of that picture, tinted or not, over every kind of pixel.
TEST(PixelBlend, OneColourGivesTheBytesOfBlittingAPictureOfIt) {
    const Orders orders[] = {{"window", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888},
                             {"surface", SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGBA32}};
    // Clear, solid, nearly clear, nearly solid and half-faded colours.
    const std::array<Uint8, 4> colours[] = {{90, 200, 30, 0}, {255, 244, 228, 255}, {12, 250, 0, 1}, {250, 3, 77, 254}, {128, 64, 200, 128}};
    const std::array<Uint8, 4> tints[] = {{255, 255, 255, 255}, {20, 5, 31, 179}, {255, 255, 255, 128}, {0, 0, 0, 255}, {214, 210, 222, 255}, {255, 0, 255, 1}};
    std::mt19937 rng(11);
    const int h = 5;
    for (const bool wide : {true, false})
    for (const int w : {43, 3})
    for (const Orders& o : orders)
    for (const auto& colour : colours)
    for (const auto& tint : tints) {
        engine::useWideBlend(wide);
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, o.picture);
        SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, o.output);
        ASSERT_TRUE(src && dst) << SDL_GetError();
        const uint32_t pixel = SDL_MapRGBA(src->format, colour[0], colour[1], colour[2], colour[3]);
        SDL_FillRect(src, nullptr, pixel);
        auto* dp = static_cast<uint32_t*>(dst->pixels);
        for (int i = 0; i < w * h; ++i) dp[i] = rng();
        std::vector<uint32_t> mine(dp, dp + w * h);
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(src, tint[0], tint[1], tint[2]);
        SDL_SetSurfaceAlphaMod(src, tint[3]);
        ASSERT_EQ(SDL_BlitSurface(src, nullptr, dst, nullptr), 0) << SDL_GetError();
        engine::blendColour(mine.data(), w, w, h, pixel, SDL_MapRGBA(src->format, tint[0], tint[1], tint[2], tint[3]), dst->format->Amask != 0);
        for (int i = 0; i < w * h; ++i)
            ASSERT_EQ(mine[size_t(i)], dp[i]) << o.name << (wide ? "" : ", four at a time, ") << " " << w << " wide, colour " << std::hex
                                             << pixel << ", tint " << std::dec << int(tint[0]) << "," << int(tint[1]) << "," << int(tint[2])
                                             << "," << int(tint[3]) << ", pixel " << i % w << ", " << i / w;
        SDL_FreeSurface(src);
        SDL_FreeSurface(dst);
    }
    engine::useWideBlend(true);
}

} // namespace
