#pragma once
// The staff-card screens: the collection (UIEmployeeMain, one pooled EmployeeItem tile per card
// under the content of its rarity) and one card's page (UIEmployeeSubpage: its bonus, combat
// values and level-up).
#include <memory>
#include <string>
#include <vector>

#include "game/actions/Action.h"
#include "game/framework/PoolObj.h"
#include "game/ui/UIBase.h"

namespace engine::ui {
class PanelKit;
}

namespace game {

struct StaffData;

// The quality name key of a rarity: "普通", "稀有", "史诗", "传说"; empty for another number.
const char* QualityKey(int rarity);
// The card's job description with its bonus written in green: "**%" becomes
// "<color=#70f178>" + the bonus + "%</color>".
std::string JobDescription(const StaffData& card);

// A card tile of the collection (pool "EmployeeItem").
class EmployeeItem : public PoolObj {
  public:
    static constexpr const char* kClassName = "EmployeeItem";

    // Background "Img_yg_card" + rarity + "x", portrait, job icon, name; then RefreshUI.
    void Init(const StaffData& card);
    // The lock overlay while not owned, the level, and the fragments bar: CurPatch "/"
    // CurNeedPatch, or full and "满级" at the maximum level.
    void RefreshUI();
    // The tile's tap: the card's page, only for an owned card (the page reads the level's
    // values, which a card not owned does not have).
    void OnClick();
    const StaffData* Card() const { return card_; }

  protected:
    void Awake() override;
    void OnRecycle() override;
    void DoEvent(EventID eventID, const EventArgs& args) override;

  private:
    engine::SceneObject* Find(const char* name) const;
    const StaffData* card_ = nullptr;
};

class UIEmployeeMainData : public engine::ui::PanelData {};

// The collection: every card by rarity; the HUD's task page hides while it is open.
class UIEmployeeMain : public UIPanel<UIEmployeeMainData> {
  public:
    static constexpr const char* Name = "UIEmployeeMain";
    // The content area of a rarity: "CommonContent", "RareContent", "EpicContent",
    // "LegendaryContent".
    static const char* ContentOf(int rarity);

    std::vector<EmployeeItem*> items;
    void OnCloseClick();

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnClose() override;

  private:
    void RecycleItems();
};

class UIEmployeeSubpageData : public engine::ui::PanelData {
  public:
    const StaffData* Data = nullptr;
};

// One owned card: portrait, quality, bonus, combat values, fragments and the level-up.
class UIEmployeeSubpage : public UIPanel<UIEmployeeSubpageData> {
  public:
    static constexpr const char* Name = "UIEmployeeSubpage";

    // The fragments bar, the combat values, the level, the description (it changes with the
    // level) and the button: hidden at the maximum level, green when canUpgrade, else grey.
    void RefreshUI();
    // Not at the maximum, enough fragments and enough diamonds.
    bool canUpgrade() const;
    // The upgrade button: the level-up, or the diamond bonus panel when diamonds are short.
    void OnUpgradeClick();
    // Once only: the page hides behind its mask, then closes.
    void OnCloseClick();
    actions::Result lastAnswer;

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void DoEvent(EventID eventID, const EventArgs& args) override;
};

// Registers the card screens with the kit.
void RegisterEmployeePanels(engine::ui::PanelKit& kit);

}  // namespace game
