// A task's "go" as the panels carry it out (TaskGo, which UIManager implements).
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPath.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/progression/TaskManager.h"
#include "game/ui/UIBuilding.h"
#include "game/ui/UIFinger.h"
#include "game/ui/UIHeadquartersRank.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIManager.h"

namespace game {
namespace task_go {

// The equipment's price button: buying first, and where the equipment is bought already the
// button the panel shows in its place (a finger on a hidden button points at nothing).
constexpr std::initializer_list<const char*> kPriceButtons = {
    "btnBuyMoney",       "btnUpgradeMoney",     "btnBuyDiamond",
    "btnUpgradeDiamond", "btnUnBuyMoney",       "btnUnUpgradeMoney",
    "btnUnBuyDiamond",   "btnUnUpgradeDiamond", "btnMaxLevel"};
// The room's rank-up: the grey button while its research is missing, else the live one.
constexpr std::initializer_list<const char*> kRankButtons = {"btnUnUpgrade", "btnUpgrade"};

// Opens a weak finger on `target` inside an open panel. The finger gets the panel's name and the
// widget's path below the panel's object, not a pointer to the widget. When the panel is not open,
// nothing happens.
void PointFingerAt(const char* panel, engine::SceneObject& target) {
    UIManager* ui = GameEntry::UI();
    UIBase* open = ui ? ui->GetUI(panel) : nullptr;
    if (!open) return;
    auto finger = std::make_shared<UIFingerData>();
    finger->TargetPanel = panel;
    // The path is optional: when none leads from the panel to the target, the finger opens with an
    // empty one.
    finger->TargetPath = engine::ui::WidgetPath::PathOf(open->Object(), target).value_or("");
    finger->IsWorldPoint = false;
    finger->IsWeak = true;
    finger->MaskType = UIFingerType::None;
    finger->Scale = 0.7f;
    finger->Offset = {0.0f, -80.0f, 0.0f};
    ui->OpenUI(std::string_view(UIFinger::Name), PanelLevel::Top, finger);
}

// At the first of `widgets` that is shown (the first found when none is).
void PointFinger(const char* panel, std::initializer_list<const char*> widgets) {
    UIManager* ui = GameEntry::UI();
    UIBase* open = ui ? ui->GetUI(panel) : nullptr;
    if (!open) return;
    engine::SceneObject* first = nullptr;
    // The order of the names is the order of preference. With "btnBuyMoney" hidden and
    // "btnUpgradeMoney" shown, the loop remembers the first as the fallback, then points at the
    // second and stops. Names the panel lacks are skipped.
    for (const char* name : widgets) {
        engine::SceneObject* o = open->FindWidget(name);
        if (!o) continue;
        if (!first) first = o;
        if (engine::ui::Widget::Ensure(*o).IsVisible()) return PointFingerAt(panel, *o);
    }
    if (first) PointFingerAt(panel, *first);
}

}  // namespace task_go

// Types 1, 2 and 3 share one course: DoTaskAdvanceTreatment, then the panel, then a timer that
// brings the finger after kFingerDelay. Types 1 and 2 check their target in the tables before any
// of this, so an unknown ID changes nothing. Other types do nothing at all.
void UIManager::GoToTask(TaskManager& tasks, const TaskData& data) {
    using task_go::PointFinger;
    using task_go::PointFingerAt;
    UIManager* ui = this;
    DataManager& tables = *GameEntry::Data();
    engine::Timers& timers = GetScene().GetTimers();
    const double kFingerDelay = TaskManager::kFingerDelay;
    switch (data.Type) {
        case 3: {
            tasks.DoTaskAdvanceTreatment();
            ui->OpenUI(std::string_view(UIHeadquartersRank::Name), PanelLevel::Popup);
            // The callback runs after the delay, when the panel may have been closed again, so it
            // captures nothing and looks up the manager and the panel anew. The timer is started
            // under the tasks' id and its handle is kept in timerFinger.
            tasks.timerFinger = timers.Start(tasks.Id(), kFingerDelay, [] {
                UIManager* ui = GameEntry::UI();
                UIHeadquartersRank* rank = ui ? ui->GetUI<UIHeadquartersRank>() : nullptr;
                if (!rank) return;
                UIMain* hud = ui->GetUI<UIMain>();
                // The HUD decides whether the rank can go up now. If it can, the finger goes to
                // the rank-up button; if not, or without a HUD, it goes to "goMoveTo" in the line
                // GetItem returns. Without such a line or child no finger appears.
                if (hud && hud->CanUpgradePrestige()) {
                    PointFinger(UIHeadquartersRank::Name, {"btnRankUp"});
                } else if (UIRankRequirmentItem* line = rank->GetItem()) {
                    if (engine::SceneObject* go =
                            line->Root() ? line->Root()->FindChild("goMoveTo") : nullptr)
                        PointFingerAt(UIHeadquartersRank::Name, *go);
                }
            });
            break;
        }
        case 2: {
            // The task names a piece of equipment but the panel shows a room, so the equipment's
            // row leads to its room's row. If either is missing the task is dropped here, before
            // anything opens.
            const EquipmentData* e = tables.EquipmentTable().FindQuiet(data.TargetID);
            const BuildingData* room = e ? tables.BuildingTable().FindQuiet(e->BuidingID) : nullptr;
            if (!room) return;
            tasks.DoTaskAdvanceTreatment();
            auto open = std::make_shared<UIBuildingData>();
            open->b_ID = FindEnumByKey<BuildingID>(room->ID).value_or(BuildingID::None);
            // The item is selected at once, before the delayed finger looks for a price button to
            // point at.
            if (auto* panel = ui->OpenUI<UIBuilding>(PanelLevel::Popup, open))
                panel->SelectItem(data.TargetID);
            tasks.timerFinger = timers.Start(tasks.Id(), kFingerDelay, [] {
                UIManager* ui = GameEntry::UI();
                if (ui && ui->GetUI<UIBuilding>())
                    PointFinger(UIBuilding::Name, task_go::kPriceButtons);
            });
            break;
        }
        case 1: {
            // The row serves only as proof that the room exists; the panel is opened by the key
            // itself, turned into its enum value.
            if (!tables.BuildingTable().FindQuiet(data.TargetID)) return;
            tasks.DoTaskAdvanceTreatment();
            auto open = std::make_shared<UIBuildingData>();
            open->b_ID = FindEnumByKey<BuildingID>(data.TargetID).value_or(BuildingID::None);
            ui->OpenUI<UIBuilding>(PanelLevel::Popup, open);
            tasks.timerFinger = timers.Start(tasks.Id(), kFingerDelay, [] {
                UIManager* ui = GameEntry::UI();
                if (ui && ui->GetUI<UIBuilding>())
                    PointFinger(UIBuilding::Name, task_go::kRankButtons);
            });
            break;
        }
        default:
            break;
    }
}

}  // namespace game
