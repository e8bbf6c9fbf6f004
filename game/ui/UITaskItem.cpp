/*
 * Shows a task in a pooled row and passes the row's two buttons on as player actions. Init stores
 * the task's address and redraws; the refresh event redraws from the same address, and recycling
 * clears it. The row does not own the task, so the record has to stay alive for as long as the row
 * shows it. The answer of either action is kept in lastAnswer.
 */
#include "game/ui/UITaskItem.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "game/actions/TaskActions.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/framework/AsLocalization.h"
#include "game/progression/TaskManager.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/Refusals.h"

namespace game {
namespace {

constexpr const char* kOwner = "UITaskItem";

// The icon and the localised name of what the task raises.
struct Target {
    std::string icon;
    std::string name;
};

// Type 1 is looked up among the buildings and type 2 among the equipment. Another type, or an ID
// without a row, gives an empty icon and name instead of an error.
Target TargetOf(const TaskData& task) {
    DataManager& data = *GameEntry::Data();
    if (task.Type == 1)
        if (const BuildingData* room = data.BuildingTable().FindQuiet(task.TargetID))
            return {room->Icon, UtilExtension::AsLocalization(room->Name)};
    if (task.Type == 2)
        if (const EquipmentData* e = data.EquipmentTable().FindQuiet(task.TargetID))
            return {e->Icon, UtilExtension::AsLocalization(e->Name)};
    return {};
}

}  // namespace

std::string UITaskItem::IconOf(const TaskData& task) {
    // Type 3 has no row in TargetOf, so its icon is fixed here.
    if (task.Type == 3) return "Img_jzsj_jbt";
    return TargetOf(task).icon;
}

// For types 1 and 2 the target's name is filled in first, then the count in place of "##". Type 3
// has only a count: a NeedCount of 5 turns "总部升至**级" into "总部升至5级". Any other type has no text.
std::string UITaskItem::DescriptionOf(const TaskData& task) {
    if (task.Type == 1 || task.Type == 2) {
        std::string text =
            widgets::ReplaceStars(UtilExtension::AsLocalization(task.Des), TargetOf(task).name);
        return widgets::ReplaceStars(std::move(text), std::to_string(task.NeedCount), "##");
    }
    if (task.Type == 3)
        return widgets::ReplaceStars(UtilExtension::AsLocalization("总部升至**级"),
                                     std::to_string(task.NeedCount));
    return {};
}

void UITaskItem::Init(const TaskData* task) {
    _data = task;
    RefreshUI();
}

void UITaskItem::RefreshUI() {
    const engine::SceneObject& root = Object();
    auto find = [&](const char* name) { return widgets::Find(root, name, kOwner); };
    engine::SceneObject* process = find("goProcess");
    engine::SceneObject* ready = find("goReady2Complete");
    engine::SceneObject* complete = find("goComplete");
    // All three looks go off first, because a reused or refreshed row may still show another one;
    // exactly one is switched on below.
    for (engine::SceneObject* o : {process, ready, complete}) widgets::SetActive(o, false);
    // An empty row stops here, so its texts, reward and icons stay as they were.
    if (!_data) {
        widgets::SetActive(complete, true);
        return;
    }
    const TaskData& task = *_data;
    // A claimed task keeps the claimed look even while its goal is still met.
    if (TaskManager::IsCompleted(task))
        widgets::SetActive(complete, true);
    else if (TaskManager::IsReady2Complete(task))
        widgets::SetActive(ready, true);
    else
        widgets::SetActive(process, true);

    const std::string icon = IconOf(task);
    const std::string text = DescriptionOf(task);
    widgets::SetText(find("texDes"), text);
    widgets::SetText(find("texReward"), widgets::Join({"+", std::to_string(task.Reward)}));
    widgets::SetFill(find("imgProgress_F"), TaskManager::Progress(task));
    // The two currency marks are set independently, so a reward type other than 1 or 2 hides both.
    widgets::SetActive(find("goMoney"), task.RewardType == 1);
    widgets::SetActive(find("goDiamond"), task.RewardType == 2);
    // Every look carries the icon.
    for (auto* image : root.GetComponentsInChildren<engine::ui::Image>(true))
        if (image->Object().Name() == "imgIcon")
            widgets::SetSprite(image, AtlasType::IconAtlas, icon);
}

void UITaskItem::OnCreate(const std::string& poolName) {
    PoolObj::OnCreate(poolName);
    // The click handlers are bound once per object; a later OnCreate on the same row would
    // otherwise add them a second time.
    if (bound_) return;
    bound_ = true;
    const engine::SceneObject& root = Object();
    widgets::OnClick(widgets::Find(root, "btnClaim", kOwner), [this] { OnClaimClick(); });
    widgets::OnClick(widgets::Find(root, "btnGo", kOwner), [this] { OnMoveClick(); });
    // The claimed look's button does nothing.
}

// Unlike OnMoveClick this shows no refusal; the result is only kept in lastAnswer.
void UITaskItem::OnClaimClick() {
    if (!_data) return;
    lastAnswer = actions::ClaimTask(*_data).Execute();
}

void UITaskItem::OnMoveClick() {
    if (!_data) return;
    lastAnswer = actions::GoToTask(*_data).Execute();
    ShowRefusal(lastAnswer.check);
}

void UITaskItem::DoEvent(EventID eventID, const EventArgs&) {
    if (eventID == EventID::RefreshTaskUI) RefreshUI();
}

void UITaskItem::OnRecycle() {
    PoolObj::OnRecycle();
    // A refresh event that reaches the row after this draws the empty look and does not touch the
    // old task.
    _data = nullptr;
}

}  // namespace game
