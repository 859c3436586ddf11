// Particle system: emission (bursts, rate, cycles) and the CPU simulation in scaled game time.
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {
namespace {

// Runs particle effects on the CPU. play() arms a cycle, and update() passes the frame time to
// simulate(), which moves and removes live particles, then adds new ones through emit() and
// spawn(). While a cycle emits, playing_ and emitting_ are both set; once a non-looping cycle ends
// only playing_ stays set, until the last particle dies. Positions are stored in world or local
// space according to worldSpace, so spawning, gravity and worldPosition() must agree on that flag.
constexpr float kGravity = 9.81f;
// A cycle shorter than this would make the emission loop spin; scene data with 0 means "tiny".
constexpr float kMinDuration = 1e-3f;
constexpr int kMaxCyclesPerStep = 64;

Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

float ParticleSystem::random01() {
    // xorshift64*: cheap, and each system has its own stream so effects do not disturb game randomness.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // Keeps the top 24 bits and divides by 2^24. A float holds 24 bits exactly, so the result can
    // be 0 but never reaches 1.
    return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::awake() {
    rng_ = 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(engine().random().range(1, 1 << 30)) << 17);
    // Zero is the one state xorshift cannot leave; every later number would be 0.
    if (rng_ == 0) rng_ = 1;
}

void ParticleSystem::onEnable() {
    if (playOnAwake) {
        // Clearing the flags first keeps play() from returning early, so showing the object starts
        // a fresh cycle with no old particles.
        stop(true);
        play();
    }
}

void ParticleSystem::onDisable() {
    stop(true);
}

void ParticleSystem::update() {
    simulate(time().deltaTime());
}

void ParticleSystem::play() {
    // Ignored only while still emitting. A one-shot effect whose last particles are fading can be
    // started again, and those particles live on.
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    burstDone_ = false;
    cycleTime_ = 0;
    delayLeft_ = std::max(startDelay, 0.f);
    emitCarry_ = 0;
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    emitting_ = false;
    if (clearParticles) particles_.clear();
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::emit(int count) {
    // The size is tested before each spawn, so particles beyond maxParticles are dropped without
    // notice, and a negative limit counts as 0.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < std::max(maxParticles, 0); ++i)
        spawn();
}

void ParticleSystem::spawn() {
    Vec3 dir, pos;
    if (shape == ParticleShape::Sphere) {
        // Uniform direction on the sphere; start somewhere inside the radius.
        float z = random01() * 2 - 1, a = random01() * 6.2831853f, r = std::sqrt(std::max(0.f, 1 - z * z));
        dir = {r * std::cos(a), z, r * std::sin(a)};
        pos = dir * (shapeRadius * random01());
    } else {
        float half = std::clamp(shapeAngle, 0.f, 90.f) * kDegToRad;
        // Picking the cosine evenly between cos(half) and 1 spreads directions evenly over the
        // cone's cap instead of crowding the axis. At 25 degrees a draw of 0.5 gives a cosine of
        // 0.953, about 17.6 degrees off the axis.
        float cosT = 1 - random01() * (1 - std::cos(half)), sinT = std::sqrt(std::max(0.f, 1 - cosT * cosT));
        float a = random01() * 6.2831853f;
        dir = {sinT * std::cos(a), cosT, sinT * std::sin(a)};
        // The square root spreads starting points evenly over the disc: a draw of 0.25 lands at
        // half the radius, which encloses a quarter of the area.
        float rr = shapeRadius * std::sqrt(random01()), b = random01() * 6.2831853f;
        pos = {rr * std::cos(b), 0, rr * std::sin(b)};
    }
    float speed = startSpeed * (1 + speedVariation * (random01() * 2 - 1));
    Particle p;
    if (worldSpace) {
        p.position = transform().transformPoint(pos);
        p.velocity = transform().transformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.rotation = random01() * 360;
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    Vec3 gravity{0, -kGravity * gravityModifier, 0};
    // Local particles are later carried through the transform, so gravity is turned into the
    // object's axes to keep pulling down in the world.
    if (!worldSpace) gravity = transform().inverseTransformDirection(gravity);
    // Drag 2 over 0.1 s keeps 0.8 of the velocity. Over 0.6 s the factor would be -0.2 and reverse
    // the motion, hence the floor at 0.
    const float keep = std::max(0.f, 1 - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    // Emission comes after movement and removal, so expired particles have already freed their
    // slots and new ones first move in the next step.
    if (playing_ && emitting_) {
        float remaining = dt;
        if (delayLeft_ > 0) {
            // The delay uses up only its share: 0.03 s left in a 0.05 s step still leaves 0.02 s
            // of emission.
            float used = std::min(delayLeft_, remaining);
            delayLeft_ -= used;
            remaining -= used;
        }
        const float cycle = std::max(duration, kMinDuration);
        for (int guard = 0; remaining > 0 && emitting_ && guard < kMaxCyclesPerStep; ++guard) {
            float step = std::min(remaining, cycle - cycleTime_);
            // A burst time past the cycle's end is pulled back to it, so with a duration of 5 a
            // burst at 8 fires at 5.
            if (!burstDone_ && cycleTime_ + step >= std::min(burstTime, cycle)) {
                emit(burstCount);
                burstDone_ = true;
            }
            // Fractions carry over between steps. At 10 per second, steps of 0.016 s add 0.16
            // each; the seventh reaches 1.12, emits one particle and keeps 0.12.
            emitCarry_ += std::max(rateOverTime, 0.f) * step;
            int n = static_cast<int>(emitCarry_);
            emitCarry_ -= static_cast<float>(n);
            emit(n);
            cycleTime_ += step;
            remaining -= step;
            if (cycleTime_ >= cycle) {
                if (looping) {
                    cycleTime_ = 0;
                    burstDone_ = false;
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Color ParticleSystem::colorOf(const Particle& p) const {
    return mix(startColor, endColor, std::clamp(p.t(), 0.f, 1.f));
}

float ParticleSystem::sizeOf(const Particle& p) const {
    float t = std::clamp(p.t(), 0.f, 1.f);
    return startSize + (endSize - startSize) * t;
}

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
    return worldSpace ? p.position : transform().transformPoint(p.position);
}

void ParticleSystem::registerType(TypeRegistry& reg) {
    reg.enumeration<ParticleShape>("ParticleShape",
                                   {{"Cone", ParticleShape::Cone}, {"Sphere", ParticleShape::Sphere}});
    // The name "stop" is bound to the wrapper without parameters, so stopping by name lets live
    // particles finish.
    reg.type<ParticleSystem>("ParticleSystem")
        .field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startDelay", &ParticleSystem::startDelay)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("speedVariation", &ParticleSystem::speedVariation)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSize", &ParticleSystem::endSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("drag", &ParticleSystem::drag)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("burstCount", &ParticleSystem::burstCount)
        .field("burstTime", &ParticleSystem::burstTime)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("shape", &ParticleSystem::shape)
        .field("shapeAngle", &ParticleSystem::shapeAngle)
        .field("shapeRadius", &ParticleSystem::shapeRadius)
        .field("worldSpace", &ParticleSystem::worldSpace)
        .field("additive", &ParticleSystem::additive)
        .method("play", &ParticleSystem::play)
        .method("stop", &ParticleSystem::stopEmitting)
        .method("clear", &ParticleSystem::clear)
        .method("emit", &ParticleSystem::emit);
}

}  // namespace mischief
