/*
 * Ages, moves and emits particles held in world space and turns the visible ones into quads.
 * play() rewinds the cycle and sorts the bursts; from then on update() passes the frame time to
 * simulate(), which moves the old particles, drops the dead and adds new ones through emit() and
 * spawnOne(). collect() reads the result without changing a particle. stop() ends emission, yet
 * update() still runs simulate(), so the particles left go on to age and die.
 */
#include "platform/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Graphics.hpp"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;

// A range of one value takes no random number, so widening a setting shifts the random sequence
// for whatever is drawn after it. Reversed bounds are put in order first.
float draw(const FloatRange& r) { return r.min == r.max ? r.min : Random::range(std::min(r.min, r.max), std::max(r.min, r.max)); }

Color lerpColor(Color a, Color b, float t) { return {lerpf(a.r, b.r, t), lerpf(a.g, b.g, t), lerpf(a.b, b.b, t), lerpf(a.a, b.a, t)}; }

Vec2 normalised(Vec2 v) {
    const float l = v.length();
    return l > 1e-6f ? v * (1 / l) : Vec2{0, 1};
}
} // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Cloneable<ParticleSystem, Renderable>(o), settings_(o.settings_), set_(o.set_), spriteName_(o.spriteName_), sprite_(o.sprite_) {}

void ParticleSystem::setSprite(const std::string& set, const std::string& name) {
    set_ = set;
    spriteName_ = name;
    sprite_.reset();
}

SpritePtr ParticleSystem::resolvedSprite() const {
    SpriteLibrary& lib = Graphics::get().sprites();
    if (sprite_) return sprite_ = lib.resolve(sprite_);
    sprite_ = spriteName_.empty() ? lib.white() : lib.get(set_, spriteName_);
    return sprite_;
}

void ParticleSystem::play() {
    playing_ = true;
    emitting_ = true;
    paused_ = false;
    delayLeft_ = std::max(0.f, settings_.startDelay);
    cycleTime_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
    // simulate() walks the bursts with one index and stops at the first that is not due, so they
    // must stand in order of time. Bursts of equal time keep the order they were given in.
    std::stable_sort(settings_.bursts.begin(), settings_.bursts.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    emitting_ = false;
    paused_ = false;
    if (clearParticles) particles_.clear();
}

void ParticleSystem::clear() { particles_.clear(); }

bool ParticleSystem::isPlaying() const { return playing_ && !paused_; }

void ParticleSystem::onEnable() {
    if (settings_.playOnAwake) play();
}

void ParticleSystem::update() {
    if (!paused_) simulate(Time::deltaTime());
}

void ParticleSystem::emit(int count) {
    // Particles over maxParticles are dropped, not kept for later: simulate() has already taken
    // them off its carry.
    for (int i = 0; i < count && int(particles_.size()) < settings_.maxParticles; ++i) spawnOne();
}

void ParticleSystem::spawnOne() {
    const Mat4 m = gameObject() ? transform().localToWorldMatrix() : Mat4::identity();
    Vec2 offset{0, 0}, dir{0, 1};
    switch (settings_.shape) {
    case EmitterShape::Point: {
        const float a = Random::range(0.f, 360.f) * kDegToRad;
        dir = {std::cos(a), std::sin(a)};
        break;
    }
    case EmitterShape::Circle: {
        const float a = Random::range(0.f, 360.f) * kDegToRad;
        // The square root spreads particles evenly over the area: a random 0.25 gives half the
        // radius, and the circle within that holds a quarter of the area.
        const float r = settings_.radius * std::sqrt(Random::value());
        dir = {std::cos(a), std::sin(a)};
        offset = dir * r;
        break;
    }
    case EmitterShape::Cone: {
        // 90 degrees is +y, so an angle of 25 gives directions from 65 to 115 degrees.
        const float a = (90.f + Random::range(-settings_.angle, settings_.angle)) * kDegToRad;
        dir = {std::cos(a), std::sin(a)};
        break;
    }
    case EmitterShape::Box:
        offset = {Random::range(-settings_.boxSize.x / 2, settings_.boxSize.x / 2), Random::range(-settings_.boxSize.y / 2, settings_.boxSize.y / 2)};
        break;
    }
    Particle p;
    p.position = m.transformPoint({offset.x, offset.y, 0});
    // The emitter's matrix turns the direction and may scale it; normalising takes the scale out
    // again, so startSpeed stays in world units.
    const Vec3 wd = m.transformVector({dir.x, dir.y, 0});
    p.velocity = normalised({wd.x, wd.y}) * draw(settings_.startSpeed);
    // The floor keeps collect() from dividing by a lifetime of zero.
    p.lifetime = std::max(0.001f, draw(settings_.startLifetime));
    p.size = std::max(0.f, draw(settings_.startSize));
    p.rotation = draw(settings_.startRotation);
    p.color = lerpColor(settings_.startColor.min, settings_.startColor.max, Random::value());
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    // Age and move the live particles first, so new ones start fresh.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity + settings_.gravity * dt;
        p.position += Vec3(p.velocity.x, p.velocity.y, 0) * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    float left = dt;
    if (emitting_ && delayLeft_ > 0) {
        // The delay uses up its share of the step: with 0.3 s of it left, a step of 0.5 s leaves
        // 0.2 s to emit in.
        const float used = std::min(delayLeft_, left);
        delayLeft_ -= used;
        left -= used;
    }
    const float duration = std::max(0.001f, settings_.duration);
    // A long frame may cross several cycles; each crossing wraps once.
    for (int guard = 0; emitting_ && delayLeft_ <= 0 && left > 0 && guard < 1000; ++guard) {
        const float step = std::min(left, duration - cycleTime_);
        cycleTime_ += step;
        left -= step;
        emitCarry_ += settings_.rateOverTime * step;
        // Whole particles are emitted and the fraction waits: rate 10 over 0.25 s gives 2.5, so 2
        // now and 0.5 carried, even into the next cycle. The small addend counts a sum that
        // rounding left just under a whole number as that number.
        const int n = static_cast<int>(std::floor(emitCarry_ + 1e-5f));
        emitCarry_ -= n;
        emit(n);
        while (nextBurst_ < settings_.bursts.size() && settings_.bursts[nextBurst_].time <= cycleTime_ + 1e-6f)
            emit(settings_.bursts[nextBurst_++].count);
        if (cycleTime_ >= duration - 1e-6f) {
            if (settings_.loop) {
                cycleTime_ = 0;
                nextBurst_ = 0;
            } else {
                emitting_ = false;
            }
        }
    }
    // The last particles may outlive emission, so playing_ ends here and not where emitting_ does.
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::collect(DrawList& out, const Camera&) {
    if (particles_.empty()) return;
    const SpritePtr sprite = resolvedSprite();
    const Vec2 ws = sprite->worldSize();
    const float longest = std::max(ws.x, ws.y) > 0 ? std::max(ws.x, ws.y) : 1;
    // Scaled so that the longer side is 1: a sprite of 2 by 1 gives 1 by 0.5, and p.size is then
    // the quad's longer side.
    const Vec2 unit{ws.x / longest, ws.y / longest};
    for (const Particle& p : particles_) {
        const float t = clamp01(p.age / p.lifetime);
        const float size = p.size * lerpf(1, settings_.sizeAtEnd, t);
        const Color c = p.color;
        const Color e = lerpColor(Color::white(), settings_.colorAtEnd, t);
        const Color color{c.r * e.r, c.g * e.g, c.b * e.b, c.a * e.a};
        if (size <= 0 || color.a <= 0) continue;
        const float w = unit.x * size, h = unit.y * size;
        DrawItem& item = addQuad(out, sprite, {-w / 2, -h / 2, w, h}, color);
        // The position is in world space already, so the emitter's transform takes no part.
        item.toWorld = Mat4::trs(p.position, {0, 0, p.rotation}, Vec3::one());
        item.z = p.position.z;
    }
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return Renderable::bounds();
    Vec3 lo = particles_[0].position, hi = lo;
    for (const Particle& p : particles_) {
        lo = {std::min(lo.x, p.position.x - p.size / 2), std::min(lo.y, p.position.y - p.size / 2), std::min(lo.z, p.position.z)};
        hi = {std::max(hi.x, p.position.x + p.size / 2), std::max(hi.y, p.position.y + p.size / 2), std::max(hi.z, p.position.z)};
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

} // namespace engine
