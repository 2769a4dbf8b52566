#pragma once
// A picture stretched to another size by the renderer itself, with the
// pixels of SDL's software linear stretch (the one its scaled copies use):
// each output pixel's centre is found in the picture in 16.16 fixed point
// (the first centre rounded, the step rounded down), its two neighbours
// along each axis are weighted in 128ths, and the four weighted bytes are
// summed before one division by 128 x 128, rounded down. Past the first or
// the last centre an edge pixel is taken whole. Every byte, alpha as well,
// is stretched alike.
#include <cstdint>
#include <vector>

namespace engine {

class LinearStretch {
public:
    // Room for pictures up to 1024 pixels wide or high made at once.
    LinearStretch();
    // Stretches sw x sh pixels of `src` to dw x dh pixels of `dst` (pitches
    // in pixels). Keeps its tables and its row between calls: no allocation
    // once it has stretched from the widest picture.
    void stretch(const uint32_t* src, int srcPitch, int sw, int sh, uint32_t* dst, int dstPitch, int dw, int dh);
    // Only the part px, py, pw x ph of that dw x dh stretch, into `dst` (its
    // first pixel the part's top-left): each pixel as the whole stretch
    // makes it, so a picture cut by the screen's edge or drawn area by area
    // is stretched only where it shows.
    void stretchPart(const uint32_t* src, int srcPitch, int sw, int sh, int dw, int dh, int px, int py, int pw, int ph, uint32_t* dst, int dstPitch);
    // Of a picture whose rows are each of one colour, the colour stretch()
    // gives each of dh output rows (from the first pixel of each of its sh rows).
    void rowColours(const uint32_t* src, int srcPitch, int sh, uint32_t* out, int dh);
    // Along one axis stretched from `from` pixels to `to`: the output pixels
    // [first, last) that read only source pixels in [lo, hi) (empty: first == last).
    static void readingOnly(int from, int to, int lo, int hi, int& first, int& last);

    // Where an output pixel reads along one axis: `first` and the pixel
    // after it, weighted 128 - f and f.
    struct Tap {
        int first, f;
    };

private:
    // Where output pixels begin, begin + 1, ... begin + count - 1 of `to` read among `from`.
    static void taps(int from, int to, int begin, int count, std::vector<Tap>& out);
    // The part's pw columns (taps_) as words spread*() read them: each one's
    // first neighbour and its weights.
    void spreadWeights(int pw);
    // The same as spreadBytes*() reads them, in groups of up to eight columns
    // whose first neighbours lie among the `window` pixels (8 or 16) from the
    // first one's on: each group's first neighbour and where its first
    // column's words begin, its picks among the pixels from there and its
    // byte weights, 127 - f and f.
    void pickGroups(int window, int pw);

    // An axis's part: output pixels begin, begin + count - 1 of `to` reading among `from`.
    struct Span {
        int from = 0, to = 0, begin = 0, count = 0;
        bool operator==(const Span&) const = default;
    };
    // The columns' and rows' taps and the tables made from the columns', for the spans they were last made for.
    std::vector<Tap> taps_, rows_;
    Span tapsFor_, rowsFor_, bytesFor_, wordsFor_;
    // Each of the part's columns' first neighbour, and its weights (128 - f, f) four times over.
    std::vector<int> firsts_;
    std::vector<int16_t> weights_;
    std::vector<uint16_t> line_; // two source rows mixed (or one widened): four words a pixel, in 128ths
    std::vector<uint16_t> spread_[2]; // two source rows spread along the row: four words an output pixel
    // The part's columns' first neighbours and byte weights (eight past it,
    // reaching beyond any group), and the groups made of them for `window_`.
    std::vector<int> columnFirsts_;
    std::vector<uint64_t> columnWeights_;
    std::vector<int> bases_, starts_, picks_;
    std::vector<int8_t> byteWeights_;
    int window_ = 0, groups_ = 0;
    std::vector<int8_t> oneColour_;   // whether each source row is of one colour (-1: not looked at yet)
};

// Off: the stretch without AVX2, as on a processor without it (for tests);
// on (the default): with it where the processor can.
void useWideStretch(bool on);

} // namespace engine
