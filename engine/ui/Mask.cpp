#include "engine/ui/Mask.h"

#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

bool Mask::ClipsOut(const SceneObject& object, Vec2 canvasPoint) {
    for (const SceneObject* o = object.Parent(); o; o = o->Parent()) {
        const Mask* m = o->GetComponent<Mask>();
        if (!m || !m->Enabled()) continue;
        const Widget* w = Widget::Of(*o);
        if (w && !w->ContainsCanvasPoint(canvasPoint)) return true;
    }
    return false;
}

void Mask::Configure(const TemplateSettings& s) {
    showMaskGraphic_ = s.GetBool("showMaskGraphic", showMaskGraphic_);
}

}  // namespace engine::ui
