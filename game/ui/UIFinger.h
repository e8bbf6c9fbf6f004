#pragma once
// The tutorial's finger (Top level): a hand over a target with an optional dark mask. A
// blocking finger takes its taps (ClickTimes of them, each calling OnClick) before it closes; a
// weak one lets every tap through and closes on the next press anywhere.
//
// The target is given either as a point (Pos: a canvas point, or a point of the station with
// IsWorldPoint) or as a widget of an open panel by path (TargetPanel, TargetPath), whose centre
// becomes Pos when the finger opens; the finger's "texTarget" names that widget.
#include <functional>
#include <string>

#include "engine/core/ObjectId.h"
#include "engine/core/Vec3.h"
#include "engine/ui/Geometry.h"
#include "game/ui/UIBase.h"

namespace game {

enum class UIFingerType {
    None = 0,    // no dark mask
    Mask = 1,    // dark mask with a focus hole
    UIItem = 2,  // dark mask without the hole (the target is lifted above it)
};
const char* UIFingerTypeName(UIFingerType type);

class UIFingerData : public engine::ui::PanelData {
  public:
    std::function<void()> OnClick;
    engine::Vec3 Pos{};
    engine::Vec3 Offset{};
    int ClickTimes = 1;
    bool IsWorldPoint = false;
    bool IsWeak = false;
    UIFingerType MaskType = UIFingerType::Mask;
    float Scale = 1.0f;
    bool showFinger = true;
    // The widget pointed at, by panel and path (or unique name); empty: Pos as given.
    std::string TargetPanel;
    std::string TargetPath;
    // The object pointed at, when the tutorial opened the finger on one (for tools: where it
    // is now on the screen).
    engine::ObjectId TargetObject;
};

class UIFinger : public UIPanel<UIFingerData> {
  public:
    static constexpr const char* Name = "UIFinger";

    // A tap on the finger button: OnClick, then one click fewer; the last closes the finger.
    void OnFingerClick();
    // Where the finger points, on the canvas (after the offset).
    engine::ui::Vec2 PointedAt() const;

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void Update(float dt) override;

  private:
    void Place();
    bool closing_ = false;
};

}  // namespace game
