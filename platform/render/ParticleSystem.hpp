#pragma once
// A particle effect: emits sprites that move, fall, fade and shrink.
//
// Runs on scaled time (time scale 0 freezes it) and draws every random value
// from engine::Random, so a fixed seed gives the same particles. Particles
// live in world space: moving the emitter does not drag live particles along.
//
// One cycle lasts `duration` seconds after `startDelay`; with `loop` it starts
// over, without it the system stops emitting and isPlaying() turns false once
// the last particle has died. stop() ends emission at once and isPlaying()
// with it; live particles still finish their lives. Emission: `rateOverTime`
// particles a second plus bursts at fixed times in the cycle. With
// playOnAwake the system plays every time it is enabled (pooled effects replay).
#include <string>
#include <vector>

#include "platform/render/Renderable.hpp"
#include "platform/render/Sprite.hpp"

namespace engine {

// A value drawn between min and max (both included) for each particle.
struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

// A colour drawn between two colours (one random blend factor).
struct ColorRange {
    Color min = Color::white(), max = Color::white();
    ColorRange() = default;
    ColorRange(Color c) : min(c), max(c) {}
    ColorRange(Color a, Color b) : min(a), max(b) {}
};

enum class EmitterShape {
    Point,  // from the centre, in a random direction
    Circle, // from inside a circle of `radius` (xy plane), outward
    Cone,   // from the centre, within `angle` degrees either side of the emitter's up (+y)
    Box     // from inside a box of `boxSize`, straight up (+y)
};

struct ParticleBurst {
    float time = 0; // seconds into the cycle
    int count = 0;
};

struct ParticleSettings {
    float duration = 1;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0;
    FloatRange startLifetime{1};
    FloatRange startSpeed{1};      // world units a second
    FloatRange startSize{0.2f};    // world units (the sprite's larger side)
    FloatRange startRotation{0};   // degrees
    ColorRange startColor{};
    // Multiplies the start colour and size over each particle's life (0 to 1).
    Color colorAtEnd = Color::white();
    float sizeAtEnd = 1;
    Vec2 gravity{0, 0};            // world units a second squared
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    EmitterShape shape = EmitterShape::Cone;
    float radius = 0.5f;
    float angle = 25;
    Vec2 boxSize{1, 1};
};

class ParticleSystem : public Cloneable<ParticleSystem, Renderable> {
public:
    ParticleSystem() = default;
    ParticleSystem(std::string set, std::string sprite) : set_(std::move(set)), spriteName_(std::move(sprite)) {}

    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }
    void setSprite(const std::string& set, const std::string& name);
    void setSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }

    // Starts (or restarts after stop) from the beginning of the cycle.
    void play();
    // Stops emitting; live particles finish unless clear is true.
    void stop(bool clear = false);
    void clear();
    void pause() { paused_ = true; }
    bool isPlaying() const;
    bool isEmitting() const { return emitting_; }
    bool isPaused() const { return paused_; }
    float duration() const { return settings_.duration; }
    bool loop() const { return settings_.loop; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle (after the start delay).
    float time() const { return cycleTime_; }
    // Advances by `seconds` at once (what update() does with the frame time).
    void simulate(float seconds);
    // Emits n particles now.
    void emit(int count);

    struct Particle {
        Vec3 position;
        Vec2 velocity;
        float age = 0, lifetime = 1;
        float size = 1, rotation = 0;
        Color color;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void onEnable() override;
    void update() override;
    void collect(DrawList& out, const Camera& camera) override;
    Bounds bounds() const override;

    // A copy takes the settings and sprite, not the live particles or play state.
    ParticleSystem(const ParticleSystem& o);

private:
    void spawnOne();
    SpritePtr resolvedSprite() const;

    ParticleSettings settings_;
    std::string set_, spriteName_;
    mutable SpritePtr sprite_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    float delayLeft_ = 0;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    size_t nextBurst_ = 0;
};

} // namespace engine
