/*
 * Places a pointing hand and an optional dark mask over a target, then closes itself after the
 * required taps. OnInit sets up the look from the panel's data and calls Place, which turns the
 * target into one canvas point and moves the hand and the focus hole there. Afterwards a blocking
 * finger is driven by OnFingerClick and a weak one by Update; both set closing_ so that the close
 * is requested once.
 */
#include "game/ui/UIFinger.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPath.h"
#include "engine/ui/WidgetTweens.h"
#include "game/core/GameEntry.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIUtil.h"

namespace game {

const char* UIFingerTypeName(UIFingerType type) {
    switch (type) {
        case UIFingerType::None:
            return "None";
        case UIFingerType::Mask:
            return "Mask";
        case UIFingerType::UIItem:
            return "UIItem";
    }
    return "";
}

void UIFinger::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    UIFingerData& d = mData();
    if (engine::SceneObject* mask = Need("Mask")) {
        if (auto* g = mask->GetComponent<engine::ui::Graphic>()) g->SetAlpha(0.0f);
        engine::ui::WidgetTweens::FadeGraphic(*mask, 0.7f, 0.25)
            .SetEase(engine::Ease::Linear)
            .SetUpdate(true);
    }
    Show("btnFinger", d.showFinger);
    // A weak finger must not catch presses, so its graphics stop being raycast targets and the
    // press reaches what lies beneath.
    if (d.IsWeak)
        for (const char* name : {"skeleton", "imgFinger", "Mask", "imgFouce"})
            if (auto* g = Need<engine::ui::Graphic>(name)) g->SetRaycastTarget(false);
    if (engine::SceneObject* finger = Need("btnFinger"))
        engine::ui::Widget::Ensure(*finger).SetLocalScale({d.Scale, d.Scale});
    if (d.MaskType == UIFingerType::UIItem) Show("Fouce", false);
    if (d.MaskType == UIFingerType::None) Show("Mask", false);
    Bind("btnFinger", [this] { OnFingerClick(); });
    Place();
}

void UIFinger::Place() {
    UIFingerData& d = mData();
    std::string target;
    if (!d.TargetPanel.empty()) {
        UIManager* ui = GameEntry::UI();
        UIBase* panel = ui ? ui->GetUI(d.TargetPanel) : nullptr;
        engine::SceneObject* widget = panel ? panel->FindWidget(d.TargetPath) : nullptr;
        // A widget that is found replaces the given Pos, and clearing IsWorldPoint keeps its
        // canvas centre from being converted a second time below. If the panel or the widget is
        // not found, Pos is used as given and texTarget is written empty.
        if (widget) {
            engine::ui::Vec2 c = engine::ui::Widget::Ensure(*widget).CanvasCenter();
            d.Pos = {c.x, c.y, 0.0f};
            d.IsWorldPoint = false;
            target = d.TargetPanel + "/" +
                     engine::ui::WidgetPath::PathOf(panel->Object(), *widget).value_or("");
        }
    }
    if (d.IsWorldPoint)
        if (engine::SceneObject* finger = Need("btnFinger"))
            if (auto p = UIPoints::WorldPointToUIPoint(d.Pos, *finger)) d.Pos = {p->x, p->y, 0.0f};
    Write("texTarget", target);
    // Both sit at the point, then move by the offset.
    for (const char* name : {"Fouce", "btnFinger"}) {
        engine::SceneObject* o = Need(name);
        if (!o) continue;
        engine::ui::Widget& w = engine::ui::Widget::Ensure(*o);
        engine::ui::Widget* parent = w.ParentWidget();
        // Anchored at the parent's lower left corner, a position is relative to that corner, so
        // the corner's canvas position is subtracted. With Pos (500, 300), a parent corner at
        // (100, 50) and Offset (0, 20), the result is (400, 270).
        const engine::ui::Vec2 origin = parent ? parent->CanvasRect().Min() : engine::ui::Vec2{};
        w.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        w.SetAnchoredPosition(engine::ui::Vec2{d.Pos.x, d.Pos.y} - origin +
                              engine::ui::Vec2{d.Offset.x, d.Offset.y});
    }
}

engine::ui::Vec2 UIFinger::PointedAt() const {
    engine::SceneObject* finger = FindWidget("btnFinger");
    return finger ? engine::ui::Widget::Ensure(*finger).CanvasCenter() : engine::ui::Vec2{};
}

void UIFinger::OnFingerClick() {
    if (closing_) return;
    UIFingerData& d = mData();
    if (d.OnClick) d.OnClick();
    // OnClick has already run for this tap. With ClickTimes 3 the first two taps leave 2 and 1 and
    // return; the third leaves 0 and closes. A starting value of 0 or less closes on the first
    // tap.
    if (--d.ClickTimes > 0) return;
    closing_ = true;
    CloseSelf();
}

void UIFinger::Update(float) {
    // Only a weak finger closes here; a blocking one ignores presses outside its button.
    if (closing_ || !mData().IsWeak || !Kit()) return;
    if (Kit()->GetCanvas().PointerPressedThisFrame()) {
        closing_ = true;
        CloseSelf();
    }
}

}  // namespace game
