#include "platform/render/TextRenderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/io/FileBytes.hpp"
#include "platform/render/PixelBlend.hpp"
#include "platform/render/RenderBackend.hpp"

namespace engine {

namespace {

// Byte length of the UTF-8 character starting at s[i] (1 for a broken byte).
size_t charLength(const std::string& s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + n > s.size()) n = 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// The font files' bytes, read once for the process and kept for its life
// (every font opened reads from them): a font opened at a new size, and each
// glyph it loads, reads memory, not the file through the system (a seek and
// a read a glyph, which the frame pays for besides what it counts).
const std::optional<std::string>& fontFileBytes(bool bold) {
    static auto* files = new std::optional<std::string>[2]{readFileBytes(TextRenderer::kRegularFont), readFileBytes(TextRenderer::kBoldFont)};
    return files[bold ? 1 : 0];
}

TTF_Font* openFontFile(bool bold, int pixelSize) {
    const std::optional<std::string>& bytes = fontFileBytes(bold);
    if (!bytes) return TTF_OpenFont(bold ? TextRenderer::kBoldFont : TextRenderer::kRegularFont, pixelSize);
    SDL_RWops* from = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    return from ? TTF_OpenFontRW(from, 1, pixelSize) : nullptr;
}

int padding(const TextStyle& style) { return style.effect == TextEffect::None ? 0 : std::max(0, style.effectSize); }

// std::lround for the non-negative values a blend makes, without the library
// call (the fraction of a float below 2^23 is exact, so the result is the same).
uint8_t round8(float v) {
    const int i = int(v);
    return uint8_t(v - float(i) >= 0.5f ? i + 1 : i);
}

// The coverage of a line's glyphs: the alpha byte of each 32-bit pixel
// (`alphaShift` bits up in the pixel read as a 32-bit number).
struct GlyphMask {
    const uint8_t* alpha = nullptr;
    int stride = 0, w = 0, h = 0;
    int alphaShift = 0;
    // Per row, the columns [first, second) outside which it covers nothing (none: the whole row).
    const std::pair<int, int>* spans = nullptr;
};

// The alpha bytes of a rendered line, read where they lie in its pixels (no
// converted copy); nothing when the surface is not 32-bit with alpha.
std::optional<GlyphMask> maskOf(const SDL_Surface* s) {
    const SDL_PixelFormat* f = s ? s->format : nullptr;
    if (!f || f->BytesPerPixel != 4 || f->Amask == 0 || f->Ashift % 8 != 0) return std::nullopt;
    const int byteOfAlpha = SDL_BYTEORDER == SDL_LIL_ENDIAN ? f->Ashift / 8 : 3 - f->Ashift / 8;
    return GlyphMask{static_cast<const uint8_t*>(s->pixels) + byteOfAlpha, s->pitch, s->w, s->h, f->Ashift};
}

// The cover of eight pixels of a mask row, read as 32 bytes from their
// first alpha byte: the alpha bytes lie every fourth byte.
struct EightAlphas {
    bool none, full;
};
[[gnu::always_inline]] inline EightAlphas eightAlphas(const uint8_t* alpha) {
    uint64_t w[4];
    std::memcpy(w, alpha, sizeof w);
    constexpr uint64_t kAlphas = std::endian::native == std::endian::little ? 0x000000FF000000FFull : 0xFF000000FF000000ull;
    return {((w[0] | w[1] | w[2] | w[3]) & kAlphas) == 0, ((w[0] & w[1] & w[2] & w[3]) & kAlphas) == kAlphas};
}

// The spans of a mask's rows: a text blended nine times over (an outline)
// walks only the part of each row its glyphs cover.
void findSpans(GlyphMask& mask, std::vector<std::pair<int, int>>& spans) {
    spans.assign(size_t(std::max(0, mask.h)), {0, 0});
    for (int y = 0; y < mask.h; ++y) {
        const uint8_t* row = mask.alpha + size_t(y) * size_t(mask.stride);
        int first = -1, last = -1, x = 0;
        // Eight at a time while the 32 bytes read stay within the row's pixels.
        for (; x + 9 <= mask.w; x += 8) {
            if (eightAlphas(row + size_t(x) * 4).none) continue;
            for (int k = 0; k < 8; ++k)
                if (row[size_t(x + k) * 4]) last = x + k, first = first < 0 ? x + k : first;
        }
        for (; x < mask.w; ++x)
            if (row[size_t(x) * 4]) last = x, first = first < 0 ? x : first;
        if (first >= 0) spans[size_t(y)] = {first, last + 1};
    }
    mask.spans = spans.data();
}

// round8() of eight values.
__attribute__((target("avx2"))) inline __m256i round8x8(__m256 v) {
    const __m256i i = _mm256_cvttps_epi32(v);
    const __m256 up = _mm256_cmp_ps(_mm256_sub_ps(v, _mm256_cvtepi32_ps(i)), _mm256_set1_ps(0.5f), _CMP_GE_OQ);
    return _mm256_sub_epi32(i, _mm256_castps_si256(up));
}

// Eight pixels at a time of blendOver()'s row below: the same steps on each
// pixel in the same order (float for float), so the same bytes. A big
// outlined text blends its glyphs nine times over; one by one that was most
// of the frame that first shows it. Returns how many pixels it did.
__attribute__((target("avx2"))) int blendGlyphRowAvx2(uint8_t* out, const uint8_t* pixelRow, int alphaShift, int n, const uint8_t tint[3],
                                                      float ta, bool opaqueTint) {
    const __m128i shift = _mm_cvtsi32_si128(alphaShift);
    const __m256i ff = _mm256_set1_epi32(0xFF), zero = _mm256_setzero_si256();
    const __m256 by255 = _mm256_set1_ps(255.f), one = _mm256_set1_ps(1.f), taV = _mm256_set1_ps(ta);
    const __m256i opaque = opaqueTint ? _mm256_set1_epi32(-1) : zero;
    const __m256i tintPixel = _mm256_set1_epi32(int(uint32_t(tint[0]) | uint32_t(tint[1]) << 8 | uint32_t(tint[2]) << 16));
    __m256 tf[3];
    for (int c = 0; c < 3; ++c) tf[c] = _mm256_set1_ps(float(tint[c]));
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixelRow + size_t(x) * 4));
        const __m256i glyph = _mm256_and_si256(_mm256_srl_epi32(src, shift), ff);
        const __m256i none = _mm256_cmpeq_epi32(glyph, zero);
        if (_mm256_movemask_epi8(none) == -1) continue;
        __m256i* at = reinterpret_cast<__m256i*>(out + size_t(x) * 4);
        const __m256i dst = _mm256_loadu_si256(at);
        const __m256i dA = _mm256_srli_epi32(dst, 24);
        const __m256i full = _mm256_and_si256(_mm256_cmpeq_epi32(glyph, ff), opaque);
        const __m256i plain = _mm256_or_si256(_mm256_cmpeq_epi32(dA, zero), full);
        const __m256 sa = _mm256_mul_ps(_mm256_div_ps(_mm256_cvtepi32_ps(glyph), by255), taV);
        // Over nothing, or fully covering: the tint itself.
        const __m256i plainA = _mm256_blendv_epi8(round8x8(_mm256_mul_ps(sa, by255)), ff, full);
        const __m256i plainPixel = _mm256_or_si256(tintPixel, _mm256_slli_epi32(plainA, 24));
        // Else mixed.
        const __m256 da = _mm256_div_ps(_mm256_cvtepi32_ps(dA), by255);
        const __m256 rest = _mm256_sub_ps(one, sa);
        const __m256 oa = _mm256_add_ps(sa, _mm256_mul_ps(da, rest));
        __m256i mixed = _mm256_slli_epi32(round8x8(_mm256_mul_ps(oa, by255)), 24);
        for (int c = 0; c < 3; ++c) {
            const __m256 dv = _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(dst, 8 * c), ff));
            const __m256 v = _mm256_div_ps(_mm256_add_ps(_mm256_mul_ps(tf[c], sa), _mm256_mul_ps(_mm256_mul_ps(dv, da), rest)), oa);
            mixed = _mm256_or_si256(mixed, _mm256_slli_epi32(round8x8(v), 8 * c));
        }
        const __m256i keep = _mm256_or_si256(none, _mm256_castps_si256(_mm256_cmp_ps(sa, _mm256_setzero_ps(), _CMP_LE_OQ)));
        __m256i result = _mm256_blendv_epi8(mixed, dst, keep);
        result = _mm256_blendv_epi8(result, plainPixel, _mm256_andnot_si256(none, plain));
        _mm256_storeu_si256(at, result);
    }
    return x;
}

// One pixel of an opaque tint's blendOver: cover `glyph` over `d`.
[[gnu::always_inline]] inline void blendOpaquePixel(uint8_t* d, uint8_t glyph, const uint8_t tint[3], uint32_t solid) {
    if (glyph == 0) return;
    if (glyph == 255) return void(std::memcpy(d, &solid, 4));
    if (d[3] == 0) {
        d[0] = tint[0], d[1] = tint[1], d[2] = tint[2];
        d[3] = round8(glyph / 255.f * 255);
        return;
    }
    // The tint over itself (an outline's copies over each other) keeps its
    // colour, and its cover comes out of the mix below as this rounding of it
    // in whole numbers, for every cover and glyph.
    if (d[0] == tint[0] && d[1] == tint[1] && d[2] == tint[2]) {
        d[3] = uint8_t((2 * (glyph * 255 + d[3] * (255 - glyph)) + 255) / 510);
        return;
    }
    const float sa = glyph / 255.f;
    const float da = d[3] / 255.f;
    const float oa = sa + da * (1 - sa);
    auto mix = [&](uint8_t s, uint8_t dv) { return round8((s * sa + dv * da * (1 - sa)) / oa); };
    for (int c = 0; c < 3; ++c) d[c] = mix(tint[c], d[c]);
    d[3] = round8(oa * 255);
}

// blendOver()'s row [x, to) for an opaque tint, `out` at the mask's column
// `first`: most of a line's box is empty or wholly inside a glyph, eight
// such pixels are taken at once (32 bytes read at a run's first alpha byte,
// within the row's pixels up to `runsTo`), and the rest one by one (the same
// bytes as the general steps below).
void blendOpaqueRow(uint8_t* out, int first, const uint8_t* row, int x, int to, int runsTo, const uint8_t tint[3]) {
    const uint8_t solidBytes[4] = {tint[0], tint[1], tint[2], 255};
    uint32_t solid;
    std::memcpy(&solid, solidBytes, 4);
    for (; x + 8 <= std::min(to, runsTo); x += 8) {
        const EightAlphas run = eightAlphas(row + size_t(x) * 4);
        if (run.none) continue;
        uint8_t* d = out + size_t(x - first) * 4;
        if (run.full) {
            for (int k = 0; k < 8; ++k) std::memcpy(d + 4 * k, &solid, 4);
            continue;
        }
        for (int k = 0; k < 8; ++k) blendOpaquePixel(d + 4 * k, row[size_t(x + k) * 4], tint, solid);
    }
    for (; x < to; ++x) blendOpaquePixel(out + size_t(x - first) * 4, row[size_t(x) * 4], tint, solid);
}

// Straight-alpha "over" of the mask (tinted by rgb) onto dst at (ox, oy).
void blendOver(Image& dst, const GlyphMask& src, int ox, int oy, Color tint) {
    const uint8_t tr = uint8_t(std::lround(clamp01(tint.r) * 255)), tg = uint8_t(std::lround(clamp01(tint.g) * 255)),
                  tb = uint8_t(std::lround(clamp01(tint.b) * 255));
    const float ta = clamp01(tint.a);
    if (ta <= 0) return;
    const bool opaqueTint = ta >= 1;
    auto& px = dst.pixels();
    // The glyphs' columns that land inside the picture.
    const int xFrom = std::max(0, -ox), xTo = std::min(src.w, dst.width() - ox);
    if (xFrom >= xTo) return;
    // Whole pixels are read eight at a time: the alpha byte's place in its pixel.
    const int byteOfAlpha = src.alphaShift / 8;
    const bool wide = wideBlend() && SDL_BYTEORDER == SDL_LIL_ENDIAN;
    const uint8_t tintBytes[3] = {tr, tg, tb};
    for (int y = 0; y < src.h; ++y) {
        const int dy = oy + y;
        if (dy < 0 || dy >= dst.height()) continue;
        const uint8_t* row = src.alpha + size_t(y) * size_t(src.stride);
        uint8_t* out = px.data() + (size_t(dy) * size_t(dst.width()) + size_t(ox + xFrom)) * 4;
        int x = xFrom, to = xTo;
        if (src.spans) x = std::max(x, src.spans[y].first), to = std::min(to, src.spans[y].second);
        if (opaqueTint) {
            blendOpaqueRow(out, xFrom, row, x, to, src.w - 1, tintBytes);
            continue;
        }
        if (wide && x < to)
            x += blendGlyphRowAvx2(out + size_t(x - xFrom) * 4, row - byteOfAlpha + size_t(x) * 4, src.alphaShift, to - x, tintBytes, ta, opaqueTint);
        for (; x < to; ++x) {
            const uint8_t glyph = row[x * 4];
            if (glyph == 0) continue;
            uint8_t* d = out + size_t(x - xFrom) * 4;
            // Over nothing, or fully covering: the mix below gives the tint
            // itself, so most of a text's pixels skip it.
            if (d[3] == 0 || (glyph == 255 && opaqueTint)) {
                d[0] = tr, d[1] = tg, d[2] = tb;
                d[3] = glyph == 255 && opaqueTint ? 255 : round8(glyph / 255.f * ta * 255);
                continue;
            }
            const float sa = glyph / 255.f * ta;
            if (sa <= 0) continue;
            const float da = d[3] / 255.f;
            const float oa = sa + da * (1 - sa);
            auto mix = [&](uint8_t s, uint8_t dv) { return round8((s * sa + dv * da * (1 - sa)) / oa); };
            d[0] = mix(tr, d[0]);
            d[1] = mix(tg, d[1]);
            d[2] = mix(tb, d[2]);
            d[3] = round8(oa * 255);
        }
    }
}

} // namespace

size_t TextRenderer::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.text);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(size_t(k.style.fontSize));
    mix(k.style.bold);
    mix(size_t(k.style.align));
    mix(std::hash<float>()(k.style.wrapWidth));
    mix(size_t(k.style.effect));
    mix(std::hash<float>()(k.color.r * 7 + k.color.g * 13 + k.color.b * 29));
    mix(size_t(k.scaleMilli));
    return h;
}

TextRenderer::TextRenderer(std::shared_ptr<RenderBackend> backend, size_t cacheLimit)
    : backend_(std::move(backend)), cacheLimit_(std::max<size_t>(1, cacheLimit)) {
    static uint64_t made = 0;
    serial_ = ++made;
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::error(std::string("The text engine could not start: ") + TTF_GetError());
    // Read now, with the start, not by the frame that opens the first font.
    for (bool bold : {false, true}) fontFileBytes(bold);
    // Room for any text the game shows, so looking one up never allocates.
    probe_.text.reserve(256);
}

TextRenderer::~TextRenderer() {
    index_.clear();
    lru_.clear();
    countsLru_.clear();
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(static_cast<TTF_Font*>(f));
    fonts_.clear();
    for (Resizable& r : resizable_)
        if (r.font) TTF_CloseFont(static_cast<TTF_Font*>(r.font));
    if (ttfReady_) TTF_Quit();
}

void* TextRenderer::font(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = ttfReady_ ? openFontFile(bold, pixelSize) : nullptr;
    if (!f && bold && ttfReady_) f = openFontFile(false, pixelSize);
    fontsSet_ += f != nullptr;
    if (!f && !warnedNoFont_) {
        warnedNoFont_ = true;
        Log::error(std::string("The font ") + (bold ? kBoldFont : kRegularFont) + " could not be opened; texts are not drawn");
    }
    fonts_[key] = f;
    return f;
}

void TextRenderer::openResizable(Resizable& r, int pixelSize, bool bold) {
    r.font = openFontFile(bold, pixelSize);
    if (!r.font && bold) r.font = openFontFile(false, pixelSize);
    r.size = pixelSize;
    fontsSet_ += r.font != nullptr;
}

void TextRenderer::readyResizable(bool bold) {
    if (resizableReady(bold)) return;
    ++made_;
    Resizable& r = resizable_[bold ? 1 : 0];
    openResizable(r, 12, bold);
    int w = 0, h = 0;
    if (r.font) TTF_SizeUTF8(static_cast<TTF_Font*>(r.font), "0", &w, &h);
}

void* TextRenderer::rasterFont(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // A size met again and again (every text of a larger window) gets a font of its own.
    if (++rasterUses_[key] > kRasterUsesBeforeOwnFont) return font(pixelSize, bold);
    Resizable& r = resizable_[bold ? 1 : 0];
    if (!r.font && ttfReady_) openResizable(r, pixelSize, bold);
    if (!r.font) return font(pixelSize, bold);
    if (r.size != pixelSize) {
        if (TTF_SetFontSize(static_cast<TTF_Font*>(r.font), pixelSize) != 0) return font(pixelSize, bold);
        r.size = pixelSize;
        ++fontsSet_;
    }
    return r.font;
}

bool TextRenderer::hasFonts() const { return ttfReady_ && const_cast<TextRenderer*>(this)->font(12, false) != nullptr; }

float TextRenderer::lineWidth(const std::string& line, int fontSize, bool bold) {
    if (line.empty()) return 0;
    if (auto* f = static_cast<TTF_Font*>(font(fontSize, bold))) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) return float(w);
    }
    size_t chars = 0;
    for (size_t i = 0; i < line.size(); i += charLength(line, i)) ++chars;
    // Measured at the size a font would be opened at; a size of 0 or less must not turn unsigned and huge.
    return float(chars) * float(std::clamp(fontSize, 1, 1000)) * 0.6f;
}

std::vector<std::string> TextRenderer::wrapLines(const std::string& text, const TextStyle& style) {
    std::vector<std::string> lines;
    const float limit = style.wrapWidth;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (limit <= 0 || lineWidth(para, style.fontSize, style.bold) <= limit) {
            lines.push_back(para);
        } else {
            std::string line;
            size_t i = 0;
            while (i < para.size()) {
                // Next word with its leading spaces.
                size_t j = i;
                while (j < para.size() && para[j] == ' ') ++j;
                while (j < para.size() && para[j] != ' ') j += charLength(para, j);
                const std::string word = para.substr(i, j - i);
                const size_t first = word.find_first_not_of(' ');
                const std::string bare = first == std::string::npos ? std::string() : word.substr(first);
                const std::string candidate = line + word;
                if (lineWidth(candidate, style.fontSize, style.bold) <= limit) {
                    line = candidate;
                } else if (bare.empty()) {
                    // Spaces that would pass the edge are dropped at the break.
                } else if (!line.empty() && lineWidth(bare, style.fontSize, style.bold) <= limit) {
                    lines.push_back(line);
                    line = bare;
                } else {
                    // A word wider than the line: break it between characters.
                    if (!line.empty()) lines.push_back(line);
                    line.clear();
                    for (size_t k = 0; k < bare.size();) {
                        const size_t n = charLength(bare, k);
                        const std::string more = line + bare.substr(k, n);
                        if (!line.empty() && lineWidth(more, style.fontSize, style.bold) > limit) {
                            lines.push_back(line);
                            line = bare.substr(k, n);
                        } else {
                            line = more;
                        }
                        k += n;
                    }
                }
                i = j;
            }
            lines.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

bool TextRenderer::hasMeasured(const std::string& text, const TextStyle& style) const {
    if (text.empty()) return true;
    const auto it = measured_.find(text);
    return it != measured_.end() && std::any_of(it->second.begin(), it->second.end(), [&](const Measured& m) { return m.style == style; });
}

bool TextRenderer::sizeReady(int fontSize, bool bold) const {
    return readySizes_.count({std::clamp(fontSize, 1, 1000), bold}) > 0;
}

void TextRenderer::readySize(int fontSize, bool bold) {
    if (!readySizes_.insert({std::clamp(fontSize, 1, 1000), bold}).second) return;
    ++made_;
    lineWidth("0", fontSize, bold);
}

TextMetrics TextRenderer::measure(const std::string& text, const TextStyle& style) {
    if (text.empty()) return {};
    return measured(text, style).metrics;
}

const std::vector<std::string>& TextRenderer::lines(const std::string& text, const TextStyle& style) {
    static const std::vector<std::string> none;
    if (text.empty()) return none;
    return measured(text, style).lines;
}

const TextRenderer::Measured& TextRenderer::measured(const std::string& text, const TextStyle& style) {
    // Bounded: a text that changes every frame (a timer) must not fill memory.
    constexpr size_t kMeasuredLimit = 4096;
    if (auto it = measured_.find(text); it != measured_.end()) {
        for (const Measured& m : it->second)
            if (m.style == style) return m;
    } else if (measured_.size() >= kMeasuredLimit) {
        measured_.clear();
    }
    ++made_;
    readySizes_.insert({std::clamp(style.fontSize, 1, 1000), style.bold});
    Measured m{style, {}, wrapLines(text, style)};
    m.metrics = measureNow(m.lines, style);
    auto& sameText = measured_[text];
    sameText.push_back(std::move(m));
    return sameText.back();
}

TextMetrics TextRenderer::measureNow(const std::vector<std::string>& lines, const TextStyle& style) {
    TextMetrics m;
    float lineH = style.fontSize * 1.17f;
    if (auto* f = static_cast<TTF_Font*>(font(style.fontSize, style.bold))) lineH = float(TTF_FontLineSkip(f));
    m.lineHeight = lineH * (style.lineSpacing > 0 ? style.lineSpacing : 1);
    m.lineCount = static_cast<int>(lines.size());
    for (auto& l : lines) m.width = std::max(m.width, lineWidth(l, style.fontSize, style.bold));
    const int pad = padding(style);
    m.width += 2 * pad;
    m.height = m.lineHeight * m.lineCount + 2 * pad;
    return m;
}

Vec2 TextRenderer::measureText(const std::string& text, int fontSize, bool bold) {
    TextStyle s;
    s.fontSize = fontSize;
    s.bold = bold;
    const TextMetrics m = measure(text, s);
    return {m.width, m.height};
}

int TextRenderer::rasterSize(const TextStyle& style, float scale) {
    if (!(scale > 0)) scale = 1;
    return std::max(1, int(std::lround(style.fontSize * scale)));
}

int TextRenderer::unreadiedSize(const std::string& text, const TextStyle& style, float scale) {
    if (text.empty()) return 0;
    if (!(scale > 0)) scale = 1;
    int size = rasterSize(style, scale);
    if (size == style.fontSize && scale == 1) return sizeReady(size, style.bold) ? 0 : size;
    const float room = std::max(1.f, std::ceil(measure(text, style).width * scale)) - 2 * padding(style) * scale;
    for (;; --size) {
        if (!sizeReady(size, style.bold)) return size;
        auto* f = static_cast<TTF_Font*>(font(size, style.bold));
        if (!f || size <= 1) return 0;
        float most = 0;
        for (const auto& l : lines(text, style)) {
            int lw = 0, lh = 0;
            if (!l.empty() && TTF_SizeUTF8(f, l.c_str(), &lw, &lh) == 0) most = std::max(most, float(lw));
        }
        if (most <= room) return 0;
    }
}

std::optional<Image> TextRenderer::rasterize(const std::string& text, const TextStyle& style, Color color, float scale) {
    if (text.empty()) return std::nullopt;
    if (!(scale > 0)) scale = 1;
    const TextMetrics m = measure(text, style);
    const int w = std::max(1, int(std::ceil(m.width * scale)));
    const int h = std::max(1, int(std::ceil(m.height * scale)));
    if (int64_t(w) * h > Image::kMaxPixels) return std::nullopt;
    const std::vector<std::string> lines = this->lines(text, style);
    const float pad = padding(style) * scale;
    // Glyph widths do not grow in step with the font's size (hinting, and the
    // scale's rounding to a whole size), so a line set at the scaled size can
    // be wider than the canvas its layout gives it; it is set a size smaller
    // until it fits, rather than losing its first and last letters. At the
    // size it was laid out at it fits as measured.
    int rasterSize = this->rasterSize(style, scale);
    TTF_Font* f = nullptr;
    if (rasterSize == style.fontSize && scale == 1) {
        f = static_cast<TTF_Font*>(font(rasterSize, style.bold));
    } else {
        for (;; --rasterSize) {
            f = static_cast<TTF_Font*>(rasterFont(rasterSize, style.bold));
            if (!f || rasterSize <= 1) break;
            float most = 0;
            for (const auto& l : lines) {
                int lw = 0, lh = 0;
                if (!l.empty() && TTF_SizeUTF8(f, l.c_str(), &lw, &lh) == 0) most = std::max(most, float(lw));
            }
            if (most <= w - 2 * pad) break;
        }
    }
    if (!f) return std::nullopt;
    Image out(w, h, 0);
    const float lineH = m.lineHeight * scale;
    std::vector<std::pair<int, int>> spans;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* raw = TTF_RenderUTF8_Blended(f, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!raw) continue;
        // Only the glyphs' coverage is read; a surface of another layout is converted first.
        SDL_Surface* s = maskOf(raw) ? raw : SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        std::optional<GlyphMask> mask = maskOf(s);
        if (!mask) {
            if (s != raw) SDL_FreeSurface(s);
            SDL_FreeSurface(raw);
            continue;
        }
        const float room = w - 2 * pad - mask->w;
        const float ax = style.align == TextAlign::Left ? 0 : style.align == TextAlign::Center ? room / 2 : room;
        const int x = int(std::lround(pad + ax));
        const int y = int(std::lround(pad + i * lineH));
        const int e = std::max(1, int(std::lround(style.effectSize * scale)));
        if (style.effect != TextEffect::None) findSpans(*mask, spans);
        if (style.effect == TextEffect::Outline) {
            for (int dy = -e; dy <= e; dy += e)
                for (int dx = -e; dx <= e; dx += e)
                    if (dx || dy) blendOver(out, *mask, x + dx, y + dy, style.effectColor);
        } else if (style.effect == TextEffect::Shadow) {
            blendOver(out, *mask, x + e, y + e, style.effectColor);
        }
        blendOver(out, *mask, x, y, Color(color.r, color.g, color.b, 1));
        if (s != raw) SDL_FreeSurface(s);
        SDL_FreeSurface(raw);
    }
    return out;
}

void TextRenderer::setProbe(const std::string& text, const TextStyle& style, Color color, float scale) {
    probe_.text = text;
    probe_.style = style;
    probe_.color = Color(color.r, color.g, color.b, 1);
    probe_.scaleMilli = int(std::lround(scale * 1000));
}

bool TextRenderer::hasTexture(const std::string& text, const TextStyle& style, Color color, float scale) {
    if (text.empty()) return false;
    setProbe(text, style, color, scale);
    return index_.count(probe_) > 0;
}

std::shared_ptr<Texture> TextRenderer::texture(const std::string& text, const TextStyle& style, Color color, float scale,
                                               bool changes) {
    if (text.empty()) return nullptr;
    setProbe(text, style, color, scale);
    if (auto it = index_.find(probe_); it != index_.end()) {
        std::list<Entry>& list = it->second->count ? countsLru_ : lru_;
        list.splice(list.begin(), list, it->second);
        return it->second->texture;
    }
    const Key key = probe_;
    ++made_, ++pictures_;
    std::shared_ptr<Texture> tex;
    if (backend_->drawsPixels()) {
        auto img = rasterize(text, style, color, scale);
        if (!img) return nullptr;
        tex = backend_->createTexture(*img);
    } else {
        tex = backend_->createTexture(Image());
    }
    std::list<Entry>& list = changes ? countsLru_ : lru_;
    list.push_front({key, tex, changes});
    index_[key] = list.begin();
    trim();
    return tex;
}

void TextRenderer::setCacheLimit(size_t limit) {
    cacheLimit_ = std::max<size_t>(1, limit);
    trim();
}

void TextRenderer::trim() {
    auto trimTo = [this](std::list<Entry>& list, size_t limit) {
        while (list.size() > limit) {
            index_.erase(list.back().key);
            list.pop_back();
        }
    };
    trimTo(lru_, cacheLimit_);
    trimTo(countsLru_, kCountsCacheLimit);
}

} // namespace engine
