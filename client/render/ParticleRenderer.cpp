/*
 * Gathers the particles of several systems into one instance buffer and draws them over a shared
 * quad in at most two instanced calls. The buffer holds the covering particles first, sorted by
 * depth, then the additive ones, and each range gets its own blend mode. Create records the vertex
 * state that stays fixed; Draw sets the instance attribute pointers, which depend on the range.
 * The CPU lists and the buffer's capacity carry over between calls.
 */
#include "client/render/ParticleRenderer.h"

#include <algorithm>

#include "client/gl/GlApi.h"
#include "client/gl/GlCheck.h"
#include "client/gl/ShaderProgram.h"
#include "client/render/ParticleSystem.h"

namespace client::render {

using engine::Vec3;

namespace {

// Corners run from -0.5 to 0.5, so aCentreSize.w is the full side: a size of 0.6 reaches 0.3 each
// way along the camera's right and up.
constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = aCentreSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aCentreSize.w;
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// d is 0 at the centre and 1 at the middle of a side. A quad corner gives about 1.41, where the
// fade has reached 0, so it is discarded.
constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    // A soft disc: full in the middle, fading out to the quad's inscribed circle.
    float d = length(vCorner) * 2.0;
    float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, d));
    if (a <= 0.003) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

// Eight floats, 32 bytes, uploaded as they are. The stride and colour offset in Draw and shader
// locations 1 and 2 depend on this layout.
struct ParticleInstance {
    float centreSize[4];
    float color[4];
};

}  // namespace

struct ParticleRenderer::Impl {
    std::unique_ptr<gl::ShaderProgram> program;
    GLuint vao = 0, quad = 0, instances = 0;
    std::size_t capacity = 0;
    std::vector<ParticleInstance> blended, added;
    std::vector<std::pair<float, ParticleInstance>> sorted;

    // GL ignores the name 0, so an Impl whose shader failed to build can be destroyed before any
    // buffer exists. The GL context must be current.
    ~Impl() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &quad);
        glDeleteBuffers(1, &instances);
    }
};

ParticleRenderer::ParticleRenderer() : impl_(std::make_unique<Impl>()) {}
ParticleRenderer::~ParticleRenderer() = default;

std::unique_ptr<ParticleRenderer> ParticleRenderer::Create(std::string* error) {
    std::unique_ptr<ParticleRenderer> r(new ParticleRenderer());
    Impl& m = *r->impl_;
    m.program = gl::ShaderProgram::Build("particles", kParticleVertex, kParticleFragment, error);
    if (!m.program) return nullptr;
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                             -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.quad);
    glBindBuffer(GL_ARRAY_BUFFER, m.quad);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &m.instances);
    glEnableVertexAttribArray(1);
    // Divisor 1 advances the attribute once per instance, so all six corners of a quad read the
    // same particle.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    if (!gl::CheckErrors("ParticleRenderer::Create")) {
        if (error) *error = "GL error while creating the particle renderer";
        return nullptr;
    }
    return r;
}

int ParticleRenderer::Draw(std::span<const ParticleSystem* const> systems,
                           const OrthoCamera& camera, const FrameTarget& target) {
    Impl& m = *impl_;
    m.blended.clear();
    m.added.clear();
    m.sorted.clear();
    const Vec3 forward = camera.Forward();
    for (const ParticleSystem* sys : systems) {
        if (!sys) continue;
        for (const Particle& p : sys->Particles()) {
            Color c = sys->ColorOf(p);
            ParticleInstance in{{p.position.x, p.position.y, p.position.z, sys->SizeOf(p)},
                                {c.r, c.g, c.b, c.a}};
            // Depth is measured along the view direction, as an orthographic view needs;
            // straight-line distance would misorder particles far off to the side.
            if (sys->Settings().additive)
                m.added.push_back(in);
            else
                m.sorted.push_back({(p.position - camera.position).Dot(forward), in});
        }
    }
    std::sort(m.sorted.begin(), m.sorted.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, in] : m.sorted) m.blended.push_back(in);
    const std::size_t total = m.blended.size() + m.added.size();
    if (total == 0) return 0;

    glBindBuffer(GL_ARRAY_BUFFER, m.instances);
    std::size_t bytes = total * sizeof(ParticleInstance);
    // Capacity is in bytes and at least doubles when it grows: 100 particles take 3200, and one
    // more raises it to max(3232, 6400) = 6400.
    if (bytes > m.capacity) m.capacity = std::max(bytes, m.capacity * 2);
    // Respecifying the storage lets the driver hand out fresh memory instead of waiting for a draw
    // that still reads the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.capacity), nullptr, GL_STREAM_DRAW);
    // Never an empty upload: WebGL 2 reads a length of 0 as "the rest of the source", which is
    // the whole wasm heap there, and refuses it (GL_INVALID_VALUE) for every empty half.
    auto upload = [](std::size_t offset, const std::vector<ParticleInstance>& part) {
        if (part.empty()) return;
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset * sizeof(ParticleInstance)),
                        static_cast<GLsizeiptr>(part.size() * sizeof(ParticleInstance)),
                        part.data());
    };
    upload(0, m.blended);
    upload(m.blended.size(), m.added);

    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    m.program->Use();
    m.program->Set("uViewProj", camera.ViewProjection(target.Aspect()));
    m.program->Set("uRight", camera.Right());
    m.program->Set("uUp", camera.Up());
    glBindVertexArray(m.vao);
    // OpenGL ES 3.0 has no base-instance draw, so a range is chosen by moving the attribute
    // pointers. These capture the buffer bound to GL_ARRAY_BUFFER, so the instance buffer must
    // still be bound here.
    auto drawRange = [&](std::size_t first, std::size_t count) {
        if (!count) return;
        auto base = first * sizeof(ParticleInstance);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              reinterpret_cast<const void*>(base));
        glVertexAttribPointer(
            2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
            reinterpret_cast<const void*>(base + offsetof(ParticleInstance, color)));
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(count));
    };
    // Alpha uses GL_ONE as its source factor so that an opaque target stays opaque: 0.5 over 1
    // gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawRange(0, m.blended.size());
    // Adds colour scaled by the particle's alpha and leaves the target's alpha as it was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    drawRange(m.blended.size(), m.added.size());
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // glClear obeys the depth mask too, so leaving it off would keep a later depth clear from
    // working.
    glDepthMask(GL_TRUE);
    gl::CheckErrors("ParticleRenderer::Draw");
    return static_cast<int>(total);
}

}  // namespace client::render
