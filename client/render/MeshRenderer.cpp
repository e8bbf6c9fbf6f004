/*
 * Holds the look of one primitive on a scene object and hands it to the renderer as a DrawItem.
 * Configure fills the fields from template settings, and setters or the pointers from
 * MaterialFloat may change them later. MakeDrawItem reads the fields and the object's transform
 * anew at each call, so changes show in the next item without a dirty flag.
 */
#include "client/render/MeshRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentFactory.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace client::render {

void MeshRenderer::Register(engine::ComponentFactory& factory) {
    factory.Register<MeshRenderer>(std::string(kTypeName));
}

void MeshRenderer::Configure(const engine::TemplateSettings& s) {
    auto where = [this] {
        std::string at = "MeshRenderer on \"";
        at += Object().Name();
        at += "\": ";
        return at;
    };
    if (s.Has("kind")) {
        std::string name = s.GetString("kind", PrimitiveName(kind_));
        if (auto kind = ParsePrimitive(name))
            kind_ = *kind;
        else {
            std::string line = where();
            line += "unknown kind \"";
            line += name;
            line += "\", drawn as a Box";
            engine::log::Warning(line);
        }
    }
    // The current value is passed as the default, so a missing key leaves the field as it was.
    size_ = s.GetVec3("size", size_);
    offset_ = s.GetVec3("offset", offset_);
    if (s.Has("color")) {
        std::string hex = s.GetString("color");
        if (auto c = Color::FromHex(hex))
            color_ = *c;
        else {
            std::string line = where();
            line += "colour \"";
            line += hex;
            line += "\" is not #RRGGBB or #RRGGBBAA";
            engine::log::Warning(line);
        }
    }
    castShadows_ = s.GetBool("castShadows", castShadows_);
    receiveShadows_ = s.GetBool("receiveShadows", receiveShadows_);
    brightness_ = s.GetFloat("brightness", brightness_);
    alphaRange_ = s.GetFloat("alphaRange", alphaRange_);
}

// The pointer leads straight to the field, so a write through it reaches the next MakeDrawItem
// without a setter call.
float* MeshRenderer::MaterialFloat(std::string_view name) {
    if (name == "_Brightness") return &brightness_;
    if (name == "_AlphaRange") return &alphaRange_;
    return nullptr;
}

DrawItem MeshRenderer::MakeDrawItem() const {
    DrawItem item;
    item.kind = kind_;
    if (kind_ == PrimitiveKind::Capsule) {
        // The mean of x and z is the diameter: size (1, 3, 2) gives 1.5 and a height ratio of 2.
        // The floor keeps a zero width from dividing by zero.
        float diameter = std::max((size_.x + size_.z) * 0.5f, 1e-4f);
        item.capsuleHeight = size_.y / diameter;
    }
    // Applied right to left: size, then offset, then the object's transform. Size therefore does
    // not scale the offset: an offset of 1 with a height of 2 moves the shape by 1 local unit.
    item.model = Object().GetTransform().LocalToWorld() *
                 engine::Mat4::TRS(offset_, engine::Quat::Identity(), size_);
    item.color = color_;
    item.brightness = brightness_;
    item.alphaRange = alphaRange_;
    item.castShadows = castShadows_;
    item.receiveShadows = receiveShadows_;
    return item;
}

}  // namespace client::render
