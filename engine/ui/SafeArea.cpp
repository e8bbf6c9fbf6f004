/*
 * Turns the overlap between the parent's rectangle and the canvas's safe rectangle into four edge
 * insets, measured from the parent so repeated calls don't accumulate.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

void SafeArea::Apply() {
    Widget* w = Widget::Of(Object());
    Widget* parent = w ? w->ParentWidget() : nullptr;
    Canvas* canvas = w ? w->GetCanvas() : nullptr;
    if (!parent || !canvas) return;
    const Rect outer = parent->CanvasRect();
    const Rect safe = canvas->SafeRect();
    // Insets in the parent's units (its scale is 1 in the panels that use this).
    const float left = std::max(0.0f, safe.x - outer.x);
    // Clamped at zero: a parent edge already inside the safe area adds no inset.
    const float bottom = std::max(0.0f, safe.y - outer.y);
    const float right = std::max(0.0f, outer.Max().x - safe.Max().x);
    const float top = std::max(0.0f, outer.Max().y - safe.Max().y);
    const Vec2 pivot = w->Pivot();
    w->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    w->SetSizeDelta({-(left + right), -(bottom + top)});
    // Offsets the pivot so each edge lands on its inset: left 40, right 0, pivot 0.5 gives width
    // -40, x 20.
    w->SetAnchoredPosition(
        {left * (1.0f - pivot.x) - right * pivot.x, bottom * (1.0f - pivot.y) - top * pivot.y});
}

}  // namespace engine::ui
