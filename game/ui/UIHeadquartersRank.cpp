/*
 * Draws one headquarters rank at a time and lets the player page through the ranks, promote, or go
 * to where a requirement is met. The screen hangs on curLevel: paging and a successful promotion
 * change it, and Refresh then redraws icon, bonus lines, requirement lines and buttons from it and
 * the current game data. OnInit has to collect the line widgets before the first Refresh, because
 * Refresh fills just the lines held in rankItems and requirmentItems. Closing plays a hide
 * animation first and looks the panel up again by id when it ends.
 */
#include "game/ui/UIHeadquartersRank.h"

#include "engine/log/Log.h"
#include "engine/ui/Graphic.h"
#include "game/actions/PrestigeActions.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/economy/HeadquartersRankData.h"
#include "game/economy/RankRequirmentData.h"
#include "game/framework/AsLocalization.h"
#include "game/ui/PanelAnimations.h"
#include "game/ui/RankRequirementGo.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

constexpr const char* kOwner = "UIHeadquartersRank";

// The tier colours of the rank number, bronze to diamond; the last for the last rank.
const std::vector<engine::ui::Color>& TierColors() {
    // Six entries to match tiers 0 to 5 from TierOf; the list is built on the first call and
    // shared afterwards.
    static const std::vector<engine::ui::Color> kColors = {
        {0.80f, 0.50f, 0.25f, 1.0f}, {0.75f, 0.77f, 0.80f, 1.0f}, {0.96f, 0.74f, 0.20f, 1.0f},
        {0.30f, 0.78f, 0.55f, 1.0f}, {0.35f, 0.55f, 0.95f, 1.0f}, {0.40f, 0.88f, 1.00f, 1.0f},
    };
    return kColors;
}

// Ranks count from 1, so this row count is also the number of the last rank.
int RankCount() {
    return static_cast<int>(GameEntry::Data()->GetAllHeadquartersRankData().size());
}

// Tolerates a null root, so a line whose widget was not found can still be passed through Init.
engine::SceneObject* Part(engine::SceneObject* root, std::string_view name) {
    return root ? widgets::Find(*root, name, kOwner) : nullptr;
}

}  // namespace

// --- Bonus lines ---

std::string HeadquartersRankItem::ValueText(int type, double value) {
    // 1800 seconds become 0.5 hours here, and a fraction of 0.1 becomes 10 percent in the next
    // branch.
    if (type == 0) return "+" + widgets::ShortFloat(static_cast<float>(value / 3600.0)) + "h";
    if (type == 1) return "+" + widgets::ShortFloat(static_cast<float>(value * 100.0)) + "%";
    return widgets::ShortFloat(static_cast<float>(value)) + "/" +
           UtilExtension::AsLocalization("分");
}

void HeadquartersRankItem::Init(int type, double value) {
    widgets::SetText(Part(root_, "texValue"), ValueText(type, value));
}

// --- Requirement lines ---

const char* UIRankRequirmentItem::KeyOf(RankRequirmentType type) {
    // No default branch: None leaves the switch and ends at the empty string below, as in IconOf.
    switch (type) {
        case RankRequirmentType::FacilityScore:
            return "设施评分";
        case RankRequirmentType::StaffScore:
            return "员工评分";
        case RankRequirmentType::OrderCountReq:
            return "订单数量";
        case RankRequirmentType::DrillLevel:
            return "演习等级";
        case RankRequirmentType::TaskCountReq:
            return "任务数量";
        case RankRequirmentType::EventCountReq:
            return "事件数量";
        case RankRequirmentType::None:
            break;
    }
    return "";
}

const char* UIRankRequirmentItem::IconOf(RankRequirmentType type) {
    switch (type) {
        // Facility score and task count share one icon.
        case RankRequirmentType::FacilityScore:
        case RankRequirmentType::TaskCountReq:
            return "Img_zbdj_rwsl";
        case RankRequirmentType::StaffScore:
            return "Img_zbdj_yhpf";
        case RankRequirmentType::OrderCountReq:
            return "Img_zbdj_ddsl";
        case RankRequirmentType::DrillLevel:
            return "Img_zbdj_yxdj";
        case RankRequirmentType::EventCountReq:
            return "Img_zbdj_sjsl";
        case RankRequirmentType::None:
            break;
    }
    return "";
}

// Reads the active flag that Refresh sets on the root, so a line unused by the current rank counts
// as not shown.
bool UIRankRequirmentItem::Shown() const {
    return root_ && root_->ActiveSelf();
}

// Keeps its own copy of the requirement, because MoveTo and GetItem later work from what was last
// drawn on this line.
void UIRankRequirmentItem::Init(const RankRequirement& requirement, bool isSuper) {
    requirement_ = requirement;
    widgets::SetSprite(Part(root_, "imgIcon"), AtlasType::IconAtlas_1, IconOf(requirement.type));
    widgets::SetText(Part(root_, "texName"),
                     UtilExtension::AsLocalization(KeyOf(requirement.type)));
    widgets::SetFill(Part(root_, "imgBar_F"), requirement.Fill());
    widgets::SetText(Part(root_, "texValue"), std::to_string(requirement.current) + "/" +
                                                  std::to_string(requirement.target));
    // The go button appears just when the query allows the jump; MoveTo asks the same query again
    // at the tap.
    widgets::SetActive(Part(root_, "goMoveTo"),
                       RankRequirementGo::Query(requirement, isSuper).Ok());
}

// --- The panel ---

bool UIHeadquartersRank::IsComplete() const {
    // With a prestige level of 12, rank 11 is complete, 12 is current and 13 is super; the level
    // is read afresh on each call.
    return curLevel < GameEntry::Data()->PrestigeLevel();
}
bool UIHeadquartersRank::IsSuper() const {
    return curLevel > GameEntry::Data()->PrestigeLevel();
}
bool UIHeadquartersRank::IsCurRank() const {
    return curLevel == GameEntry::Data()->PrestigeLevel();
}
bool UIHeadquartersRank::IsMaxLevel() const {
    return curLevel == RankCount();
}

int UIHeadquartersRank::TierOf(int level, int rankCount) {
    // Level 25 gives tier 2. The last rank takes tier 5 whatever its number: of 45 ranks, 44 gives
    // 4 and 45 gives 5.
    return level == rankCount ? 5 : std::clamp(level / 10, 0, 5);
}
int UIHeadquartersRank::Tier() const {
    return TierOf(curLevel, RankCount());
}

void UIHeadquartersRank::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    colors = TierColors();
    rankItems.clear();
    requirmentItems.clear();
    // The position in rankItems doubles as the bonus type passed to Init, so an entry is added
    // even when Need finds nothing.
    for (int i = 0; i < 3; ++i)
        rankItems.emplace_back(Need("Bg/Bonus/HeadquartersRankItem[" + std::to_string(i) + "]"));
    // The layout decides how many requirement lines exist: one per child of this object.
    if (engine::SceneObject* list = Need("Requirements"))
        for (engine::SceneObject* line : list->Children()) requirmentItems.emplace_back(line);
    // Captures the index rather than a pointer, so MoveTo can check it against the list when the
    // tap comes.
    for (std::size_t i = 0; i < requirmentItems.size(); ++i)
        widgets::OnClick(Part(requirmentItems[i].Root(), "goMoveTo"), [this, i] { MoveTo(i); });
    Bind("btnClose", [this] { OnCloseClick(); });
    Bind("btnLeft", [this] { PageLeft(); });
    Bind("btnRight", [this] { PageRight(); });
    Bind("btnRankUp", [this] { OnRankUp(); });
    if (engine::SceneObject* mask = Need("Mask"))
        if (engine::SceneObject* bg = Need("Bg"))
            PanelAnimations::DoScaleWithMask(*mask, *bg, 0.8f);
    // Opens on the player's own rank. The inner max keeps the upper bound at 1 or more, since
    // clamp needs low <= high and an empty table counts 0.
    curLevel = std::clamp(GameEntry::Data()->PrestigeLevel(), 1, std::max(1, RankCount()));
    Refresh();
}

// Whoever changes curLevel has to call this afterwards, or the panel keeps showing the previous
// rank.
void UIHeadquartersRank::Refresh() {
    const DataManager& data = *GameEntry::Data();
    const int tier = Tier();
    if (auto* icon = Need<engine::ui::Image>("imgRank"))
        widgets::SetSprite(icon, AtlasType::IconAtlas_1,
                           "Img_zbdj_rank" + std::to_string(tier + 1));
    Write("texLevel", std::to_string(curLevel));
    // The tier colour is the number's own colour (our texts have no separate outline).
    if (auto* level = Need<engine::ui::Text>("texLevel"))
        if (static_cast<std::size_t>(tier) < colors.size()) level->SetColor(colors[tier]);
    Show("btnLeft", curLevel != 1);
    Show("btnRight", !IsMaxLevel());

    const HeadquartersRankData* bonus = data.GetHeadquartersRankDataAtLevel(curLevel);
    // The order matters: index 0, 1 and 2 are the types ValueText tells apart. A rank without a
    // row gives zeros.
    const double values[3] = {bonus ? bonus->AddOffline * 1.0 : 0.0,
                              bonus ? bonus->Increase * 1.0 : 0.0, bonus ? bonus->Call * 1.0 : 0.0};
    for (std::size_t i = 0; i < rankItems.size() && i < 3; ++i) {
        // Offline time and income increase disappear at zero, while the calls line stays even at
        // 0.
        const bool shown = i == 2 || values[i] != 0.0;
        widgets::SetActive(rankItems[i].Root(), shown);
        if (shown) rankItems[i].Init(static_cast<int>(i), values[i]);
    }

    // An uneven row is just logged; the panel is drawn all the same.
    if (const RankRequirmentData* row = data.GetRankRequirmentDataAtLevel(curLevel)) {
        const std::string uneven = RankRequirements::UnevenRow(curLevel, *row);
        if (!uneven.empty()) engine::log::Warning(uneven);
    }
    const std::vector<RankRequirement> lines = RankRequirements::Of(curLevel, IsComplete());
    // Requirements beyond the available lines are neither drawn nor counted below, so the promote
    // button stays hidden in that case.
    if (lines.size() > requirmentItems.size())
        engine::log::Warning("UIHeadquartersRank: " + std::to_string(lines.size()) +
                             " requirements but " + std::to_string(requirmentItems.size()) +
                             " lines");
    std::size_t complete = 0;
    for (std::size_t i = 0; i < requirmentItems.size(); ++i) {
        const bool shown = i < lines.size();
        widgets::SetActive(requirmentItems[i].Root(), shown);
        // A hidden line keeps the requirement of an earlier page, which is why MoveTo and GetItem
        // test Shown() first.
        if (!shown) continue;
        requirmentItems[i].Init(lines[i], IsSuper());
        complete += lines[i].complete ? 1 : 0;
    }
    // With no requirements at all, 0 equals 0 and the rank counts as met.
    Show("btnRankUp", IsCurRank() && !IsMaxLevel() && complete == lines.size());
}

void UIHeadquartersRank::PageLeft() {
    if (curLevel <= 1) return;
    --curLevel;
    Refresh();
}

void UIHeadquartersRank::PageRight() {
    if (IsMaxLevel()) return;
    ++curLevel;
    Refresh();
}

void UIHeadquartersRank::OnRankUp() {
    if (!m_HandleAble) return;
    // What was drawn may be stale: a count may have dropped or the rank moved since, so the
    // action tests again; a refusal only redraws the panel as things now are.
    const actions::Result r = actions::PromoteHeadquarters().Execute();
    if (r.done) PlayButtonSound();
    // Moves the display to the new rank before the redraw; after a refusal curLevel stays as it
    // was.
    if (r.done) curLevel = r.after;
    Refresh();
}

void UIHeadquartersRank::MoveTo(std::size_t index) {
    if (!m_HandleAble || index >= requirmentItems.size()) return;
    const UIRankRequirmentItem& line = requirmentItems[index];
    if (!line.Shown() || !RankRequirementGo::Query(line.Requirement(), IsSuper()).Ok()) return;
    PlayButtonSound();
    // A false result closes this panel as well; with true it stays open.
    if (!RankRequirementGo::Execute(line.Requirement().type)) OnCloseClick();
}

void UIHeadquartersRank::OnCloseClick() {
    if (!TakeHandle()) return;
    engine::SceneObject* mask = Need("Mask");
    engine::SceneObject* bg = Need("Bg");
    // The animation needs both objects, so without either one the panel closes at once.
    if (!mask || !bg) {
        CloseSelf();
        return;
    }
    // Holds the id instead of `this`: by the end of the animation the panel may be gone or
    // replaced by a new one, which must not be closed.
    PanelAnimations::DoHideWithMask(*mask, *bg, [id = Id()] {
        UIManager* ui = GameEntry::UI();
        if (auto* panel = ui ? ui->GetUI<UIHeadquartersRank>() : nullptr)
            if (panel->Id() == id) panel->CloseSelf();
    });
}

UIRankRequirmentItem* UIHeadquartersRank::GetItem() {
    // The returned pointer refers into requirmentItems, so it is void once OnInit refills that
    // list.
    for (UIRankRequirmentItem& line : requirmentItems)
        if (line.Shown() && !line.IsComplete()) return &line;
    return requirmentItems.empty() ? nullptr : &requirmentItems.front();
}

}  // namespace game
