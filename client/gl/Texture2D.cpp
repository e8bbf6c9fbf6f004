/*
 * Uploads pixels into single-level GL textures and binds them for sampling. Create and Update both
 * take their pixel layout from Formats, so an update matches the format the texture was made with.
 * Both also leave the texture bound on whichever unit is active, replacing what was there.
 */
#include "client/gl/Texture2D.h"

#include "client/gl/GlApi.h"
#include "client/gl/Image.h"

namespace client::gl {
namespace {

void Formats(Texture2D::Format f, GLint& internal, GLenum& format) {
    if (f == Texture2D::Format::R8) {
        internal = GL_R8;
        format = GL_RED;
    } else {
        internal = GL_RGBA8;
        format = GL_RGBA;
    }
}

}  // namespace

std::unique_ptr<Texture2D> Texture2D::Create(int width, int height, Format format,
                                             const std::uint8_t* pixels, bool linear) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    GLint internal;
    GLenum fmt;
    Formats(format, internal, fmt);
    // Rows come without padding. Under GL's default alignment of 4, an R8 row 5 pixels wide would
    // be read as 8 bytes and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, fmt, GL_UNSIGNED_BYTE, pixels);
    GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    // GL's default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete, so a plain filter must be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return std::unique_ptr<Texture2D>(new Texture2D(id, width, height, format));
}

std::unique_ptr<Texture2D> Texture2D::FromImage(const Image& image, bool linear) {
    return Create(image.width, image.height, Format::Rgba8, image.pixels.data(), linear);
}

Texture2D::~Texture2D() {
    glDeleteTextures(1, &id_);
}

void Texture2D::Update(int x, int y, int width, int height, const std::uint8_t* pixels) {
    GLint internal;
    GLenum fmt;
    Formats(format_, internal, fmt);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, fmt, GL_UNSIGNED_BYTE, pixels);
}

void Texture2D::Bind(int unit) const {
    // Unit is an index from 0, and it remains the active unit afterwards.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace client::gl
