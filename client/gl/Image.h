#pragma once
// An RGBA8 picture in memory, row 0 at the top (as a PNG stores it), and PNG files of it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace client::gl {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h) * 4, 0) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    Rgba At(int x, int y) const {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void Set(int x, int y, Rgba c) {
        std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
};

// False and the reason in *error when the file cannot be written.
bool WritePng(const std::string& path, const Image& image, std::string* error = nullptr);
// The decoded picture as RGBA; nullopt and the reason for a missing or broken file.
std::optional<Image> ReadPng(const std::string& path, std::string* error = nullptr);

}  // namespace client::gl
