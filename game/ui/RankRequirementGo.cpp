/*
 * Sends the player from a rank requirement to the place where it can be met. Query judges the line
 * and Execute acts on its type, opening a popup or showing a tip. For tasks and reports it also
 * starts a timer that looks up the target afresh and opens the finger panel on it.
 */
#include "game/ui/RankRequirementGo.h"

#include "engine/core/Scene.h"
#include "engine/ui/WidgetPath.h"
#include "game/core/GameEntry.h"
#include "game/core/GuideState.h"
#include "game/progression/RankRequirements.h"
#include "game/ui/TipsManager.h"
#include "game/ui/UIFinger.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITaskItem.h"

namespace game {
namespace {

// The weak finger of the go buttons: no mask, small, a little below the target.
void PointAt(const char* panel, engine::SceneObject& root, engine::SceneObject& target) {
    // The target's path is taken relative to `root`, so `root` has to be the object of the panel
    // named in `panel`. A target without a path gives an empty one.
    UIManager* ui = GameEntry::UI();
    if (!ui) return;
    auto finger = std::make_shared<UIFingerData>();
    finger->TargetPanel = panel;
    finger->TargetPath = engine::ui::WidgetPath::PathOf(root, target).value_or("");
    finger->Offset = {0.0f, -80.0f, 0.0f};
    finger->Scale = 0.7f;
    finger->ClickTimes = 1;
    finger->IsWeak = true;
    finger->MaskType = UIFingerType::None;
    ui->OpenUI(std::string_view(UIFinger::Name), PanelLevel::Top, finger);
}

// Not bound to the rank panel: it has closed by then.
void Later(std::function<void()> fn) {
    // Without a scene there are no timers and `fn` is dropped.
    if (engine::Scene* scene = GameEntry::Scene())
        scene->GetTimers().Start({}, RankRequirementGo::kFingerDelay, std::move(fn));
}

void OpenPopup(const char* panel) {
    if (UIManager* ui = GameEntry::UI()) ui->OpenUI(std::string_view(panel), PanelLevel::Popup);
}

bool ChapterRunning() {
    GuideState* guide = GameEntry::Guide();
    return guide && guide->IsInGuide();
}

}  // namespace

// The rank is tested before the line, so a completed line of a later rank is refused as "future"
// and not as "complete".
actions::Check RankRequirementGo::Query(const RankRequirement& line, bool isSuper) {
    if (isSuper) return actions::Check::Refuse("future");
    if (line.complete) return actions::Check::Refuse("complete");
    return actions::Check::Allow();
}

// The result tells the caller whether to keep the rank panel open; nothing is closed here.
bool RankRequirementGo::Execute(RankRequirmentType type) {
    switch (type) {
        case RankRequirmentType::FacilityScore:
            TipsManager::Instance()->ShowTips(kFacilityTip);
            return true;
        case RankRequirmentType::StaffScore:
            OpenPopup("UIEmployeeMain");
            return false;
        case RankRequirmentType::OrderCountReq:
            OpenPopup("UIOrder");
            return false;
        case RankRequirmentType::DrillLevel:
            OpenPopup("UICombat");
            return false;
        case RankRequirmentType::TaskCountReq:
            // Captures nothing and fetches the HUD and its row when the timer fires, since either
            // may have changed in the 0.75 s. The chapter is tested then too, so one that starts
            // during the delay also holds the finger back.
            Later([] {
                UIManager* ui = GameEntry::UI();
                UIMain* hud = ui ? ui->GetUI<UIMain>() : nullptr;
                if (!hud || ChapterRunning()) return;
                if (UITaskItem* row = hud->GetUnClickComplete())
                    PointAt(UIMain::Name, hud->Object(), row->Object());
            });
            return false;
        case RankRequirmentType::EventCountReq:
            OpenPopup("UIReport");
            // The report panel may have been closed again during the delay, in which case no
            // finger opens.
            Later([] {
                UIManager* ui = GameEntry::UI();
                UIBase* report = ui ? ui->GetUI(std::string_view("UIReport")) : nullptr;
                if (!report) return;
                if (engine::SceneObject* all = report->FindWidget("btnClaimAll"))
                    PointAt("UIReport", report->Object(), *all);
            });
            return false;
        case RankRequirmentType::None:
            break;
    }
    // A type without a destination leaves the rank panel open.
    return true;
}

}  // namespace game
