/*
 * Makes the panels known to the kit in one call, so that they can be opened by name afterwards.
 * Panels declared singly are registered by type, while those that share a header with a helper of
 * their own are left to that helper.
 */
#include "game/ui/PanelTypes.h"

#include "engine/ui/PanelKit.h"
#include "game/ui/AdBonusPanels.h"
#include "game/ui/CombatPanels.h"
#include "game/ui/CriminarPanels.h"
#include "game/ui/EmployeePanels.h"
#include "game/ui/ResearchPanels.h"
#include "game/ui/StandInPanels.h"
#include "game/ui/UIBuilding.h"
#include "game/ui/UIDialog.h"
#include "game/ui/UIFinger.h"
#include "game/ui/UIFiveStar.h"
#include "game/ui/UIGM.h"
#include "game/ui/UIGuideMask.h"
#include "game/ui/UIHeadquartersRank.h"
#include "game/ui/UILoading.h"
#include "game/ui/UIMain.h"
#include "game/ui/UINewArea.h"
#include "game/ui/UIOffLineIncome.h"
#include "game/ui/UIOpenChest.h"
#include "game/ui/UIOrder.h"
#include "game/ui/UIReport.h"
#include "game/ui/UIRewardPanel.h"
#include "game/ui/UISetting.h"
#include "game/ui/UIShop.h"
#include "game/ui/UISpeedUp.h"

namespace game {

// Names used with OpenUI elsewhere, such as "UIOrder" and "UIReport" for the rank go buttons or
// "UIDiamondBonus" for a lack of diamonds, belong to types registered here.
void RegisterPanelTypes(engine::ui::PanelKit& kit) {
    kit.Register<UILoading>();
    kit.Register<UIDialog>();
    kit.Register<UIMain>();
    kit.Register<UISpeedUp>();
    kit.Register<UIBuilding>();
    kit.Register<UIOffLineIncome>();
    kit.Register<UINewArea>();
    kit.Register<UIFinger>();
    kit.Register<UIGuideMask>();
    kit.Register<UIReport>();
    kit.Register<UIReportDetails>();
    kit.Register<UIOrder>();
    kit.Register<UIRewardPanel>();
    kit.Register<UIShop>();
    kit.Register<UISetting>();
    kit.Register<UIChestInfo>();
    kit.Register<UIOpenChest>();
    kit.Register<UIHeadquartersRank>();
    kit.Register<UIDiamondBonus>();
    kit.Register<UIGovtSubsidies>();
    kit.Register<UIPoliceBonus>();
    kit.Register<UIIncomeMultiplier>();
    kit.Register<UISpeedUp_AD>();
    kit.Register<UIGM>();
    // Screens without logic of their own open as a title and a close button.
    RegisterStandInPanels(kit);
    // Each of these helpers registers the panels of its own family. The research one, for example,
    // adds UIResearchMain, UIResearch and UIResearchBusy, so a new research panel goes there and
    // not in the list above.
    RegisterFiveStar(kit);
    RegisterResearchPanels(kit);
    RegisterEmployeePanels(kit);
    RegisterCombatPanels(kit);
    RegisterCriminarPanels(kit);
}

}  // namespace game
