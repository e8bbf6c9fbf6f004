#pragma once
// What the frame is drawn with: the light, the shadow quality, and where it goes.
#include "client/render/Color.h"
#include "engine/core/Vec3.h"

namespace client::render {

struct Lighting {
    // The direction the sunlight travels (from the light into the scene).
    engine::Vec3 direction = engine::Vec3{-0.35f, -1.0f, 0.55f}.Normalized();
    // A warm key light…
    Color color{1.0f, 0.93f, 0.8f, 1.0f};
    float intensity = 0.78f;
    // …and a hemisphere ambient: a cool `sky` on faces looking up, a warm `ground` bounce on
    // faces looking down, blended between.
    Color sky{0.54f, 0.58f, 0.68f, 1.0f};
    Color ground{0.40f, 0.36f, 0.32f, 1.0f};
};

struct ShadowSettings {
    bool enabled = true;
    int resolution = 2048;  // shadow map side in texels
    bool soft = true;       // filtered edges (four blended taps) instead of one plain one
    // How dark a fully shadowed face gets: the share of the sunlight it loses.
    float strength = 0.85f;
};

// The drawing side of the game's quality tiers (Low, Mid, High).
struct RenderQuality {
    ShadowSettings shadows;

    static RenderQuality Low() {
        RenderQuality q;
        q.shadows.enabled = false;
        return q;
    }
    static RenderQuality Mid() {
        RenderQuality q;
        q.shadows.resolution = 1024;
        q.shadows.soft = false;
        return q;
    }
    static RenderQuality High() {
        RenderQuality q;
        q.shadows.resolution = 4096;
        return q;
    }
};

// A framebuffer to draw into (0 is the window's) and its size in pixels.
struct FrameTarget {
    unsigned int framebuffer = 0;
    int width = 0;
    int height = 0;
    float Aspect() const { return height > 0 ? static_cast<float>(width) / height : 1.0f; }
};

}  // namespace client::render
