/*
 * Fills the daily and online reward tiles, keeps the count-downs and the progress bar running, and
 * passes claim taps to player actions. A tile takes its row key from the template once, in
 * Configure, and reads its row and the claim state again at each Refresh. The panel gathers the
 * tiles when it opens, and reward or data events refresh them later. Update polls the reward
 * manager for what changes with time. The claim handlers redraw nothing themselves: they run an
 * action and keep its answer.
 */
#include "game/ui/UIRewardPanel.h"

#include <cmath>
#include <cstdio>

#include "engine/core/SceneTemplate.h"
#include "game/actions/RewardActions.h"
#include "game/core/EnumTable.h"
#include "game/core/GameEntry.h"
#include "game/economy/DailyRewardData.h"
#include "game/economy/DataManager.h"
#include "game/economy/OnlineRewardData.h"
#include "game/framework/AsLocalization.h"
#include "game/framework/Util.h"
#include "game/progression/RewardManager.h"
#include "game/ui/AtlasManager.h"
#include "game/ui/PanelAnimations.h"
#include "game/ui/Refusals.h"

namespace game {
namespace {

RewardManager* Rewards() {
    return GameEntry::Reward();
}

engine::SceneObject* ItemPart(const engine::Component& item, std::string_view name) {
    return widgets::Find(item.Object(), name, item.Object().Name());
}

// The row value of a key such as "daily_3"; None for a key of no row.
template <class Id>
Id RowOf(std::string_view key) {
    // The empty Id value serves to choose the enum table by type. A mistyped template key gives
    // None here, not an error, and such a tile never counts as current.
    const EnumTable::Entry* e = EnumTableOf(Id{}).ByKey(key);
    return e ? static_cast<Id>(e->value) : Id::None;
}

}  // namespace

// --- Items ---

void DailyRewardItem::Configure(const engine::TemplateSettings& settings) {
    Component::Configure(settings);
    day = settings.GetString("day");
    ID = RowOf<DailyRewardID>(day);
}

bool DailyRewardItem::IsCurrent() const {
    const RewardManager* reward = Rewards();
    // Without the None test, a tile with an unknown key would match whenever the manager's current
    // ID is None too.
    return reward && ID != DailyRewardID::None && reward->CurDayID() == ID;
}

void DailyRewardItem::Refresh() {
    const RewardManager* reward = Rewards();
    Data = GameEntry::Data()->GetDailyRewardData(ID);
    // With no manager or no row the tile keeps what it showed before, though Data has already been
    // replaced, possibly by null.
    if (!reward || !Data) return;
    widgets::SetText(ItemPart(*this, "txtDay"), UtilExtension::AsLocalization(Data->Des));
    RewardData = reward->GetDailyRewardData(*Data);
    widgets::SetSprite(ItemPart(*this, "Icon"), AtlasType::IconAtlas, RewardData.IconName);
    const int n = static_cast<int>(ID);
    widgets::SetActive(ItemPart(*this, "objCur"), IsCurrent());
    // Tiles compare by enum value, so the enumerators must follow the order of the days: with
    // value 3 current, the tiles of value 4 and up show as future.
    widgets::SetActive(ItemPart(*this, "future"), n > static_cast<int>(reward->CurDayID()));
    widgets::SetActive(ItemPart(*this, "objComplete"), reward->CheckHasGetDailyReward(ID));
    Reward = RewardManager::Amount(RewardData);
    // Type 1 is money and shows the amount worked out just above; other types show the plain
    // RewardNum in the diamond group.
    const bool money = RewardData.RewardType == 1;
    widgets::SetActive(ItemPart(*this, "MoneyGroup"), money);
    widgets::SetActive(ItemPart(*this, "DiamondGroup"), !money);
    widgets::SetText(ItemPart(*this, money ? "txtMoney" : "txtDiamond"),
                     UtilExtension::double2String(money ? Reward : RewardData.RewardNum));
}

void OnlineRewardItem::Configure(const engine::TemplateSettings& settings) {
    Component::Configure(settings);
    online = settings.GetString("online");
    ID = RowOf<OnlineRewardID>(online);
}

bool OnlineRewardItem::IsCurrent() const {
    const RewardManager* reward = Rewards();
    return reward && ID != OnlineRewardID::None && reward->CurOnlineID() == ID;
}

// Follows the daily tile's order: the row first, then the reward made from it, then the widgets.
// There is no money and diamond split here; the worked-out amount is shown for each reward type.
void OnlineRewardItem::Refresh() {
    const RewardManager* reward = Rewards();
    Data = GameEntry::Data()->GetOnlineRewardData(ID);
    if (!reward || !Data) return;
    widgets::SetText(ItemPart(*this, "txtTargetTimes"), std::to_string(Data->TargetMinutes) + "m");
    RewardData = reward->GetOnlineRewardData(*Data);
    widgets::SetSprite(ItemPart(*this, "Icon"), AtlasType::UIAtlas, RewardData.IconName);
    widgets::SetActive(ItemPart(*this, "objComplete"), reward->CheckHasGetOnlineReward(ID));
    Reward = RewardManager::Amount(RewardData);
    widgets::SetText(ItemPart(*this, "txtReward"), UtilExtension::double2String(Reward));
}

// --- The panel ---

std::string UIRewardPanel::CountdownText(double seconds) {
    // Rounds down and stops at zero, so a slightly negative rest shows "00h00m00s". For 18429.8
    // the total is 18429: 18429 / 3600 = 5, 18429 / 60 % 60 = 307 % 60 = 7 and 18429 % 60 = 9,
    // giving "05h07m09s". Hours don't wrap into days.
    const long total = std::max(0L, static_cast<long>(std::floor(seconds)));
    char text[32];
    std::snprintf(text, sizeof text, "%02ldh%02ldm%02lds", total / 3600, total / 60 % 60,
                  total % 60);
    return text;
}

void UIRewardPanel::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    Bind("btnClaim", [this] { OnClaimClick(); });
    Bind("btnAds", [this] { OnAdsClick(); });
    Bind("btnOnlineClaim", [this] { OnOnlineClaimClick(); });
    Bind("btnDaily", [this] {
        PlayButtonSound();
        ShowTab(false);
    });
    Bind("btnOnline", [this] {
        PlayButtonSound();
        ShowTab(true);
    });
    Bind("btnClose", [this] { OnCloseClick(); });
}

// The order matters: ShowTab must set the tab before ShownFrame picks the frame to animate. The
// closing Update(0) fills the timers and buttons at once, so they don't wait for the next tick.
void UIRewardPanel::OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnOpen(data);
    const RewardManager* reward = Rewards();
    FindItems();
    ShowTab(reward && reward->HasGetDailyReward);
    engine::SceneObject* mask = Need("Mask");
    if (engine::SceneObject* frame = ShownFrame(); mask && frame)
        PanelAnimations::DoScaleWithMask(*mask, *frame, 0.8f);
    Update(0.0f);
}

void UIRewardPanel::FindItems() {
    DailyItems = Object().GetComponentsInChildren<DailyRewardItem>(true);
    OnlineItems = Object().GetComponentsInChildren<OnlineRewardItem>(true);
    RefreshDaily();
    RefreshOnline();
}

void UIRewardPanel::RefreshDaily() {
    // Cleared first, so the pointer ends up null when no tile is current instead of keeping the
    // tile of an earlier refresh.
    CurDailyItem = nullptr;
    for (DailyRewardItem* item : DailyItems) {
        item->Refresh();
        if (item->IsCurrent()) CurDailyItem = item;
    }
}

void UIRewardPanel::RefreshOnline() {
    CurOnlineItem = nullptr;
    for (OnlineRewardItem* item : OnlineItems) {
        item->Refresh();
        if (item->IsCurrent()) CurOnlineItem = item;
    }
}

void UIRewardPanel::ShowTab(bool online) {
    // ShownFrame reads this flag, so the opening and closing animations act on the tab last shown
    // here.
    _isOnline = online;
    Show("DailyPanel", !online);
    Show("OnlinePanel", online);
    if (engine::SceneObject* tab = Need("btnDaily"))
        widgets::SetActive(widgets::Find(*tab, "imgOn", Owner()), !online);
    if (engine::SceneObject* tab = Need("btnOnline"))
        widgets::SetActive(widgets::Find(*tab, "imgOn", Owner()), online);
}

engine::SceneObject* UIRewardPanel::ShownFrame() const {
    return Need(_isOnline ? "OnlinePanel" : "DailyPanel");
}

void UIRewardPanel::Update(float) {
    const RewardManager* reward = Rewards();
    if (!reward) return;
    const bool claimed = reward->HasGetDailyReward;
    Show("Ready", !claimed);
    Show("DailyTips", !claimed);
    Show("HasGet", claimed);
    if (claimed) Write("txtCd", CountdownText(reward->LimitTimes));
    Write("txtOnlineTimes", Util::Second2TimesFull(reward->OnlineSecond));
    // Full when the target time is reached and empty when there is no target, which also avoids
    // dividing by zero. The casts keep the fraction: 900 of 3600 seconds gives 0.25, where integer
    // division would give 0.
    Fill("Progress", reward->MaxOnlineSecond > 0
                         ? std::min(1.0f, static_cast<float>(reward->OnlineSecond) /
                                              static_cast<float>(reward->MaxOnlineSecond))
                         : 0.0f);
    const bool all = reward->IsGetAllOnlineReward;
    // Taking `all` out of `can` keeps the three button states apart: exactly one of claim, wait
    // and all-claimed shows on each pass.
    const bool can = reward->CanGetOnlineReward && !all;
    Show("OnlineTips", can);
    Show("btnOnlineClaim", can);
    Show("btnWait", !can && !all);
    if (!can && !all) Write("txtOnlineCd", Util::Second2Times(reward->NextOnlineRewardCd));
    Show("btnGetAll", all);
}

void UIRewardPanel::OnClaimClick() {
    PlayButtonSound();
    lastAnswer = actions::ClaimDailyReward(false).Execute();
}

void UIRewardPanel::OnAdsClick() {
    PlayButtonSound();
    lastAnswer = actions::ClaimDailyReward(true).Execute();
}

void UIRewardPanel::OnOnlineClaimClick() {
    // Inside the claim lock the tap does nothing.
    const RewardManager* reward = Rewards();
    // Returns ahead of the sound and the action, so lastAnswer still holds the previous claim's
    // answer.
    if (reward && reward->OnlineClaimLockLeft() > 0) return;
    PlayButtonSound();
    lastAnswer = actions::ClaimOnlineReward().Execute();
}

void UIRewardPanel::OnCloseClick() {
    // Asked before the sound and the animation, so a refused tap starts neither.
    if (!TakeHandle()) return;
    PlayButtonSound();
    engine::SceneObject* mask = Need("Mask");
    engine::SceneObject* frame = ShownFrame();
    // The panel closes from the animation's callback, after the hide. If either part is missing it
    // closes directly, since no callback would come to do it.
    if (mask && frame)
        PanelAnimations::DoHideWithMask(*mask, *frame, [this] { CloseSelf(); });
    else
        CloseSelf();
}

void UIRewardPanel::DoEvent(EventID eventID, const EventArgs& args) {
    switch (eventID) {
        case EventID::RefreshDailyItem:
            RefreshDaily();
            break;
        case EventID::RefreshOnlineItem:
            RefreshOnline();
            break;
        // General data changes refresh both sets of tiles, because money amounts depend on current
        // income. The events handled here are not passed on to the base class.
        case EventID::RefreshDataUI:
            RefreshDaily();
            RefreshOnline();
            break;
        default:
            UIPanel::DoEvent(eventID, args);
            break;
    }
}

}  // namespace game
