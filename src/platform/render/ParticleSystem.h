// Burst and continuous particle effects drawn as camera-facing billboards. Simulation runs on the
// CPU in scaled game time from the every-frame hook, so effects behave the same headless (no GL)
// and freeze while the time scale is 0.
//
// play() starts a cycle of `duration` seconds: `burstCount` particles at `burstTime`, and
// `rateOverTime` particles per second throughout; a looping system starts the next cycle at once.
// stop() ends emission (particles already out live on); isPlaying() is true from play() until
// stop(), or until a non-looping system has finished its cycle and its last particle has died.
// Showing the object (or enabling the component) plays it when `playOnAwake` is set; hiding it
// stops it and clears its particles.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

namespace mischief {

class TypeRegistry;

enum class ParticleShape { Cone, Sphere };

struct Particle {
    Vec3 position{0, 0, 0};  // world space (or local, with worldSpace false)
    Vec3 velocity{0, 0, 0};
    float age = 0;
    float lifetime = 1;
    float rotation = 0;  // billboard spin, degrees
    float t() const { return lifetime > 0 ? age / lifetime : 1; }
};

class ParticleSystem : public Component {
  public:
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0;
    float startLifetime = 5;
    float startSpeed = 5;
    float speedVariation = 0;  // fraction: speed is startSpeed * (1 +- speedVariation)
    float startSize = 1;
    float endSize = 1;  // size at the end of a particle's life (linear over life)
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};  // colour over life: blends from startColor to this
    float gravityModifier = 0;   // times 9.81 m/s^2 downwards
    float drag = 0;              // fraction of velocity lost per second
    float rateOverTime = 10;
    int burstCount = 0;
    float burstTime = 0;  // seconds into each cycle
    int maxParticles = 1000;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25;  // cone: half angle in degrees around the object's up (+y) axis
    float shapeRadius = 0.1f;
    bool worldSpace = true;  // particles stay where they were emitted when the object moves
    bool additive = false;   // additive blending (fire, sparks) instead of alpha blending

    void play();
    void stop(bool clearParticles = false);
    void stopEmitting() { stop(false); }  // "stop" by name
    void clear();
    void emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    // Playing or still has live particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float cycleTime() const { return cycleTime_; }

    // Steps the simulation by `dt` seconds of game time (the every-frame hook passes the frame time).
    void simulate(float dt);
    // Colour and size of a particle at its age, for the renderer and tests.
    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;
    // World position of a particle (applies the object's transform when worldSpace is false).
    Vec3 worldPosition(const Particle& p) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    static void registerType(TypeRegistry& reg);

  private:
    void spawn();
    float random01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool burstDone_ = false;
    float cycleTime_ = 0;
    float delayLeft_ = 0;
    float emitCarry_ = 0;
    uint64_t rng_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace mischief
