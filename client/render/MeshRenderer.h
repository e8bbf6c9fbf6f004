#pragma once
// Draws one primitive on its scene object: the unit shape scaled to `size`, moved by `offset`
// in the object's local space, in one colour, with the two material floats the game animates.
// Registered for templates as "MeshRenderer":
//   { "type": "MeshRenderer", "settings": { "kind": "Box", "size": [4, 2, 6],
//     "offset": [0, 1, 0], "color": "#3A7BD5", "castShadows": true, "receiveShadows": true,
//     "brightness": 1, "alphaRange": 0 } }
// "kind" is Box, Cylinder, Sphere, Capsule or Plane (default Box); "color" is "#RRGGBB" or
// "#RRGGBBAA" (default white). A bad kind or colour keeps the default with a warning.
#include <string_view>

#include "client/render/Color.h"
#include "client/render/Primitives.h"
#include "client/render/Renderer.h"
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace engine {
class ComponentFactory;
}

namespace client::render {

class MeshRenderer : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "MeshRenderer";
    static void Register(engine::ComponentFactory& factory);

    MeshRenderer() = default;
    void Configure(const engine::TemplateSettings& settings) override;

    PrimitiveKind Kind() const { return kind_; }
    void SetKind(PrimitiveKind kind) { kind_ = kind; }
    engine::Vec3 Size() const { return size_; }
    void SetSize(engine::Vec3 size) { size_ = size; }
    engine::Vec3 Offset() const { return offset_; }
    void SetOffset(engine::Vec3 offset) { offset_ = offset; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool CastShadows() const { return castShadows_; }
    void SetCastShadows(bool on) { castShadows_ = on; }
    bool ReceiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool on) { receiveShadows_ = on; }
    float Brightness() const { return brightness_; }
    void SetBrightness(float v) { brightness_ = v; }
    float AlphaRange() const { return alphaRange_; }
    void SetAlphaRange(float v) { alphaRange_ = v; }

    // The material float of that name ("_Brightness", "_AlphaRange"), for tweens to move;
    // nullptr for another name. Valid while the component lives (tweens bind to its id).
    float* MaterialFloat(std::string_view name);

    // What the renderer draws for it now, from the object's world transform.
    DrawItem MakeDrawItem() const;

  private:
    PrimitiveKind kind_ = PrimitiveKind::Box;
    engine::Vec3 size_ = engine::Vec3::One();
    engine::Vec3 offset_{};
    Color color_ = Color::White();
    bool castShadows_ = true;
    bool receiveShadows_ = true;
    float brightness_ = 1.0f;
    float alphaRange_ = 0.0f;
};

}  // namespace client::render
