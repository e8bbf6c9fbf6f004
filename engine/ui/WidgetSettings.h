#pragma once
// Internal to engine/ui, no promise of stability: the names of the enumerations templates use
// and readers for the normalized values the template parser hands to Configure (colours as four
// numbers, pairs as two, enumerations as names).
#include <array>
#include <span>
#include <string_view>

#include "engine/core/SceneTemplate.h"
#include "engine/ui/Color.h"
#include "engine/ui/Geometry.h"

namespace engine::ui::settings {

// Index = enumeration value.
inline constexpr std::array<std::string_view, 4> kImageTypes{"Simple", "Sliced", "Tiled", "Filled"};
inline constexpr std::array<std::string_view, 5> kFillMethods{"Horizontal", "Vertical", "Radial90",
                                                              "Radial180", "Radial360"};
inline constexpr std::array<std::string_view, 9> kTextAnchors{
    "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
inline constexpr std::array<std::string_view, 3> kTransitions{"None", "ColorTint", "SpriteSwap"};
inline constexpr std::array<std::string_view, 4> kSliderDirections{"LeftToRight", "RightToLeft",
                                                                   "BottomToTop", "TopToBottom"};
inline constexpr std::array<std::string_view, 3> kLayoutDirections{"Horizontal", "Vertical",
                                                                   "Grid"};

// The index of `name` in `names`, or -1.
int IndexOf(std::span<const std::string_view> names, std::string_view name);

// The enumeration named under `key`, or `def` when missing or unknown.
template <class E, std::size_t N>
E GetEnum(const TemplateSettings& s, std::string_view key,
          const std::array<std::string_view, N>& names, E def) {
    if (!s.Has(key)) return def;
    const int i = IndexOf(names, s.GetString(key));
    return i < 0 ? def : static_cast<E>(i);
}
Color GetColor(const TemplateSettings& s, std::string_view key, Color def);
Vec2 GetVec2(const TemplateSettings& s, std::string_view key, Vec2 def);

}  // namespace engine::ui::settings
