/*
 * Runs the combat drill's screens over the state held by CombatManager. The level list opens a
 * level's pop-up, which opens the line-up picker; a start that passes opens the loading panel,
 * whose timer begins the fight, and the same panel with policeTask false leads back to the list.
 * The panels hold little state of their own: they read the drill when they open or refresh, and
 * the picker changes the line-up through player actions. List and picker rows come from the UI
 * manager's pool and have to be recycled on close.
 */
#include "game/ui/CombatPanels.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/time/Timers.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PanelKit.h"
#include "game/actions/CombatActions.h"
#include "game/core/GameEntry.h"
#include "game/core/PanelLevel.h"
#include "game/economy/CombatData.h"
#include "game/economy/DataManager.h"
#include "game/economy/StaffData.h"
#include "game/economy/StaffManager.h"
#include "game/framework/AsLocalization.h"
#include "game/framework/EventManager.h"
#include "game/framework/Util.h"
#include "game/progression/CombatManager.h"
#include "game/simulation/StaffNPC.h"
#include "game/station/CameraManager.h"
#include "game/ui/PanelAnimations.h"
#include "game/ui/Refusals.h"
#include "game/ui/TitlePanel.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

// Indexed through DangerIndex, whose upper clamp of 4 has to match the number of entries here.
constexpr const char* kDangerColors[] = {"#45B562", "#4590F2", "#F29A38", "#E0524A"};

// Danger 3 gives index 2, and 7 is clamped to 4 and gives index 3, so the colour table is never
// read out of range.
int DangerIndex(int danger) {
    return std::clamp(danger, 1, 4) - 1;
}

void SetTextColor(engine::SceneObject* o, const char* hex) {
    if (!o) return;
    auto* text = o->GetComponent<engine::ui::Text>();
    // A hex string that does not parse leaves the text's colour as it was.
    if (auto color = engine::ui::Color::FromHex(hex); text && color) text->SetColor(*color);
}

// A reward group: the kind's icon and what it shows.
void WriteReward(engine::SceneObject* group, const CombatData& row, std::string_view owner) {
    if (!group) return;
    widgets::SetSprite(widgets::Find(*group, "imgAward", owner), AtlasType::UIAtlas,
                       CombatManager::RewardIcon(row.Reward));
    widgets::SetText(widgets::Find(*group, "texAward", owner), RewardText(row));
}

// The reward group or, for the tenth level, the final-reward group, filled from the row.
void ShowRewards(engine::SceneObject* award, engine::SceneObject* finalAward, const CombatData& row,
                 bool showAward, bool isFinal, std::string_view owner) {
    // At most one of the two groups is visible, and isFinal wins over showAward. The group chosen
    // by isFinal is filled even while hidden.
    widgets::SetActive(award, showAward && !isFinal);
    widgets::SetActive(finalAward, isFinal);
    WriteReward(isFinal ? finalAward : award, row, owner);
}

// The clamp keeps the result at two characters: 7 gives "07" and 125 gives "99".
std::string TwoDigits(long v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02ld", std::clamp(v, 0L, 99L));
    return buf;
}

// May be null, so callers test the result before using it.
CombatManager* Drill() {
    return GameEntry::Combat();
}

void SendCombatRefresh(bool on) {
    if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::RefreshCombat, {EventArg(on)});
}

}  // namespace

const char* DangerKey(int danger) {
    switch (danger) {
        case 1:
            return "简单";
        case 2:
            return "中等";
        case 3:
            return "困难";
        default:
            return "极难";
    }
}

const char* DangerText(int danger) {
    switch (danger) {
        case 1:
            return "Moderate";
        case 2:
            return "Medium";
        case 3:
            return "High";
        default:
            return "Extreme";
    }
}

const char* DangerColor(int danger) {
    return kDangerColors[DangerIndex(danger)];
}

std::string RewardText(const CombatData& row) {
    // Kinds 1 to 3 show the row's multiple, so a multiple of 2 reads "x2"; other kinds show the
    // computed amount.
    if (row.Reward >= 1 && row.Reward <= 3) {
        // Appended rather than prepended: GCC 12 at -O3 takes the prepend for an overflow.
        std::string text = "x";
        text += std::to_string(row.multiple);
        return text;
    }
    return Util::Num2String(CombatManager::RewardAmount(row));
}

// --- CombatItemUI -----------------------------------------------------------------------------

engine::SceneObject* CombatItemUI::Find(const char* name) const {
    return widgets::Find(Object(), name, kClassName);
}

void CombatItemUI::Awake() {
    PoolObj::Awake();
    // Bound once per pooled row. The handler reads c_Data and level at the tap, so it follows
    // whatever Init wrote last.
    widgets::OnClick(&Object(), [this] { OpenCombatPopup(); });
}

void CombatItemUI::Init(const CombatData& row, int lvl) {
    c_Data = &row;
    level = lvl;
    // Without a drill the first level counts as the current one.
    const int cur = Drill() ? Drill()->CurLevel() : 0;
    std::string title = "Level ";
    title += std::to_string(level + 1);
    widgets::SetText(Find("texLevel"), std::move(title));
    widgets::SetText(Find("texStrength"), std::to_string(row.Strength));
    widgets::SetText(Find("texDanger"), UtilExtension::AsLocalization(DangerKey(row.Danger)));
    SetTextColor(Find("texDanger"), DangerColor(row.Danger));
    // With CurLevel 3, rows 0 to 2 are ticked and hide their reward, row 3 is highlighted, and
    // rows 4 to 9 are locked but still show theirs. Row 9 shows the final group whatever the
    // progress.
    ShowRewards(Find("rtAward"), Find("rtFinalAward"), row, level >= cur, level == 9, kClassName);
    widgets::SetActive(Find("imgComplete"), level < cur);
    widgets::SetActive(Find("imgLock"), level > cur);
    widgets::SetSprite(&Object(), AtlasType::UIAtlas,
                       level == cur ? "Img_dz_row_now" : "Img_dz_row");
}

void CombatItemUI::OpenCombatPopup() {
    UIManager* ui = GameEntry::UI();
    // c_Data is null once the row has gone back to the pool.
    if (!ui || !c_Data) return;
    UIBase::PlayButtonSound();
    auto data = std::make_shared<UICombatPopupData>();
    data->_level = level;
    data->_data = c_Data;
    ui->OpenUI(std::string_view(UICombatPopup::Name), PanelLevel::Popup, data);
}

void CombatItemUI::OnRecycle() {
    PoolObj::OnRecycle();
    c_Data = nullptr;
}

// --- UICombat ---------------------------------------------------------------------------------

void UICombat::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    // OnClose makes the matching call with the last argument false, so the two have to stay
    // paired.
    titlepanel::CoverHud(true, false, true);
    ready = false;
    engine::SceneObject* mask = Need("Mask");
    engine::SceneObject* bg = Need("Bg");
    // Without the mask or background there is no animation to call back, so ready is set at once;
    // otherwise the close button would never respond.
    if (mask && bg)
        PanelAnimations::DoMoveUpWithMask(*mask, *bg, 0.4f, [this] { ready = true; });
    else
        ready = true;
    Bind("btnClose", [this] { OnCloseClick(); });
    RefreshUI();
}

void UICombat::RefreshUI() {
    CombatManager* combat = Drill();
    UIManager* ui = GameEntry::UI();
    if (!combat || !ui) return;
    const bool complete = combat->IsCompeteCombat();
    Show("rtComplete", complete);
    Show("rtCombat", !complete);
    Write("texMedal1", std::to_string(combat->MedalCount()));
    Write("texMedal2", std::to_string(combat->MedalCount()));
    // The old rows go back to the pool first, so a second refresh does not list the levels twice.
    RecycleItems();
    engine::SceneObject* content = Need("rtContent");
    if (!content) return;
    int level = 0;
    for (const CombatData* row : combat->TierRows()) {
        if (CombatItemUI* item = ui->Rows().Create<CombatItemUI>("CombatItemUI", *content)) {
            item->Init(*row, level);
            items.push_back(item);
        }
        // Counted even when no row could be created, so each later row keeps its own place in the
        // tier.
        ++level;
    }
    // Writes the remaining time now, so the fresh panel does not show the template's text until
    // the next update.
    Update(0.0f);
}

void UICombat::Update(float) {
    CombatManager* combat = Drill();
    if (!combat) return;
    // LimitTimes is split as seconds: 5430 gives "01h30m". A negative rest is shown as "00h00m",
    // and the hours stop at 99.
    const long left = std::max(0L, static_cast<long>(combat->LimitTimes));
    const std::string text = TwoDigits(left / 3600) + "h" + TwoDigits(left / 60 % 60) + "m";
    Write("texTime1", text);
    Write("texTime2", text);
}

void UICombat::OnCloseClick() {
    // ready is tested first, so a tap during the slide returns before TakeHandle is called.
    if (!ready || !TakeHandle()) return;
    PlayButtonSound();
    HideWithMaskThenClose();
}

// The pointers are forgotten even without a UI manager, so items never refers to rows that are no
// longer this panel's.
void UICombat::RecycleItems() {
    if (UIManager* ui = GameEntry::UI())
        for (CombatItemUI* item : items) ui->Rows().Recycle(item);
    items.clear();
}

void UICombat::OnClose() {
    UIPanel::OnClose();
    UIManager* ui = GameEntry::UI();
    // During teardown the rows and the HUD are left alone; only the base class's closing runs.
    if (!ui || ui->TearingDown()) return;
    RecycleItems();
    titlepanel::CoverHud(true, false, false);
}

// --- UICombatPopup ----------------------------------------------------------------------------

void UICombatPopup::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    engine::SceneObject* mask = Need("Mask");
    engine::SceneObject* bg = Need("Bg");
    if (mask && bg) PanelAnimations::DoScaleWithMask(*mask, *bg, 0.8f);
    Bind("btnClose", [this] { OnCloseClick(); });
    Bind("btnStart", [this] { OnStartClick(); });
    const int lvl = mData()._level;
    CombatManager* combat = Drill();
    Write("texTitle", UtilExtension::AsLocalization("对战系统标题") + " - " +
                          UtilExtension::AsLocalization("等级") + " " + std::to_string(lvl + 1));
    // Only the level to fight now starts; the others show what they offer.
    Show("btnStart", combat && lvl == combat->CurLevel() && !combat->IsCompeteCombat());
    const CombatData* row = mData()._data;
    // The title and buttons are already set by now, so a pop-up without a row can still be closed.
    if (!row) return;
    Write("texStrength", std::to_string(row->Strength));
    Write("texDanger", DangerText(row->Danger));
    SetTextColor(Need("texDanger"), DangerColor(row->Danger));
    Write("texCaptains", std::to_string(row->StaffLimit));
    ShowRewards(Need("rtAward"), Need("rtFinalAward"), *row, true, lvl == 9, Owner());
}

void UICombatPopup::OnStartClick() {
    CombatManager* combat = Drill();
    UIManager* ui = GameEntry::UI();
    // m_HandleAble is only read, not taken, because this pop-up stays open: the picker hides it
    // and shows it again on its way back.
    if (!combat || !ui || !m_HandleAble) return;
    // The button's visibility was decided in OnInit, so the same conditions are tested again at
    // the tap in case the drill has moved on.
    if (mData()._level != combat->CurLevel() || combat->IsCompeteCombat()) return;
    PlayButtonSound();
    ui->OpenUI(std::string_view(UICombatChose::Name), PanelLevel::Popup);
}

void UICombatPopup::OnCloseClick() {
    if (!TakeHandle()) return;
    PlayButtonSound();
    HideWithMaskThenClose();
}

// --- CombatItem -------------------------------------------------------------------------------

engine::SceneObject* CombatItem::Find(const char* name) const {
    return widgets::Find(Object(), name, kClassName);
}

void CombatItem::Awake() {
    PoolObj::Awake();
    widgets::OnClick(&Object(), [this] { OnClick(); });
}

void CombatItem::Init(const StaffData& card, UICombatChose& picker) {
    s_Data = &card;
    ui = &picker;
    // The frame sprites run from 1 to 4, so a rarity of 6 uses "Img_dz_card4".
    widgets::SetSprite(&Object(), AtlasType::UIAtlas,
                       "Img_dz_card" + std::to_string(std::clamp(card.Rarity, 1, 4)));
    widgets::SetSprite(Find("imgIcon"), AtlasType::IconAtlas_1, card.IconName);
    widgets::SetText(Find("texLevel"),
                     UtilExtension::AsLocalization("等级缩写") + std::to_string(card.CurLevel()));
    widgets::SetText(Find("texStrength"), widgets::OneDecimal(card.CurStrength()));
    // A reused card may still carry its old mark. RefreshLineup sets the real one once the list is
    // built.
    SetSelected(false);
}

void CombatItem::SetSelected(bool on) {
    widgets::SetActive(Find("imgSelect"), on);
}

void CombatItem::OnClick() {
    // Both pointers are cleared on recycling, so a card in the pool cannot reach a closed picker.
    if (s_Data && ui) ui->Select(*s_Data);
}

void CombatItem::OnRecycle() {
    PoolObj::OnRecycle();
    s_Data = nullptr;
    ui = nullptr;
}

// --- UICombatChose ----------------------------------------------------------------------------

void UICombatChose::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    if (engine::SceneObject* mask = Need("Mask")) PanelAnimations::DoExcessive(*mask);
    Bind("btnClose", [this] { OnCloseClick(); });
    Bind("btnStart", [this] { OnStartClick(); });
    UIManager* ui = GameEntry::UI();
    engine::SceneObject* content = Need("rtContent");
    if (ui && content) {
        std::vector<const StaffData*> cards = StaffManager::GetAllUnlockStaffDatas();
        // Strongest first; the stable sort leaves cards of equal strength in the order they were
        // handed over.
        std::stable_sort(cards.begin(), cards.end(), [](const StaffData* a, const StaffData* b) {
            return a->CurStrength() > b->CurStrength();
        });
        for (const StaffData* card : cards)
            if (CombatItem* item = ui->Rows().Create<CombatItem>("CombatItem", *content)) {
                item->Init(*card, *this);
                items.push_back(item);
            }
    }
    if (CombatManager* combat = Drill())
        Write("texEnemyStrength", std::to_string(combat->EnemyStrength()));
    // Has to run before the walkers are hidden and before RefreshLineup, which both go through the
    // lists filled here.
    FindSeats();
    // The list and the level's pop-up step aside for the range's view; the picker's close brings
    // them back.
    if (ui) {
        ui->HideUI(std::string_view(UICombat::Name));
        ui->HideUI(std::string_view(UICombatPopup::Name));
    }
    // The walkers wait hidden until a card is seated.
    for (StaffNPC* npc : npcs) npc->Object().SetActive(false);
    if (CameraManager* camera = GameEntry::Camera()) camera->EnableCombatCamera(true);
    RefreshLineup();
    SendCombatRefresh(true);
}

// Collects the seats by number from 1 and stops at the first number lacking its marker or its
// walker: with seats 1 to 4 and 6, only four are found. roles and npcs therefore have equal length
// and share an index. Without "CombatSeats" both stay empty, and the cards and strengths still
// work.
void UICombatChose::FindSeats() {
    roles.clear();
    npcs.clear();
    engine::SceneObject* row = GetScene().Find("CombatSeats");
    if (!row) return;
    for (int i = 1;; ++i) {
        const std::string n = std::to_string(i);
        engine::SceneObject* role = row->FindChild("Seat_" + n);
        engine::SceneObject* npc = row->FindChild("SeatNpc_" + n);
        StaffNPC* walker = npc ? npc->GetComponent<StaffNPC>() : nullptr;
        if (!role || !walker) break;
        roles.push_back(role);
        npcs.push_back(walker);
    }
}

void UICombatChose::RefreshLineup() {
    CombatManager* combat = Drill();
    if (!combat) return;
    // A negative limit becomes 0 before the cast, which would otherwise turn it into a huge
    // unsigned number.
    const std::size_t limit = static_cast<std::size_t>(std::max(0, combat->StaffLimit()));
    const std::size_t chosen = combat->curStaffDatas.size();
    // Seat i: its marker while free, else the walker figure of the card seated on it.
    for (std::size_t i = 0; i < roles.size(); ++i) roles[i]->SetActive(i < limit && i >= chosen);
    // With five seats, a limit of 3 and one card chosen, seat 0 shows its walker, seats 1 and 2
    // their markers, and seats 3 and 4 nothing.
    for (std::size_t i = 0; i < npcs.size(); ++i) {
        StaffNPC& npc = *npcs[i];
        npc.Object().SetActive(i < chosen);
        if (i >= chosen) continue;
        const StaffData& card = *combat->curStaffDatas[i];
        // The walker's s_Data is compared with the card's ID, unlike CombatItem's pointer of that
        // name. A walker already showing the right card is not set up again; if seat 0 showed one
        // card and the line-up now begins with another, it is.
        if (npc.s_Data != card.ID || !npc.Shown()) npc.Init(card, "");
    }
    // The marks are read back from the drill's line-up, not toggled by the tap, so a refused tap
    // cannot leave a wrong mark.
    for (CombatItem* item : items)
        item->SetSelected(item->s_Data && combat->IsChosen(*item->s_Data));
    Write("texSelfStrength", std::to_string(combat->SelfStrength()));
}

void UICombatChose::Select(const StaffData& card) {
    if (!m_HandleAble) return;
    PlayButtonSound();
    // The action alone changes the line-up. The panel keeps its answer and redraws from the drill
    // whether it was accepted or refused.
    lastAnswer = actions::SelectCombatStaff(card.ID).Execute();
    ShowRefusal(lastAnswer.check);
    RefreshLineup();
}

void UICombatChose::OnStartClick() {
    UIManager* ui = GameEntry::UI();
    if (!ui || !m_HandleAble) return;
    PlayButtonSound();
    lastAnswer = actions::StartCombat().Execute();
    ShowRefusal(lastAnswer.check);
    // Only a start that was carried out opens the transition; after a refusal the picker stays
    // open for another try.
    if (lastAnswer.done) EnterFight();
}

// Does not close the picker itself: the loading panel closes the other open pop-ups as it opens.
void UICombatChose::EnterFight() {
    UIManager* ui = GameEntry::UI();
    if (!ui) return;
    auto data = std::make_shared<UICombatLoadingData>();
    data->policeTask = true;
    ui->OpenUI(std::string_view(UICombatLoading::Name), PanelLevel::Popup, data);
}

void UICombatChose::OnCloseClick() {
    if (!TakeHandle()) return;
    PlayButtonSound();
    // The drill is left before the panel closes, because OnClose reads the drill's state to decide
    // whether to switch the camera off and show the list again.
    if (CombatManager* combat = Drill()) combat->ExitChoose();
    SendCombatRefresh(false);
    CloseSelf();
}

void UICombatChose::RecycleItems() {
    if (UIManager* ui = GameEntry::UI())
        for (CombatItem* item : items) ui->Rows().Recycle(item);
    items.clear();
}

void UICombatChose::OnClose() {
    UIPanel::OnClose();
    UIManager* ui = GameEntry::UI();
    if (!ui || ui->TearingDown()) return;
    RecycleItems();
    // Markers and walkers belong to the scene, not to this panel, so they would stay visible at
    // the range if not hidden here.
    for (engine::SceneObject* role : roles) role->SetActive(false);
    for (StaffNPC* npc : npcs) npc->Object().SetActive(false);
    roles.clear();
    npcs.clear();
    // Left for the station: the range goes out of view. Going into the fight, the transition
    // keeps the combat camera on.
    CombatManager* combat = Drill();
    // This return also skips showing the list and the pop-up again, which the picker had hidden.
    if (combat && (combat->IsStarting() || combat->IsCombating())) return;
    if (CameraManager* camera = GameEntry::Camera()) camera->EnableCombatCamera(false);
    ui->ShowUI(std::string_view(UICombat::Name));
    ui->ShowUI(std::string_view(UICombatPopup::Name));
}

// --- UICombatLoading --------------------------------------------------------------------------

void UICombatLoading::OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnOpen(data);
    const bool going = mData().policeTask;
    SendCombatRefresh(false);
    if (CameraManager* camera = GameEntry::Camera()) camera->EnableCombatCamera(going);
    Show("imgGo", going);
    Show("imgBack", !going);
    UIManager* ui = GameEntry::UI();
    if (ui) {
        // Works on a local copy, since closing panels changes the set of open ones. IsLive is
        // asked before each close because an earlier close may already have ended that panel.
        const std::vector<UIBase*> open = ui->AllPopUI();
        for (UIBase* p : open)
            if (p != this && ui->Kit().IsLive(p)) ui->CloseUI(p);
        // Camera touch is off on the way into the fight and comes back with the return transition.
        ui->cameraTouch = !going;
    }
    // Opening an open transition again starts its wait afresh, never a second one.
    GetScene().GetTimers().Cancel(timer);
    timer = GetScene().GetTimers().Start(Id(), kSeconds, [this] { Finish(); });
}

void UICombatLoading::Finish() {
    // The timer has fired, so its handle is cleared before CloseSelf leads to OnClose, which
    // cancels only a valid one.
    timer = {};
    CombatManager* combat = Drill();
    UIManager* ui = GameEntry::UI();
    if (mData().policeTask) {
        if (combat) combat->StartFire();
    } else {
        // The list has to be opened anew, because OnOpen closed the other pop-ups when the
        // transition began.
        if (ui) ui->OpenUI(std::string_view(UICombat::Name), PanelLevel::Popup);
        if (combat) combat->EndFire();
    }
    CloseSelf();
}

void UICombatLoading::OnClose() {
    // A panel closed before its time cancels the wait, so Finish cannot run on it afterwards.
    if (timer.Valid()) GetScene().GetTimers().Cancel(timer);
    timer = {};
    UIPanel::OnClose();
}

// --- UICombatVictory --------------------------------------------------------------------------

void UICombatVictory::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    engine::SceneObject* mask = Need("Mask");
    engine::SceneObject* bg = Need("Bg");
    if (mask && bg) PanelAnimations::DoScaleWithMask(*mask, *bg, 0.8f);
    Bind("btnClose", [this] { OnCloseClick(); });
    Bind("btnContinue", [this] { OnCloseClick(); });
    CombatManager* combat = Drill();
    // Without a drill the panel opens with its buttons working but shows and pays no reward.
    if (!combat) return;
    // The level just won, held by the drill until this panel pays it.
    const std::string won =
        combat->WonLevelId().empty() ? combat->GetLevelID() : combat->WonLevelId();
    const CombatData* row = GameEntry::Data()->GetCombatData(won);
    if (row) {
        // Tests the id for the ending "_10": "2_10" passes and "2_1" does not. The length check
        // comes first because size() - 3 would wrap around on a shorter id.
        const bool tenth = won.size() > 3 && won.compare(won.size() - 3, 3, "_10") == 0;
        ShowRewards(Need("rtAward"), Need("rtFinalAward"), *row, true, tenth, Owner());
    }
    // Comes last, since the won level's id has to be read before it is paid. It also runs when the
    // row was not found.
    combat->GrantVictoryReward();
}

void UICombatVictory::OnCloseClick() {
    if (!TakeHandle()) return;
    PlayButtonSound();
    HideWithMaskThenClose();
}

// --- UICombatFailure --------------------------------------------------------------------------

void UICombatFailure::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    engine::SceneObject* mask = Need("Mask");
    engine::SceneObject* bg = Need("Bg");
    if (mask && bg) PanelAnimations::DoScaleWithMask(*mask, *bg, 0.8f);
    Bind("btnClose", [this] { OnCloseClick(); });
    Bind("btnBack", [this] { OnCloseClick(); });
    Bind("btnRetry", [this] { OnRetryClick(); });
}

void UICombatFailure::OnCloseClick() {
    if (!TakeHandle()) return;
    PlayButtonSound();
    HideWithMaskThenClose();
}

void UICombatFailure::OnRetryClick() {
    if (!m_HandleAble) return;
    // Set before closing so that the drill already holds it when the panel goes. The handle is
    // only tested here, because OnCloseClick takes it itself and would return early if it were
    // already taken.
    if (CombatManager* combat = Drill()) combat->retry = true;
    OnCloseClick();
}

// A new drill panel needs its own line here. CombatItemUI and CombatItem are absent because they
// are pooled rows, created through Rows().
void RegisterCombatPanels(engine::ui::PanelKit& kit) {
    kit.Register<UICombat>();
    kit.Register<UICombatPopup>();
    kit.Register<UICombatChose>();
    kit.Register<UICombatLoading>();
    kit.Register<UICombatVictory>();
    kit.Register<UICombatFailure>();
}

}  // namespace game
