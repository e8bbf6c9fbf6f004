/*
 * Draws one task row from the TaskData pointer it was given. Init stores the pointer and RefreshUI
 * rebuilds the whole row from it, asking TaskStrip for the state and the count; a RefreshTaskUI
 * event repeats that with the same pointer. The row keeps no progress of its own, so each refresh
 * shows the current state.
 */
#include "game/ui/UITaskItem.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "game/boot/DataManager.h"
#include "game/boot/GameEntry.h"
#include "game/framework/AsLocalization.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/TaskStrip.h"

namespace game {
namespace {

constexpr const char* kOwner = "UITaskItem";

// The icon and the localised name of what the task raises.
struct Target {
    std::string icon;
    std::string name;
};

// Type 1 looks the target up among the buildings, type 2 among the equipment. Another type or an
// unknown id gives an empty icon and name.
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

void UITaskItem::Init(const TaskData* task) {
    // Only the pointer is kept, so the task must outlive its use by the row. Null is allowed and
    // gives the empty look.
    _data = task;
    RefreshUI();
}

void UITaskItem::RefreshUI() {
    const engine::SceneObject& root = Object();
    auto find = [&](const char* name) { return widgets::Find(root, name, kOwner); };
    engine::SceneObject* process = find("goProcess");
    engine::SceneObject* ready = find("goReady2Complete");
    engine::SceneObject* complete = find("goComplete");
    // All looks go off first, so a reused row never shows two at once.
    for (engine::SceneObject* o : {process, ready, complete}) widgets::SetActive(o, false);
    if (!_data) {
        widgets::SetActive(complete, true);
        return;
    }
    const TaskData& task = *_data;
    // Ready is tested before completed, so it wins if both should hold.
    if (TaskStrip::IsReady2Complete(task))
        widgets::SetActive(ready, true);
    else if (TaskStrip::IsCompleted(task))
        widgets::SetActive(complete, true);
    else
        widgets::SetActive(process, true);

    std::string icon, text;
    if (task.Type == 1 || task.Type == 2) {
        Target target = TargetOf(task);
        icon = target.icon;
        // Two passes: the first puts in the target's name, the second replaces "##" with the
        // needed count.
        text = widgets::ReplaceStars(UtilExtension::AsLocalization(task.Des), target.name);
        text = widgets::ReplaceStars(std::move(text), std::to_string(task.NeedCount), "##");
    } else if (task.Type == 3) {
        icon = "Img_jzsj_jbt";
        text = widgets::ReplaceStars(UtilExtension::AsLocalization("总部升至**级"),
                                     std::to_string(task.NeedCount));
    }
    widgets::SetText(find("texDes"), text);
    widgets::SetText(find("texReward"), widgets::Join({"+", std::to_string(task.Reward)}));
    // The cast comes before the division, so 3 of 4 gives 0.75 and not 0; a needed count of 0
    // gives an empty bar instead of a division by zero.
    float progress =
        task.NeedCount > 0 ? static_cast<float>(TaskStrip::CurCount(task)) / task.NeedCount : 0.0f;
    widgets::SetFill(find("imgProgress_F"), progress);
    widgets::SetActive(find("goMoney"), task.RewardType == 1);
    widgets::SetActive(find("goDiamond"), task.RewardType == 2);
    // Every look carries the icon.
    for (auto* image : root.GetComponentsInChildren<engine::ui::Image>(true))
        if (image->Object().Name() == "imgIcon")
            widgets::SetSprite(image, AtlasType::IconAtlas, icon);
}

void UITaskItem::DoEvent(EventID eventID, const EventArgs&) {
    if (eventID == EventID::RefreshTaskUI) RefreshUI();
}

void UITaskItem::OnRecycle() {
    PoolObj::OnRecycle();
    // An idle row must not hold on to a task; a refresh that still reaches it takes the empty
    // path.
    _data = nullptr;
}

}  // namespace game
