#pragma once
// A 2D texture: RGBA8 for pictures, R8 for the font atlas's coverage. Clamped at the edges.
#include <cstdint>
#include <memory>

namespace client::gl {

struct Image;

class Texture2D {
  public:
    enum class Format { Rgba8, R8 };

    // `pixels` may be null (contents undefined until updated); rows bottom-up in GL's sense,
    // which for UI textures simply means row 0 is sampled at v = 0.
    static std::unique_ptr<Texture2D> Create(int width, int height, Format format,
                                             const std::uint8_t* pixels, bool linear = true);
    static std::unique_ptr<Texture2D> FromImage(const Image& image, bool linear = true);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // Replaces a rectangle; rows tightly packed.
    void Update(int x, int y, int width, int height, const std::uint8_t* pixels);
    void Bind(int unit) const;

    unsigned int Id() const { return id_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    Format GetFormat() const { return format_; }

  private:
    Texture2D(unsigned int id, int w, int h, Format f)
        : id_(id), width_(w), height_(h), format_(f) {}

    unsigned int id_;
    int width_, height_;
    Format format_;
};

}  // namespace client::gl
