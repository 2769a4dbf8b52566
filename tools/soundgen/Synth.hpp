#pragma once
// A tiny additive synthesiser: every sound is notes and noise bursts mixed
// into one float buffer. All randomness comes from a fixed-seed generator so
// a build always produces the same bytes.
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kRate = 22050;

enum class Wave { Sine, Triangle, Square, Saw };

// Attack and release in seconds; the note holds between them and decays
// exponentially by `decay` per second (0 keeps it level).
struct Env {
    double attack = 0.005;
    double release = 0.05;
    double decay = 0.0;
};

struct Note {
    double start = 0;       // seconds
    double length = 0.1;    // seconds, release included
    double freq = 440;      // Hz at the start
    double freqEnd = 0;     // Hz at the end (0 = no sweep)
    Wave wave = Wave::Sine;
    double volume = 0.5;
    Env env{};
    double vibrato = 0;     // depth in semitones
    double vibratoRate = 6; // Hz
};

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    // Uniform in [-1, 1).
    double next();

private:
    std::uint32_t state_;
};

class Buffer {
public:
    explicit Buffer(double seconds, bool looping = false);

    // A looping buffer wraps what runs past its end onto its start, so
    // tails of the last bar ring into the first and the loop has no seam.
    void note(const Note& n);
    // Filtered noise: `cutoff` Hz at the start sweeping to `cutoffEnd`.
    void noise(double start, double length, double volume, double cutoff, double cutoffEnd, Env env,
               std::uint32_t seed);
    void scale(double factor);
    // Brings the peak to `peak` (no change for a silent buffer).
    void normalise(double peak);
    const std::vector<float>& samples() const { return s_; }
    double seconds() const { return static_cast<double>(s_.size()) / kRate; }

private:
    void add(std::int64_t index, double v);
    std::vector<float> s_;
    bool looping_;
};

double envelopeAt(const Env& env, double t, double length);
double midiToHz(double midi);

}  // namespace soundgen
