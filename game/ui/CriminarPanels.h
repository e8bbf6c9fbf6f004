#pragma once
// The criminal collection (UICriminar): one pooled CriminarItem per kind of the criminal table,
// in table order, built afresh at every opening and pooled when it closes. An entry shows the
// kind's portrait and name, the lock and unlock hint while the rank is too low, the veil until
// one is caught, and its diamonds until they are claimed; the whole entry is the claim button
// (a player action), which only the kind's state decides.
#include <memory>
#include <vector>

#include "game/actions/Action.h"
#include "game/framework/PoolObj.h"
#include "game/ui/UIBase.h"

namespace engine::ui {
class PanelKit;
}

namespace game {

struct CriminalData;

// A kind of the collection (pool "CriminarItem").
class CriminarItem : public PoolObj {
  public:
    static constexpr const char* kClassName = "CriminarItem";
    const CriminalData* data = nullptr;
    int level = 0;  // UnlockLevel, taken at each refresh
    actions::Result lastAnswer;

    // Portrait, localised name, the hint ("等级解锁" with its number for every "**"), the
    // reward; then RefreshUI.
    void Init(const CriminalData& row);
    // Hint and lock while locked, veil until caught, claimed mark once claimed, the amount while
    // unlocked and not claimed.
    void RefreshUI();
    // The claim button.
    void ReceiveAward();

  protected:
    void Awake() override;
    void OnRecycle() override;

  private:
    engine::SceneObject* Find(const char* name) const;
};

class UICriminarData : public engine::ui::PanelData {};

class UICriminar : public UIPanel<UICriminarData> {
  public:
    static constexpr const char* Name = "UICriminar";
    std::vector<CriminarItem*> items;

    // Refreshes the entries held, or builds them from the table when there are none.
    void RefreshUI();
    // Every entry back to its pool.
    void ClrearItem();
    void Close();

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnClose() override;
    void DoEvent(EventID eventID, const EventArgs& args) override;
};

void RegisterCriminarPanels(engine::ui::PanelKit& kit);

}  // namespace game
