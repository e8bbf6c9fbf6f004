#pragma once
// An on/off control (tabs, switches). A tap flips it; in a ToggleGroup turning one on turns the
// others off, and an on toggle cannot be turned off by a tap unless the group allows switching
// off. The check-mark graphic's object is active exactly while the toggle is on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"
#include "engine/ui/WidgetRef.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable {
  public:
    Toggle() = default;

    // Runs with the new value whenever it changes (not when set to what it already is).
    WidgetEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    // With notify false the value and the check mark change silently (set-up code).
    void SetIsOn(bool on, bool notify = true);

    ToggleGroup* Group() const;
    // Joins `group` (leaves the former one); nullptr leaves.
    void SetGroup(ToggleGroup* group);
    // The check mark's object, shown while on.
    SceneObject* CheckMark() const;
    void SetCheckMark(const SceneObject* object);

    void OnPointerClick(const PointerEvent& e) override;

    // Template members: those of Selectable, isOn, graphic (check-mark path), group (path to the
    // object holding the ToggleGroup).
    void Configure(const TemplateSettings& s) override;

  protected:
    void Awake() override;

  private:
    void ApplyCheckMark();

    bool isOn_ = false;
    WidgetRef checkMark_;
    WidgetRef group_;
};

class ToggleGroup : public Component {
  public:
    ToggleGroup() = default;

    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
    // The live toggles of the group that are on.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    // Turns every other member off (with notifications).
    void NotifyToggleOn(Toggle& toggle);

    // Template members: allowSwitchOff.
    void Configure(const TemplateSettings& s) override;

  private:
    friend class Toggle;
    void Join(const Toggle& toggle);
    void Leave(const Toggle& toggle);
    std::vector<Toggle*> Members() const;

    std::vector<ObjectId> members_;  // objects of the member toggles, in join order
    bool allowSwitchOff_ = false;
};

}  // namespace engine::ui
