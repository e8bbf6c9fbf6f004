/*
 * Shows what was earned while the player was away and pays it out once. OnOpen fixes the plain and
 * the advert amounts, Collect and AdCollect each lead to Pay, and Pay sends the reward event and
 * closes the panel. OnClose then reports back to the offline manager, whichever way the panel was
 * closed.
 */
#include "game/ui/UIOffLineIncome.h"

#include "game/core/GameEntry.h"
#include "game/framework/AsLocalization.h"
#include "game/framework/EventManager.h"
#include "game/framework/Util.h"
#include "game/progression/OffLineManager.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/PanelAnimations.h"
#include "game/ui/UIManager.h"

namespace game {

double UIOffLineIncome::GetPrice(bool value) {
    return OffLineManager::GetPrice(value);
}

void UIOffLineIncome::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    if (engine::SceneObject* bg = Need("Bg")) PanelAnimations::DoScale(*bg);
}

void UIOffLineIncome::OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnOpen(data);
    // OnOpen can run more than once on the same panel, and the flag keeps the buttons from being
    // bound again.
    if (!bound_) {
        bound_ = true;
        Bind("btnCollect", [this] { Collect(); });
        Bind("btnAdCollect", [this] { AdCollect(); });
    }
    // What the offline manager measured when it asked for the panel, else the figures now.
    OffLineManager::Payout p;
    OffLineManager* offline = GameEntry::OffLine();
    if (offline && offline->PendingPayout()) {
        p = *offline->PendingPayout();
    } else {
        p.awaySeconds = OffLineManager::RealOffLineTime();
        p.offlineTime = OffLineManager::OffLineTime();
        p.maxTime = OffLineManager::maxTime();
        p.price = GetPrice(false);
        p.adsPrice = GetPrice(true);
    }
    price = p.price;
    adsPrice = p.adsPrice;
    Write("texTime", Util::Second2Times_2(p.awaySeconds));
    Write("texIncome", UtilExtension::double2String(price));
    // The bar is offlineTime over the cap, 3600 of 7200 seconds giving 0.5, while the text above
    // uses awaySeconds. A cap of zero gives an empty bar instead of a division by zero.
    Fill("imgTime_F",
         p.maxTime > 0 ? static_cast<float>(p.offlineTime) / static_cast<float>(p.maxTime) : 0.0f);
    Write("texMaxTime",
          widgets::ReplaceStars(UtilExtension::AsLocalization("最大**小时"),
                                widgets::ShortFloat(static_cast<float>(p.maxTime) / 3600.0f)));
}

void UIOffLineIncome::Pay(double amount) {
    // A second tap, or the advert answering after a collect, pays nothing more.
    if (!TakeHandle()) return;
    if (EventManager* bus = GameEntry::Event())
        bus->Send(EventID::AddReward, {EventArg(1), EventArg(amount)});
    CloseSelf();
}

void UIOffLineIncome::Collect() {
    Pay(price);
}

void UIOffLineIncome::AdCollect() {
    // The handle is only looked at here, not taken, so the plain collect still works if the advert
    // fails. Whichever reaches Pay first takes it.
    if (!m_HandleAble) return;
    SDKManager* sdk = GameEntry::SDK();
    if (!sdk) return;
    const double amount = adsPrice;
    // The answer may come after the panel has closed, so the callback carries the amount by value
    // and looks the panel up again instead of holding `this`. With no panel open it pays nothing.
    sdk->ShowRewardAds(AdsType::JL_Offline, [amount](bool ok) {
        if (!ok) return;
        UIManager* ui = GameEntry::UI();
        if (auto* panel = ui ? ui->GetUI<UIOffLineIncome>() : nullptr) panel->Pay(amount);
    });
}

void UIOffLineIncome::OnClose() {
    UIPanel::OnClose();
    UIManager* ui = GameEntry::UI();
    if (!ui || ui->TearingDown()) return;
    if (OffLineManager* offline = GameEntry::OffLine()) offline->OnOffLineIncomeClosed();
}

}  // namespace game
