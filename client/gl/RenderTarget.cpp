/*
 * Creates framebuffers to draw into off screen and reads pixels back from them. Both Create
 * functions attach freshly made storage, test it with Complete, then return to framebuffer 0, so a
 * caller has to Bind the target before drawing. Bind also sets the viewport, which GL does not
 * keep per framebuffer; BindDefaultFramebuffer does the same for the window. Read goes through
 * ReadPixels, which works on whatever framebuffer is bound and turns the rows over to match Image.
 */
#include "client/gl/RenderTarget.h"

#include <cstring>
#include <string>

#include "client/gl/GlApi.h"
#include "client/gl/GlCheck.h"
#include "engine/log/Log.h"

namespace client::gl {
namespace {

// Tests the framebuffer bound at the moment, so it has to run before Create unbinds the new one.
bool Complete(const char* what) {
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    std::string line = "GL: ";
    line += what;
    line += " framebuffer incomplete (status ";
    line += std::to_string(status);
    line += ")";
    engine::log::Error(line);
    return false;
}

}  // namespace

std::unique_ptr<RenderTarget> RenderTarget::Create(int width, int height) {
    std::unique_ptr<RenderTarget> t(new RenderTarget());
    t->width_ = width;
    t->height_ = height;
    glGenFramebuffers(1, &t->fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo_);
    glGenTextures(1, &t->color_);
    glBindTexture(GL_TEXTURE_2D, t->color_);
    // Immutable storage with a single level: its size is fixed, so another size takes a new
    // target.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->color_, 0);
    glGenRenderbuffers(1, &t->depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, t->depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    // One renderbuffer serves both depth and stencil, which is why its format is packed and it
    // goes to the combined attachment point.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              t->depth_);
    bool ok = Complete("render target");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // CheckErrors stands first so that the error flags are drained even when ok is already false.
    // On nullptr, t's destructor deletes the GL objects made so far.
    if (!CheckErrors("RenderTarget::Create") || !ok) return nullptr;
    return t;
}

RenderTarget::~RenderTarget() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

Image RenderTarget::Read() const {
    // The target stays bound afterwards, while the viewport is left as it was.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return ReadPixels(width_, height_);
}

std::unique_ptr<DepthTarget> DepthTarget::Create(int size, bool filtered) {
    std::unique_ptr<DepthTarget> t(new DepthTarget());
    t->size_ = size;
    t->filtered_ = filtered;
    glGenTextures(1, &t->texture_);
    glBindTexture(GL_TEXTURE_2D, t->texture_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, size, size);
    // Linear filtering with comparison is a 2x2 percentage-closer filter.
    GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A lookup yields 1 where the reference depth is at most the stored one: against a stored 0.5,
    // 0.4 gives 1 and 0.6 gives 0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &t->fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t->texture_, 0);
    // With no colour attachment, drawing and reading colour are switched off. Both settings belong
    // to the bound framebuffer, so they must come while fbo_ is bound.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool ok = Complete("shadow map");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!CheckErrors("DepthTarget::Create") || !ok) return nullptr;
    return t;
}

DepthTarget::~DepthTarget() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &texture_);
}

void DepthTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
}

void BindDefaultFramebuffer(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

Image ReadPixels(int width, int height) {
    Image image(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    CheckErrors("ReadPixels");
    // GL's row 0 is the bottom one.
    std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from the outside in. With height 5 it exchanges 0 with 4 and 1 with 3, and the
    // middle row stays put.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = &image.pixels[static_cast<std::size_t>(y) * row];
        std::uint8_t* b = &image.pixels[static_cast<std::size_t>(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return image;
}

}  // namespace client::gl
