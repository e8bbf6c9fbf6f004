/*
 * Runs the building panel of one room, with an upgrade page for equipment, rank and employees and
 * a captain page for staff cards. Opening a room rebuilds its rows, and a refresh then redraws the
 * page from the data tables around the selected row. Buttons change the data through the room, the
 * equipment or StaffManager, and bus events bring the panel back to a refresh. The rows are
 * borrowed from the UI manager's pool, so they are given back on a change of room and on close.
 */
#include "game/ui/UIBuilding.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPath.h"
#include "game/boot/DataManager.h"
#include "game/boot/GameEntry.h"
#include "game/economy/InComeManager.h"
#include "game/framework/AsLocalization.h"
#include "game/framework/EventManager.h"
#include "game/framework/Util.h"
#include "game/progression/StaffManager.h"
#include "game/simulation/InteractionManager.h"
#include "game/ui/BuildingItem.h"
#include "game/ui/PanelAnimations.h"
#include "game/ui/StandInPanels.h"
#include "game/ui/TipsManager.h"
#include "game/ui/UIFinger.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

using UtilExtension::AsLocalization;

// The nine buttons of the details, one of which shows at a time.
constexpr const char* kPriceButtons[] = {
    "btnUpgradeMoney", "btnUnUpgradeMoney", "btnBuyMoney",
    "btnUnBuyMoney",   "btnUpgradeDiamond", "btnUnUpgradeDiamond",
    "btnBuyDiamond",   "btnUnBuyDiamond",   "btnMaxLevel",
};

// The information lines: the box, its value text and its added text.
struct InfoLine {
    // Matched against the numbers in an equipment's Messages; a line shows only when its number is
    // listed there.
    int message;
    const char* box;
    const char* value;
    const char* added;
};
constexpr InfoLine kInfoLines[] = {
    {4, "rtSelf", "texSelf", "texSelfAdd"},
    {1, "rtTime", "texTime", "texTimeAdd"},
    {2, "rtMoney", "texMoney", "texMoneyAdd"},
    {3, "rtIncome", "texIncome", "texIncomeAdd"},
};

std::string LevelWord(int level) {
    return AsLocalization("等级") + " " + std::to_string(level);
}

// "你需要" with its "**" as the rank asked for.
std::string NeedRank(int rank) {
    return widgets::ReplaceStars(AsLocalization("你需要"), LevelWord(rank));
}

bool Lists(const std::vector<int>& messages, int m) {
    return std::find(messages.begin(), messages.end(), m) != messages.end();
}

void Send(EventID id, const EventArgs& args = NoArgs()) {
    if (EventManager* bus = GameEntry::Event()) bus->Send(id, args);
}

UIManager* UI() {
    return GameEntry::UI();
}

}  // namespace

void UIBuilding::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    // Bound at init and not in OnOpen, which may run again on the same panel and would then add
    // the toggle listeners twice.
    BindButtons();
}

void UIBuilding::OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnOpen(data);
    const BuildingData* room = GameEntry::Data()->GetBuildingData(mData().b_ID);
    if (!room) {
        engine::log::Error(std::string("UIBuilding: 找不到房间 ") + EnumKey(mData().b_ID));
        return;
    }
    // Reopened for the room it shows: only refreshed.
    if (room == b_Data) {
        RefreshUI();
        return;
    }
    OpenRoom(*room);
}

void UIBuilding::OpenRoom(const BuildingData& room) {
    // RefreshItem builds rows only while the list is empty, so the former room's rows must go
    // first or they would stay on show for the new room.
    RecycleRows();
    RecycleCaptainRows();
    b_Data = &room;
    curItem = nullptr;
    _curStaffData = nullptr;
    // Must be true before RefreshUI, which does nothing while the captain page is chosen.
    isUpgreade = true;
    if (auto* tog = Need<engine::ui::Toggle>("togUpgrade")) tog->SetIsOn(true, false);
    if (auto* tog = Need<engine::ui::Toggle>("togCaptain")) tog->SetIsOn(false, false);
    Show("UpgradeBg", true);
    Show("CaptainBg", false);
    RefreshUI();
    // The panel moves to -200 for a room that needs employees and to -272 for one that does not,
    // whose employee block RefreshEmployee hides.
    if (engine::SceneObject* bg = Need("Bg"))
        PanelAnimations::DoMoveUp(*bg, room.NeedEmployee ? -200.0f : -272.0f, {});
}

void UIBuilding::BindButtons() {
    Bind("btnHire", [this] { Hire(); });
    Bind("btnUnHire", [this] { UnHire(); });
    Bind("btnFire", [this] { Fire(); });
    Bind("btnBuyMoney", [this] { Buy(); });
    Bind("btnBuyDiamond", [this] { Buy(); });
    Bind("btnUnBuyMoney", [this] { UnBuy(); });
    Bind("btnUnBuyDiamond", [this] { UnBuy(); });
    // Held, they repeat the upgrade on the long-press schedule.
    Bind(
        "btnUpgradeMoney", [this] { Upgrade(); }, true);
    Bind(
        "btnUpgradeDiamond", [this] { Upgrade(); }, true);
    Bind("btnUnUpgradeMoney", [this] { UnUpgrade(); });
    Bind("btnUnUpgradeDiamond", [this] { UnUpgrade(); });
    Bind("btnMaxLevel", [this] { MaxLevel(); });
    // Both buttons lead to the same method, which decides from the room's state whether to rank up
    // or to open the research pages.
    Bind("btnUpgrade", [this] { BuilidUpgrade(); });
    Bind("btnUnUpgrade", [this] { BuilidUpgrade(); });
    if (auto* tog = Need<engine::ui::Toggle>("togCaptain"))
        tog->onValueChanged.AddListener([this](bool on) { ChangeCaptain(on); });
    if (auto* tog = Need<engine::ui::Toggle>("togUpgrade"))
        tog->onValueChanged.AddListener([this](bool on) { ChangeUpgrade(on); });
    Bind("btnGo", [this] { OnBtnGoClick(); });
    Bind("btnUnassign", [this] { OnStaffUnassignClick(); });
    Bind("btnClose", [this] { OnCloseClick(); });
}

void UIBuilding::OnCloseClick() {
    // Taking the handle keeps a second tap from starting another closing move while the first
    // still runs.
    if (!TakeHandle()) return;
    engine::SceneObject* bg = Need("Bg");
    if (!bg) {
        CloseSelf();
        return;
    }
    PanelAnimations::DoMoveUpBack(*bg).OnComplete([this] { CloseSelf(); });
}

void UIBuilding::RefreshUI() {
    // Events can arrive before a room is set or while the captain page shows; neither case has an
    // upgrade page to draw.
    if (!isUpgreade || !b_Data) return;
    // Goes first because it may choose the selected row, which the two calls after it read.
    RefreshItem();
    RefreshBuildUI();
    RefreshMessage();
    RefreshEmployee();
}

void UIBuilding::RefreshItem() {
    // Existing rows are refreshed in place, which keeps the player's selection; only an empty list
    // is built from the tables below.
    if (!items.empty()) {
        for (BuildingItem* row : items) row->RefreshUI();
        if (curItem) curItem->Selected();
        return;
    }
    DataManager& data = *GameEntry::Data();
    std::vector<const EquipmentData*> list;
    // Keys that the table does not know are left out of the list.
    for (const std::string& key : b_Data->Equipments)
        if (const EquipmentData* e = data.GetEquipmentData(std::string_view(key)))
            list.push_back(e);
    // Stable, so rows with equal Sequence keep the room's own order: A, B, C with 2, 1, 2 become
    // B, A, C.
    std::stable_sort(list.begin(), list.end(), [](const EquipmentData* a, const EquipmentData* b) {
        return a->Sequence < b->Sequence;
    });
    engine::SceneObject* content = Need("rtUpgradeContent");
    // Leaves the list empty, so the next refresh tries to build it again.
    if (!content || !UI()) return;
    for (const EquipmentData* e : list)
        if (BuildingItem* row = UI()->Rows().Create<BuildingItem>("BuildingItem", *content)) {
            row->Init(*e);
            items.push_back(row);
        }
    if (items.empty()) return;
    // A newly built list selects its first row and announces it on the bus, just as a tap on that
    // row would.
    curItem = items.front();
    curItem->Selected();
    widgets::SetSprite(Need("ImaIcom"), AtlasType::IconAtlas, curItem->e_Data->Icon);
    SendSelectBuild(curItem, false);
}

void UIBuilding::SendSelectBuild(const BuildingItem* row, bool deselect) const {
    EquipmentID id = EquipmentID::None;
    // Equipment whose rank is not reached yet goes out as None, with the room still named, so
    // listeners learn of the room alone.
    if (row && row->e_Data && row->e_Data->IsUnlockRank()) id = row->e_Data->GetEquipmentID();
    Send(EventID::SelectBuild,
         {EventArg::Enum(id, EnumTypeName<EquipmentID>()),
          EventArg::Enum(b_Data->GetBuildingID(), EnumTypeName<BuildingID>()), EventArg(deselect)});
}

void UIBuilding::RefreshBuildUI() {
    const BuildingData& room = *b_Data;
    Write("texBuildNames", AsLocalization(room.ID));
    Write("texUpgradeLevel", LevelWord(room.CurLevel()));
    // All three groups are hidden first, so that at most one shows afterwards.
    for (const char* group : {"rtProgress", "rtUnUpgrade", "rtUpgrade"}) Show(group, false);
    if (room.CanUnlock()) {
        // At level 3 there is no next rank to offer, so none of the groups shows.
        if (room.CurLevel() == 3) return;
        if (room.CanUpgrade()) {
            Show("rtUpgrade", true);
        } else {
            Show("rtUnUpgrade", true);
            // With no row selected the text falls back to rank 0.
            Write("texUnUpgrade",
                  NeedRank(curItem && curItem->e_Data ? curItem->e_Data->UnlockRank : 0));
        }
        return;
    }
    Show("rtProgress", true);
    const float rate = room.GetRate();
    Fill("imaLevel_F", rate);
    // The cast cuts off and does not round: a rate of 0.756 reads 75%, and 100% appears only once
    // the rate reaches 1.
    Write("texUpgradeLevelRate", std::to_string(static_cast<int>(rate * 100.0f)) + "%");
}

void UIBuilding::RefreshMessage() {
    if (!curItem || !curItem->e_Data) return;
    const EquipmentData& e = *curItem->e_Data;
    const BuildingData& room = *b_Data;
    Write("texDes", AsLocalization(e.Des));
    Write("texEquipName", AsLocalization(e.Name));
    // Locked equipment reads as level 0, whatever level its data gives.
    Write("texEquipLevel", LevelWord(e.IsUnlock() ? e.CurLevel() : 0));
    // Every button is scaled to 0 before one is scaled back to 1, so the button of an earlier
    // state cannot stay visible.
    for (const char* b : kPriceButtons) widgets::SetScale(Need(b), 0.0f);
    const bool money = e.CostType == 1;
    const char* shown = nullptr;
    // Maximum level is tested first, then owned, then for sale; CostType 1 picks the money buttons
    // and any other value the diamond ones. For example, locked equipment with CostType 1 whose
    // rank is not reached gets btnUnBuyMoney, even when the player could pay.
    if (e.IsUnlock() && e.IsMaxLevel())
        shown = "btnMaxLevel";
    else if (e.IsUnlock())
        shown = money ? (e.CanUpgrade() ? "btnUpgradeMoney" : "btnUnUpgradeMoney")
                      : (e.CanUpgrade() ? "btnUpgradeDiamond" : "btnUnUpgradeDiamond");
    else
        shown = money ? (e.CanUnlock() && e.IsUnlockRank() ? "btnBuyMoney" : "btnUnBuyMoney")
                      : (e.CanUnlock() && e.IsUnlockRank() ? "btnBuyDiamond" : "btnUnBuyDiamond");
    if (engine::SceneObject* button = Need(shown)) {
        widgets::SetScale(button, 1.0f);
        // The maximum button has no price to fill in. The price text is searched for inside the
        // chosen button, so that the same name under another button is not hit.
        if (std::string_view(shown) != "btnMaxLevel")
            widgets::SetText(widgets::Find(*button, "texPrice", Owner()),
                             UtilExtension::float2String(e.GetUpgradePrice()));
    }
    for (const InfoLine& line : kInfoLines) Show(line.box, false);
    // Ends the refresh here, with the information boxes hidden above and no layout to schedule.
    if (!e.IsUnlockRank()) {
        // Not yet at this rank: the line says which rank, the buy button still explains money.
        Show("texUnMessage", true);
        Write("texUnMessage", NeedRank(e.UnlockRank));
        return;
    }
    Show("texUnMessage", false);
    for (const InfoLine& line : kInfoLines) {
        if (!Lists(e.Messages, line.message)) continue;
        Show(line.box, true);
        std::string value, added;
        switch (line.message) {
            case 4:
                value = std::to_string(room.GetSelfCount());
                // Locked equipment promises one more; once owned, it adds nothing.
                added = e.IsUnlock() ? "" : "+ 1";
                break;
            case 1:
                value = widgets::OneDecimal(InteractionManager::GetInteractionTime(room));
                // A change of 0 leaves the added text empty, and LayoutMessageBar then gives it no
                // room in the box.
                if (float r = e.GetNextReduceTime(); r != 0.0f)
                    added = widgets::Join({"- ", widgets::ShortFloat(r)});
                break;
            case 2:
                value = UtilExtension::float2String(room.GetCarMoney());
                if (float m = e.GetCarNestMoney(); m != 0.0f)
                    added = widgets::Join({"+ ", UtilExtension::float2String(m)});
                break;
            case 3:
                value = UtilExtension::float2String(InComeManager::GetIncome(room));
                if (float i = e.GetNextIncome(); i != 0.0f)
                    added = widgets::Join({"+ ", UtilExtension::float2String(i)});
                break;
        }
        Write(line.value, value);
        Write(line.added, added);
    }
    // The boxes fit their texts once the texts have been laid out.
    engine::Timers& timers = GetScene().GetTimers();
    // Dropping the pending run means that several refreshes in a row lead to one layout, done with
    // the last texts.
    timers.Cancel(layoutTimer_);
    // The delay grows with the time scale, 0.08 at scale 2, so that on a clock running that fast
    // it still lasts 0.04 s of real time. Started under the panel's id, since the callback uses
    // the panel.
    layoutTimer_ = timers.Start(Id(), 0.04 * GetScene().GetClock().TimeScale(),
                                [this] { LayoutMessageBar(); });
}

void UIBuilding::LayoutMessageBar() {
    for (const InfoLine& line : kInfoLines) {
        engine::SceneObject* box = Need(line.box);
        auto* value = Need<engine::ui::Text>(line.value);
        auto* added = Need<engine::ui::Text>(line.added);
        if (!box || !value || !added) continue;
        // The box takes the value's width plus 32, and the added text's width if there is one: 60
        // and 30 give 122, while 60 alone gives 92.
        float width = value->PreferredWidth() + 32.0f;
        engine::ui::Widget::Ensure(value->Object()).SetSizeDelta({value->PreferredWidth(), 50.0f});
        engine::ui::Widget::Ensure(added->Object()).SetSizeDelta({added->PreferredWidth(), 50.0f});
        if (!added->GetText().empty()) width += added->PreferredWidth();
        engine::ui::Widget::Ensure(*box).SetSizeDelta({width, 50.0f});
    }
}

void UIBuilding::RefreshEmployee() {
    const BuildingData& room = *b_Data;
    Show("rtEmployee", room.NeedEmployee);
    Write("texEmployeeName", AsLocalization(room.EmployeeName));
    Write("texWage", UtilExtension::float2String(room.Salary) + "/h");
    Write("texTotalCost", UtilExtension::float2String(InComeManager::GetSalary(room)) + "/h");
    Write("texHired",
          std::to_string(room.EmployeeCount()) + "/" + std::to_string(room.GetMaxEmployeeCount()));
    // One of the two hire buttons shows at a time; both carry the same price, so the texts need no
    // such choice.
    const bool canHire = room.CanHire();
    Show("btnHire", canHire);
    Show("btnUnHire", !canHire);
    const std::string price = UtilExtension::float2String(room.RecruitPrice);
    Write("texHirePrice", price);
    Write("texUnHirePrice", price);
}

void UIBuilding::SelectItem(BuildingItem* row) {
    if (!row || !row->e_Data) return;
    // Set before RefreshUI, so that the details drawn there describe the new row.
    curItem = row;
    widgets::SetSprite(Need("ImaIcom"), AtlasType::IconAtlas, row->e_Data->Icon);
    RefreshUI();
    // On the captain page RefreshUI returns at once, so the row is marked here as well.
    row->Selected();
    SendSelectBuild(row, false);
}

void UIBuilding::SelectItem(std::string_view equipmentKey) {
    // An unknown key gives a null row, which the other overload ignores.
    SelectItem(GetItem(equipmentKey));
}

BuildingItem* UIBuilding::GetItem(std::string_view equipmentKey) const {
    for (BuildingItem* row : items)
        if (row->e_Data && row->e_Data->ID == equipmentKey) return row;
    return nullptr;
}

void UIBuilding::Buy() {
    if (!curItem || !curItem->e_Data) return;
    const EquipmentData& e = *curItem->e_Data;
    // The buy button shows only for what may be bought; a stale tap is not a purchase.
    if (e.IsUnlock() || !e.IsUnlockRank() || !e.CanUnlock()) return;
    // Nothing is redrawn here; the panel refreshes when one of the events handled in DoEvent
    // arrives.
    e.DoUnlock();
}

void UIBuilding::Upgrade() {
    if (!curItem || !curItem->e_Data) return;
    const EquipmentData& e = *curItem->e_Data;
    // A held button goes on firing after the money ran out or the maximum was reached.
    if (!e.IsUnlock() || e.IsMaxLevel() || !e.CanUpgrade()) return;
    e.DoUpgrade();
}

void UIBuilding::ShowCannotPay() const {
    if (!curItem || !curItem->e_Data) return;
    // Equipment priced in money leads to the subsidies panel through the tips manager, any other
    // to the diamond panel. This also runs when only the rank is missing, since the same button
    // shows then.
    if (curItem->e_Data->CostType == 1)
        TipsManager::Instance()->ShowUnMoney();
    else if (UI())
        UI()->OpenUI(std::string_view("UIDiamondBonus"), PanelLevel::Popup);
}

void UIBuilding::UnBuy() {
    ShowCannotPay();
}
void UIBuilding::UnUpgrade() {
    ShowCannotPay();
}

void UIBuilding::Hire() {
    b_Data->Hire();
}
void UIBuilding::Fire() {
    b_Data->Fire();
}

void UIBuilding::BuilidUpgrade() {
    const BuildingData& room = *b_Data;
    // Two outcomes share this click: a room that can rank up does so and plays its effects, and
    // any other room sends the player to the research pages.
    if (room.CanUpgrade()) {
        // Shown only with every counted equipment at maximum below the last rank.
        if (!room.CanUnlock() || room.IsMaxLevel()) return;
        room.DoUpgrade();
        // The rank is already raised by now, so it stands even when no station answers the request
        // for effects.
        if (UI()) UI()->station.PlayFVX(room);
        return;
    }
    UIManager* ui = UI();
    if (!ui) return;
    ui->OpenUI(std::string_view("UIResearchMain"), PanelLevel::Popup);
    auto page = std::make_shared<UIResearchData>();
    // Stays null for a room without a research row; the page then leaves its title and items
    // unwritten.
    page->data = GameEntry::Data()->ResearchUITable().FindQuiet(room.ID);
    ui->OpenUI(std::string_view("UIResearch"), PanelLevel::Popup, page);
    // Not bound to this panel: the finger belongs to the research page.
    GetScene().GetTimers().Start({}, kFingerDelay, [] {
        // Everything is looked up again after the delay, because the research page may have been
        // closed meanwhile; in that case no finger opens.
        UIManager* ui = GameEntry::UI();
        UIResearch* research = ui ? ui->GetUI<UIResearch>() : nullptr;
        engine::SceneObject* item = research ? research->GetItemUI() : nullptr;
        if (!item) return;
        auto finger = std::make_shared<UIFingerData>();
        finger->TargetPanel = UIResearch::Name;
        // The finger gets a path from the research panel's root and not a pointer, with an empty
        // path when none can be formed.
        finger->TargetPath = engine::ui::WidgetPath::PathOf(research->Object(), *item).value_or("");
        finger->Offset = {0.0f, -80.0f, 0.0f};
        finger->Scale = 0.7f;
        finger->ClickTimes = 1;
        finger->IsWeak = true;
        finger->MaskType = UIFingerType::None;
        ui->OpenUI(std::string_view(UIFinger::Name), PanelLevel::Top, finger);
    });
}

void UIBuilding::ChangeUpgrade(bool on) {
    // Only the toggle turning on acts; when it turns off, the other toggle's listener does the
    // switching.
    if (!on) return;
    isUpgreade = true;
    Show("UpgradeBg", true);
    Show("CaptainBg", false);
    RefreshUI();
}

void UIBuilding::ChangeCaptain(bool on) {
    if (!on) return;
    // From here on RefreshUI returns at once, so data events do not redraw the hidden upgrade
    // page.
    isUpgreade = false;
    Show("CaptainBg", true);
    Show("UpgradeBg", false);
    RefreshStaffUI();
}

void UIBuilding::OnBtnGoClick() {
    if (UI()) UI()->OpenUI(std::string_view("UIShop"), PanelLevel::Popup);
}

void UIBuilding::RefreshStaffUI() {
    if (!b_Data) return;
    const std::string& key = b_Data->ID;
    // Three states follow: no staff for this room, staff but nobody assigned, and staff with one
    // card at work. Each sets the visibility of the widgets it shares with the others, so none
    // stays over from the state before.
    if (!StaffManager::HasStaff(key)) {
        Show("NoStaff", true);
        Show("StaffEmpty", true);
        Show("CurStaff", false);
        Show("HasStaff", false);
        return;
    }
    Show("NoStaff", false);
    Show("HasStaff", true);
    // Unlike the equipment rows, these are made anew on each refresh, so the old ones go back to
    // the pool first to avoid doubles.
    RecycleCaptainRows();
    engine::SceneObject* content = Need("rtCaptainContent");
    if (content && UI())
        for (const StaffData* card : StaffManager::GetUnlockedStaff(key))
            if (CaptainItem* row = UI()->Rows().Create<CaptainItem>("CaptainItem", *content)) {
                // The callback holds this panel, which is one more reason to recycle the rows
                // before the panel goes.
                row->Init(*card, [this](const StaffData& c) { OnAssignStaffClick(c); });
                _captainItems.push_back(row);
            }
    _curStaffData = StaffManager::GetStaffDataByBuildingId(key);
    if (!_curStaffData) {
        Show("CurStaff", false);
        Show("StaffEmpty", true);
        return;
    }
    const StaffData& card = *_curStaffData;
    Show("CurStaff", true);
    Show("StaffEmpty", false);
    // The pattern includes the percent sign, so the sign takes the colour along with the number
    // and does not appear twice.
    Write("txtStaffDes",
          widgets::ReplaceStars(AsLocalization(card.JobDes),
                                std::string("<color=#70f178>") +
                                    widgets::ShortFloat(card.CurBuffValue()) + "%</color>",
                                "**%"));
    widgets::SetSprite(Need("imgStaffIcon"), AtlasType::IconAtlas_1, card.IconName);
    // The card's background is named by rarity: 3 gives Img_jzsj_card3.
    widgets::SetSprite(Need("imgStaffBg"), AtlasType::IconAtlas,
                       std::string("Img_jzsj_card") + std::to_string(card.Rarity));
    Write("txtStaffLv", std::to_string(card.CurLevel()));
}

void UIBuilding::OnAssignStaffClick(const StaffData& card) {
    if (!b_Data) return;
    // The card leaves its former room; the one working here steps aside (events included).
    StaffManager::AssignStaff(card, b_Data->ID);
    // Draws the rows and the current card again from StaffManager, which also sets _curStaffData
    // to the new holder.
    RefreshStaffUI();
}

void UIBuilding::OnStaffUnassignClick() {
    if (!_curStaffData) return;
    StaffManager::UnassignStaff(*_curStaffData);
    // Forgotten at once, so that a second tap finds nobody to unassign; the refresh below then
    // asks StaffManager again.
    _curStaffData = nullptr;
    RefreshStaffUI();
}

void UIBuilding::RecycleRows() {
    if (UI())
        for (BuildingItem* row : items) UI()->Rows().Recycle(row);
    // Emptied even without a UI to recycle into, and the selection goes too, because it points at
    // one of these rows.
    items.clear();
    curItem = nullptr;
}

void UIBuilding::RecycleCaptainRows() {
    if (UI())
        for (CaptainItem* row : _captainItems) UI()->Rows().Recycle(row);
    _captainItems.clear();
}

void UIBuilding::OnClose() {
    UIPanel::OnClose();
    UIManager* ui = UI();
    // While the UI is being torn down the pool is left alone and no event is sent.
    if (!ui || ui->TearingDown()) return;
    RecycleRows();
    RecycleCaptainRows();
    // The station drops its highlight and zooms back out.
    if (b_Data)
        Send(EventID::SelectBuild,
             {EventArg::Enum(EquipmentID::None, EnumTypeName<EquipmentID>()),
              EventArg::Enum(b_Data->GetBuildingID(), EnumTypeName<BuildingID>()), EventArg(true)});
}

void UIBuilding::DoEvent(EventID eventID, const EventArgs&) {
    switch (eventID) {
        case EventID::RefreshDataUI:
        case EventID::UnlockBuild:
        case EventID::UpgradeBuild:
        case EventID::RefreshEmployee:
            // Covers the whole upgrade page for each of these events, since a purchase can change
            // prices, ranks and buttons together.
            RefreshUI();
            break;
        case EventID::RefreshStaffUI:
            // Not tied to the chosen tab, so the captain page is kept up to date even while it is
            // hidden.
            RefreshStaffUI();
            break;
        default:
            break;
    }
}

}  // namespace game
