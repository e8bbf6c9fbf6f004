#pragma once
// The chest reveal: the chest's pages one per tap (a staff card with its fragments counting up
// towards its next step, or the money), then the summary of the cards it held; the tap after the
// summary closes it and sets "FinishChest". Taps are locked for a second after each page. Until
// the staff tutorial is done ("EmployeeGuide"), a pointer held down on the panel taps it every
// frame, so holding pages through the chest a second a page. The chest was credited when it was
// opened (game/progression/Chests.h): the reveal only shows it.
#include <memory>
#include <vector>

#include "engine/time/Tweens.h"
#include "game/framework/PoolObj.h"
#include "game/progression/Chests.h"
#include "game/station/StationComponents.h"
#include "game/ui/UIBase.h"

namespace game {

// A summary row (pool "ChestRewardUIItem"): the card's portrait, frame, badge, job icon,
// fragments and level.
class ChestRewardUIItem : public PoolObj {
  public:
    static constexpr const char* kClassName = "ChestRewardUIItem";
    void Init(const ChestReward& page);
};

class UIOpenChestData : public engine::ui::PanelData {
  public:
    int ChestLv = 1;
    // The pages of the chest as it was rolled and credited by the action that opened it.
    bool Rolled = false;
    std::vector<ChestReward> Pages;
};

class UIOpenChest : public UIPanel<UIOpenChestData> {
  public:
    static constexpr const char* Name = "UIOpenChest";

    std::vector<ChestReward> ChestRewards;   // pages still to show
    std::vector<ChestReward> FinishRewards;  // staff pages shown so far
    double _money = 0;
    bool _canClick = true;
    bool _ready2Close = false;
    std::vector<ChestRewardUIItem*> _items;
    // The page the latest tap showed (Type 0 for none: the summary, or nothing).
    ChestReward shown;

    // One tap on the panel: the next page, the summary, or the close.
    void ShowReward();

    // The 3D chest under "ChestView" (pool "UIChest"), while the panel is open; null without a
    // pool (tests of the panel alone).
    engine::SceneObject* Chest() const;
    // The chest's material of a level: "mat_tex_blackk" + level, in the level's colour.
    static station::MeshMaterial ChestMaterial(int level);

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnClose() override;
    void Update(float dt) override;

  private:
    // The pointer is down and its press went down on this panel.
    bool HeldOnPanel() const;
    void ShowSummary();
    void ShowStaff(const ChestReward& page);
    void ShowMoney(const ChestReward& page);
    void RecycleRows();
    void ShowChest();
    void DressChest(const station::MeshMaterial& material);
    void PlayChest(const char* state);
    engine::TweenHandle countUp_;
    engine::ObjectId chest_;
};

}  // namespace game
