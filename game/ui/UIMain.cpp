#include "game/ui/UIMain.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformTweens.h"
#include "engine/ui/Widget.h"
#include "game/boot/DataManager.h"
#include "game/boot/GameDataManager.h"
#include "game/boot/GameEntry.h"
#include "game/economy/InComeManager.h"
#include "game/framework/AsLocalization.h"
#include "game/framework/AudioManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/Util.h"
#include "game/progression/OrderManager.h"
#include "game/progression/RewardManager.h"
#include "game/progression/TaskManager.h"
#include "game/simulation/ParticleFx.h"
#include "game/simulation/RecordReport.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/RewardFlyIn.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITaskItem.h"
#include "game/boot/UserData.h"

namespace game {
namespace {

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

constexpr float kInView = 0.0f;
constexpr float kOutOfView = 250.0f;

// The buttons CloseShowUI sets, and the flag each needs outside the first two chapters.
struct FlaggedButton {
    const char* button;
    FixedKey<SaveKind::Bool> flag;
};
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
int UIMain::IncomeRemainTime() {
    return UserData::GetIncomeRemainTime.Get(Save());
}
void UIMain::SetIncomeRemainTime(int seconds) {
    UserData::GetIncomeRemainTime.Set(Save(), seconds);
}
int UIMain::SpeedUpRemainTime() {
    return UserData::SpeedUpRemainTime.Get(Save());
}
void UIMain::SetSpeedUpRemainTime(int seconds) {
    UserData::SpeedUpRemainTime.Set(Save(), seconds);
}
bool UIMain::PassGuide() {
    return UserData::CopperManGuide.Get(Save());
}
bool UIMain::IsFirstCopperMan() {
    return UserData::IsFirstCopperMan.Get(Save());
}
void UIMain::SetIsFirstCopperMan(bool first) {
    UserData::IsFirstCopperMan.Set(Save(), first);
}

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
    // The bonus character stays hidden until its own behaviour lands.
    Show("CopperMan", false);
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
        {"btnIncome", "UIIncomeMultiplier"},
        {"btnCriminal", "UICriminar"},
        {"btnDiamond", "UIDiamondBonus"},
        {"btnGovt", "UIGovtSubsidies"},
        {"btnPolice", "UIPoliceBonus"},
        {"btnResearch", "UIResearchMain"},
        {"btnCombat", "UICombat"},
        {"btnReport", "UIReport"},
        {"btnPrestige", "UIHeadquartersRank"},
    };
    for (const Opens& o : kOpens) Bind(o.button, [this, panel = o.panel] { OpenPopup(panel); });
    Bind("btnSpeedUp", [this] { ClickSpeedUp(); });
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
    co_await engine::Until([] { return GameEntry::InCome() != nullptr; });
    RefreshUI();
}

void UIMain::StartTimers() {
    engine::Timers& timers = GetScene().GetTimers();
    // Game time: all of them stop while the tutorial pauses the game.
    timers.Start(
        Id(), 30.0, [this] { ShowReallyIncome(); }, {}, true);
    timers.Start(
        Id(), 1.0, [this] { Countdown(); }, {}, true);
    timers.Start(
        Id(), 1.0, [this] { RefreshBadges(); }, {}, true);
    timers.Start(
        Id(), 0.25, [this] { Show("imgPrestigeTip", CanUpgradePrestige()); }, {}, true);
}

void UIMain::Countdown() {
    if (int t = IncomeRemainTime(); t > 0) SetIncomeRemainTime(t - 1);
    if (int t = SpeedUpRemainTime(); t > 0) SetSpeedUpRemainTime(t - 1);
}

void UIMain::RefreshBadges() {
    RewardManager* reward = GameEntry::Reward();
    Show("imgOnlineTip", reward && reward->CanGetOnlineReward());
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
    widgets::SetSprite(Need("ImaPrestige"), AtlasType::IconAtlas_1,
                       "Img_zbdj_rank" + std::to_string(tier));
}

double UIMain::ShownMoney() const {
    return GameEntry::Data()->Money() - flyingMoney_;
}
double UIMain::ShownDiamond() const {
    return GameEntry::Data()->Diamond() - flyingDiamond_;
}

void UIMain::ShowReallyIncome() {
    if (!UserData::BeginnerGuidance.Get(Save())) return;
    engine::Timers& timers = GetScene().GetTimers();
    timers.Cancel(tipTimer);
    tipTimer = timers.Start(Id(), 3.0, [this] {
        Show("rtIncomeTip", false);
        Show("rtWagesTip", false);
    });
    Show("rtIncomeTip", true);
    Show("rtWagesTip", true);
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
    Fill("imgTask_F", static_cast<float>(done) / 5.0f);
    if (taskItmes.empty()) {
        engine::SceneObject* content = Need("TaskContent");
        UIManager* ui = GameEntry::UI();
        if (!content || !ui) return;
        for (int i = 0; i < 3; ++i)
            if (UITaskItem* row = ui->Rows().Create<UITaskItem>("UITaskItem", *content))
                taskItmes.push_back(row);
    }
    const std::vector<const TaskData*> rows = chain->StripTasks();
    for (std::size_t i = 0; i < taskItmes.size(); ++i)
        taskItmes[i]->Init(i < rows.size() ? rows[i] : nullptr);
}

UITaskItem* UIMain::GetUnClickComplete() {
    TaskManager* chain = TaskManager::Instance();
    if (!chain || chain->GetStateTaskDatas().empty() || taskItmes.empty()) return nullptr;
    for (UITaskItem* row : taskItmes)
        if (row->Task() && !TaskManager::IsReady2Complete(*row->Task())) return row;
    return taskItmes.front();
}

void UIMain::RefreshCombatUI(bool isOpen) {
    Show("MassageComBat", isOpen);
    Show("Top", !isOpen);
    Show("Botttom", !isOpen);
    Show("Massage", !isOpen);
    // The strip's figures are the drill's, which comes later.
}

bool UIMain::CanUpgradePrestige() {
    const DataManager& data = *GameEntry::Data();
    const int level = data.PrestigeLevel();
    const auto& rows = GameEntry::Data()->GetAllRankRequirmentData();
    // At (or, for a damaged save, past) the last rank nothing is left to meet.
    if (level >= static_cast<int>(rows.size())) {
        Show("imgPrestigeTip", false);
        return false;
    }
    if (level < 1) return false;
    const RankRequirmentData& row = rows[static_cast<std::size_t>(level - 1)];
    const std::size_t listed = std::min(row.RankRequirmentTypes.size(), row.RequirmentCounts.size());
    // Every requirement must be met, and none of the counts changes anything: the single
    // stored counts are looked at first, the ones that walk a whole table only when those
    // are all met (the tip is checked four times a second).
    auto count = [&data](RankRequirmentType type) {
        switch (type) {
            case RankRequirmentType::StaffScore:
                return data.GetEmployeeCount();
            case RankRequirmentType::OrderCountReq:
                return data.OrderCount();
            case RankRequirmentType::DrillLevel:
                return data.MedalCount();
            case RankRequirmentType::TaskCountReq:
                return data.TaskCount();
            case RankRequirmentType::EventCountReq:
                return data.EventCount();
            default:
                return data.GetEquipmentCount();
        }
    };
    auto single = [](RankRequirmentType type) {
        return type == RankRequirmentType::OrderCountReq ||
               type == RankRequirmentType::DrillLevel ||
               type == RankRequirmentType::EventCountReq;
    };
    for (bool singles : {true, false})
        for (std::size_t i = 0; i < listed; ++i) {
            const auto type = static_cast<RankRequirmentType>(row.RankRequirmentTypes[i]);
            if (single(type) == singles && count(type) < row.RequirmentCounts[i]) return false;
        }
    return listed == row.RequirmentCounts.size();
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
    for (const FlaggedButton& b : kStartButtons) Show(b.button, b.flag.Get(save));
}

void UIMain::CloseShowUI(GuideID running) {
    Show("CopperMan", false);
    ClearCopperManTimer();
    const bool firstChapters =
        running == GuideID::BeginnerGuide || running == GuideID::PoliceGuideId;
    for (const FlaggedButton& b : kChapterButtons)
        Show(b.button, !firstChapters && b.flag.Get(Save()));
}

void UIMain::EnterCopperManCD() {
    SetIsFirstCopperMan(false);
    Show("CopperMan", false);
    clickTimer = 0;
    ClearCopperManTimer();
}

void UIMain::ClearCopperManTimer() {
    engine::Timers& timers = GetScene().GetTimers();
    timers.Cancel(copperManShowTimer);
    timers.Cancel(copperManHideTimer);
    copperManShowTimer = {};
    copperManHideTimer = {};
}

// --- The timed bonus buttons ---

void UIMain::ShowAD() {
    for (AdType type : {AdType::Diamond, AdType::Govt, AdType::PoliceReward})
        StartRoutine(ADEnterCD(type));
    if (SpeedUpRemainTime() == 0)
        StartRoutine(ADEnterCD(AdType::SpeedUp));
    else
        adShowMap[AdType::SpeedUp] = StartRoutine(ISpeedUpAds());
}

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
    engine::TransformTweens::KillTweens(*button);
    engine::TransformTweens::LocalMoveAxis(*button, 0, inView ? kInView : kOutOfView, 0.25);
}

engine::Routine UIMain::ADEnterCD(AdType type) {
    co_await engine::Seconds(GetCDTime(type));
    OpenAD(type);
}

void UIMain::OpenAD(AdType type) {
    SlideButton(type, true);
    CheckADMap(type);
    adCDMap[type] = StartRoutine(ADTiming(type));
}

engine::Routine UIMain::ADTiming(AdType type) {
    double t = adShowTime;
    const char* text = CountdownOf(type);
    auto write = [&] {
        if (text) Write(text, Util::Second2Times_1(static_cast<int>(std::max(t, 0.0))));
    };
    write();
    while (t > 0) {
        co_await engine::NextFrame();
        t -= GetScene().GetClock().DeltaTime();
        write();
    }
    SlideButton(type, false);
    CheckADMap(type);
    adCDMap[type] = StartRoutine(ADEnterCD(type));
}

engine::Routine UIMain::ISpeedUpAds() {
    Send(EventID::ChangeSpeedUp);
    if (engine::SceneObject* button = Need("btnSpeedUp")) {
        engine::TransformTweens::KillTweens(*button);
        engine::Vec3 p = button->GetTransform().LocalPosition();
        button->GetTransform().SetLocalPosition({kInView, p.y, p.z});
    }
    while (true) {
        if (SpeedUpRemainTime() <= 0) {
            Send(EventID::ChangeSpeedUp);
            CheckADMap(AdType::SpeedUp);
            SlideButton(AdType::SpeedUp, false);
            adCDMap[AdType::SpeedUp] = StartRoutine(ADEnterCD(AdType::SpeedUp));
            co_return;
        }
        Write("texSpeedUpTime", Util::Second2Times_1(SpeedUpRemainTime()));
        co_await engine::Seconds(1.0);
    }
}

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
    SetIncomeRemainTime(std::min(IncomeRemainTime() + addIncomeTime, maxIncomeTime));
    if (IncomeAdsCount() < 4) {
        Send(EventID::RefreshDataUI);
        return;
    }
    SetIncomeAdsCount(0);
    Send(EventID::AddReward, {EventArg(2), EventArg(20.0)});
}

void UIMain::SpeedUpAds() {
    CheckADMap(AdType::SpeedUp);
    SetSpeedUpRemainTime(300);
    adShowMap[AdType::SpeedUp] = StartRoutine(ISpeedUpAds());
}

void UIMain::ClickSpeedUp() {
    if (SpeedUpRemainTime() <= 0) OpenPopup("UISpeedUp_AD");
}

// --- Rewards ---

void UIMain::AddReward(int type, double amount) {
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
    if (!target) {
        Landed(money, amount);
        return;
    }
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
    o->GetTransform().SetLocalScale({0.9f, 0.9f, 0.9f});
    engine::TransformTweens::LocalScale(*o, 1.0f, 0.04).SetEase(engine::Ease::InBounce);
}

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
