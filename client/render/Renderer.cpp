#include "client/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/gl/GlApi.h"
#include "client/gl/GlCheck.h"
#include "client/gl/RenderTarget.h"
#include "client/gl/ShaderProgram.h"

namespace client::render {

using engine::Mat4;
using engine::Vec3;

namespace {

// The vertex stage of each shadow mode: without shadows it passes no shadow coordinate (the
// software rasteriser's vertex work runs on the calling thread).
constexpr const char* kLitVertexBody = R"(
layout(location = 0) in vec3 aWorld;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aParams;  // x: brightness, y: receives shadows
uniform mat4 uViewProj;
out vec3 vWorld;
#if SHADOWS > 0
uniform mat4 uLightViewProj;
out vec3 vShadowCoord;
#endif
flat out vec4 vColor;
flat out vec2 vParams;
void main() {
    vWorld = aWorld;
#if SHADOWS > 0
    vShadowCoord = (uLightViewProj * vec4(aWorld, 1.0)).xyz * 0.5 + 0.5;
#endif
    vColor = aColor;
    vParams = aParams;
    gl_Position = uViewProj * vec4(aWorld, 1.0);
}
)";

// Compiled once per shadow mode (SHADOWS 0 off, 1 hard, 2 soft): a software rasteriser runs
// both sides of a branch, so shadow lookups must not even exist in the variant without them.
constexpr const char* kLitFragmentBody = R"(
precision highp float;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
in vec3 vWorld;
flat in vec4 vColor;
flat in vec2 vParams;
out vec4 fragColor;
#if SHADOWS > 0
in vec3 vShadowCoord;
precision highp sampler2DShadow;
uniform sampler2DShadow uShadowMap;
uniform mat4 uLightViewProj;
uniform float uShadowTexel;
uniform float uShadowStrength;
uniform float uNormalOffset;
float Sunlit(vec3 n) {
    // Looking up a little off the surface keeps faces from shadowing themselves. Explicit
    // level 0: the map has no mipmaps, and the branch below makes implicit ones undefined.
    vec3 p = vShadowCoord + mat3(uLightViewProj) * (n * uNormalOffset) * 0.5;
    if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOWS == 1
    float lit = textureLod(uShadowMap, p, 0.0);
#else
    float t = uShadowTexel;
    float lit = 0.25 * (textureLod(uShadowMap, p + vec3(-t, -t, 0.0), 0.0) +
                        textureLod(uShadowMap, p + vec3(t, -t, 0.0), 0.0) +
                        textureLod(uShadowMap, p + vec3(-t, t, 0.0), 0.0) +
                        textureLod(uShadowMap, p + vec3(t, t, 0.0), 0.0));
#endif
    return 1.0 - uShadowStrength * vParams.y * (1.0 - lit);
}
#else
float Sunlit(vec3 n) {
    return 1.0;
}
#endif
void main() {
    // The face's own normal from how the position changes across the screen: flat shading
    // with no normals in the mesh. Screen right x screen up points into the view, hence the
    // order.
    vec3 n = normalize(cross(dFdy(vWorld), dFdx(vWorld)));
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 direct = uLightColor * max(dot(n, uToLight), 0.0);
    vec3 lit = vColor.rgb * (ambient + direct * Sunlit(n)) * vParams.x;
    fragColor = vec4(lit, vColor.a);
}
)";

std::string LitStage(int shadows, const char* body) {
    std::string source = "#version 300 es\n#define SHADOWS ";
    source += std::to_string(shadows);
    source += body;
    return source;
}

constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aWorld;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * vec4(aWorld, 1.0);
}
)";

constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// One corner of the frame's geometry, already in world space: the items are transformed on
// the CPU each frame and drawn in one call per pass. A software rasteriser pays a fixed price
// per draw or instance that would otherwise dominate a station of thousands of primitives.
struct WorldVertex {
    float position[3];
    std::uint8_t color[4];
    float params[2];
};

// Meshes are keyed by kind, capsules also by their proportions in tenths, shadow proxies apart
// from the shapes they stand in for (boxes and planes are their own proxies).
constexpr int kProxy = 100000;
int MeshKey(const DrawItem& item, bool proxy) {
    int key = static_cast<int>(item.kind) * 1000;
    if (item.kind == PrimitiveKind::Capsule)
        key += static_cast<int>(std::lround(std::clamp(item.capsuleHeight, 1.0f, 20.0f) * 10.0f));
    bool distinct = item.kind != PrimitiveKind::Box && item.kind != PrimitiveKind::Plane;
    return proxy && distinct ? key + kProxy : key;
}

MeshData BuildMesh(int key) {
    auto kind = static_cast<PrimitiveKind>(key % kProxy / 1000);
    float capsuleHeight = static_cast<float>(key % 1000) / 10.0f;
    if (key >= kProxy) return MakeShadowProxy(kind, capsuleHeight);
    switch (kind) {
        case PrimitiveKind::Box:
            return MakeBox();
        case PrimitiveKind::Cylinder:
            return MakeCylinder();
        case PrimitiveKind::Sphere:
            return MakeSphere();
        case PrimitiveKind::Plane:
            return MakePlane();
        case PrimitiveKind::Capsule:
            return MakeCapsule(capsuleHeight);
    }
    return MakeBox();
}

Vec3 Column(const Mat4& m, int c) {
    return {m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]};
}

// Radius of the sphere around the transformed unit box.
float BoundRadius(const Mat4& m) {
    Vec3 a = Column(m, 0), b = Column(m, 1), c = Column(m, 2);
    return 0.5f * std::sqrt(a.Dot(a) + b.Dot(b) + c.Dot(c));
}

}  // namespace

float DrawItem::DrawnAlpha() const {
    return color.a * (1.0f - std::clamp(alphaRange, 0.0f, 1.0f));
}

struct Renderer::Impl {
    std::unique_ptr<gl::ShaderProgram> lit[3];  // by shadow mode
    std::unique_ptr<gl::ShaderProgram> depth;
    std::unique_ptr<gl::DepthTarget> shadowMap;
    std::map<int, IndexedMesh> meshes;
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::size_t vboCapacity = 0, iboCapacity = 0;
    RenderQuality quality;
    Lighting lighting;
    std::vector<DrawItem> items;
    Stats stats;

    // Per frame scratch, kept to avoid reallocating.
    struct Entry {
        int item;
        float depth;
        bool coarse = false;  // small on the screen: drawn with its coarse (proxy) mesh
    };
    std::vector<Entry> opaque, transparent, casters;
    std::vector<WorldVertex> vertices;
    std::vector<std::uint32_t> mainIndices, transparentIndices, shadowIndices;
    // First vertex of each item's shape and of its shadow proxy in `vertices`, -1 if none yet.
    std::vector<std::int64_t> baseOf, proxyBaseOf;

    ~Impl() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }

    const IndexedMesh& Mesh(int key) {
        auto it = meshes.find(key);
        if (it == meshes.end()) it = meshes.emplace(key, Weld(BuildMesh(key))).first;
        return it->second;
    }

    // Appends the indices of the item's triangles that face `toViewer` (of its shape, or of its
    // shadow proxy) to `out`, transforming its corners on first use this frame. Both views are
    // orthographic, so facing is one dot product per triangle, and the back faces culled here
    // never cost the rasteriser anything.
    void Emit(int index, std::vector<std::uint32_t>& out, Vec3 toViewer, bool proxy = false) {
        const DrawItem& it = items[static_cast<std::size_t>(index)];
        int key = MeshKey(it, proxy);
        const IndexedMesh& mesh = Mesh(key);
        auto slot = static_cast<std::size_t>(index);
        std::int64_t& base = proxy ? proxyBaseOf[slot] : baseOf[slot];
        if (base < 0) {
            base = static_cast<std::int64_t>(vertices.size());
            WorldVertex v;
            v.color[0] = it.color.R8();
            v.color[1] = it.color.G8();
            v.color[2] = it.color.B8();
            v.color[3] = Color::To8(it.DrawnAlpha());
            v.params[0] = it.brightness;
            v.params[1] = it.receiveShadows ? 1.0f : 0.0f;
            const float* m = it.model.m;
            for (const Vec3& p : mesh.positions) {
                v.position[0] = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
                v.position[1] = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
                v.position[2] = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
                vertices.push_back(v);
            }
        }
        // The view direction in the shape's own space: the transpose of the normal matrix (the
        // cofactor of the model's 3x3, right for any scale) applied to it.
        const Mat4& m = it.model;
        Vec3 a = Column(m, 0), bb = Column(m, 1), c = Column(m, 2);
        Vec3 local{bb.Cross(c).Dot(toViewer), c.Cross(a).Dot(toViewer), a.Cross(bb).Dot(toViewer)};
        auto b = static_cast<std::uint32_t>(base);
        const std::uint16_t* idx = mesh.indices.data();
        for (std::size_t t = 0; t < mesh.faceNormals.size(); ++t, idx += 3) {
            if (mesh.faceNormals[t].Dot(local) <= 0.0f) continue;
            out.push_back(b + idx[0]);
            out.push_back(b + idx[1]);
            out.push_back(b + idx[2]);
        }
    }

    void Upload() {
        glBindVertexArray(vao);
        std::size_t vbytes = vertices.size() * sizeof(WorldVertex);
        std::size_t ibytes =
            (mainIndices.size() + transparentIndices.size() + shadowIndices.size()) * 4;
        // Fresh storage each frame (orphaning), so the driver need not wait on last frame's.
        vboCapacity = std::max(vbytes, vboCapacity);
        iboCapacity = std::max(ibytes, iboCapacity);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity), nullptr,
                     GL_STREAM_DRAW);
        if (vbytes)
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), vertices.data());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboCapacity), nullptr,
                     GL_STREAM_DRAW);
        std::size_t at = 0;
        for (auto* list : {&mainIndices, &transparentIndices, &shadowIndices}) {
            if (!list->empty())
                glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(at),
                                static_cast<GLsizeiptr>(list->size() * 4), list->data());
            at += list->size() * 4;
        }
    }

    // Draws `count` indices starting at index number `first` of the uploaded index buffer.
    void DrawIndices(std::size_t first, std::size_t count) {
        if (!count) return;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(first * 4));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(count / 3);
    }

    void Render(const OrthoCamera& camera, const FrameTarget& target);
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::Create(std::string* error) {
    std::unique_ptr<Renderer> r(new Renderer());
    Impl& m = *r->impl_;
    for (int mode = 0; mode < 3; ++mode) {
        std::string name = "lit, shadow mode ";
        name += std::to_string(mode);
        m.lit[mode] = gl::ShaderProgram::Build(name, LitStage(mode, kLitVertexBody),
                                               LitStage(mode, kLitFragmentBody), error);
        if (!m.lit[mode]) return nullptr;
    }
    m.depth = gl::ShaderProgram::Build("shadow depth", kDepthVertex, kDepthFragment, error);
    if (!m.depth) return nullptr;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    const auto stride = static_cast<GLsizei>(sizeof(WorldVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(WorldVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(WorldVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(WorldVertex, params)));
    glBindVertexArray(0);
    if (!gl::CheckErrors("Renderer::Create")) {
        if (error) *error = "GL error while creating the renderer";
        return nullptr;
    }
    return r;
}

void Renderer::SetQuality(const RenderQuality& quality) {
    impl_->quality = quality;
    impl_->quality.shadows.resolution = std::clamp(quality.shadows.resolution, 64, 8192);
    if (impl_->shadowMap && (impl_->shadowMap->Size() != impl_->quality.shadows.resolution ||
                             impl_->shadowMap->Filtered() != impl_->quality.shadows.soft))
        impl_->shadowMap.reset();
}

const RenderQuality& Renderer::Quality() const {
    return impl_->quality;
}

Lighting& Renderer::GetLighting() {
    return impl_->lighting;
}

void Renderer::Clear() {
    impl_->items.clear();
}

void Renderer::Submit(const DrawItem& item) {
    impl_->items.push_back(item);
}

std::size_t Renderer::ItemCount() const {
    return impl_->items.size();
}

const Renderer::Stats& Renderer::LastStats() const {
    return impl_->stats;
}

void Renderer::Render(const OrthoCamera& camera, const FrameTarget& target) {
    impl_->Render(camera, target);
}

void Renderer::Impl::Render(const OrthoCamera& camera, const FrameTarget& target) {
    stats = {};
    stats.submitted = static_cast<int>(items.size());
    const float aspect = target.Aspect();
    const Mat4 view = camera.View();
    const Mat4 viewProj = camera.Projection(aspect) * view;
    const float halfW = camera.size * aspect, halfH = camera.size;
    // Round shapes this small on the screen (bounding radius in pixels) show no facets: their
    // coarse meshes, the shadow pass's, cost the rasteriser's vertex stage a third.
    const float pixelsPerUnit = static_cast<float>(target.height) / (2.0f * camera.size);
    constexpr float kCoarseBelowPx = 9.0f;

    // What the camera sees, opaque and see-through; what may cast a shadow.
    opaque.clear();
    transparent.clear();
    casters.clear();
    float minY = 1e30f, maxY = -1e30f;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const DrawItem& it = items[static_cast<std::size_t>(i)];
        Vec3 centre = it.model.Translation();
        float r = BoundRadius(it.model);
        Vec3 e = view.TransformPoint(centre);  // eye space, looking down -z
        bool visible = std::fabs(e.x) <= halfW + r && std::fabs(e.y) <= halfH + r &&
                       -e.z >= camera.nearClip - r && -e.z <= camera.farClip + r;
        bool seeThrough = it.DrawnAlpha() < 0.999f;
        if (visible) {
            // Opaque ones sort by their far end: front to back, big ground pieces last, so the
            // depth test turns away hidden pixels before they are shaded.
            const bool coarse = r * pixelsPerUnit < kCoarseBelowPx;
            if (seeThrough)
                transparent.push_back({i, -e.z, coarse});
            else
                opaque.push_back({i, -e.z + r, coarse});
            minY = std::min(minY, centre.y - r);
            maxY = std::max(maxY, centre.y + r);
        }
        if (it.castShadows && !seeThrough) casters.push_back({i, 0.0f, true});
    }
    stats.drawn = static_cast<int>(opaque.size() + transparent.size());
    stats.transparent = static_cast<int>(transparent.size());
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Entry& a, const Entry& b) { return a.depth > b.depth; });
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const Entry& a, const Entry& b) { return a.depth < b.depth; });

    // The light's box: what the camera sees between the lowest and highest visible item,
    // seen along the light, deepened towards the light to take every caster in.
    const ShadowSettings& shadow = quality.shadows;
    bool shadowsOn = shadow.enabled && !opaque.empty();
    Mat4 lightViewProj;
    float texelWorld = 0.0f;
    if (shadowsOn) {
        Vec3 f = lighting.direction.Normalized();
        Vec3 up = std::fabs(f.y) > 0.99f ? Vec3::Forward() : Vec3::Up();
        Vec3 right = up.Cross(f).Normalized();
        Vec3 lup = f.Cross(right);
        Mat4 lightView = LookMatrix({}, right, lup, f);
        minY = std::max(minY, -200.0f);
        maxY = std::min(std::max(maxY, minY + 0.1f), 200.0f);
        float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
        auto take = [&](Vec3 p) {
            float v[3] = {p.Dot(right), p.Dot(lup), p.Dot(f)};
            for (int k = 0; k < 3; ++k)
                lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
        };
        Vec3 fwd = camera.Forward();
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                Vec3 o =
                    camera.position + camera.Right() * (sx * halfW) + camera.Up() * (sy * halfH);
                for (float y : {minY, maxY}) {
                    // Where the corner ray meets the height y; a level camera takes its far end.
                    float t = std::fabs(fwd.y) > 1e-4f ? (y - o.y) / fwd.y : camera.farClip;
                    take(o + fwd * std::clamp(t, camera.nearClip, camera.farClip));
                }
            }
        // A caster matters when its shadow can reach the view: the stretch from it along the
        // light down to the lowest seen height, padded by its size, must cross the view's
        // rectangle. The others go; those kept pull the light's near plane towards the light.
        std::size_t kept = 0;
        const float down = std::max(-f.y, 0.05f);
        for (const Entry& c : casters) {
            const DrawItem& it = items[static_cast<std::size_t>(c.item)];
            Vec3 p = it.model.Translation();
            float r = BoundRadius(it.model);
            float reach = std::min((p.y + r - minY) / down, 200.0f);
            Vec3 a = view.TransformPoint(p), b = view.TransformPoint(p + f * std::max(reach, 0.0f));
            if (std::max(a.x, b.x) + r < -halfW || std::min(a.x, b.x) - r > halfW ||
                std::max(a.y, b.y) + r < -halfH || std::min(a.y, b.y) - r > halfH)
                continue;
            float lz = p.Dot(f);
            if (lz - r > hi[2]) continue;  // beyond everything seen
            lo[2] = std::min(lo[2], lz - r);
            casters[kept++] = c;
        }
        casters.resize(kept);
        // Whole texels, so the shadow edges do not crawl as the camera pans.
        float extent = std::max(hi[0] - lo[0], hi[1] - lo[1]) + 1.0f;
        texelWorld = extent / static_cast<float>(shadow.resolution);
        for (int k = 0; k < 2; ++k) {
            float mid = std::floor((lo[k] + hi[k]) * 0.5f / texelWorld) * texelWorld;
            lo[k] = mid - extent * 0.5f;
            hi[k] = mid + extent * 0.5f;
        }
        lightViewProj =
            OrthoMatrix(lo[0], hi[0], lo[1], hi[1], lo[2] - 1.0f, hi[2] + 1.0f) * lightView;
    } else {
        casters.clear();
    }
    stats.shadowCasters = static_cast<int>(casters.size());

    // The frame's geometry: each item's corners once, indices per pass.
    vertices.clear();
    mainIndices.clear();
    transparentIndices.clear();
    shadowIndices.clear();
    baseOf.assign(items.size(), -1);
    proxyBaseOf.assign(items.size(), -1);
    const Vec3 toCamera = -camera.Forward(), toLight = -lighting.direction.Normalized();
    for (const Entry& e : opaque) Emit(e.item, mainIndices, toCamera, e.coarse);
    for (const Entry& e : transparent) Emit(e.item, transparentIndices, toCamera, e.coarse);
    // The shadow map keeps the faces turned to the light (planes cast as long as the sun is
    // above them).
    for (const Entry& e : casters) Emit(e.item, shadowIndices, toLight, true);
    Upload();

    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    if (shadowsOn) {
        if (!shadowMap) shadowMap = gl::DepthTarget::Create(shadow.resolution, shadow.soft);
        if (shadowMap) {
            // Not bound for sampling while it is drawn into (a feedback loop to WebGL).
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, 0);
            shadowMap->Bind();
            glClear(GL_DEPTH_BUFFER_BIT);
            // Back faces are gone already; the offset keeps the lit faces free of acne.
            glDisable(GL_CULL_FACE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.5f, 3.0f);
            depth->Use();
            depth->Set("uLightViewProj", lightViewProj);
            DrawIndices(mainIndices.size() + transparentIndices.size(), shadowIndices.size());
            glDisable(GL_POLYGON_OFFSET_FILL);
        } else {
            shadowsOn = false;
        }
    }

    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    glClearColor(camera.background.r, camera.background.g, camera.background.b,
                 camera.background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The meshes wind counter-clockwise in world (left-handed) terms, which the flip into GL's
    // eye space turns clockwise on screen.
    glFrontFace(GL_CW);

    const int mode = shadowsOn ? (shadow.soft ? 2 : 1) : 0;
    gl::ShaderProgram& lit = *this->lit[mode];
    lit.Use();
    lit.Set("uViewProj", viewProj);
    if (mode > 0) lit.Set("uLightViewProj", lightViewProj);
    lit.Set("uToLight", -lighting.direction.Normalized());
    lit.Set("uLightColor",
            Vec3{lighting.color.r, lighting.color.g, lighting.color.b} * lighting.intensity);
    lit.Set("uSky", Vec3{lighting.sky.r, lighting.sky.g, lighting.sky.b});
    lit.Set("uGround", Vec3{lighting.ground.r, lighting.ground.g, lighting.ground.b});
    if (mode > 0) {
        lit.Set("uNormalOffset", texelWorld * 1.5f);
        lit.Set("uShadowTexel", 0.75f / static_cast<float>(shadow.resolution));
        lit.Set("uShadowStrength", std::clamp(shadow.strength, 0.0f, 1.0f));
        lit.Set("uShadowMap", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shadowMap->Texture());
    }
    DrawIndices(0, mainIndices.size());

    if (!transparentIndices.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawIndices(mainIndices.size(), transparentIndices.size());
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    gl::CheckErrors("Renderer::Render");
}

}  // namespace client::render
