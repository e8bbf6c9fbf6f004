#pragma once
// The research screens: the list of research groups (UIResearchMain, one pooled
// DoResearchItemUI row per group), one group's items (UIResearch, one pooled ResearchItemUI
// node per item on the panel's positions) and the busy dialog of the research slot
// (UIResearchBusy).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Tweens.h"
#include "game/actions/Action.h"
#include "game/framework/PoolObj.h"
#include "game/ui/UIBase.h"

namespace engine::ui {
class PanelKit;
class Toggle;
}  // namespace engine::ui

namespace game {

struct BuildingData;
struct ResearchItemData;
struct ResearchUIData;

// The last character of an item id (its number in the group: "接线区域收益1" → "1").
std::string ItemNumber(std::string_view id);

// A group row of the list (pool "DoResearchItemUI").
class DoResearchItemUI : public PoolObj {
  public:
    static constexpr const char* kClassName = "DoResearchItemUI";

    // Icon, name and description of the group, then Refresh.
    void Init(const ResearchUIData& group);
    // A room still to build: its price, "建造**来解锁相关研究" and the buy button (covered by the
    // no-money button while the money is short). Otherwise the research button, the progress
    // over the group's items and the badge (ResearchManager::GroupBadge).
    void Refresh();
    void OnBuyClick();
    void OnNoMoneyClick();
    void OnResearchClick();
    const ResearchUIData* Group() const { return group_; }
    actions::Result lastAnswer;

  protected:
    void Awake() override;
    void OnRecycle() override;
    void DoEvent(EventID eventID, const EventArgs& args) override;

  private:
    // The line of the group's item under research: time left and bar; hidden otherwise.
    void Update(float dt) override;
    engine::SceneObject* Find(const char* name) const;
    const ResearchUIData* group_ = nullptr;
    const BuildingData* room_ = nullptr;
};

class UIResearchMainData : public engine::ui::PanelData {};

// The group list; the HUD's task page hides while it is open. It slides up behind its mask and
// takes its close button once it is up.
class UIResearchMain : public UIPanel<UIResearchMainData> {
  public:
    static constexpr const char* Name = "UIResearchMain";
    std::vector<DoResearchItemUI*> rows;
    // The rows again, in ResearchManager::GroupsInListOrder.
    void BuildRows();
    void OnCloseClick();

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnClose() override;
    void DoEvent(EventID eventID, const EventArgs& args) override;

  private:
    void RecycleRows();
    bool up_ = false;
};

class ResearchItemUI;

// An item node of the group panel (pool "ResearchItemUI"), a toggle.
class ResearchItemUI : public PoolObj {
  public:
    static constexpr const char* kClassName = "ResearchItemUI";
    using Select = std::function<void(const ResearchItemData&, bool, ResearchItemUI&)>;

    // The lines (the top one for Index 0, the down one when the group has an item three
    // further), the icons, the toggle's listener; then Refresh.
    void Init(const ResearchItemData& item, const std::vector<const ResearchItemData*>& group,
              Select onSelect);
    // The number, then one state: researched (objUnlock), prerequisite missing (objLock, with
    // the duration and price), ready (objReady2Unlock: under research its progress, else the
    // duration and price).
    void Refresh();
    engine::ui::Toggle* Toggle() const;
    const ResearchItemData* Item() const { return item_; }
    // The node bounces once (to 1.1 and back over 0.1 s each way): a research started.
    void DoUnlock();
    // The same bounce: a research finished at once.
    void Complete();

  protected:
    void OnRecycle() override;
    void DoEvent(EventID eventID, const EventArgs& args) override;

  private:
    void Update(float dt) override;
    engine::SceneObject* Find(const char* name) const;
    const ResearchItemData* item_ = nullptr;
    Select onSelect_;
    std::uint64_t listener_ = 0;
};

class UIResearchData : public engine::ui::PanelData {
  public:
    const ResearchUIData* data = nullptr;       // the group
    const ResearchItemData* Default = nullptr;  // an item to select, or none
};

// One group's items on their positions, and the selected item's details and buttons.
class UIResearch : public UIPanel<UIResearchData> {
  public:
    static constexpr const char* Name = "UIResearch";
    // How many positions the panel has (rows of three).
    static constexpr int kPositions = 9;

    // The item the tutorial points at: the second when the first is researched, else the
    // first.
    engine::SceneObject* GetItemUI() const;
    // Ends the opening scale at once (the finger that points at an item places itself then).
    void FinishOpening() const;
    std::vector<ResearchItemUI*> nodes;
    // The selected item (the first node's until one is switched on) and whether it is on.
    const ResearchItemData* curData = nullptr;
    bool curIsOn = false;

    void OnSelect(const ResearchItemData& item, bool isOn);
    // The buy (the no-money button asks the same): the busy dialog, the money tip and the
    // subsidy, or the research starts and its node bounces.
    void OnBuyClick();
    // The diamond finish, or the diamond bonus panel.
    void OnDiamondClick();
    // On a locked item: selects its prerequisite.
    void OnUnlockClick();
    // Closes the group list and this panel.
    void OnMoveToClick();
    void OnCloseClick();
    actions::Result lastAnswer;

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnClose() override;
    void DoEvent(EventID eventID, const EventArgs& args) override;

  private:
    void Update(float dt) override;
    void BuildNodes();
    void RecycleNodes();
    ResearchItemUI* NodeOf(const ResearchItemData* item) const;
    engine::Sequence opening_;
};

class UIResearchBusyData : public engine::ui::PanelData {
  public:
    const ResearchItemData* r_data = nullptr;  // the item under research
};

// The busy dialog: the item under research, its time left and its diamond finish. It closes
// once its item is no longer under research.
class UIResearchBusy : public UIPanel<UIResearchBusyData> {
  public:
    static constexpr const char* Name = "UIResearchBusy";
    void RefreshUI();
    void OnFinishClick();
    void OnCloseClick();
    actions::Result lastAnswer;

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;

  private:
    void Update(float dt) override;
    bool closing_ = false;
};

// Registers the research screens with the kit.
void RegisterResearchPanels(engine::ui::PanelKit& kit);

}  // namespace game
