/*
 * Renders notes and filtered noise sample by sample and mixes them into one float buffer at kRate.
 * note and noise turn seconds into sample indices, shape each sample with envelopeAt and pass it
 * to add, which alone decides whether an index wraps or is dropped. Mixing sums without clipping,
 * so the final level is set afterwards, over the whole buffer, by scale or normalise.
 */
#include "tools/soundgen/Synth.hpp"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {
constexpr double kTau = 6.283185307179586;

// Phase is counted in cycles, not radians, and whole cycles are cut off: 2.25 and 0.25 give the
// same value.
double oscillator(Wave w, double phase) {
    const double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(kTau * p);
        case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        // Square and saw are softened a little: hard edges alias badly at 22 kHz.
        case Wave::Square: return std::tanh(6 * std::sin(kTau * p)) * 0.8;
        case Wave::Saw: return (2 * p - 1) * 0.7 + 0.3 * std::sin(kTau * p);
    }
    return 0;
}
}  // namespace

double Noise::next() {
    // xorshift32: tiny, fast and the same on every platform.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Dividing by 2^31 maps the 32-bit state onto 0 to 2 before the shift down. The state must not
    // be 0, where xorshift would stick; the constructor sees to that.
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double envelopeAt(const Env& env, double t, double length) {
    if (t < 0 || t >= length) return 0;
    // Attack and release multiply, so they may overlap: with 0.1 s each in a 0.1 s note, the
    // middle reaches 0.5 * 0.5 = 0.25.
    double a = env.attack > 0 ? std::min(1.0, t / env.attack) : 1.0;
    const double untilEnd = length - t;
    double r = env.release > 0 ? std::min(1.0, untilEnd / env.release) : 1.0;
    double d = env.decay > 0 ? std::exp(-env.decay * t) : 1.0;
    return a * r * d;
}

// At least one sample is kept, so the modulus in add cannot divide by zero.
Buffer::Buffer(double seconds, bool looping)
    : s_(static_cast<std::size_t>(std::max(1.0, std::round(seconds * kRate))), 0.0f), looping_(looping) {}

void Buffer::add(std::int64_t index, double v) {
    const auto n = static_cast<std::int64_t>(s_.size());
    if (looping_) {
        // The remainder keeps the sign of the index: with n = 100, -1 stays -1 and becomes 99
        // below.
        index %= n;
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    s_[static_cast<std::size_t>(index)] += static_cast<float>(v);
}

void Buffer::note(const Note& n) {
    const auto first = static_cast<std::int64_t>(std::llround(n.start * kRate));
    const auto count = static_cast<std::int64_t>(std::llround(n.length * kRate));
    const double f1 = n.freqEnd > 0 ? n.freqEnd : n.freq;
    double phase = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double k = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0;
        double f = n.freq * std::pow(f1 / n.freq, k);  // exponential sweep sounds even to the ear
        if (n.vibrato > 0) f *= std::pow(2.0, n.vibrato * std::sin(kTau * n.vibratoRate * t) / 12.0);
        // Phase is summed step by step because f changes; computing it as f * t would bend the
        // pitch of sweeps and vibrato.
        phase += f / kRate;
        add(first + i, n.volume * envelopeAt(n.env, t, n.length) * oscillator(n.wave, phase));
    }
}

void Buffer::noise(double start, double length, double volume, double cutoff, double cutoffEnd, Env env,
                   std::uint32_t seed) {
    Noise rng(seed);
    const auto first = static_cast<std::int64_t>(std::llround(start * kRate));
    const auto count = static_cast<std::int64_t>(std::llround(length * kRate));
    double low = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double k = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0;
        const double c = cutoff + (cutoffEnd - cutoff) * k;
        const double alpha = std::clamp(1.0 - std::exp(-kTau * c / kRate), 0.0, 1.0);
        // One-pole low-pass: low moves a fraction alpha towards each random value, about 0.25 at a
        // cutoff of 1000 Hz.
        low += alpha * (rng.next() - low);
        add(first + i, volume * envelopeAt(env, t, length) * low * 1.8);
    }
}

void Buffer::scale(double factor) {
    for (auto& v : s_) v = static_cast<float>(v * factor);
}

void Buffer::normalise(double peak) {
    float m = 0;
    for (float v : s_) m = std::max(m, std::fabs(v));
    if (m > 0) scale(peak / m);
}

}  // namespace soundgen
