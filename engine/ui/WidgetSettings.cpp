/*
 * Looks up enumeration names and reads colours and pairs from template settings, giving the
 * caller's default when a key is missing or its list has an unexpected length.
 */
#include "engine/ui/WidgetSettings.h"

namespace engine::ui::settings {

int IndexOf(std::span<const std::string_view> names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

Color GetColor(const TemplateSettings& s, std::string_view key, Color def) {
    if (!s.Has(key)) return def;
    const std::vector<float> c = s.GetFloatList(key);
    // Three numbers are a colour without alpha, taken as opaque.
    if (c.size() == 3) return {c[0], c[1], c[2], 1.0f};
    if (c.size() == 4) return {c[0], c[1], c[2], c[3]};
    return def;
}

Vec2 GetVec2(const TemplateSettings& s, std::string_view key, Vec2 def) {
    if (!s.Has(key)) return def;
    const std::vector<float> v = s.GetFloatList(key);
    return v.size() == 2 ? Vec2{v[0], v[1]} : def;
}

}  // namespace engine::ui::settings
