/*
 * Gathers quads in a CPU-side vertex list and turns them into one indexed draw call when the
 * texture changes, the batch is full, the clip changes or the pass ends. Begin comes first,
 * because it sets the framebuffer, blending, program and uniforms that the later flushes rely on;
 * End draws the rest and hands the GL state back. Rectangles, images and glyphs go through
 * Impl::Quad and free-form quads through Impl::FreeQuad, and both append to the same list under
 * the same current texture. Plain fills sample a one-pixel white texture, so a single shader
 * serves them all.
 */
#include "client/render/UiBatcher.h"

#include <cmath>
#include <vector>

#include "client/gl/GlApi.h"
#include "client/gl/GlCheck.h"
#include "client/gl/ShaderProgram.h"
#include "client/gl/Texture2D.h"
#include "client/render/Utf8.h"

namespace client::render {

namespace {

// Maps pixels to clip space and flips y, since GL's y points up. On an 800 pixel wide target x =
// 200 becomes 200 / 800 × 2 − 1 = −0.5, and y = 0 becomes 1, the top edge.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aCoverage;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vCoverage;
void main() {
    vUv = aUv;
    vColor = aColor;
    vCoverage = aCoverage;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// All four corners of a quad carry the same coverage, 0 or 1, so the test against 0.5 never
// changes inside a quad.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
in float vCoverage;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    // Font pages hold coverage in red; pictures are RGBA.
    fragColor = vColor * (vCoverage > 0.5 ? vec4(1.0, 1.0, 1.0, t.r) : t);
}
)";

// The attribute pointers in Create are built from this layout; a field added or retyped here needs
// the matching pointer and shader input changed too.
struct UiVertex {
    float x, y, u, v;
    std::uint8_t rgba[4];
    float coverage;
};

// The index buffer is filled for exactly this many quads. 4096 × 4 = 16384 vertices, so the
// highest index is 16383 and fits the 16-bit indices; above 16384 quads they would wrap.
constexpr int kMaxQuads = 4096;

}  // namespace

struct UiBatcher::Impl {
    std::unique_ptr<gl::ShaderProgram> program;
    std::unique_ptr<gl::Texture2D> white;
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<UiVertex> vertices;
    unsigned int texture = 0;
    FrameTarget target;
    int drawCalls = 0, lastDrawCalls = 0;

    // Needs the GL context still current. GL ignores the name 0, so an Impl whose Create stopped
    // before making the buffers can be destroyed as well.
    ~Impl() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }

    // Draws the gathered quads with the current texture and GL state, then empties the list. An
    // empty list costs no draw call, so callers may flush freely.
    void Flush() {
        if (vertices.empty()) return;
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                     vertices.data(), GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Four vertices become six indices: 3 quads are 12 vertices and 18 indices. The null
        // pointer is an offset into the index buffer bound in the vertex array.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices.size() / 4 * 6),
                       GL_UNSIGNED_SHORT, nullptr);
        ++drawCalls;
        vertices.clear();
    }

    void Quad(unsigned int tex, float x0, float y0, float x1, float y1, float u0, float v0,
              float u1, float v1, Color c, float coverage) {
        // The waiting quads belong to the old texture, so they are drawn before it is replaced.
        // Testing the size before appending keeps a batch within kMaxQuads.
        if (tex != texture || vertices.size() / 4 >= kMaxQuads) {
            Flush();
            texture = tex;
        }
        std::uint8_t rgba[4] = {c.R8(), c.G8(), c.B8(), c.A8()};
        auto v = [&](float x, float y, float u, float vv) {
            UiVertex out{x, y, u, vv, {rgba[0], rgba[1], rgba[2], rgba[3]}, coverage};
            vertices.push_back(out);
        };
        // Clockwise from the top left, the corner order the index pattern 0, 1, 2, 0, 2, 3
        // expects.
        v(x0, y0, u0, v0);
        v(x1, y0, u1, v0);
        v(x1, y1, u1, v1);
        v(x0, y1, u0, v1);
    }

    void FreeQuad(unsigned int tex, const UiBatcher::Corners& k, bool plain, Color c) {
        if (tex != texture || vertices.size() / 4 >= kMaxQuads) {
            Flush();
            texture = tex;
        }
        // Texture coordinates in the corner order promised for Corners; a plain quad uses the
        // middle of the white pixel at every corner instead.
        const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
        for (int i = 0; i < 4; ++i)
            vertices.push_back({k.x[i],
                                k.y[i],
                                plain ? 0.5f : us[i],
                                plain ? 0.5f : vs[i],
                                {c.R8(), c.G8(), c.B8(), c.A8()},
                                0.0f});
    }
};

UiBatcher::UiBatcher() : impl_(std::make_unique<Impl>()) {}
UiBatcher::~UiBatcher() = default;

std::unique_ptr<UiBatcher> UiBatcher::Create(std::string* error) {
    std::unique_ptr<UiBatcher> b(new UiBatcher());
    Impl& m = *b->impl_;
    m.program = gl::ShaderProgram::Build("ui", kVertex, kFragment, error);
    if (!m.program) return nullptr;
    const std::uint8_t white[4] = {255, 255, 255, 255};
    m.white = gl::Texture2D::Create(1, 1, gl::Texture2D::Format::Rgba8, white, false);
    std::vector<std::uint16_t> indices;
    indices.reserve(kMaxQuads * 6);
    for (int q = 0; q < kMaxQuads; ++q) {
        auto base = static_cast<std::uint16_t>(q * 4);
        // Two triangles sharing the diagonal 0–2; quad 1 gets 4, 5, 6, 4, 6, 7.
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<std::uint16_t>(base + k));
    }
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glGenBuffers(1, &m.ibo);
    // The vertex array records this binding, so it must be bound by now; Flush binds only the
    // vertex array and finds the indices through it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2),
                 indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes 0..255 to 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, rgba)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, coverage)));
    glBindVertexArray(0);
    if (!gl::CheckErrors("UiBatcher::Create")) {
        if (error) *error = "GL error while creating the UI batcher";
        return nullptr;
    }
    return b;
}

void UiBatcher::Begin(const FrameTarget& target) {
    Impl& m = *impl_;
    m.target = target;
    // Quads left from a pass that was never ended are dropped, not drawn into the new target.
    m.vertices.clear();
    m.texture = m.white->Id();
    m.drawCalls = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's alpha accumulates: 0.5 drawn over 0.5 gives
    // 0.5 + 0.5 × 0.5 = 0.75, where the colour factors would give only 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m.program->Use();
    glUniform2f(m.program->Uniform("uScreen"), static_cast<float>(target.width),
                static_cast<float>(target.height));
    m.program->Set("uTexture", 0);
}

void UiBatcher::DrawRect(const UiRect& r, Color color) {
    impl_->Quad(impl_->white->Id(), r.x, r.y, r.x + r.w, r.y + r.h, 0.5f, 0.5f, 0.5f, 0.5f, color,
                0.0f);
}

void UiBatcher::DrawImage(const gl::Texture2D& texture, const UiRect& r, Color tint,
                          const UiRect& uv) {
    impl_->Quad(texture.Id(), r.x, r.y, r.x + r.w, r.y + r.h, uv.x, uv.y, uv.x + uv.w, uv.y + uv.h,
                tint, 0.0f);
}

void UiBatcher::DrawQuad(const gl::Texture2D* texture, const Corners& corners, Color tint) {
    impl_->FreeQuad(texture ? texture->Id() : impl_->white->Id(), corners, texture == nullptr,
                    tint);
}

FontAtlas::TextSize UiBatcher::DrawText(FontAtlas& font, std::string_view utf8, float x, float y,
                                        int pixelSize, Color color) {
    FontAtlas::TextSize size;
    const float lineHeight = font.LineHeight(pixelSize);
    const float ascent = font.Ascent(pixelSize);
    float penX = x;
    float baseline = y + ascent;
    int lines = 1;
    char32_t prev = 0;
    for (char32_t cp : DecodeUtf8(utf8)) {
        if (cp == U'\n') {
            size.width = std::max(size.width, penX - x);
            penX = x;
            baseline += lineHeight;
            // No kerning between the last character of one line and the first of the next.
            prev = 0;
            ++lines;
            continue;
        }
        if (prev) penX += font.Kerning(prev, cp, pixelSize);
        prev = cp;
        const FontAtlas::Glyph& g = font.GetGlyph(cp, pixelSize);
        // A glyph without a page has nothing to draw but still moves the pen.
        if (g.page >= 0) {
            // Only the drawn position is rounded; penX keeps its fraction so errors don't add up.
            // Advances of 7.4 put glyphs at 0, 7 and 15.
            float gx = std::round(penX) + g.x0, gy = std::round(baseline) + g.y0;
            impl_->Quad(font.Page(g.page).Id(), gx, gy, gx + (g.x1 - g.x0), gy + (g.y1 - g.y0),
                        g.u0, g.v0, g.u1, g.v1, color, 1.0f);
        }
        penX += g.advance;
    }
    // The last line has no newline to measure it. Empty text gives width 0 and the height of one
    // line.
    size.width = std::max(size.width, penX - x);
    size.height = lineHeight * static_cast<float>(lines);
    return size;
}

void UiBatcher::SetClip(std::optional<UiRect> clip) {
    // The scissor applies when a draw call is issued, so quads gathered under the old clip must go
    // out first.
    impl_->Flush();
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // GL's scissor counts rows from the bottom.
    const FrameTarget& t = impl_->target;
    // Rounds outwards, so pixels the rectangle only partly covers are kept.
    int x0 = static_cast<int>(std::floor(clip->x));
    int x1 = static_cast<int>(std::ceil(clip->x + clip->w));
    int y0 = static_cast<int>(std::floor(clip->y));
    int y1 = static_cast<int>(std::ceil(clip->y + clip->h));
    glEnable(GL_SCISSOR_TEST);
    // On a target 600 high, a clip with y = 100 and h = 50 starts at row 600 − 150 = 450. GL
    // rejects negative sizes, hence the clamp to 0.
    glScissor(x0, t.height - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void UiBatcher::End() {
    Impl& m = *impl_;
    // Must come before the state changes below, as the last batch still needs blending and the
    // clip.
    m.Flush();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    m.lastDrawCalls = m.drawCalls;
    gl::CheckErrors("UiBatcher::End");
}

int UiBatcher::LastDrawCalls() const {
    return impl_->lastDrawCalls;
}

}  // namespace client::render
