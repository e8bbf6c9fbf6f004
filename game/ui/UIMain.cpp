/*
 * Runs the main screen: balances, income, tasks, combat bar, badges, the timed bonus buttons and
 * the tappable CopperMan. OnInit binds the buttons and starts timers and routines; from then on
 * those, the player's taps and the events reaching DoEvent drive the screen. A timed bonus is a
 * chain of routines, cool-down, showing, cool-down again, whose handles sit in two maps so that a
 * claim can stop the running one. CopperMan alternates between a hide timer and a show timer, and
 * counters that must outlast the panel go through the save.
 */
#include "game/ui/UIMain.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformTweens.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetTweens.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/GuideState.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/economy/InComeManager.h"
#include "game/framework/AsLocalization.h"
#include "game/framework/AudioManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/Util.h"
#include "game/progression/CombatManager.h"
#include "game/progression/OrderManager.h"
#include "game/progression/RankRequirements.h"
#include "game/progression/RewardManager.h"
#include "game/progression/TaskManager.h"
#include "game/sdk/SDKManager.h"
#include "game/simulation/RecordReport.h"
#include "game/station/ParticleFx.h"
#include "game/ui/BonusActions.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/RewardFlyIn.h"
#include "game/ui/SkeletonGraphic.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITaskItem.h"

namespace game {
namespace {

// Dereferenced without a test, so the game data manager must exist before this is called; the two
// helpers below tolerate a missing manager.
GameDataManager& Save() {
    return *GameEntry::GameData();
}

void PlaySound(const char* clip) {
    if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound(clip);
}

void Send(EventID id, const EventArgs& args = NoArgs()) {
    if (EventManager* bus = GameEntry::Event()) bus->Send(id, args);
}

// The open HUD, looked up again by callbacks that may outlive it.
UIMain* Hud() {
    UIManager* ui = GameEntry::UI();
    return ui ? ui->GetUI<UIMain>() : nullptr;
}

// Local x of a bonus button when shown and when slid away. ViewOf takes the midpoint, 125, as the
// border between the two.
constexpr float kInView = 0.0f;
constexpr float kOutOfView = 250.0f;

// The buttons CloseShowUI sets, and the flag each needs outside the first two chapters.
struct FlaggedButton {
    const char* button;
    FixedKey<SaveKind::Bool> flag;
};
// btnShop depends on BeginnerGuidance here but on BeginPoliceGuide in the table below; the other
// shared buttons use the same flag in both.
constexpr FlaggedButton kChapterButtons[] = {
    {"btnOnline", UserData::BeginnerGuidance},  {"btnIncome", UserData::BeginnerGuidance},
    {"btnOrder", UserData::OrderGuide},         {"btnGovt", UserData::BeginnerGuidance},
    {"btnPolice", UserData::BeginnerGuidance},  {"btnDiamond", UserData::BeginnerGuidance},
    {"btnSpeedUp", UserData::BeginnerGuidance}, {"btnCombat", UserData::EmployeeGuide},
    {"btnCriminal", UserData::CriminalGuide},   {"btnResearch", UserData::BeginnerGuidance},
    {"btnEmployee", UserData::EmployeeGuide},   {"btnShop", UserData::BeginnerGuidance},
    {"btnReport", UserData::PoliceGuide},
};
// CheckShowUI's flags (it leaves btnSpeedUp alone).
constexpr FlaggedButton kStartButtons[] = {
    {"btnShop", UserData::BeginPoliceGuide},    {"btnOnline", UserData::BeginnerGuidance},
    {"btnIncome", UserData::BeginnerGuidance},  {"btnResearch", UserData::BeginnerGuidance},
    {"btnGovt", UserData::BeginnerGuidance},    {"btnPolice", UserData::BeginnerGuidance},
    {"btnDiamond", UserData::BeginnerGuidance}, {"btnOrder", UserData::OrderGuide},
    {"btnCriminal", UserData::CriminalGuide},   {"btnCombat", UserData::EmployeeGuide},
    {"btnEmployee", UserData::EmployeeGuide},   {"btnReport", UserData::PoliceGuide},
};

}  // namespace

int UIMain::IncomeAdsCount() {
    return UserData::GetIncomeAds.Get(Save());
}
void UIMain::SetIncomeAdsCount(int count) {
    UserData::GetIncomeAds.Set(Save(), count);
}
// Seconds left of the income bonus: Countdown lowers them and IncomeAds tops them up.
int UIMain::IncomeRemainTime() {
    return UserData::GetIncomeRemainTime.Get(Save());
}
void UIMain::SetIncomeRemainTime(int seconds) {
    UserData::GetIncomeRemainTime.Set(Save(), seconds);
}
// Above zero means a speed-up is running: ShowAD then resumes it and ClickSpeedUp does not open
// its panel.
int UIMain::SpeedUpRemainTime() {
    return UserData::SpeedUpRemainTime.Get(Save());
}
void UIMain::SetSpeedUpRemainTime(int seconds) {
    UserData::SpeedUpRemainTime.Set(Save(), seconds);
}
// Gates CopperMan's free-running cycle: CheckShowUI starts it and WanderCopperMan moves him just
// when this is true.
bool UIMain::PassGuide() {
    return UserData::CopperManGuide.Get(Save());
}
bool UIMain::IsFirstCopperMan() {
    return UserData::IsFirstCopperMan.Get(Save());
}
void UIMain::SetIsFirstCopperMan(bool first) {
    UserData::IsFirstCopperMan.Set(Save(), first);
}

// Income has no sliding button and gives null: SlideButton then does nothing, while WireButtons
// and ViewOf fall back to btnIncome.
const char* UIMain::ButtonOf(AdType type) {
    switch (type) {
        case AdType::Govt:
            return "btnGovt";
        case AdType::PoliceReward:
            return "btnPolice";
        case AdType::Diamond:
            return "btnDiamond";
        case AdType::SpeedUp:
            return "btnSpeedUp";
        case AdType::Income:
            break;
    }
    return nullptr;
}

// ADTiming writes no countdown text for a type that gives null here.
const char* UIMain::CountdownOf(AdType type) {
    switch (type) {
        case AdType::Govt:
            return "texGovtTime";
        case AdType::PoliceReward:
            return "texPoliceTime";
        case AdType::Diamond:
            return "texDiamondTime";
        case AdType::SpeedUp:
            return "texSpeedUpTime";
        case AdType::Income:
            break;
    }
    return nullptr;
}

// Seconds a bonus button stays away between two showings, waited out by ADEnterCD.
int UIMain::GetCDTime(AdType type) {
    switch (type) {
        case AdType::Govt:
            return 40;
        case AdType::PoliceReward:
            return 60;
        case AdType::Diamond:
            return 120;
        case AdType::Income:
            return 60;
        case AdType::SpeedUp:
            return 120;
    }
    return 60;
}

void UIMain::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    WireButtons();
    StartRoutine(WaitForIncome(), "WaitForIncome");
    StartTimers();
    Bind("CopperMan", [this] { TapCopperMan(*this).Execute(); });
    ShowAD();
    RefreshTaskUI();
    CheckShowUI(true);
}

void UIMain::OpenPopup(const char* panel) {
    if (UIManager* ui = GameEntry::UI()) ui->OpenUI(std::string_view(panel), PanelLevel::Popup);
}

void UIMain::WireButtons() {
    struct Opens {
        const char* button;
        const char* panel;
    };
    static constexpr Opens kOpens[] = {
        {"btnSetting", "UISetting"},
        {"btnOnline", "UIRewardPanel"},
        {"btnCriminal", "UICriminar"},
        {"btnResearch", "UIResearchMain"},
        {"btnCombat", "UICombat"},
        {"btnReport", "UIReport"},
        {"btnPrestige", "UIHeadquartersRank"},
    };
    // The panel name is copied into the handler because `o` ends with the loop; the pointer itself
    // refers to a string literal and stays valid.
    for (const Opens& o : kOpens) Bind(o.button, [this, panel = o.panel] { OpenPopup(panel); });
    for (AdType type :
         {AdType::Govt, AdType::PoliceReward, AdType::Diamond, AdType::Income, AdType::SpeedUp}) {
        const char* button = ButtonOf(type);
        Bind(button ? button : "btnIncome",
             [this, type] { TapBonusButton(*this, type).Execute(); });
    }
    Bind("btnEmployee", [this] { OnStaffClick(); });
    Bind("btnShop", [this] { OnShop(); });
    Bind("btnOrder", [this] { OnOrderClick(); });
}

void UIMain::OnOrderClick() {
    OpenPopup("UIOrder");
}
void UIMain::OnStaffClick() {
    OpenPopup("UIEmployeeMain");
}
void UIMain::OnShop() {
    OpenPopup("UIShop");
}

engine::Routine UIMain::WaitForIncome() {
    // The screen may open before the income manager exists, so the first full refresh waits for
    // it.
    co_await engine::Until([] { return GameEntry::InCome() != nullptr; });
    RefreshUI();
}

void UIMain::StartTimers() {
    engine::Timers& timers = GetScene().GetTimers();
    // Game time: all of them stop while the tutorial pauses the game.
    timers.Start(
        Id(), 30.0, [this] { ShowReallyIncome(); }, {}, true);
    // Countdown takes one second off per tick, so this period has to stay at 1.0.
    timers.Start(
        Id(), 1.0, [this] { Countdown(); }, {}, true);
    timers.Start(
        Id(), 1.0, [this] { RefreshBadges(); }, {}, true);
    timers.Start(
        Id(), 0.25, [this] { Show("imgPrestigeTip", CanUpgradePrestige()); }, {}, true);
    timers.Start(
        Id(), 4.0, [this] { WanderCopperMan(); }, {}, true);
}

void UIMain::Countdown() {
    // Lowers positive values alone, so a count comes to rest at exactly 0, the value ShowAD tests
    // for.
    if (int t = IncomeRemainTime(); t > 0) SetIncomeRemainTime(t - 1);
    if (int t = SpeedUpRemainTime(); t > 0) SetSpeedUpRemainTime(t - 1);
}

// Polled every second instead of driven by events; a badge whose manager is missing is hidden.
void UIMain::RefreshBadges() {
    RewardManager* reward = GameEntry::Reward();
    Show("imgOnlineTip", reward && reward->CanGetOnlineReward);
    OrderManager* order = GameEntry::Order();
    Show("imgOrderTip", order && order->IsReady2Complete());
    const auto& reports = RecordReport::Instance().records;
    Show("imgReportTip", std::any_of(reports.begin(), reports.end(),
                                     [](const RecordReport_S& r) { return r.CanClaim(); }));
}

void UIMain::RefreshUI() {
    const DataManager& data = *GameEntry::Data();
    Write("texDiamond", UtilExtension::double2String(ShownDiamond()));
    Write("texMoney", UtilExtension::double2String(ShownMoney()));
    Write("texIncome", UtilExtension::float2String(InComeManager::GetAllIncome()) + "/" +
                           UtilExtension::AsLocalization("分"));
    Write("texPrestigeLevel",
          UtilExtension::AsLocalization("声望等级") + " " + std::to_string(data.PrestigeLevel()));
    // The badge changes metal every five levels: bronze, silver, gold, then enamels (ten tiers).
    const int tier = std::clamp((data.PrestigeLevel() - 1) / 5 + 1, 1, 10);
    // Levels 1 to 5 give tier 1, level 6 gives (6 - 1) / 5 + 1 = 2 and level 46 gives 10, where
    // the clamp holds it for higher levels.
    widgets::SetSprite(Need("ImaPrestige"), AtlasType::IconAtlas_1,
                       "Img_zbdj_rank" + std::to_string(tier));
}

double UIMain::ShownMoney() const {
    // AddReward credits the balance at once, so the part still flying is taken off again for
    // display. With 100 owned and 20 on the way, Money() is 120 and the label shows 100 until
    // Landed runs.
    return GameEntry::Data()->Money() - flyingMoney_;
}
double UIMain::ShownDiamond() const {
    return GameEntry::Data()->Diamond() - flyingDiamond_;
}

void UIMain::ShowReallyIncome() {
    // Until this flag is set, the tick neither credits anything nor shows the tips.
    if (!UserData::BeginnerGuidance.Get(Save())) return;
    engine::Timers& timers = GetScene().GetTimers();
    // The hide timer of an earlier call has to go, or it could hide the new tips before their
    // three seconds are over.
    timers.Cancel(tipTimer);
    tipTimer = timers.Start(Id(), 3.0, [this] {
        Show("rtIncomeTip", false);
        Show("rtWagesTip", false);
    });
    Show("rtIncomeTip", true);
    Show("rtWagesTip", true);
    // Credits the half minute and reports the parts, so the two tips show the figures of this very
    // payment.
    InComeManager::HalfMinuteCredit credit = InComeManager::CreditHalfMinute();
    Write("texIncomeTip", widgets::Join({"+", UtilExtension::float2String(credit.income), " ",
                                         UtilExtension::AsLocalization("收入")}));
    Write("texWagesTip", widgets::Join({"-", UtilExtension::float2String(credit.salary), " ",
                                        UtilExtension::AsLocalization("薪水")}));
    PlaySound("YX_Income");
}

void UIMain::RefreshTaskUI() {
    TaskManager* chain = TaskManager::Instance();
    if (!chain) return;
    Show("rtTask", chain->BoolHaveTask());
    const int done = chain->GetCurStateCompleteTaskNum();
    Write("texTaskComplete",
          UtilExtension::AsLocalization("完成所有") + ": " + std::to_string(done) + "/5");
    // The bar is measured against five tasks: three done give 0.6 and "3/5".
    Fill("imgTask_F", static_cast<float>(done) / 5.0f);
    // The rows are created once and reused. If the container or the UI manager is missing, the
    // list stays empty and the next refresh tries again.
    if (taskItmes.empty()) {
        engine::SceneObject* content = Need("TaskContent");
        UIManager* ui = GameEntry::UI();
        if (!content || !ui) return;
        for (int i = 0; i < 3; ++i)
            if (UITaskItem* row = ui->Rows().Create<UITaskItem>("UITaskItem", *content))
                taskItmes.push_back(row);
    }
    // Row i takes task i; rows without a task get null, so an old task does not linger when fewer
    // remain.
    const std::vector<const TaskData*> rows = chain->StripTasks();
    for (std::size_t i = 0; i < taskItmes.size(); ++i)
        taskItmes[i]->Init(i < rows.size() ? rows[i] : nullptr);
}

// Returns the first row whose task is not yet ready to complete. If there is no such row it gives
// the first one, and null without tasks or rows.
UITaskItem* UIMain::GetUnClickComplete() {
    TaskManager* chain = TaskManager::Instance();
    if (!chain || chain->GetStateTaskDatas().empty() || taskItmes.empty()) return nullptr;
    for (UITaskItem* row : taskItmes)
        if (row->Task() && !TaskManager::IsReady2Complete(*row->Task())) return row;
    return taskItmes.front();
}

// Swaps the normal screen parts for the combat bar and back. Without an open fight view or a
// combat manager there are no figures to fill in.
void UIMain::RefreshCombatUI(bool isOpen) {
    Show("MassageComBat", isOpen);
    Show("Top", !isOpen);
    Show("Botttom", !isOpen);
    Show("Massage", !isOpen);
    CombatManager* combat = GameEntry::Combat();
    if (!isOpen || !combat) return;
    // The bonus character stays away through a fight.
    if (combat->IsCombating()) Show("CopperMan", false);
    const int live = combat->EnemyLive();
    const int left = combat->EnemyCurLive();
    Write("texCombatTime", std::to_string(combat->remainCombatTime) + "s");
    Write("texSelfStrength", std::to_string(combat->SelfStrength()));
    Write("texEnemyStrength", std::to_string(combat->EnemyStrength()));
    // Tests the total before dividing, so an empty enemy side gives an empty bar; 30 left of 120
    // fill it to 0.25.
    Fill("imgCombat_F", live > 0 ? static_cast<float>(left) / static_cast<float>(live) : 0.0f);
    Write("texCombatRate", UtilExtension::int2String(left) + "/" + UtilExtension::int2String(live));
}

bool UIMain::CanUpgradePrestige() {
    const DataManager& data = *GameEntry::Data();
    const int level = data.PrestigeLevel();
    const auto& rows = data.GetAllRankRequirmentData();
    // At (or, for a damaged save, past) the last rank nothing is left to meet.
    if (level >= static_cast<int>(rows.size())) {
        // Hidden here as well as through the return value, so a direct caller also leaves the tip
        // in the right state.
        Show("imgPrestigeTip", false);
        return false;
    }
    // Row level - 1 is read below; level 0 would turn into a huge unsigned index.
    if (level < 1) return false;
    // Asked four times a second: a faulty row is reported once per rank.
    if (unevenWarned_ != level) {
        const std::string uneven =
            RankRequirements::UnevenRow(level, rows[static_cast<std::size_t>(level - 1)]);
        if (!uneven.empty()) engine::log::Warning(uneven);
        // Remembered even when the row is even, so the row check runs once per rank while Met is
        // still asked on each call.
        unevenWarned_ = level;
    }
    return RankRequirements::Met(level);
}

void UIMain::CheckShowUI(bool showCopperMan) {
    GameDataManager& save = Save();
    if (PassGuide() && showCopperMan) {
        EnterCopperManCD();
    } else if (UserData::PoliceGuide.Get(save)) {
        // The bonus character's chapter may begin a while after the police one.
        GetScene().GetTimers().Start(Id(), 90.0,
                                     [] { UserData::BeginCopperManGuide.Set(Save(), true); });
    }
    // These buttons follow their own flags alone, whether or not CopperMan's cycle was started
    // above.
    for (const FlaggedButton& b : kStartButtons) Show(b.button, b.flag.Get(save));
}

void UIMain::CloseShowUI(GuideID running) {
    Show("CopperMan", false);
    // A cool-down left running would bring CopperMan back in the middle of the chapter.
    ClearCopperManTimer();
    const bool firstChapters =
        running == GuideID::BeginnerGuide || running == GuideID::PoliceGuideId;
    // In the first two chapters the listed buttons are all hidden; in the others each one follows
    // its flag.
    for (const FlaggedButton& b : kChapterButtons)
        Show(b.button, !firstChapters && b.flag.Get(Save()));
}

// Begins the hidden half of the cycle. Clearing the first-time mark puts an ad before the first
// tap of the next visit, and the tap count starts again at 0.
void UIMain::EnterCopperManCD() {
    SetIsFirstCopperMan(false);
    Show("CopperMan", false);
    clickTimer = 0;
    ClearCopperManTimer();
    copperManHideTimer =
        GetScene().GetTimers().Start(Id(), kCopperManCoolDown, [this] { ShowCopperMan(); });
}

void UIMain::ShowCopperMan() {
    // During a fight he stays hidden, but the visit's timer runs all the same, so the cycle goes
    // on.
    CombatManager* combat = GameEntry::Combat();
    Show("CopperMan", !(combat && combat->IsCombating()));
    Show("imgCopperManAd", !IsFirstCopperMan());
    ClearCopperManTimer();
    copperManShowTimer = GetScene().GetTimers().Start(Id(), kCopperManShown, [this] {
        Show("CopperMan", false);
        // Closes the circle: the cool-down started here calls ShowCopperMan when it ends.
        EnterCopperManCD();
    });
}

void UIMain::WanderCopperMan() {
    if (!PassGuide()) return;
    engine::SceneObject* man = Need("CopperMan");
    if (!man) return;
    const float x = wanderRng_.Range(-380.0f, 380.0f);
    const float y = wanderRng_.Range(-500.0f, 500.0f);
    // The old move must stop before a new one starts, or both would pull at the position. Moves
    // take 3 seconds and the timer picks a new spot every 4.
    engine::TransformTweens::KillTweens(*man);
    engine::TransformTweens::LocalMove(*man, {x, y, 0.0f}, 3.0);
}

double UIMain::CopperManAmount() {
    return GameEntry::Data()->MinuteGains();
}

// Visibility is tested first. A hidden CopperMan with either timer running is "cooling", which
// includes a visit kept out of sight by a fight.
std::string UIMain::CopperManState() const {
    engine::SceneObject* man = FindWidget("CopperMan");
    if (man && man->ActiveSelf()) return "visible";
    // The const_cast serves just to reach the timers; nothing is changed through it.
    engine::Timers& timers = const_cast<UIMain*>(this)->GetScene().GetTimers();
    if (timers.IsRunning(copperManHideTimer) || timers.IsRunning(copperManShowTimer))
        return "cooling";
    return "idle";
}

SkeletonGraphic* UIMain::CopperSkeleton() const {
    engine::SceneObject* o = FindWidget("copperSkeleton");
    return o ? o->GetComponent<SkeletonGraphic>() : nullptr;
}

void UIMain::CopperManClick() {
    // A visit allows four taps, counted 0 to 3; at 4 further taps are ignored until the cool-down
    // resets the count.
    if (clickTimer > 3) return;
    // The first tap of a visit needs a finished rewarded ad, except on the very first visit. Taps
    // two to four skip this branch and pay directly.
    if (clickTimer < 1 && !IsFirstCopperMan()) {
        SDKManager* sdk = GameEntry::SDK();
        if (!sdk) return;
        // Captures nothing and finds the HUD again, since the ad may end after this panel has
        // closed.
        sdk->ShowRewardAds(AdsType::JL_CopperMan, [](bool ok) {
            UIMain* hud = Hud();
            // Only while the same appearance lasts and nobody has tapped in between.
            if (!ok || !hud || hud->clickTimer >= 1) return;
            hud->Show("imgCopperManAd", false);
            hud->CopperManTap();
        });
        return;
    }
    CopperManTap();
    // CopperManTap has just raised the count, so 4 means that this was the visit's last tap.
    if (clickTimer < 4) return;
    // 1.5 seconds leave room for the payment and the pay label, which both take one second, before
    // he disappears.
    GetScene().GetTimers().Start(Id(), 1.5, [this] {
        Show("CopperMan", false);
        GuideState* guide = GameEntry::Guide();
        // During a chapter he is hidden but no new cool-down starts.
        if (guide && guide->IsInGuide()) return;
        ClearCopperManTimer();
        EnterCopperManCD();
    });
}

void UIMain::CopperManTap() {
    // Read before the count goes up: taps 0 to 3 select the particle burst and the pay label of
    // the same index.
    const int i = clickTimer;
    const std::string burst = "CopperMan/copperParticles/copperParticle[" + std::to_string(i) + "]";
    if (auto* fx = Need<ParticleFx>(burst)) fx->Play();
    // The amount the label shows is the amount paid, whatever the earnings are a second later.
    const double amount = CopperManAmount();
    ShowCopperManPay(i, amount);
    if (SkeletonGraphic* skeleton = CopperSkeleton()) skeleton->PlayOnceThenLoop("dianji", "stand");
    clickTimer += 1;
    // The callback holds the amount alone and uses no panel state; the money arrives one second
    // after the tap.
    GetScene().GetTimers().Start(Id(), 1.0, [amount] { GameEntry::Data()->AddMoney(amount); });
}

void UIMain::ShowCopperManPay(int i, double amount) {
    const std::string parentPath =
        "CopperMan/texCopperMans/texCopperMan[" + std::to_string(i) + "]";
    engine::SceneObject* parent = Need(parentPath);
    engine::SceneObject* label = Need(parentPath + "/texPay");
    if (!parent || !label) return;
    // Tweens left from an earlier visit would fight the new ones for the label's position and the
    // parent's alpha.
    engine::TransformTweens::KillTweens(*label);
    engine::ui::WidgetTweens::Kill(*parent);
    parent->SetActive(true);
    auto* group = parent->GetComponent<engine::ui::CanvasGroup>();
    // The fade needs an alpha for the whole group, so the component is added on first use. Alpha
    // goes back to 1 because the previous fade ended at 0.
    if (!group) group = parent->AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(1.0f);
    // Appended rather than "+" + text: GCC 12 at -O3 sees a bogus overflow in the prepend.
    std::string pay = "+";
    pay += UtilExtension::double2String(amount);
    widgets::SetText(label, pay);
    engine::Vec3 p = label->GetTransform().LocalPosition();
    // Starts at y 0 and rises to 55 in one second; x and z stay as laid out.
    label->GetTransform().SetLocalPosition({p.x, 0.0f, p.z});
    engine::TransformTweens::LocalMoveAxis(*label, 1, 55.0f, 1.0)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true);
    // The completion handler keeps ids instead of pointers and looks the objects up, because the
    // screen may have closed or changed meanwhile. It hides the parent and puts the label back at
    // y 0.
    engine::ui::WidgetTweens::Fade(*parent, 0.0f, 1.0)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .OnComplete([parentId = parent->Id(), labelId = label->Id()] {
            UIMain* hud = Hud();
            if (!hud) return;
            engine::Scene& scene = hud->GetScene();
            engine::SceneObject* par = scene.FindObject(parentId);
            engine::SceneObject* lab = scene.FindObject(labelId);
            if (par) par->SetActive(false);
            if (lab) {
                engine::Vec3 q = lab->GetTransform().LocalPosition();
                lab->GetTransform().SetLocalPosition({q.x, 0.0f, q.z});
            }
        });
}

// Cancels both halves of the cycle. Calling it before either timer starts is what keeps them from
// running side by side.
void UIMain::ClearCopperManTimer() {
    engine::Timers& timers = GetScene().GetTimers();
    timers.Cancel(copperManShowTimer);
    timers.Cancel(copperManHideTimer);
    copperManShowTimer = {};
    copperManHideTimer = {};
}

// --- The timed bonus buttons ---

void UIMain::ShowAD() {
    // Recorded like every later cool-down, so that a claim or decline before the first show
    // (a subsidy offered for missing money, a diamond bonus from a panel) restarts it instead
    // of leaving the first one running beside the new one.
    for (AdType type : {AdType::Diamond, AdType::Govt, AdType::PoliceReward})
        adCDMap[type] = StartRoutine(ADEnterCD(type));
    // A speed-up with time left in the save resumes at once; otherwise its button begins with a
    // cool-down like the rest.
    if (SpeedUpRemainTime() == 0)
        adCDMap[AdType::SpeedUp] = StartRoutine(ADEnterCD(AdType::SpeedUp));
    else
        adShowMap[AdType::SpeedUp] = StartRoutine(ISpeedUpAds());
}

// Stops and forgets the running routine of this type. Both maps are searched because either may
// hold a cool-down or a showing; the phase itself is told by adPhase_.
void UIMain::CheckADMap(AdType type) {
    for (auto* map : {&adShowMap, &adCDMap}) {
        auto it = map->find(type);
        if (it == map->end()) continue;
        // A routine may stop itself here; it ends at its next wait.
        StopRoutine(it->second);
        map->erase(it);
    }
}

void UIMain::SlideButton(AdType type, bool inView) {
    const char* name = ButtonOf(type);
    engine::SceneObject* button = name ? Need(name) : nullptr;
    if (!button) return;
    // An opposite slide may still be under way; without the kill both would set x.
    engine::TransformTweens::KillTweens(*button);
    engine::TransformTweens::LocalMoveAxis(*button, 0, inView ? kInView : kOutOfView, 0.25);
}

engine::Routine UIMain::ADEnterCD(AdType type) {
    // Stores the end as a point on the scene clock: a Govt cool-down begun at 100 ends at 140, and
    // ViewOf derives the seconds left from that.
    adPhase_[type] = {"cooling", GetScene().GetClock().Time() + GetCDTime(type)};
    co_await engine::Seconds(GetCDTime(type));
    OpenAD(type);
}

void UIMain::OpenAD(AdType type) {
    SlideButton(type, true);
    // Has to come before the new routine is stored, or it would stop the one just started.
    // ADTiming, SpeedUpAds and ISpeedUpAds keep the same order.
    CheckADMap(type);
    adCDMap[type] = StartRoutine(ADTiming(type));
}

engine::Routine UIMain::ADTiming(AdType type) {
    double t = adShowTime;
    adPhase_[type] = {"showing", GetScene().GetClock().Time() + adShowTime};
    const char* text = CountdownOf(type);
    auto write = [&] {
        // The last frame can take t below zero; the max keeps the label at zero then.
        if (text) Write(text, Util::Second2Times_1(static_cast<int>(std::max(t, 0.0))));
    };
    write();
    while (t > 0) {
        co_await engine::NextFrame();
        // Counts by the clock's frame delta, the same clock that the end time in adPhase_ is based
        // on.
        t -= GetScene().GetClock().DeltaTime();
        write();
    }
    // Reached when nobody claimed or declined in time: the button slides away and a new cool-down
    // begins.
    SlideButton(type, false);
    CheckADMap(type);
    adCDMap[type] = StartRoutine(ADEnterCD(type));
}

// Shows a running speed-up from start to end. ChangeSpeedUp is sent at both ends, so listeners
// have to read the remaining time to tell them apart.
engine::Routine UIMain::ISpeedUpAds() {
    adPhase_[AdType::SpeedUp] = {"running", 0.0};
    Send(EventID::ChangeSpeedUp);
    if (engine::SceneObject* button = Need("btnSpeedUp")) {
        engine::TransformTweens::KillTweens(*button);
        engine::Vec3 p = button->GetTransform().LocalPosition();
        // Set directly instead of slid, and the running tween is killed first so that it cannot
        // move the button away again.
        button->GetTransform().SetLocalPosition({kInView, p.y, p.z});
    }
    while (true) {
        if (SpeedUpRemainTime() <= 0) {
            Send(EventID::ChangeSpeedUp);
            // Stops this very routine, but the lines up to co_return still run because there is no
            // wait between them.
            CheckADMap(AdType::SpeedUp);
            SlideButton(AdType::SpeedUp, false);
            adCDMap[AdType::SpeedUp] = StartRoutine(ADEnterCD(AdType::SpeedUp));
            co_return;
        }
        // Display alone: the seconds are lowered by Countdown, and this loop rereads them once a
        // second.
        Write("texSpeedUpTime", Util::Second2Times_1(SpeedUpRemainTime()));
        co_await engine::Seconds(1.0);
    }
}

// Income counts its ads without a cool-down, and a watched speed-up ad starts the speed-up. The
// remaining cases, a declined speed-up among them, send the button back into its cool-down.
void UIMain::ClickAds(AdType type, bool watchAd) {
    if (type == AdType::Income) {
        IncomeAds();
        return;
    }
    if (type == AdType::SpeedUp && watchAd) {
        SpeedUpAds();
        return;
    }
    CheckADMap(type);
    SlideButton(type, false);
    adShowMap[type] = StartRoutine(ADEnterCD(type));
}

void UIMain::IncomeAds() {
    SetIncomeAdsCount(IncomeAdsCount() + 1);
    // Time adds up over several ads but is cut off at maxIncomeTime.
    SetIncomeRemainTime(std::min(IncomeRemainTime() + addIncomeTime, maxIncomeTime));
    // The first three ads just refresh the figures. The fourth resets the count and sends a reward
    // of type 2, which AddReward pays as 20 diamonds.
    if (IncomeAdsCount() < 4) {
        Send(EventID::RefreshDataUI);
        return;
    }
    SetIncomeAdsCount(0);
    Send(EventID::AddReward, {EventArg(2), EventArg(20.0)});
}

void UIMain::SpeedUpAds() {
    CheckADMap(AdType::SpeedUp);
    // Must be set before the routine starts, since ISpeedUpAds tests the time first and would end
    // at once on 0. The value replaces what was left instead of adding to it.
    SetSpeedUpRemainTime(300);
    adShowMap[AdType::SpeedUp] = StartRoutine(ISpeedUpAds());
}

UIMain::BonusView UIMain::ViewOf(AdType type) {
    BonusView view;
    const char* button = ButtonOf(type);
    engine::SceneObject* b = button ? Need(button) : Need("btnIncome");
    const bool active = b && b->ActiveInHierarchy();
    // Income has no slide, text or phase, so being active is the whole answer.
    if (type == AdType::Income) {
        view.inView = active;
        return view;
    }
    // A button in mid-slide counts as in view below x 125. Testing `active` first also covers a
    // missing button.
    view.inView = active && b->GetTransform().LocalPosition().x < (kInView + kOutOfView) / 2;
    if (const char* text = CountdownOf(type))
        if (auto* t = Need<engine::ui::Text>(text)) view.text = t->GetText();
    auto it = adPhase_.find(type);
    // Before the first phase is recorded, state and left keep their defaults.
    if (it == adPhase_.end()) return view;
    view.state = it->second.first;
    // A running speed-up has no end time in adPhase_, so its seconds come from the save. The other
    // phases subtract the clock from the stored end, not going below 0.
    view.left = view.state == std::string("running")
                    ? SpeedUpRemainTime()
                    : std::max(0.0, it->second.second - GetScene().GetClock().Time());
    return view;
}

// At most one of the two timers runs, so the first one found gives the time to the next change; 0
// means that the cycle is idle.
double UIMain::CopperManLeft() {
    engine::Timers& timers = GetScene().GetTimers();
    for (engine::TimerHandle h : {copperManShowTimer, copperManHideTimer})
        if (timers.IsRunning(h)) return timers.Remaining(h);
    return 0;
}

void UIMain::ClickSpeedUp() {
    if (SpeedUpRemainTime() <= 0) OpenPopup("UISpeedUp_AD");
}

// --- Rewards ---

void UIMain::AddReward(int type, double amount) {
    // Type 1 is money; any other value is paid as diamonds.
    const bool money = type == 1;
    // Credited now; the fly-in only carries the shown figure to the new balance.
    (money ? flyingMoney_ : flyingDiamond_) += amount;
    const DataManager& data = *GameEntry::Data();
    if (money)
        data.AddMoney(amount);
    else
        data.AddDiamond(amount);
    PlaySound(money ? "YX_Money" : "YX_Diamonds");
    engine::SceneObject* target = Need(money ? "ImaMoney" : "ImaDiamond");
    // With nothing to fly to, the amount lands at once; otherwise it would stay subtracted from
    // the shown balance.
    if (!target) {
        Landed(money, amount);
        return;
    }
    // The first callback settles the shown figure and the second pulses the frame. Both look the
    // HUD up again, as it may close during the flight.
    RewardFlyIn::My_DoRewardAnim(
        money ? "TX_AddMoney" : "TX_AddDiamond", *target,
        [money, amount] {
            if (UIMain* hud = Hud()) hud->Landed(money, amount);
        },
        [money] {
            if (UIMain* hud = Hud()) money ? hud->DoScaleMoney() : hud->DoScaleDiamond();
        },
        10);
}

void UIMain::Landed(bool money, double amount) {
    double& flying = money ? flyingMoney_ : flyingDiamond_;
    // Takes off this reward alone: with 20 and 30 in flight, landing the 20 leaves 30 held back.
    // The max stops rounding from leaving a negative rest.
    flying = std::max(0.0, flying - amount);
    RefreshUI();
}

void UIMain::DoScaleMoney() {
    Pulse("Money", "particleMoney", doScaleMoney);
}
void UIMain::DoScaleDiamond() {
    Pulse("Diamond", "particleDiamond", doScaleDiamond);
}

void UIMain::Pulse(const char* frame, const char* burst, bool& armed) {
    if (!armed) return;
    armed = false;
    GetScene().GetTimers().Start(Id(), 0.04, [&armed] { armed = true; });
    if (auto* fx = Need<ParticleFx>(burst)) fx->Play();
    engine::SceneObject* o = Need(frame);
    if (!o) return;
    engine::TransformTweens::KillTweens(*o);
    // Starts from 0.9 on each pulse, so an interrupted one cannot leave the frame at an odd size.
    o->GetTransform().SetLocalScale({0.9f, 0.9f, 0.9f});
    engine::TransformTweens::LocalScale(*o, 1.0f, 0.04).SetEase(engine::Ease::InBounce);
}

// Turns game events into redraws. Argument counts are tested before reading, so an event with too
// few arguments is ignored.
void UIMain::DoEvent(EventID eventID, const EventArgs& args) {
    switch (eventID) {
        case EventID::RefreshDataUI:
        case EventID::UnlockBuild:
        case EventID::UpgradeBuild:
            RefreshUI();
            break;
        case EventID::RefreshTaskUI:
            RefreshTaskUI();
            break;
        case EventID::AddReward:
            // Takes the type first and the amount second, the order in which IncomeAds sends them.
            if (args.size() >= 2) AddReward(args[0].AsInt(), args[1].AsDouble());
            break;
        case EventID::RefreshCombat:
            if (!args.empty()) RefreshCombatUI(args[0].AsBool());
            break;
        default:
            break;
    }
}

}  // namespace game
