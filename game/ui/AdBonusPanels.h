#pragma once
// The five advert bonus pop-ups of the HUD (Popup level, empty data): each offers a bonus for
// a rewarded advert and, on the close paths below, tells the HUD so the bonus button's
// cool-down starts again. Amounts of money are minutes of earnings at the opening; rewards are
// paid through AddReward, only inside an advert callback that reports success.
//
//   UIDiamondBonus      btnClose, btnNo: decline; btnGet: advert, 20 diamonds   ClickAds(Diamond)
//   on every close UIGovtSubsidies     btnClose, btnNo: decline; btnGet: advert, 5 minutes
//   ClickAds(Govt) on every close UIPoliceBonus       btnClose: close at once; btnGet: 0.6 minutes
//   free;
//                       btnAdGet: advert, 6 minutes ClickAds(PoliceReward) on every close
//   UIIncomeMultiplier  btnClose: close at once; btnClaim: advert, +600 s of doubled vehicle
//                       income (repeatable while open)                          ClickAds(Income)
//                       per advert
//   UISpeedUp_AD        btnClose, btnNo: close at once; btnGet: advert, 300 s speed-up
//                                                       ClickAds(SpeedUp, true/false)
//
// The diamond, subsidy, police and speed-up offers pay once per opening: a second tap while the
// panel hides pays nothing.
#include "engine/time/Timers.h"
#include "game/ui/UIBase.h"

namespace game {

enum class AdType;

class UIDiamondBonusData : public engine::ui::PanelData {};
class UIGovtSubsidiesData : public engine::ui::PanelData {};
class UIPoliceBonusData : public engine::ui::PanelData {};
class UIIncomeMultiplierData : public engine::ui::PanelData {};
class UISpeedUp_ADData : public engine::ui::PanelData {};

// The shared opening (masked scale-in) and closing of the offers.
namespace adbonus {
void PopIn(UIBase& panel);
// Masked hide, then the panel closes.
void HideAndClose(UIBase& panel);
// The HUD's answer, when the HUD is open.
void ReportToHud(AdType type, bool watchAd = false);
}  // namespace adbonus

class UIDiamondBonus : public UIPanel<UIDiamondBonusData> {
  public:
    static constexpr const char* Name = "UIDiamondBonus";
    static constexpr double kDiamonds = 20.0;
    void Get();
    void No();

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
};

class UIGovtSubsidies : public UIPanel<UIGovtSubsidiesData> {
  public:
    static constexpr const char* Name = "UIGovtSubsidies";
    double price = 0;  // five minutes of earnings at the opening
    void Get();
    void No();

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
};

class UIPoliceBonus : public UIPanel<UIPoliceBonusData> {
  public:
    static constexpr const char* Name = "UIPoliceBonus";
    double price = 0;    // 0.6 minutes, free
    double adPrice = 0;  // 6 minutes, with the advert
    void Close();
    void Get();
    void AdGet();

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;

  private:
    void Pay(double amount);
};

class UIIncomeMultiplier : public UIPanel<UIIncomeMultiplierData> {
  public:
    static constexpr const char* Name = "UIIncomeMultiplier";
    void Claim();
    void Refresh();
    // The 1 s refresher of the time left; it lives exactly as long as the panel.
    engine::TimerHandle refresher;

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
};

class UISpeedUp_AD : public UIPanel<UISpeedUp_ADData> {
  public:
    static constexpr const char* Name = "UISpeedUp_AD";
    void Close();
    void AdGet();

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
};

}  // namespace game
