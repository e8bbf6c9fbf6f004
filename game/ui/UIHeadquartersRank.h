#pragma once
// The headquarters rank panel (Popup level): one rank at a time — its icon and number, its
// bonuses (extra offline hours, income increase, calls per minute) and its requirements with
// their bars and "go" buttons — paged left and right, and the promote button on the current
// rank once every requirement is met. Opened from the HUD's rank button and by promotion tasks.
#include <vector>

#include "engine/ui/Color.h"
#include "game/progression/RankRequirements.h"
#include "game/ui/UIBase.h"

namespace game {

// One bonus line: type 0 extra offline time (seconds, shown in hours), 1 the income increase
// (a fraction, shown in percent), anything else calls per minute.
class HeadquartersRankItem {
  public:
    explicit HeadquartersRankItem(engine::SceneObject* root = nullptr) : root_(root) {}
    void Init(int type, double value);
    // "+0.5h", "+10%", "2/min" (with the localised word for per minute).
    static std::string ValueText(int type, double value);
    engine::SceneObject* Root() const { return root_; }

  private:
    engine::SceneObject* root_;
};

// One requirement line: icon, name, bar, "current/target" and the go button.
class UIRankRequirmentItem {
  public:
    explicit UIRankRequirmentItem(engine::SceneObject* root = nullptr) : root_(root) {}
    // `isSuper`: the line belongs to a rank not reached yet (no go button).
    void Init(const RankRequirement& requirement, bool isSuper);
    bool IsComplete() const { return requirement_.complete; }
    const RankRequirement& Requirement() const { return requirement_; }
    engine::SceneObject* Root() const { return root_; }
    bool Shown() const;

    // The localisation key of a requirement's name and its icon in the second icon atlas.
    static const char* KeyOf(RankRequirmentType type);
    static const char* IconOf(RankRequirmentType type);

  private:
    engine::SceneObject* root_;
    RankRequirement requirement_;
};

class UIHeadquartersRankData : public engine::ui::PanelData {};

class UIHeadquartersRank : public UIPanel<UIHeadquartersRankData> {
  public:
    static constexpr const char* Name = "UIHeadquartersRank";

    // The rank on display and the tier colours of its number (six tiers, the last for the
    // last rank).
    int curLevel = 1;
    std::vector<engine::ui::Color> colors;
    std::vector<HeadquartersRankItem> rankItems;
    std::vector<UIRankRequirmentItem> requirmentItems;

    bool IsComplete() const;
    bool IsSuper() const;
    bool IsCurRank() const;
    bool IsMaxLevel() const;
    // 5 at the last rank, else curLevel / 10; the icon is "Img_zbdj_rank" + (tier + 1).
    int Tier() const;
    static int TierOf(int level, int rankCount);

    void Refresh();
    void PageLeft();
    void PageRight();
    // The promote button's tap: promotes through actions::PromoteHeadquarters, which refuses
    // what is no longer true.
    void OnRankUp();
    // The go button of requirement line `index`.
    void MoveTo(std::size_t index);
    void OnCloseClick();
    // The first shown line that is not complete, else the first line (nullptr without lines).
    UIRankRequirmentItem* GetItem();

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
};

}  // namespace game
