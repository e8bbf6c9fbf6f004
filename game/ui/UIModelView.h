#pragma once
// A widget that shows a 3D model: the primitives of the objects below it are not part of the
// station's scene but are drawn into the widget's rectangle by a camera of their own (the client
// does it, like the station's view). The camera looks at `lookAt` (the view's local space) from
// `pitch` degrees above and `yaw` degrees round, `size` world units of half the height shown.
#include "engine/core/Component.h"
#include "engine/core/SceneTemplate.h"
#include "engine/core/Vec3.h"

namespace game {

class UIModelView : public engine::Component {
  public:
    static constexpr const char* kClassName = "UIModelView";
    float pitch = 25.0f;
    float yaw = 0.0f;
    float size = 1.5f;
    engine::Vec3 lookAt{0.0f, 0.7f, 0.0f};

    // Template settings: "pitch", "yaw", "size", "lookAtY".
    void Configure(const engine::TemplateSettings& settings) override {
        pitch = settings.GetFloat("pitch", pitch);
        yaw = settings.GetFloat("yaw", yaw);
        size = settings.GetFloat("size", size);
        lookAt.y = settings.GetFloat("lookAtY", lookAt.y);
    }
};

}  // namespace game
