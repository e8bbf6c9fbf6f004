// The CPU particle system's life cycle, and its billboards on screen.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include "client/gl/RenderTarget.h"
#include "client/render/ParticleRenderer.h"
#include "client/render/ParticleSystem.h"
#include "client/support/GlSession.h"

namespace client::render {
namespace {

using engine::Vec3;

// Steps particle systems by hand with fixed times, so that counts and positions can be worked out
// in advance, then draws two of them and looks at the pixels. Play starts the timed emission that
// Update carries on, while Emit adds particles at once without Play. The drawing test uses the
// camera's own projection to find where each billboard should be.
TEST(ParticleSystem, EmitsAtItsRateAndParticlesDieOfAge) {
    ParticleSettings s;
    s.rate = 50.0f;
    // Equal limits take the randomness out of the lifetime, so the counts below are predictable.
    s.lifetimeMin = s.lifetimeMax = 0.5f;
    s.gravity = {};
    ParticleSystem ps(s);
    ps.Update(0.1f);
    EXPECT_TRUE(ps.Particles().empty());  // not playing yet
    ps.Play();
    // 50 a second for 0.02 s is one particle per step, so ten steps give 10, none of them old
    // enough to die.
    for (int i = 0; i < 10; ++i) ps.Update(0.02f);  // 0.2 s
    EXPECT_EQ(ps.Particles().size(), 10u);
    for (int i = 0; i < 40; ++i) ps.Update(0.02f);  // 1.0 s: a steady state of rate × life
    // 50 a second times 0.5 s is 25; the slack of one covers a particle just at the edge of its
    // life.
    EXPECT_NEAR(static_cast<double>(ps.Particles().size()), 25.0, 1.0);
    // Stopping ends the emission but leaves living particles to finish, so the system counts as
    // alive until the last one is gone.
    ps.Stop();
    EXPECT_TRUE(ps.IsAlive());
    ps.Update(0.6f);
    EXPECT_TRUE(ps.Particles().empty());
    EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleSystem, BurstOneShotAndCap) {
    ParticleSettings s;
    s.rate = 0.0f;
    s.burst = 30;
    s.loop = false;
    s.duration = 0.5f;
    s.maxParticles = 20;
    ParticleSystem ps(s);
    ps.Play();
    // The burst comes with Play itself, before any Update, and the cap cuts its 30 particles to
    // 20.
    EXPECT_EQ(ps.Particles().size(), 20u);  // capped
    ps.Update(0.6f);
    EXPECT_FALSE(ps.IsPlaying());  // a one-shot stops after its duration
    ps.Play();
    // Passing true also removes the living particles at once instead of letting them age out.
    ps.Stop(true);
    EXPECT_TRUE(ps.Particles().empty());
}

TEST(ParticleSystem, ParticlesFlyInTheConeAndFall) {
    ParticleSettings s;
    s.rate = 0.0f;
    s.direction = {1, 0, 0};
    s.spreadDegrees = 10.0f;
    s.speedMin = s.speedMax = 5.0f;
    s.gravity = {0, -10, 0};
    s.lifetimeMin = s.lifetimeMax = 10.0f;
    ParticleSystem ps(s, 7);
    ps.SetPosition({0, 5, 0});
    ps.Emit(50);
    for (const Particle& p : ps.Particles()) {
        EXPECT_NEAR(p.velocity.Length(), 5.0f, 1e-3f);
        // Half a degree more than the spread leaves room for rounding.
        EXPECT_GE(p.velocity.Normalized().Dot({1, 0, 0}), std::cos(10.5f * 3.14159f / 180.0f));
    }
    // After 1 s a particle at the cone's edge is 5 * cos 10° = 4.9 along x. It falls from 5 by 10
    // / 2 = 5, give or take 5 * sin 10° = 0.87, which explains both bounds.
    ps.Simulate(1.0f);
    for (const Particle& p : ps.Particles()) {
        EXPECT_GT(p.position.x, 4.0f);
        EXPECT_LT(p.position.y, 1.0f);  // fell about 5 units
    }
    const Particle& p = ps.Particles().front();
    // An age of 1 s in a life of 10 s is a tenth of the way from the start size to the end size.
    EXPECT_FLOAT_EQ(ps.SizeOf(p), s.startSize + (s.endSize - s.startSize) * 0.1f);
}

class ParticleDraw : public client::testing::GlTest {};

TEST_F(ParticleDraw, BillboardsShowTheirColourAroundTheEmitter) {
    std::string error;
    auto renderer = ParticleRenderer::Create(&error);
    ASSERT_NE(renderer, nullptr) << error;
    auto target = gl::RenderTarget::Create(540, 960);
    target->Bind();
    glClearColor(0, 0, 0, 1);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    ParticleSettings s;
    s.rate = 0.0f;
    // With no speed and no gravity the particle stays on its emitter, so projecting that position
    // gives the centre of the billboard.
    s.speedMin = s.speedMax = 0.0f;
    s.gravity = {};
    s.startSize = s.endSize = 1.5f;
    s.startColor = s.endColor = {0.2f, 1.0f, 0.3f, 1.0f};
    ParticleSystem green(s);
    green.SetPosition({-4, 1, 0});
    green.Emit(1);
    // The settings are reused for the second system, so the first must keep the colour it was
    // built with.
    s.startColor = s.endColor = {1.0f, 0.5f, 0.1f, 1.0f};
    s.additive = true;
    ParticleSystem orange(s);
    orange.SetPosition({4, 1, 0});
    orange.Emit(1);

    OrthoCamera cam = OrthoCamera::LookingAt({0, 0, 0}, 50.0f, 0.0f, 100.0f, 15.0f);
    const ParticleSystem* systems[] = {&green, &orange};
    EXPECT_EQ(renderer->Draw(systems, cam, {target->Framebuffer(), 540, 960}), 2);
    gl::Image img = target->Read();
    using client::testing::Around;
    using client::testing::CountPixels;
    // The view is 30 units high on 960 pixels, so 4 units to either side are 128 pixels, putting
    // the centres at x = 142 and 398.
    Vec3 g = cam.WorldToScreen({-4, 1, 0}, 540, 960), o = cam.WorldToScreen({4, 1, 0}, 540, 960);
    auto greenish = [](gl::Rgba p) { return p.g > 200 && p.r < 80; };
    // Added to black, the orange comes out as itself, about 255, 128 and 26.
    auto orangish = [](gl::Rgba p) { return p.r > 200 && p.g > 90 && p.g < 160 && p.b < 60; };
    EXPECT_GT(CountPixels(img, Around(g.x, g.y, 5), greenish).Share(), 0.9);
    EXPECT_GT(CountPixels(img, Around(o.x, o.y, 5), orangish).Share(), 0.9);
    // Round and soft: the quad's corners stay dark, and a particle is about its size wide
    // (1.5 units at 32 px per unit).
    EXPECT_EQ(img.At(static_cast<int>(g.x) + 22, static_cast<int>(g.y) + 22),
              (gl::Rgba{0, 0, 0, 255}));
    // The quad is 48 pixels wide. The corner tested above, 22 out both ways, lies inside it but
    // about 31 from the centre, beyond the round shape's radius of 24.
    EXPECT_EQ(CountPixels(img, Around(g.x, g.y, 40), greenish).matching <= 48 * 48, true);
    // A lower limit as well, so that a mere dot at the centre does not pass.
    EXPECT_GT(CountPixels(img, Around(g.x, g.y, 40), greenish).matching, 300);
}

}  // namespace
}  // namespace client::render
