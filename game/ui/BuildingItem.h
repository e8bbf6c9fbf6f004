#pragma once
// The rows of the building panel: an equipment row of the upgrade tab (pool "BuildingItem"),
// which selects itself in the open building panel when tapped, and a staff card row of the
// staff tab (pool "CaptainItem") with its assign button.
#include <functional>

#include "engine/ui/Color.h"
#include "engine/ui/PointerHandler.h"
#include "game/framework/PoolObj.h"

namespace game {

struct EquipmentData;
struct StaffData;

class BuildingItem : public PoolObj, public engine::ui::PointerHandler {
  public:
    static constexpr const char* kClassName = "BuildingItem";

    const EquipmentData* e_Data = nullptr;
    // Icon tints: selected (and unlocked), normal, not yet available at the room's rank.
    // Template settings "heightColor", "normalColor", "lockColor" ("#RRGGBB").
    engine::ui::Color heightColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::ui::Color normalColor{0.85f, 0.85f, 0.85f, 1.0f};
    engine::ui::Color lockColor{0.4f, 0.4f, 0.4f, 1.0f};

    void Init(const EquipmentData& e);
    // The look of the equipment's state: buildable, upgradable, too dear, at maximum, locked.
    void RefreshUI();
    void Selected();
    // Selects this row in the open building panel.
    void SelectItem();

    void OnPointerClick(const engine::ui::PointerEvent& e) override;
    void Configure(const engine::TemplateSettings& settings) override;

  protected:
    void OnRecycle() override;
};

class CaptainItem : public PoolObj {
  public:
    static constexpr const char* kClassName = "CaptainItem";
    using Click = std::function<void(const StaffData&)>;

    // The card's portrait, frame, description and where it works; btnAssign calls onClick.
    void Init(const StaffData& card, Click onClick);
    const StaffData* Card() const { return card_; }

  protected:
    void Awake() override;
    void OnRecycle() override;

  private:
    const StaffData* card_ = nullptr;
    Click onClick_;
};

}  // namespace game
