/*
 * Simulates particles on the CPU: each Update moves and ages the live ones, drops the expired,
 * then emits new ones through Emit and Spawn. Size and colour are not stored but worked out from
 * age on request, so changed settings show on live particles at once.
 */
#include "client/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace client::render {

using engine::Vec3;

ParticleSystem::ParticleSystem(ParticleSettings settings, std::uint64_t seed)
    : settings_(settings), rng_(seed) {}

// Live particles from an earlier run stay and count towards the maximum, which may cut the burst
// short.
void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0.0f;
    owed_ = 0.0f;
    Emit(settings_.burst);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int n) {
    for (int i = 0; i < n && static_cast<int>(particles_.size()) < settings_.maxParticles; ++i)
        Spawn();
}

void ParticleSystem::Spawn() {
    const ParticleSettings& s = settings_;
    // A direction inside the cone: uniform over the cap's area around the cone's axis.
    Vec3 axis = s.direction.Normalized();
    if (axis == Vec3{}) axis = Vec3::Up();
    float spread = std::clamp(s.spreadDegrees, 0.0f, 180.0f) * std::numbers::pi_v<float> / 180.0f;
    // Drawing the cosine evenly, not the angle, avoids crowding at the axis. With a spread of 60
    // degrees, a draw of 0.5 gives cosT = 0.75, about 41 degrees off it.
    float cosT = 1.0f - rng_.Value() * (1.0f - std::cos(spread));
    // Rounding could push the difference just below zero, and the root would then be NaN.
    float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    float phi = rng_.Value() * 2.0f * std::numbers::pi_v<float>;
    // Up is nearly parallel to a steep axis and their cross product would vanish, so Right takes
    // over.
    Vec3 helper = std::fabs(axis.y) < 0.99f ? Vec3::Up() : Vec3::Right();
    Vec3 u = helper.Cross(axis).Normalized();
    Vec3 v = axis.Cross(u);
    Vec3 dir = axis * cosT + u * (sinT * std::cos(phi)) + v * (sinT * std::sin(phi));
    Particle p;
    p.velocity = dir * rng_.Range(s.speedMin, s.speedMax);
    p.position = position_;
    if (s.shapeRadius > 0.0f) {
        Vec3 off{rng_.Range(-1.0f, 1.0f), rng_.Range(-1.0f, 1.0f), rng_.Range(-1.0f, 1.0f)};
        // The cube root matches distance to volume: a draw of 0.125 lands at half the radius.
        p.position += off.Normalized() * (s.shapeRadius * std::cbrt(rng_.Value()));
    }
    // The floor keeps the age / lifetime divisions away from zero.
    p.lifetime = std::max(0.01f, rng_.Range(s.lifetimeMin, s.lifetimeMax));
    particles_.push_back(p);
}

void ParticleSystem::Update(float dt) {
    if (dt <= 0.0f) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += settings_.gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removing the dead before emitting frees their places under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    float emitTime = dt;
    if (!settings_.loop) {
        // Only the part of the step inside the duration emits: with duration 1, elapsed 0.9 and dt
        // 0.25, that is 0.1 s.
        emitTime = std::max(0.0f, std::min(dt, settings_.duration - elapsed_));
    }
    elapsed_ += dt;
    owed_ += settings_.rate * emitTime;
    // Whole particles go out and the fraction waits: 1.6 owed sends 1 and keeps 0.6. Those refused
    // at the maximum are dropped, not owed.
    int n = static_cast<int>(owed_);
    owed_ -= static_cast<float>(n);
    Emit(n);
    if (!settings_.loop && elapsed_ >= settings_.duration) playing_ = false;
}

void ParticleSystem::Simulate(float t) {
    const float step = 1.0f / 30.0f;
    // Particles born in one Update all start at age 0, so a single long step would release them as
    // one clump. Here 0.05 s becomes 1/30 and then 1/60.
    while (t > 0.0f) {
        float dt = std::min(step, t);
        Update(dt);
        t -= dt;
    }
}

float ParticleSystem::SizeOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return settings_.startSize + (settings_.endSize - settings_.startSize) * t;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return Color::Lerp(settings_.startColor, settings_.endColor, t);
}

}  // namespace client::render
