#include "client/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "client/gl/GlApi.h"
#include "client/gl/GlCheck.h"
#include "client/gl/RenderTarget.h"
#include "client/gl/ShaderProgram.h"

namespace client::render {

using engine::Mat4;
using engine::Vec3;

namespace {

constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aParams;  // x: brightness, y: receives shadows
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform float uNormalOffset;
flat out vec3 vAmbient;
flat out vec3 vDirect;
flat out vec4 vColor;
flat out vec2 vParams;
out vec3 vShadowCoord;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    // Normals go through the cofactor of the model's 3x3, right for any scale.
    vec3 a = aModel0.xyz, b = aModel1.xyz, c = aModel2.xyz;
    vec3 n = normalize(aNormal.x * cross(b, c) + aNormal.y * cross(c, a) + aNormal.z * cross(a, b));
    vec4 world = model * vec4(aPosition, 1.0);
    vAmbient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vDirect = uLightColor * max(dot(n, uToLight), 0.0);
    vColor = aColor;
    vParams = aParams.xy;
    // Sampling a little off the surface keeps faces from shadowing themselves.
    vec4 ls = uLightViewProj * vec4(world.xyz + n * uNormalOffset, 1.0);
    vShadowCoord = ls.xyz * 0.5 + 0.5;
    gl_Position = uViewProj * world;
}
)";

constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
uniform sampler2DShadow uShadowMap;
uniform int uShadowMode;  // 0 off, 1 hard, 2 soft
uniform float uShadowTexel;
uniform float uShadowStrength;
flat in vec3 vAmbient;
flat in vec3 vDirect;
flat in vec4 vColor;
flat in vec2 vParams;
in vec3 vShadowCoord;
out vec4 fragColor;
float Sunlit() {
    if (uShadowMode == 0 || vParams.y < 0.5) return 1.0;
    vec3 p = vShadowCoord;
    if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float lit;
    if (uShadowMode == 1) {
        lit = texture(uShadowMap, p);
    } else {
        float t = uShadowTexel;
        lit = 0.25 * (texture(uShadowMap, p + vec3(-t, -t, 0.0)) +
                      texture(uShadowMap, p + vec3(t, -t, 0.0)) +
                      texture(uShadowMap, p + vec3(-t, t, 0.0)) +
                      texture(uShadowMap, p + vec3(t, t, 0.0)));
    }
    return 1.0 - uShadowStrength * (1.0 - lit);
}
void main() {
    vec3 lit = vColor.rgb * (vAmbient + vDirect * Sunlit()) * vParams.x;
    fragColor = vec4(lit, vColor.a);
}
)";

constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// One instance as the shaders read it: the model's columns, the colour, the parameters.
struct Instance {
    float model[16];
    float color[4];
    float params[4];
};
constexpr GLsizei kInstanceStride = sizeof(Instance);

struct GpuMesh {
    GLuint vao = 0, vbo = 0;
    GLsizei vertexCount = 0;
};

// Meshes are keyed by kind, and capsules also by their proportions in tenths.
int MeshKey(const DrawItem& item) {
    int key = static_cast<int>(item.kind) * 1000;
    if (item.kind == PrimitiveKind::Capsule)
        key += static_cast<int>(std::lround(std::clamp(item.capsuleHeight, 1.0f, 20.0f) * 10.0f));
    return key;
}

MeshData BuildMesh(const DrawItem& item) {
    switch (item.kind) {
        case PrimitiveKind::Box: return MakeBox();
        case PrimitiveKind::Cylinder: return MakeCylinder();
        case PrimitiveKind::Sphere: return MakeSphere();
        case PrimitiveKind::Plane: return MakePlane();
        case PrimitiveKind::Capsule:
            return MakeCapsule(static_cast<float>(MeshKey(item) % 1000) / 10.0f);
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

struct Run {
    int mesh;
    int first;
    int count;
};

}  // namespace

float DrawItem::DrawnAlpha() const {
    return color.a * (1.0f - std::clamp(alphaRange, 0.0f, 1.0f));
}

struct Renderer::Impl {
    std::unique_ptr<gl::ShaderProgram> lit;
    std::unique_ptr<gl::ShaderProgram> depth;
    std::unique_ptr<gl::DepthTarget> shadowMap;
    std::map<int, GpuMesh> meshes;
    GLuint instanceBuffer = 0;
    std::size_t instanceCapacity = 0;
    RenderQuality quality;
    Lighting lighting;
    std::vector<DrawItem> items;
    Stats stats;

    // Per frame scratch, kept to avoid reallocating.
    std::vector<Instance> instances;
    std::vector<Run> mainRuns, transparentRuns, shadowRuns;

    ~Impl() {
        for (auto& [key, mesh] : meshes) {
            glDeleteVertexArrays(1, &mesh.vao);
            glDeleteBuffers(1, &mesh.vbo);
        }
        if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    }

    GpuMesh& Mesh(const DrawItem& item) {
        int key = MeshKey(item);
        auto it = meshes.find(key);
        if (it != meshes.end()) return it->second;
        MeshData data = BuildMesh(item);
        GpuMesh mesh;
        mesh.vertexCount = static_cast<GLsizei>(data.vertices.size());
        glGenVertexArrays(1, &mesh.vao);
        glBindVertexArray(mesh.vao);
        glGenBuffers(1, &mesh.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        for (GLuint loc = 2; loc <= 7; ++loc) {
            glEnableVertexAttribArray(loc);
            glVertexAttribDivisor(loc, 1);
        }
        glBindVertexArray(0);
        return meshes.emplace(key, mesh).first->second;
    }

    void UploadInstances() {
        std::size_t bytes = instances.size() * sizeof(Instance);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        if (bytes > instanceCapacity) {
            instanceCapacity = std::max(bytes, instanceCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr,
                         GL_STREAM_DRAW);
        } else {
            // Orphan the old storage so the driver need not wait for last frame's draws.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr,
                         GL_STREAM_DRAW);
        }
        if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
    }

    void DrawRun(const Run& run, const std::vector<int>& meshOfItem) {
        GpuMesh& mesh = Mesh(items[static_cast<std::size_t>(meshOfItem[static_cast<std::size_t>(run.mesh)])]);
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        auto base = static_cast<std::size_t>(run.first) * sizeof(Instance);
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                                  reinterpret_cast<const void*>(base + c * 16));
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, color)));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, params)));
        glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.vertexCount, run.count);
        ++stats.drawCalls;
    }

    void Render(const OrthoCamera& camera, const FrameTarget& target);
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::Create(std::string* error) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->impl_->lit = gl::ShaderProgram::Build("lit", kLitVertex, kLitFragment, error);
    if (!r->impl_->lit) return nullptr;
    r->impl_->depth = gl::ShaderProgram::Build("shadow depth", kDepthVertex, kDepthFragment, error);
    if (!r->impl_->depth) return nullptr;
    glGenBuffers(1, &r->impl_->instanceBuffer);
    if (!gl::CheckErrors("Renderer::Create")) {
        if (error) *error = "GL error while creating the renderer";
        return nullptr;
    }
    return r;
}

void Renderer::SetQuality(const RenderQuality& quality) {
    impl_->quality = quality;
    impl_->quality.shadows.resolution = std::clamp(quality.shadows.resolution, 64, 8192);
    if (impl_->shadowMap && impl_->shadowMap->Size() != impl_->quality.shadows.resolution)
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

    // Sort keys: which items are seen, opaque by mesh, transparent by distance.
    struct Entry {
        int item;
        int mesh;
        float depth;
    };
    std::vector<Entry> opaque, transparent, casters;
    std::vector<int> meshOfItem;  // a representative item per mesh key index
    std::map<int, int> meshIndex;
    auto meshId = [&](int i) {
        int key = MeshKey(items[static_cast<std::size_t>(i)]);
        auto [it, added] = meshIndex.emplace(key, static_cast<int>(meshOfItem.size()));
        if (added) meshOfItem.push_back(i);
        return it->second;
    };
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
            if (seeThrough)
                transparent.push_back({i, meshId(i), -e.z});
            else
                opaque.push_back({i, meshId(i), 0.0f});
            minY = std::min(minY, centre.y - r);
            maxY = std::max(maxY, centre.y + r);
        }
        if (it.castShadows && !seeThrough) casters.push_back({i, meshId(i), 0.0f});
    }
    stats.drawn = static_cast<int>(opaque.size() + transparent.size());
    stats.transparent = static_cast<int>(transparent.size());
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const Entry& a, const Entry& b) { return a.mesh < b.mesh; });
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Entry& a, const Entry& b) { return a.depth > b.depth; });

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
            Vec3 l{p.Dot(right), p.Dot(lup), p.Dot(f)};
            float v[3] = {l.x, l.y, l.z};
            for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
        };
        Vec3 fwd = camera.Forward();
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                Vec3 o = camera.position + camera.Right() * (sx * halfW) + camera.Up() * (sy * halfH);
                for (float y : {minY, maxY}) {
                    // Where the corner ray meets the height y; a level camera takes its near
                    // and far ends instead.
                    float t = std::fabs(fwd.y) > 1e-4f ? (y - o.y) / fwd.y : camera.farClip;
                    t = std::clamp(t, camera.nearClip, camera.farClip);
                    take(o + fwd * t);
                }
            }
        // Casters outside the box sideways cannot shadow what is seen; the others pull the
        // near plane towards the light.
        std::vector<Entry> kept;
        kept.reserve(casters.size());
        for (const Entry& c : casters) {
            const DrawItem& it = items[static_cast<std::size_t>(c.item)];
            Vec3 p = it.model.Translation();
            float r = BoundRadius(it.model);
            float lx = p.Dot(right), ly = p.Dot(lup), lz = p.Dot(f);
            if (lx + r < lo[0] || lx - r > hi[0] || ly + r < lo[1] || ly - r > hi[1]) continue;
            if (lz - r > hi[2]) continue;  // beyond everything seen
            lo[2] = std::min(lo[2], lz - r);
            kept.push_back(c);
        }
        casters.swap(kept);
        // Whole texels, so the shadow edges do not crawl as the camera pans.
        float extent = std::max(hi[0] - lo[0], hi[1] - lo[1]) + 1.0f;
        texelWorld = extent / static_cast<float>(shadow.resolution);
        for (int k = 0; k < 2; ++k) {
            float mid = std::floor((lo[k] + hi[k]) * 0.5f / texelWorld) * texelWorld;
            lo[k] = mid - extent * 0.5f;
            hi[k] = mid + extent * 0.5f;
        }
        lightViewProj = OrthoMatrix(lo[0], hi[0], lo[1], hi[1], lo[2] - 1.0f, hi[2] + 1.0f) * lightView;
        std::stable_sort(casters.begin(), casters.end(),
                         [](const Entry& a, const Entry& b) { return a.mesh < b.mesh; });
    }
    stats.shadowCasters = shadowsOn ? static_cast<int>(casters.size()) : 0;

    // One instance array: opaque, then transparent, then the casters.
    instances.clear();
    mainRuns.clear();
    transparentRuns.clear();
    shadowRuns.clear();
    auto append = [&](const std::vector<Entry>& list, std::vector<Run>& runs) {
        for (const Entry& e : list) {
            const DrawItem& it = items[static_cast<std::size_t>(e.item)];
            Instance in;
            std::copy(std::begin(it.model.m), std::end(it.model.m), in.model);
            in.color[0] = it.color.r;
            in.color[1] = it.color.g;
            in.color[2] = it.color.b;
            in.color[3] = it.DrawnAlpha();
            in.params[0] = it.brightness;
            in.params[1] = it.receiveShadows ? 1.0f : 0.0f;
            in.params[2] = in.params[3] = 0.0f;
            int index = static_cast<int>(instances.size());
            instances.push_back(in);
            if (!runs.empty() && runs.back().mesh == e.mesh && runs.back().first + runs.back().count == index)
                ++runs.back().count;
            else
                runs.push_back({e.mesh, index, 1});
        }
    };
    append(opaque, mainRuns);
    append(transparent, transparentRuns);
    if (shadowsOn) append(casters, shadowRuns);
    UploadInstances();

    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    if (shadowsOn) {
        if (!shadowMap) shadowMap = gl::DepthTarget::Create(shadow.resolution);
        if (shadowMap) {
            shadowMap->Bind();
            glClear(GL_DEPTH_BUFFER_BIT);
            // Both faces: planes and open shapes cast too; the offset keeps acne away.
            glDisable(GL_CULL_FACE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.5f, 3.0f);
            depth->Use();
            depth->Set("uLightViewProj", lightViewProj);
            for (const Run& run : shadowRuns) DrawRun(run, meshOfItem);
            glDisable(GL_POLYGON_OFFSET_FILL);
        } else {
            shadowsOn = false;
        }
    }

    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    glClearColor(camera.background.r, camera.background.g, camera.background.b, camera.background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The meshes wind counter-clockwise in world (left-handed) terms, which the flip into GL's
    // eye space turns clockwise on screen.
    glFrontFace(GL_CW);

    lit->Use();
    lit->Set("uViewProj", viewProj);
    lit->Set("uLightViewProj", lightViewProj);
    Vec3 toLight = -lighting.direction.Normalized();
    lit->Set("uToLight", toLight);
    lit->Set("uLightColor", Vec3{lighting.color.r, lighting.color.g, lighting.color.b} * lighting.intensity);
    lit->Set("uSky", Vec3{lighting.sky.r, lighting.sky.g, lighting.sky.b});
    lit->Set("uGround", Vec3{lighting.ground.r, lighting.ground.g, lighting.ground.b});
    lit->Set("uNormalOffset", texelWorld * 1.5f);
    lit->Set("uShadowMode", shadowsOn ? (shadow.soft ? 2 : 1) : 0);
    lit->Set("uShadowTexel", shadowsOn ? 0.75f / static_cast<float>(shadow.resolution) : 0.0f);
    lit->Set("uShadowStrength", std::clamp(shadow.strength, 0.0f, 1.0f));
    lit->Set("uShadowMap", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowsOn && shadowMap ? shadowMap->Texture() : 0);
    for (const Run& run : mainRuns) DrawRun(run, meshOfItem);

    if (!transparentRuns.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Run& run : transparentRuns) DrawRun(run, meshOfItem);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    gl::CheckErrors("Renderer::Render");
}

}  // namespace client::render
