/*
 * Lists report records on two tabs, kind 0 for fire and 1 for police, in a fixed set of rows that
 * Refresh refills. Each row holds a copy of its record. A claim goes through RecordReport, then
 * AddReward announces the money and RefreshReport comes back to the panel's DoEvent, which redraws
 * the rows and badges from the stored records. A tap on a row opens a popup with its own copy of
 * the record.
 */
#include "game/ui/UIReport.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/time/LocalClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PanelKit.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/economy/PoliceReportData.h"
#include "game/framework/AsLocalization.h"
#include "game/framework/EventManager.h"
#include "game/framework/Util.h"
#include "game/station/CameraManager.h"
#include "game/ui/PanelAnimations.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

// The year on the device's clock. The list and the details both pass it to CaseNumber, so a record
// carries the same number in both.
int Year() {
    return engine::LocalClock::ToCivil(engine::DeviceClock().Now()).year;
}

engine::SceneObject* Child(engine::SceneObject& root, std::string_view name) {
    return root.FindChild(name);
}

// Null when either the child or the component is missing; callers test it, so a layout without
// that widget is tolerated.
template <class T>
T* ChildWidget(engine::SceneObject& root, std::string_view name) {
    engine::SceneObject* o = Child(root, name);
    return o ? o->GetComponent<T>() : nullptr;
}

void SetActive(engine::SceneObject& root, std::string_view name, bool active) {
    if (engine::SceneObject* o = Child(root, name)) o->SetActive(active);
}

// The open panel hears this event itself, so sending it is how a claim gets its row redrawn.
void SendRefresh() {
    if (EventManager* events = GameEntry::Event()) events->Send(EventID::RefreshReport);
}

void SendReward(double amount) {
    if (EventManager* events = GameEntry::Event())
        events->Send(EventID::AddReward, {EventArg(std::int32_t{1}), EventArg(amount)});
}

// The table row holds localisation keys: Result when `result` is true, otherwise Origin. A record
// without a table row gives an empty string.
std::string Localised(const RecordReport_S& record, bool result) {
    const PoliceReportData* row = RecordReport::GetRow(record);
    if (!row) return {};
    return UtilExtension::AsLocalization(result ? row->Result : row->Origin);
}

}  // namespace

// --- a line

std::string UIReportItem::Shorten(const std::string& text) {
    // Characters, not bytes: the causes are mostly Chinese.
    std::size_t chars = 0, cut = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        // In UTF-8 the bytes after a character's first have the form 10xxxxxx. Skipping them
        // counts characters: "中" is E4 B8 AD and only E4 counts.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (chars == kDescriptionLength) {
            // The first byte of the character after the limit, so the cut never splits one. If the
            // limit were 3, "abcd" would become "abc...", while "abc" would end the loop with
            // `cut` at the full size and stay unchanged.
            cut = i;
            break;
        }
        ++chars;
    }
    return cut < text.size() ? text.substr(0, cut) + "..." : text;
}

// To be called once per row: the listeners are added to those already there, so a second call
// would make each click act twice.
void UIReportItem::Bind(UIReport& panel) {
    panel_ = &panel;
    engine::SceneObject& root = Object();
    if (auto* b = ChildWidget<engine::ui::Button>(root, "btnClaim"))
        b->onClick.AddListener([this] { Claim(true); });
    if (auto* b = ChildWidget<engine::ui::Button>(root, "btnGo"))
        b->onClick.AddListener([this] { MoveTo(); });
    // The row itself is a button too, apart from the two inside it.
    if (auto* b = root.GetComponent<engine::ui::Button>())
        b->onClick.AddListener([this] { OpenDetails(); });
}

void UIReportItem::Init(const RecordReport_S& entry) {
    record = entry;
    Refresh();
}

void UIReportItem::Refresh() {
    engine::SceneObject& root = Object();
    // Everything below is drawn from the row's own copy, so it is as fresh as the last Init or
    // Claim.
    SetActive(root, "btnGo", record.IsOpen() && !record.isComplete);
    SetActive(root, "btnClaim", record.CanClaim());
    SetActive(root, "btnDone", record.isComplete);
    SetActive(root, "imgReceived", record.isComplete);
    SetActive(root, "imgNotReceived", !record.isComplete);
    if (auto* bg = root.GetComponent<engine::ui::Image>())
        bg->SetColor(record.isComplete ? getColor : engine::ui::Color::White());
    if (auto* t = ChildWidget<engine::ui::Text>(root, "txtNumber"))
        t->SetText(RecordReport::CaseNumber(record, Year()));
    if (auto* t = ChildWidget<engine::ui::Text>(root, "txtPrice")) {
        std::string price = "+";
        price += Util::Num2String(record.price);
        t->SetText(std::move(price));
    }
    if (auto* t = ChildWidget<engine::ui::Text>(root, "txtDescribe"))
        t->SetText(Shorten(Localised(record, false)));
}

// Returns what was paid, 0 when nothing was. With `isSendEvent` false it stays silent, and the
// caller has to send the reward and the refresh.
double UIReportItem::Claim(bool isSendEvent) {
    // A price of -1 pays nothing here, and the details hide the result text for the same value.
    if (record.isComplete || record.price == -1) return 0.0;
    const double paid = RecordReport::Claim(record);
    if (paid > 0) {
        // Marks this row's copy, so a second call before the next redraw returns 0 at the test
        // above.
        record.isComplete = true;
        if (isSendEvent) SendReward(paid);
    }
    // Sent even when nothing was paid, so the row is read again from the stored record.
    if (isSendEvent) SendRefresh();
    return paid;
}

void UIReportItem::MoveTo() {
    UIManager* ui = GameEntry::UI();
    if (!ui || !ui->GetUI(UIReport::Name)) {
        engine::log::Error("UIReportItem=>MoveTo 发生错误，ui为空");
        return;
    }
    DataManager* data = GameEntry::Data();
    const BuildingData* garage =
        data ? data->GetBuildingData(record.policeType == 1 ? BuildingID::PoliceGarage
                                                            : BuildingID::FireGarage)
             : nullptr;
    if (garage && !garage->Equipments.empty()) {
        std::vector<const EquipmentData*> stalls;
        // Keys without equipment data are left out, so `stalls` can end up empty even though the
        // garage lists some.
        for (const std::string& key : garage->Equipments)
            if (const EquipmentData* e = data->GetEquipmentData(std::string_view(key)))
                stalls.push_back(e);
        // The camera goes to the stall with the lowest Sequence. The sort is stable, so ties keep
        // the garage's own order: with 3, 1, 1 the second entry comes first.
        std::stable_sort(stalls.begin(), stalls.end(),
                         [](const EquipmentData* a, const EquipmentData* b) {
                             return a->Sequence < b->Sequence;
                         });
        CameraManager* camera = GameEntry::Camera();
        if (camera && !stalls.empty())
            camera->Move2Pos(camera->GetMovePosition(stalls.front()->ID), 30.0f);
    }
    // Closes the panel even when there was no garage or camera to move to.
    if (panel_) panel_->DoClose();
}

void UIReportItem::OpenDetails() {
    UIManager* ui = GameEntry::UI();
    if (!ui) return;
    auto data = std::make_shared<UIReportDetailsData>();
    // A copy, because a refresh may put another record into this row while the popup is open.
    data->record = record;
    ui->OpenUI(UIReportDetails::Name, PanelLevel::Popup, data);
}

// --- the panel

void UIReport::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    UIManager* ui = GameEntry::UI();
    engine::SceneObject* content = FindWidget("rtContent");
    if (ui && content) {
        for (int i = 0; i < kLines; ++i) {
            engine::SceneObject* row = ui->Kit().Instantiate("UIReportItem", content);
            // Stops at the first row that cannot be made. Refresh goes by items.size(), so a
            // shorter list still works.
            if (!row) break;
            auto* item = row->AddComponent<UIReportItem>();
            item->Bind(*this);
            items.push_back(item);
        }
    }
    auto wire = [this](const char* name, std::function<void()> fn) {
        if (auto* b = FindWidget<engine::ui::Button>(name)) b->onClick.AddListener(std::move(fn));
    };
    wire("btnClose", [this] { DoClose(); });
    wire("btnFire", [this] { DoFire(); });
    wire("btnPolice", [this] { DoPolice(); });
    wire("btnClaimAll", [this] { DoClainAll(); });
    // Sets policeType, which Refresh reads to choose the records, so it has to come first.
    DoSelectorFire(true);
    Refresh();
}

// Changes only the kind and the colours; the list keeps the old records until Refresh runs, which
// is why DoFire and DoPolice call both.
void UIReport::DoSelectorFire(bool value) {
    policeType = value ? 0 : 1;
    // The selected tab has a white face with black text and icon, the other the reverse.
    auto paint = [this](const char* button, const char* text, const char* icon, bool selected) {
        if (auto* b = FindWidget<engine::ui::Image>(button))
            b->SetColor(selected ? whiteColor : blackColor);
        if (auto* t = FindWidget<engine::ui::Text>(text))
            t->SetColor(selected ? blackColor : whiteColor);
        if (auto* i = FindWidget<engine::ui::Image>(icon))
            i->SetColor(selected ? blackColor : whiteColor);
    };
    paint("btnFire", "txtFire", "imgFireIcon", value);
    paint("btnPolice", "txtPolice", "imgPoliceIcon", !value);
}

void UIReport::DoFire() {
    DoSelectorFire(true);
    Refresh();
}

void UIReport::DoPolice() {
    DoSelectorFire(false);
    Refresh();
}

void UIReport::Refresh() {
    auto ready = [](int kind) {
        for (const RecordReport_S& r : RecordReport::GetRecords(kind))
            if (r.CanClaim()) return true;
        return false;
    };
    // Both badges are worked out whichever tab is open, so a claim waiting on the other tab still
    // shows.
    if (engine::SceneObject* badge = FindWidget("imgFireRed")) badge->SetActive(ready(0));
    if (engine::SceneObject* badge = FindWidget("imgPoliceRed")) badge->SetActive(ready(1));
    const std::vector<RecordReport_S> sorted = RecordReport::Sorted(policeType);
    // Records fill the rows from the top and the rest are hidden: 3 records leave rows 0 to 2
    // active. Records beyond the number of rows are not shown.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool shown = i < sorted.size();
        items[i]->Object().SetActive(shown);
        if (shown) items[i]->Init(sorted[i]);
    }
}

void UIReport::DoClainAll() {
    if (!m_HandleAble) return;
    double sum = 0;
    for (UIReportItem* item : items) {
        // Refresh keeps the active rows together at the top, so the first hidden one ends the
        // list.
        if (!item->Object().ActiveSelf()) break;
        // Silent claims, added into one reward: 100, 0 and 50 send a single 150. A refresh event
        // for each row could refill the rows in the middle of this loop.
        sum += item->Claim(false);
    }
    if (sum > 0) SendReward(sum);
    SendRefresh();
}

void UIReport::DoClose() {
    // A second close request stops here, whether it comes from the button or from MoveTo.
    if (!TakeHandle()) return;
    UIManager* ui = GameEntry::UI();
    if (ui) ui->CloseUI(Name);
}

void UIReport::DoEvent(EventID eventID, const EventArgs& args) {
    UIPanel::DoEvent(eventID, args);
    if (eventID == EventID::RefreshReport) Refresh();
}

void UIReport::OnClose() {
    for (UIReportItem* item : items)
        if (auto* b = ChildWidget<engine::ui::Button>(item->Object(), "btnClaim"))
            b->onClick.RemoveAllListeners();
    for (const char* name : {"btnClose", "btnFire", "btnPolice", "btnClaimAll"})
        if (auto* b = FindWidget<engine::ui::Button>(name)) b->onClick.RemoveAllListeners();
    // These are plain pointers to rows under the panel's content, dropped before the base class
    // closes the panel.
    items.clear();
    UIPanel::OnClose();
}

// --- the details

void UIReportDetails::OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnOpen(data);
    const RecordReport_S& record = mData().record;
    if (auto* t = FindWidget<engine::ui::Text>("txtNumber"))
        t->SetText(RecordReport::CaseNumber(record, Year()));
    if (auto* t = FindWidget<engine::ui::Text>("txtOrigin")) t->SetText(Localised(record, false));
    if (auto* t = FindWidget<engine::ui::Text>("txtResult")) {
        t->SetText(Localised(record, true));
        // Hidden while the price is -1, the value Claim refuses to pay.
        t->Object().SetActive(record.price != -1);
    }
    if (engine::SceneObject* stamp = FindWidget("imgComplete")) stamp->SetActive(record.isComplete);
    if (auto* b = FindWidget<engine::ui::Button>("btnClose")) {
        // OnOpen can run again on the same panel; without this each opening would add another
        // close listener.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([this] { DoClose(); });
    }
    engine::SceneObject* mask = FindWidget("imgMask");
    engine::SceneObject* bg = FindWidget("transBg");
    // The animation needs both objects; if one is missing, the popup simply appears without it.
    if (mask && bg) PanelAnimations::DoScaleWithMask(*mask, *bg, 0.8f);
}

void UIReportDetails::DoClose() {
    if (!TakeHandle()) return;
    if (UIManager* ui = GameEntry::UI()) ui->CloseUI(Name);
}

}  // namespace game
