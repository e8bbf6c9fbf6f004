#pragma once
// The 3D pass: flat-shaded primitives under one directional light and an ambient, with an
// optional depth-only shadow pass. Items are submitted each frame; the renderer culls them,
// transforms what is kept into one world-space stream and draws each pass in one call (see
// docs/rendering.md for why).
#include <memory>
#include <string>

#include "client/render/Color.h"
#include "client/render/OrthoCamera.h"
#include "client/render/Primitives.h"
#include "client/render/RenderSettings.h"
#include "engine/core/Mat4.h"

namespace client::render {

struct DrawItem {
    PrimitiveKind kind = PrimitiveKind::Box;
    // Capsules only: height over diameter, which picks the mesh whose round ends stay round.
    float capsuleHeight = 2.0f;
    // World matrix including the primitive's size (the unit shape scaled to its extent).
    engine::Mat4 model;
    Color color;
    // Material floats: `_Brightness` scales the lit colour; `_AlphaRange` fades the colour's
    // alpha towards 0 (alpha × (1 − range)), the pulse of the placement preview.
    float brightness = 1.0f;
    float alphaRange = 0.0f;
    bool castShadows = true;
    bool receiveShadows = true;

    // The alpha it is drawn with; below 1 it is transparent (blended, casts no shadow).
    float DrawnAlpha() const;
};

class Renderer {
  public:
    struct Stats {
        int submitted = 0;
        int drawn = 0;  // inside the view
        int transparent = 0;
        int shadowCasters = 0;  // drawn into the shadow map
        int drawCalls = 0;      // both passes
        int triangles = 0;      // both passes, before culling of back faces
    };

    // Needs a current GL ES 3 context. nullptr (and the log in *error) when a shader fails.
    static std::unique_ptr<Renderer> Create(std::string* error = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void SetQuality(const RenderQuality& quality);
    const RenderQuality& Quality() const;
    Lighting& GetLighting();

    // Drops the submitted items (start of a frame).
    void Clear();
    void Submit(const DrawItem& item);
    std::size_t ItemCount() const;

    // The shadow pass when shadows are on, then the target is bound, cleared to the camera's
    // background and the items are drawn, opaque ones first, then the transparent ones from
    // back to front. The items stay submitted until Clear.
    void Render(const OrthoCamera& camera, const FrameTarget& target);
    const Stats& LastStats() const;

  private:
    Renderer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace client::render
