#pragma once
// A simple CPU particle system: an emitter at a world position sends out particles in a cone,
// which fly under gravity, grow or shrink and change colour over their life. No GL here; the
// ParticleRenderer draws the particles as camera-facing quads.
#include <cstdint>
#include <vector>

#include "client/render/Color.h"
#include "engine/core/Random.h"
#include "engine/core/Vec3.h"

namespace client::render {

struct ParticleSettings {
    int maxParticles = 256;
    float rate = 20.0f;  // particles per second while playing
    bool loop = true;    // otherwise it emits for `duration` seconds, then stops
    float duration = 1.0f;
    int burst = 0;  // sent out at once by Play
    float lifetimeMin = 0.6f, lifetimeMax = 1.2f;
    float speedMin = 1.0f, speedMax = 3.0f;
    engine::Vec3 direction = engine::Vec3::Up();
    float spreadDegrees = 25.0f;  // half-angle of the cone
    float shapeRadius = 0.0f;     // particles start within this distance of the emitter
    engine::Vec3 gravity{0.0f, -4.0f, 0.0f};
    float startSize = 0.6f, endSize = 0.1f;  // quad side in world units
    Color startColor{1.0f, 0.9f, 0.4f, 1.0f};
    Color endColor{1.0f, 0.4f, 0.1f, 0.0f};
    bool additive = false;  // light adds up (sparks, glows) instead of covering
};

struct Particle {
    engine::Vec3 position;
    engine::Vec3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem {
  public:
    explicit ParticleSystem(ParticleSettings settings = {}, std::uint64_t seed = 1);

    ParticleSettings& Settings() { return settings_; }
    const ParticleSettings& Settings() const { return settings_; }
    engine::Vec3 Position() const { return position_; }
    void SetPosition(engine::Vec3 p) { position_ = p; }

    // Starts emitting (from the start of its duration) and sends out the burst.
    void Play();
    // Stops emitting; with clear the live particles go too.
    void Stop(bool clear = false);
    bool IsPlaying() const { return playing_; }
    // Playing, or particles still in the air.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    // Sends out n particles now (up to the maximum).
    void Emit(int n);
    // Advances by dt seconds: emission, motion, ageing, removal of the dead.
    void Update(float dt);
    // Advances by t seconds in steps of at most 1/30 s (a system that starts mid-effect).
    void Simulate(float t);

    const std::vector<Particle>& Particles() const { return particles_; }
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

  private:
    void Spawn();

    ParticleSettings settings_;
    engine::Random rng_;
    engine::Vec3 position_{};
    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0.0f;
    float owed_ = 0.0f;  // fractional particles not yet emitted
};

}  // namespace client::render
