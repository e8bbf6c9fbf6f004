#pragma once
// Draws particle systems as camera-facing quads (billboards) with a soft round shape, after the
// opaque scene: depth-tested against it, never writing depth. Covering particles are sorted
// back to front; additive ones need no order.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "client/render/OrthoCamera.h"
#include "client/render/RenderSettings.h"

namespace client::render {

class ParticleSystem;

class ParticleRenderer {
  public:
    static std::unique_ptr<ParticleRenderer> Create(std::string* error = nullptr);
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    // Draws into the target as it is (no clear). Returns the number of particles drawn.
    int Draw(std::span<const ParticleSystem* const> systems, const OrthoCamera& camera,
             const FrameTarget& target);

  private:
    ParticleRenderer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace client::render
