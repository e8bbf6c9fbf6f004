#pragma once
// Linear RGBA colour in [0, 1] — object colours, light colours, UI tints.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace client::render {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // "#RRGGBB" or "#RRGGBBAA" (the '#' optional); nullopt for anything else.
    static std::optional<Color> FromHex(std::string_view hex);
    // 8-bit channels, rounded to the nearest and clamped; NaN is 0.
    std::uint8_t R8() const { return To8(r); }
    std::uint8_t G8() const { return To8(g); }
    std::uint8_t B8() const { return To8(b); }
    std::uint8_t A8() const { return To8(a); }
    static std::uint8_t To8(float v) {
        // Written so that NaN fails both tests; adding 0.5 and truncating would round
        // 0.49999997 up and turn NaN into an undefined conversion.
        v = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
        return static_cast<std::uint8_t>(std::lround(v * 255.0f));
    }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
};

}  // namespace client::render
