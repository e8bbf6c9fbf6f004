#pragma once
// The combat drill's screens: the level list (UICombat, ten pooled CombatItemUI rows of the
// tier, or the day's completion), one level (UICombatPopup), the line-up picker (UICombatChose,
// pooled CombatItem cards, strongest first), the 3 s transition into the fight and back
// (UICombatLoading), and the results (UICombatVictory, UICombatFailure). The picker's buttons
// run the drill's player actions (game/actions/CombatActions.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Timers.h"
#include "game/actions/Action.h"
#include "game/framework/PoolObj.h"
#include "game/ui/UIBase.h"

namespace engine::ui {
class PanelKit;
}

namespace game {

struct CombatData;
struct StaffData;
class StaffNPC;
class UICombatChose;

// The list's danger key of a row's Danger: "简单", "中等", "困难", "极难".
const char* DangerKey(int danger);
// The pop-up's danger text: "Moderate", "Medium", "High", "Extreme".
const char* DangerText(int danger);
// The danger colour (entry Danger - 1 of the list; the last for anything higher).
const char* DangerColor(int danger);
// What a reward shows: "x" + multiple for the chests, the amount for money and diamonds.
std::string RewardText(const CombatData& row);

// A level of the list (pool "CombatItemUI").
class CombatItemUI : public PoolObj {
  public:
    static constexpr const char* kClassName = "CombatItemUI";
    const CombatData* c_Data = nullptr;
    int level = 0;  // 0 to 9

    // Title, strength, danger, the reward group (level >= CurLevel, not the tenth) or the final
    // one (the tenth), the tick (won today) and the lock (not yet reachable).
    void Init(const CombatData& row, int level);
    // The tap: the level's pop-up.
    void OpenCombatPopup();

  protected:
    void Awake() override;
    void OnRecycle() override;

  private:
    engine::SceneObject* Find(const char* name) const;
};

class UICombatData : public engine::ui::PanelData {};

class UICombat : public UIPanel<UICombatData> {
  public:
    static constexpr const char* Name = "UICombat";
    std::vector<CombatItemUI*> items;
    // Set once the background has slid in: only then does the close button close.
    bool ready = false;
    void OnCloseClick();
    // The groups, medals and rows afresh.
    void RefreshUI();

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnClose() override;
    void Update(float dt) override;

  private:
    void RecycleItems();
};

class UICombatPopupData : public engine::ui::PanelData {
  public:
    int _level = 0;
    const CombatData* _data = nullptr;
};

// One level. Its start opens the picker, which always prepares the level to fight now, so the
// start is offered only on that level's pop-up (and not once the day is complete).
class UICombatPopup : public UIPanel<UICombatPopupData> {
  public:
    static constexpr const char* Name = "UICombatPopup";
    void OnStartClick();
    void OnCloseClick();

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
};

// A card of the picker (pool "CombatItem").
class CombatItem : public PoolObj {
  public:
    static constexpr const char* kClassName = "CombatItem";
    const StaffData* s_Data = nullptr;
    UICombatChose* ui = nullptr;

    void Init(const StaffData& card, UICombatChose& picker);
    void SetSelected(bool on);
    void OnClick();

  protected:
    void Awake() override;
    void OnRecycle() override;

  private:
    engine::SceneObject* Find(const char* name) const;
};

class UICombatChoseData : public engine::ui::PanelData {};

// The line-up picker. While it is open the combat camera shows the firing range, where the seats
// wait at the back of the range above the card list: seat i's marker ("Seat_{i+1}") while free,
// the walker figure of the card seated on it ("SeatNpc_{i+1}") once taken.
class UICombatChose : public UIPanel<UICombatChoseData> {
  public:
    static constexpr const char* Name = "UICombatChose";
    std::vector<CombatItem*> items;
    // The range's seat markers and walker figures, by seat (found when the picker opens).
    std::vector<engine::SceneObject*> roles;
    std::vector<StaffNPC*> npcs;
    actions::Result lastAnswer;

    // A card's tap: in or out of the line-up, or the tip that it is full.
    void Select(const StaffData& card);
    // The start: the tip without a card, else the transition into the fight.
    void OnStartClick();
    // The transition into the fight, once the start has passed.
    void EnterFight();
    // The close button: the line-up is emptied and the drill left.
    void OnCloseClick();
    // Seat markers, walker figures, selection marks and the strengths after a change.
    void RefreshLineup();

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnClose() override;

  private:
    void RecycleItems();
    void FindSeats();
};

class UICombatLoadingData : public engine::ui::PanelData {
  public:
    // True going into a fight, false coming back.
    bool policeTask = true;
};

class UICombatLoading : public UIPanel<UICombatLoadingData> {
  public:
    static constexpr const char* Name = "UICombatLoading";
    static constexpr double kSeconds = 3.0;
    engine::TimerHandle timer;

  protected:
    void OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnClose() override;

  private:
    void Finish();
};

class UICombatVictoryData : public engine::ui::PanelData {};

// The won level's reward, paid once as the panel opens.
class UICombatVictory : public UIPanel<UICombatVictoryData> {
  public:
    static constexpr const char* Name = "UICombatVictory";
    void OnCloseClick();

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
};

class UICombatFailureData : public engine::ui::PanelData {};

class UICombatFailure : public UIPanel<UICombatFailureData> {
  public:
    static constexpr const char* Name = "UICombatFailure";
    void OnCloseClick();
    // A retry: the picker opens again, empty, once this panel has closed.
    void OnRetryClick();

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
};

void RegisterCombatPanels(engine::ui::PanelKit& kit);

}  // namespace game
