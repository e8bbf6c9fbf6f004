#include "game/ui/Refusals.h"

#include <memory>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/ui/WidgetPath.h"
#include "game/actions/Action.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/economy/ResearchManager.h"
#include "game/ui/ResearchPanels.h"
#include "game/ui/TipsManager.h"
#include "game/ui/UIBuilding.h"
#include "game/ui/UIFinger.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

// The research page of the room, then a weak finger on its item once the page is up.
void OpenResearchPage(const std::string& roomKey) {
    UIManager* ui = GameEntry::UI();
    if (!ui) return;
    ui->OpenUI(std::string_view("UIResearchMain"), PanelLevel::Popup);
    auto page = std::make_shared<UIResearchData>();
    page->data = GameEntry::Data()->ResearchUITable().FindQuiet(roomKey);
    ui->OpenUI(std::string_view("UIResearch"), PanelLevel::Popup, page);
    // Not bound to a panel: the finger belongs to the research page.
    GameEntry::Scene()->GetTimers().Start({}, UIBuilding::kFingerDelay, [] {
        UIManager* ui = GameEntry::UI();
        UIResearch* research = ui ? ui->GetUI<UIResearch>() : nullptr;
        // The page's bounce ends on this frame too: the finger places itself on the item's final
        // place, not on the last step of the bounce.
        if (research) research->FinishOpening();
        engine::SceneObject* item = research ? research->GetItemUI() : nullptr;
        if (!item) return;
        auto finger = std::make_shared<UIFingerData>();
        finger->TargetPanel = UIResearch::Name;
        finger->TargetPath = engine::ui::WidgetPath::PathOf(research->Object(), *item).value_or("");
        finger->Offset = {0.0f, -80.0f, 0.0f};
        finger->Scale = 0.7f;
        finger->ClickTimes = 1;
        finger->IsWeak = true;
        finger->MaskType = UIFingerType::None;
        ui->OpenUI(std::string_view(UIFinger::Name), PanelLevel::Top, finger);
    });
}

}  // namespace

void ShowRefusal(const actions::Check& check) {
    if (!check.Refused()) return;
    if (!check.tipKey.empty()) TipsManager::Instance()->ShowTips(check.tipKey);
    switch (check.alternative) {
        case actions::Alternative::Subsidy:
            TipsManager::Instance()->ShowUnMoney();
            break;
        case actions::Alternative::DiamondBonus:
            if (UIManager* ui = GameEntry::UI())
                ui->OpenUI(std::string_view("UIDiamondBonus"), PanelLevel::Popup);
            break;
        case actions::Alternative::Research:
            OpenResearchPage(check.subject);
            break;
        case actions::Alternative::ResearchBusy:
            if (UIManager* ui = GameEntry::UI()) {
                auto busy = std::make_shared<UIResearchBusyData>();
                busy->r_data = GameEntry::Research()->GetShortestItem();
                ui->OpenUI(std::string_view(UIResearchBusy::Name), PanelLevel::Popup, busy);
            }
            break;
        case actions::Alternative::None:
            break;
    }
}

}  // namespace game
