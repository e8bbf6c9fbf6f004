/*
 * Drives the panel of one room, with an upgrade page (equipment rows, prices, information lines,
 * workers) and a captain page (staff cards). Opening picks the room into b_Data, and the refresh
 * methods then rebuild the visible page from that room and from curItem, the selected row. Button
 * handlers run an action, keep its answer in lastAnswer and leave most redrawing to the bus events
 * that reach DoEvent. Rows come from the UI manager's pool and go back to it when the room changes
 * or the panel closes. isUpgreade tells which page is showing and blocks RefreshUI on the captain
 * page.
 */
#include "game/ui/UIBuilding.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widget.h"
#include "game/actions/BuildingActions.h"
#include "game/actions/EquipmentActions.h"
#include "game/actions/StaffActions.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/economy/InComeManager.h"
#include "game/economy/StaffManager.h"
#include "game/framework/AsLocalization.h"
#include "game/framework/EventManager.h"
#include "game/framework/Util.h"
#include "game/simulation/InteractionManager.h"
#include "game/ui/BuildingItem.h"
#include "game/ui/PanelAnimations.h"
#include "game/ui/Refusals.h"
#include "game/ui/TipsManager.h"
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
    // The number looked for in the equipment's Messages. RefreshMessage switches on the same
    // numbers, so a new line here needs its own case there, or its box shows with empty texts.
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

// Buttons are bound on init only. Their handlers read b_Data and curItem at the moment of the
// click, so a change of room needs no new binding.
void UIBuilding::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    BindButtons();
}

void UIBuilding::OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnOpen(data);
    // An unknown room is logged and leaves b_Data and the rows as they were.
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

// Switches the panel to another room. The rows must go back first: RefreshItem builds a list only
// when items is empty, and would otherwise keep refreshing the former room's rows.
void UIBuilding::OpenRoom(const BuildingData& room) {
    RecycleRows();
    RecycleCaptainRows();
    b_Data = &room;
    curItem = nullptr;
    _curStaffData = nullptr;
    // Must be set before RefreshUI below, which returns at once while the captain page is marked
    // as showing.
    isUpgreade = true;
    if (auto* tog = Need<engine::ui::Toggle>("togUpgrade")) tog->SetIsOn(true, false);
    if (auto* tog = Need<engine::ui::Toggle>("togCaptain")) tog->SetIsOn(false, false);
    Show("UpgradeBg", true);
    Show("CaptainBg", false);
    RefreshUI();
    // The same flag decides whether RefreshEmployee shows the worker box, so the panel's end
    // position follows its content: -200 with the box, -272 without.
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
    // The panel closes only when the move has completed, so the guard keeps a second tap from
    // starting another move and another close.
    if (!TakeHandle()) return;
    engine::SceneObject* bg = Need("Bg");
    if (!bg) {
        CloseSelf();
        return;
    }
    PanelAnimations::DoMoveUpBack(*bg).OnComplete([this] { CloseSelf(); });
}

// Redraws the upgrade page. RefreshItem comes first because on a fresh room it chooses curItem,
// which RefreshBuildUI and RefreshMessage read.
void UIBuilding::RefreshUI() {
    if (!isUpgreade || !b_Data) return;
    RefreshItem();
    RefreshBuildUI();
    RefreshMessage();
    RefreshEmployee();
}

void UIBuilding::RefreshItem() {
    // Existing rows are refreshed in place, which keeps the player's selection across the many
    // data events; the list is built only once per room.
    if (!items.empty()) {
        for (BuildingItem* row : items) row->RefreshUI();
        if (curItem) curItem->Selected();
        return;
    }
    DataManager& data = *GameEntry::Data();
    std::vector<const EquipmentData*> list;
    // Keys without equipment data are skipped, so the list may be shorter than the room's
    // Equipments.
    for (const std::string& key : b_Data->Equipments)
        if (const EquipmentData* e = data.GetEquipmentData(std::string_view(key)))
            list.push_back(e);
    // Stable, so equal Sequence values keep the room's own order: entries A, B, C with 2, 1, 2
    // come out as B, A, C.
    std::stable_sort(list.begin(), list.end(), [](const EquipmentData* a, const EquipmentData* b) {
        return a->Sequence < b->Sequence;
    });
    engine::SceneObject* content = Need("rtUpgradeContent");
    if (!content || !UI()) return;
    for (const EquipmentData* e : list)
        if (BuildingItem* row = UI()->Rows().Create<BuildingItem>("BuildingItem", *content)) {
            row->Init(*e);
            items.push_back(row);
        }
    // With no row made curItem stays null, and RefreshMessage then leaves the details untouched.
    if (items.empty()) return;
    curItem = items.front();
    curItem->Selected();
    widgets::SetSprite(Need("ImaIcom"), AtlasType::IconAtlas, curItem->e_Data->Icon);
    SendSelectBuild(curItem, false);
}

// Tells the listeners which equipment and room are selected. Without a row, or when the
// equipment's rank is not reached, the id is None while the room is still named. b_Data must be
// set, since it is dereferenced unchecked.
void UIBuilding::SendSelectBuild(const BuildingItem* row, bool deselect) const {
    EquipmentID id = EquipmentID::None;
    if (row && row->e_Data && row->e_Data->IsUnlockRank()) id = row->e_Data->GetEquipmentID();
    Send(EventID::SelectBuild,
         {EventArg::Enum(id, EnumTypeName<EquipmentID>()),
          EventArg::Enum(b_Data->GetBuildingID(), EnumTypeName<BuildingID>()), EventArg(deselect)});
}

void UIBuilding::RefreshBuildUI() {
    const BuildingData& room = *b_Data;
    Write("texBuildNames", AsLocalization(room.ID));
    Write("texUpgradeLevel", LevelWord(room.CurLevel()));
    // All three groups are hidden first, so that exactly one, or none at level 3, is shown by the
    // branches below.
    for (const char* group : {"rtProgress", "rtUnUpgrade", "rtUpgrade"}) Show(group, false);
    // CanUnlock decides between the rank button and the progress bar; within it, CanUpgrade
    // decides between the working button and its grey look.
    if (room.CanUnlock()) {
        if (room.CurLevel() == 3) return;
        if (room.CanUpgrade()) {
            Show("rtUpgrade", true);
        } else {
            Show("rtUnUpgrade", true);
            Write("texUnUpgrade",
                  NeedRank(curItem && curItem->e_Data ? curItem->e_Data->UnlockRank : 0));
        }
        return;
    }
    Show("rtProgress", true);
    const float rate = room.GetRate();
    Fill("imaLevel_F", rate);
    // The cast cuts off the fraction, so a rate of 0.999 reads 99% and 100% appears only when the
    // rate reaches 1.
    Write("texUpgradeLevelRate", std::to_string(static_cast<int>(rate * 100.0f)) + "%");
}

void UIBuilding::RefreshMessage() {
    if (!curItem || !curItem->e_Data) return;
    const EquipmentData& e = *curItem->e_Data;
    const BuildingData& room = *b_Data;
    Write("texDes", AsLocalization(e.Des));
    Write("texEquipName", AsLocalization(e.Name));
    Write("texEquipLevel", LevelWord(e.IsUnlock() ? e.CurLevel() : 0));
    // The price buttons are hidden by scale, not by deactivating them, and the chosen one is
    // scaled back to 1 further down.
    for (const char* b : kPriceButtons) widgets::SetScale(Need(b), 0.0f);
    // The button is the action's answer: the one that works, or its grey look.
    const bool money = e.CostType == 1;
    // Three questions pick the name: unlocked or not, CostType 1 (money) or another (diamond), and
    // whether the action passes. Unlocked equipment with CostType 1 whose upgrade is refused gets
    // btnUnUpgradeMoney, unless the reason is maxLevel, which gives the badge whatever the
    // currency.
    const char* shown = nullptr;
    if (e.IsUnlock()) {
        const actions::Check check = actions::UpgradeEquipment(e).Query();
        if (check.Refused() && std::string_view(check.reason) == "maxLevel")
            shown = "btnMaxLevel";
        else
            shown = money ? (check.Ok() ? "btnUpgradeMoney" : "btnUnUpgradeMoney")
                          : (check.Ok() ? "btnUpgradeDiamond" : "btnUnUpgradeDiamond");
    } else {
        const bool ok = actions::UnlockEquipment(e).Query().Ok();
        shown = money ? (ok ? "btnBuyMoney" : "btnUnBuyMoney")
                      : (ok ? "btnBuyDiamond" : "btnUnBuyDiamond");
    }
    if (engine::SceneObject* button = Need(shown)) {
        widgets::SetScale(button, 1.0f);
        // The badge gets no price. The other eight take theirs from GetUpgradePrice, the buy
        // buttons included.
        if (std::string_view(shown) != "btnMaxLevel")
            widgets::SetText(widgets::Find(*button, "texPrice", Owner()),
                             UtilExtension::float2String(e.GetUpgradePrice()));
    }
    // Hidden before the rank check, so that lines of the previously selected equipment do not stay
    // beside the rank message.
    for (const InfoLine& line : kInfoLines) Show(line.box, false);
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
                added = e.IsUnlock() ? "" : "+ 1";
                break;
            case 1:
                value = widgets::OneDecimal(InteractionManager::GetInteractionTime(room));
                // A change of zero leaves the added text empty, and LayoutMessageBar then adds no
                // width for it. The money and income lines below follow the same rule.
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
    // Refreshes can follow one another quickly; cancelling the pending timer leaves one layout,
    // run after the last of them.
    timers.Cancel(layoutTimer_);
    // The delay is multiplied by the time scale: at a scale of 2 the timer is given 0.08 instead
    // of 0.04.
    layoutTimer_ = timers.Start(Id(), 0.04 * GetScene().GetClock().TimeScale(),
                                [this] { LayoutMessageBar(); });
}

void UIBuilding::LayoutMessageBar() {
    for (const InfoLine& line : kInfoLines) {
        engine::SceneObject* box = Need(line.box);
        auto* value = Need<engine::ui::Text>(line.value);
        auto* added = Need<engine::ui::Text>(line.added);
        if (!box || !value || !added) continue;
        // The box is as wide as the value plus 32, plus the added text if there is one: a value of
        // 60 and an added text of 25 give 117, and without the added text 92.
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
    // The working and the grey hire button share one answer, so one of them shows at a time. Both
    // carry the same price.
    const bool canHire = actions::HireWorker(room).Query().Ok();
    Show("btnHire", canHire);
    Show("btnUnHire", !canHire);
    const std::string price = UtilExtension::float2String(room.RecruitPrice);
    Write("texHirePrice", price);
    Write("texUnHirePrice", price);
}

// Makes the row the current one and redraws. curItem is set before RefreshUI so that the details
// and prices are the new row's; the selection is announced last, after the panel already shows it.
// A null row or one without data changes nothing.
void UIBuilding::SelectItem(BuildingItem* row) {
    if (!row || !row->e_Data) return;
    curItem = row;
    widgets::SetSprite(Need("ImaIcom"), AtlasType::IconAtlas, row->e_Data->Icon);
    RefreshUI();
    row->Selected();
    SendSelectBuild(row, false);
}

// An unknown key makes GetItem return null, which the other overload ignores.
void UIBuilding::SelectItem(std::string_view equipmentKey) {
    SelectItem(GetItem(equipmentKey));
}

BuildingItem* UIBuilding::GetItem(std::string_view equipmentKey) const {
    for (BuildingItem* row : items)
        if (row->e_Data && row->e_Data->ID == equipmentKey) return row;
    return nullptr;
}

// The buy and upgrade buttons show only while their action passes; a stale tap, or a held
// button firing on after the money ran out or the maximum was reached, is answered by the
// action and changes nothing.
void UIBuilding::Buy() {
    if (!curItem || !curItem->e_Data) return;
    lastAnswer = actions::UnlockEquipment(*curItem->e_Data).Execute();
}

void UIBuilding::Upgrade() {
    if (!curItem || !curItem->e_Data) return;
    lastAnswer = actions::UpgradeEquipment(*curItem->e_Data).Execute();
}

// The grey price buttons: the action's refusal (the subsidy or the diamond bonus).
void UIBuilding::UnBuy() {
    if (!curItem || !curItem->e_Data) return;
    // The action is executed again instead of relying on the grey look, so the answer reflects the
    // state at the tap and not at the last refresh.
    lastAnswer = actions::UnlockEquipment(*curItem->e_Data).Execute();
    ShowRefusal(lastAnswer.check);
}
void UIBuilding::UnUpgrade() {
    if (!curItem || !curItem->e_Data) return;
    lastAnswer = actions::UpgradeEquipment(*curItem->e_Data).Execute();
    ShowRefusal(lastAnswer.check);
}

// The maximum-level badge does nothing; its answer is kept all the same.
void UIBuilding::MaxLevel() {
    if (!curItem || !curItem->e_Data) return;
    lastAnswer = actions::Result{actions::UpgradeEquipment(*curItem->e_Data).Query()};
}

void UIBuilding::Hire() {
    if (!b_Data) return;
    lastAnswer = actions::HireWorker(*b_Data).Execute();
    ShowRefusal(lastAnswer.check);
}
void UIBuilding::UnHire() {
    if (!b_Data) return;
    // The grey hire button does nothing; its answer is kept all the same.
    lastAnswer = actions::Result{actions::HireWorker(*b_Data).Query()};
}
void UIBuilding::Fire() {
    if (!b_Data) return;
    lastAnswer = actions::DismissWorker(*b_Data).Execute();
    ShowRefusal(lastAnswer.check);
}

// The rank button and its grey look: the rank-up, or the research it still needs.
void UIBuilding::BuilidUpgrade() {
    if (!b_Data) return;
    const BuildingData& room = *b_Data;
    lastAnswer = actions::RankUpRoom(room).Execute();
    // The effect plays only when the rank-up went through; the check goes to ShowRefusal either
    // way.
    if (lastAnswer.done && UI()) UI()->station.PlayFVX(room);
    ShowRefusal(lastAnswer.check);
}

void UIBuilding::ChangeUpgrade(bool on) {
    // A toggle also reports being switched off. Only the one switched on changes the page, so that
    // the two handlers do not undo each other.
    if (!on) return;
    isUpgreade = true;
    Show("UpgradeBg", true);
    Show("CaptainBg", false);
    RefreshUI();
}

void UIBuilding::ChangeCaptain(bool on) {
    if (!on) return;
    // From here on RefreshUI ignores data events; ChangeUpgrade refreshes everything when the
    // player returns to that page.
    isUpgreade = false;
    Show("CaptainBg", true);
    Show("UpgradeBg", false);
    RefreshStaffUI();
}

void UIBuilding::OnBtnGoClick() {
    if (UI()) UI()->OpenUI(std::string_view("UIShop"), PanelLevel::Popup);
}

// Redraws the captain page, which has two kinds of empty: NoStaff when HasStaff finds none for the
// room, and StaffEmpty alone when cards can be listed but none works here.
void UIBuilding::RefreshStaffUI() {
    if (!b_Data) return;
    const std::string& key = b_Data->ID;
    if (!StaffManager::HasStaff(key)) {
        Show("NoStaff", true);
        Show("StaffEmpty", true);
        Show("CurStaff", false);
        Show("HasStaff", false);
        return;
    }
    Show("NoStaff", false);
    Show("HasStaff", true);
    // Unlike the equipment rows, the cards are rebuilt on each refresh, so the old ones must go
    // back first or they would pile up.
    RecycleCaptainRows();
    engine::SceneObject* content = Need("rtCaptainContent");
    if (content && UI())
        for (const StaffData* card : StaffManager::GetUnlockedStaff(key))
            if (CaptainItem* row = UI()->Rows().Create<CaptainItem>("CaptainItem", *content)) {
                // A tap on a card comes back through this callback to OnAssignStaffClick, which
                // assigns it and redraws the page.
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
    // The percent sign belongs to the replaced mark "**%", so the number and its sign are coloured
    // together: a buff written as 15 becomes a green "15%".
    Write("txtStaffDes",
          widgets::ReplaceStars(AsLocalization(card.JobDes),
                                std::string("<color=#70f178>") +
                                    widgets::ShortFloat(card.CurBuffValue()) + "%</color>",
                                "**%"));
    widgets::SetSprite(Need("imgStaffIcon"), AtlasType::IconAtlas_1, card.IconName);
    // The card's rarity is the sprite name's suffix: rarity 3 asks for Img_jzsj_card3.
    widgets::SetSprite(Need("imgStaffBg"), AtlasType::IconAtlas,
                       std::string("Img_jzsj_card") + std::to_string(card.Rarity));
    Write("txtStaffLv", std::to_string(card.CurLevel()));
}

void UIBuilding::OnAssignStaffClick(const StaffData& card) {
    if (!b_Data) return;
    // The card leaves its former room; the one working here steps aside (events included).
    lastAnswer = actions::AssignStaff(card, b_Data->ID).Execute();
    RefreshStaffUI();
}

void UIBuilding::OnStaffUnassignClick() {
    if (!_curStaffData) return;
    lastAnswer = actions::UnassignStaff(*_curStaffData).Execute();
    // RefreshStaffUI sets this again only if it gets as far as its lookup. Clearing it first keeps
    // a later click from unassigning the same card twice.
    _curStaffData = nullptr;
    RefreshStaffUI();
}

// Gives the rows back to the pool. curItem points at one of them, so it is dropped as well; the
// list is cleared even without a UI, when nothing can be given back.
void UIBuilding::RecycleRows() {
    if (UI())
        for (BuildingItem* row : items) UI()->Rows().Recycle(row);
    items.clear();
    curItem = nullptr;
}

void UIBuilding::RecycleCaptainRows() {
    if (UI())
        for (CaptainItem* row : _captainItems) UI()->Rows().Recycle(row);
    _captainItems.clear();
}

void UIBuilding::OnClose() {
    // The base goes first and unsubscribes the panel, so the SelectBuild sent below does not come
    // back to it.
    UIPanel::OnClose();
    UIManager* ui = UI();
    // While the UI is being torn down, no rows are returned to its pool and no event is sent.
    if (!ui || ui->TearingDown()) return;
    RecycleRows();
    RecycleCaptainRows();
    // The station drops its highlight and zooms back out.
    if (b_Data)
        Send(EventID::SelectBuild,
             {EventArg::Enum(EquipmentID::None, EnumTypeName<EquipmentID>()),
              EventArg::Enum(b_Data->GetBuildingID(), EnumTypeName<BuildingID>()), EventArg(true)});
}

// Reached only while the panel is active, as the base filters hidden ones. The first four events
// redraw the upgrade page and have no effect while the captain page shows; RefreshStaffUI has no
// such check and rebuilds the cards on either page.
void UIBuilding::DoEvent(EventID eventID, const EventArgs&) {
    switch (eventID) {
        case EventID::RefreshDataUI:
        case EventID::UnlockBuild:
        case EventID::UpgradeBuild:
        case EventID::RefreshEmployee:
            RefreshUI();
            break;
        case EventID::RefreshStaffUI:
            RefreshStaffUI();
            break;
        default:
            break;
    }
}

}  // namespace game
