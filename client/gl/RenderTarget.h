#pragma once
// Offscreen framebuffers: a colour + depth target to draw a frame into (tests, screenshots,
// benchmarks), and a depth-only texture target for the shadow map.
#include <memory>

#include "client/gl/Image.h"

namespace client::gl {

class RenderTarget {
  public:
    // Colour RGBA8 (a texture, so it can be sampled) and a depth-stencil buffer. nullptr (and an
    // error log) when the driver refuses the combination.
    static std::unique_ptr<RenderTarget> Create(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Binds it for drawing and sets the viewport to its size.
    void Bind() const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    unsigned int Framebuffer() const { return fbo_; }
    unsigned int ColorTexture() const { return color_; }
    // Its pixels, row 0 at the top.
    Image Read() const;

  private:
    RenderTarget() = default;
    int width_ = 0, height_ = 0;
    unsigned int fbo_ = 0, color_ = 0, depth_ = 0;
};

// A depth texture with comparison sampling on (sampler2DShadow), for the shadow pass. Filtered,
// a lookup blends the four nearest comparisons (soft edges); unfiltered it takes one (hard and
// cheaper).
class DepthTarget {
  public:
    static std::unique_ptr<DepthTarget> Create(int size, bool filtered = true);
    ~DepthTarget();
    DepthTarget(const DepthTarget&) = delete;
    DepthTarget& operator=(const DepthTarget&) = delete;

    void Bind() const;
    int Size() const { return size_; }
    bool Filtered() const { return filtered_; }
    unsigned int Texture() const { return texture_; }

  private:
    DepthTarget() = default;
    int size_ = 0;
    bool filtered_ = true;
    unsigned int fbo_ = 0, texture_ = 0;
};

// Binds the window's own framebuffer with the given viewport.
void BindDefaultFramebuffer(int width, int height);
// The bound read framebuffer's pixels in the rectangle from (0, 0), row 0 at the top.
Image ReadPixels(int width, int height);

}  // namespace client::gl
