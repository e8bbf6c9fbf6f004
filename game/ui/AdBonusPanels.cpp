/*
 * Runs the advert offers: each panel's OnInit plays the opening, writes any amounts and binds the
 * buttons. Advert buttons go through WithAdvert, which finds the panel again when the advert
 * reports back and only then runs the offer's own step. Rewards leave as AddReward events, while
 * the HUD hears of the outcome through ReportToHud. TakeHandle guards the paths that pay or close,
 * so that one opening is settled once.
 */
#include "game/ui/AdBonusPanels.h"

#include "engine/core/Scene.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/Util.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/PanelAnimations.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

// The offers here pass type 2 for diamonds and type 1 for amounts worked out from MinuteGains.
void Reward(int type, double amount) {
    if (EventManager* bus = GameEntry::Event())
        bus->Send(EventID::AddReward, {EventArg(type), EventArg(amount)});
}

// The panel of type T with this id, if it is still open: advert callbacks look it up again.
template <class T>
T* StillOpen(engine::ObjectId id) {
    UIManager* ui = GameEntry::UI();
    T* panel = ui ? ui->GetUI<T>() : nullptr;
    // The id tells the panel that asked for the advert from a later one of the same type, opened
    // after the first was closed.
    return panel && panel->Id() == id ? panel : nullptr;
}

// Requests the placement; `onSuccess` runs with the panel if the advert reports success while
// the panel is still open and still takes taps.
template <class T, class Fn>
void WithAdvert(T& panel, AdsType placement, Fn onSuccess) {
    // Tested at the tap and again in the callback, because the panel may have begun to close while
    // the advert ran.
    if (!panel.m_HandleAble) return;
    SDKManager* sdk = GameEntry::SDK();
    if (!sdk) return;
    // Captures the id and not the panel, since the reference could dangle by the time the advert
    // reports.
    sdk->ShowRewardAds(placement, [id = panel.Id(), onSuccess](bool ok) {
        if (!ok) return;
        T* open = StillOpen<T>(id);
        if (open && open->m_HandleAble) onSuccess(*open);
    });
}

double MinuteGains() {
    return GameEntry::Data()->MinuteGains();
}

}  // namespace

namespace adbonus {

void PopIn(UIBase& panel) {
    engine::SceneObject* mask = panel.FindWidget("Mask");
    engine::SceneObject* bg = panel.FindWidget("Bg");
    if (mask && bg) PanelAnimations::DoScaleWithMask(*mask, *bg, 0.8f);
}

void HideAndClose(UIBase& panel) {
    engine::SceneObject* mask = panel.FindWidget("Mask");
    engine::SceneObject* bg = panel.FindWidget("Bg");
    // Without both widgets there is nothing to animate, so the panel closes at once instead of
    // staying open.
    if (!mask || !bg) {
        panel.CloseSelf();
        return;
    }
    // The name is copied because the callback may outlive the panel. UIBase gives no concrete type
    // to look up by, so the name finds the panel and the id confirms it is the same one.
    const std::string name = panel.Object().Name();
    PanelAnimations::DoHideWithMask(*mask, *bg, [name, id = panel.Id()] {
        UIManager* ui = GameEntry::UI();
        UIBase* open = ui ? ui->GetUI(std::string_view(name)) : nullptr;
        if (open && open->Id() == id) open->CloseSelf();
    });
}

void ReportToHud(AdType type, bool watchAd) {
    UIManager* ui = GameEntry::UI();
    if (UIMain* hud = ui ? ui->GetUI<UIMain>() : nullptr) hud->ClickAds(type, watchAd);
}

}  // namespace adbonus

// --- Diamonds ---

void UIDiamondBonus::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    adbonus::PopIn(*this);
    Bind("btnClose", [this] { No(); });
    Bind("btnNo", [this] { No(); });
    Bind("btnGet", [this] { Get(); });
}

void UIDiamondBonus::Get() {
    WithAdvert(*this, AdsType::JL_Diamonds, [](UIDiamondBonus& p) {
        // The reward goes first, then No takes the handle, reports and hides. WithAdvert has just
        // seen that the panel still takes taps.
        Reward(2, kDiamonds);
        p.No();
    });
}

void UIDiamondBonus::No() {
    // A second tap during the hide stops here, so the HUD gets one report per opening.
    if (!TakeHandle()) return;
    PlayButtonSound();
    adbonus::ReportToHud(AdType::Diamond);
    adbonus::HideAndClose(*this);
}

// --- Government subsidy ---

void UIGovtSubsidies::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    adbonus::PopIn(*this);
    // Fixed at the opening, so the sum paid is the sum shown even if earnings change meanwhile. At
    // 200 a minute it is 1000.
    price = MinuteGains() * 5;
    Write("texPrice", UtilExtension::double2String(price));
    Bind("btnClose", [this] { No(); });
    Bind("btnNo", [this] { No(); });
    Bind("btnGet", [this] { Get(); });
}

void UIGovtSubsidies::Get() {
    WithAdvert(*this, AdsType::JL_Govt, [](UIGovtSubsidies& p) {
        Reward(1, p.price);
        p.No();
    });
}

void UIGovtSubsidies::No() {
    if (!TakeHandle()) return;
    PlayButtonSound();
    adbonus::ReportToHud(AdType::Govt);
    adbonus::HideAndClose(*this);
}

// --- Police bonus ---

void UIPoliceBonus::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    adbonus::PopIn(*this);
    // At 200 a minute the free sum is 120 and the advert sum 1200.
    price = MinuteGains() * 0.6;
    adPrice = MinuteGains() * 6;
    Write("texPrice", UtilExtension::double2String(price));
    Write("texAdPrice", UtilExtension::double2String(adPrice));
    Bind("btnClose", [this] { Close(); });
    Bind("btnGet", [this] { Get(); });
    Bind("btnAdGet", [this] { AdGet(); });
}

void UIPoliceBonus::Close() {
    if (!TakeHandle()) return;
    PlayButtonSound();
    adbonus::ReportToHud(AdType::PoliceReward);
    CloseSelf();
}

void UIPoliceBonus::Pay(double amount) {
    // The guard first, so a second tap while the panel hides pays nothing.
    if (!TakeHandle()) return;
    PlayButtonSound();
    Reward(1, amount);
    adbonus::ReportToHud(AdType::PoliceReward);
    adbonus::HideAndClose(*this);
}

void UIPoliceBonus::Get() {
    Pay(price);
}

void UIPoliceBonus::AdGet() {
    // The callback leaves the handle to Pay; taking it here first would make Pay return without
    // paying.
    WithAdvert(*this, AdsType::JL_PoliceBonus, [](UIPoliceBonus& p) { p.Pay(p.adPrice); });
}

// --- Income multiplier ---

void UIIncomeMultiplier::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    adbonus::PopIn(*this);
    Bind("btnClose", [this] {
        if (!TakeHandle()) return;
        PlayButtonSound();
        CloseSelf();
    });
    Bind("btnClaim", [this] { Claim(); });
    // Fills the panel now rather than leaving it to the timer below.
    Refresh();
    // Bound to the panel: destroying it on close cancels the refresher.
    refresher = GetScene().GetTimers().Start(
        Id(), 1.0, [this] { Refresh(); }, {}, true);
}

void UIIncomeMultiplier::Claim() {
    // Does not take the handle, so the panel stays open for another advert. The HUD is told before
    // Refresh, which reads the count and the time left back from UIMain.
    WithAdvert(*this, AdsType::JL_Double, [](UIIncomeMultiplier& p) {
        adbonus::ReportToHud(AdType::Income);
        p.Refresh();
    });
}

void UIIncomeMultiplier::Refresh() {
    const int count = UIMain::IncomeAdsCount();
    // Lights one toggle per advert counted: with a count of 2, tog_1 and tog_2 are on, tog_3 and
    // tog_4 off.
    for (int k = 1; k <= 4; ++k)
        if (auto* tog = Need<engine::ui::Toggle>("tog_" + std::to_string(k)))
            tog->SetIsOn(count >= k);
    const int left = UIMain::IncomeRemainTime();
    UIManager* ui = GameEntry::UI();
    const UIMain* hud = ui ? ui->GetUI<UIMain>() : nullptr;
    // Falls back to 2400 when the HUD is not open. With 600 left of 2400 the bar is a quarter
    // full; a maximum of 0 gives an empty bar instead of a division by zero.
    const int maxTime = hud ? hud->maxIncomeTime : 2400;
    Write("texTime", Util::Second2Times_1(left));
    Fill("imgTime_F", maxTime > 0 ? static_cast<float>(left) / static_cast<float>(maxTime) : 0.0f);
}

// --- Speed-up ---

void UISpeedUp_AD::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    adbonus::PopIn(*this);
    Bind("btnClose", [this] { Close(); });
    Bind("btnNo", [this] { Close(); });
    Bind("btnGet", [this] { AdGet(); });
}

void UISpeedUp_AD::Close() {
    if (!TakeHandle()) return;
    PlayButtonSound();
    // False marks the offer as declined; AdGet passes true after a successful advert.
    adbonus::ReportToHud(AdType::SpeedUp, false);
    CloseSelf();
}

void UISpeedUp_AD::AdGet() {
    WithAdvert(*this, AdsType::JL_SpeedUp, [](UISpeedUp_AD& p) {
        // Taken only once the advert has succeeded, so a failed one leaves the panel open and its
        // buttons working. No reward event is sent here: the report to the HUD carries the result.
        if (!p.TakeHandle()) return;
        adbonus::ReportToHud(AdType::SpeedUp, true);
        adbonus::HideAndClose(p);
    });
}

}  // namespace game
