#pragma once
// Clips everything below its widget to the widget's rectangle: outside it, descendants are
// neither drawn nor hit by the pointer. Its own graphic is drawn only with showMaskGraphic.
#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class Mask : public Component {
  public:
    Mask() = default;

    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }

    // Whether a canvas point lies outside an enabled mask on one of the object's ancestors
    // (masks clip their descendants, not themselves).
    static bool ClipsOut(const SceneObject& object, Vec2 canvasPoint);

    // Template members: showMaskGraphic.
    void Configure(const TemplateSettings& s) override;

  private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine::ui
