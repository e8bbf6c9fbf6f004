#pragma once
// The shop: the chest section — the common chest (from stock, or free by advert five times a
// day), the rare and epic chests (from stock, or bought through their info panel) and the
// legendary chest, bought and opened at once — and the money rows, each a fixed number of
// minutes of income for diamonds. Opened at the scroll position `Posy`; the HUD's task page
// hides while it is open. Every button runs its player action.
#include <memory>

#include "game/actions/Action.h"
#include "game/framework/EventAwareBase.h"
#include "game/ui/UIBase.h"

namespace game {

class UIShopData : public engine::ui::PanelData {
  public:
    int Posy = 0;
};

// A money row of the shop; template settings "Diamond" (the price) and "Money" (minutes of
// income). The amount is fixed when the row is made, that is when the shop opens.
class MoneyUIItem : public EventAwareBase {
  public:
    static constexpr const char* kClassName = "MoneyUIItem";
    int Diamond = 0;
    int Money = 0;
    double _reward = 0;
    // The answer of the latest buy.
    actions::Result lastAnswer;

    void Configure(const engine::TemplateSettings& settings) override;
    // Normal when the diamonds cover the price, greyed otherwise.
    void RefreshButton();
    void OnBuyClick();

  protected:
    void Awake() override;
    void Start() override;
    void DoEvent(EventID eventID, const EventArgs& args) override;
};

class UIShop : public UIPanel<UIShopData> {
  public:
    static constexpr const char* Name = "UIShop";
    static constexpr int RareChestDiamond = 60;
    static constexpr int EpicChestDiamond = 200;
    static constexpr int LegendaryChestDiamond = 500;
    actions::Result lastAnswer;

    void RefreshChests();
    void OnFreeChestClick();
    void OnOpenChestClick(int level);
    void OnBuyChestClick(int level);

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnClose() override;
    void DoEvent(EventID eventID, const EventArgs& args) override;
};

class UIChestInfoData : public engine::ui::PanelData {
  public:
    int ChestLv = 2;
    int Diamond = 60;
};

// A rare or epic chest's odds, patches and money before buying it.
class UIChestInfo : public UIPanel<UIChestInfoData> {
  public:
    static constexpr const char* Name = "UIChestInfo";
    actions::Result lastAnswer;
    void OnBuyClick();

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void DoEvent(EventID eventID, const EventArgs& args) override;

  private:
    void RefreshBuy();
};

}  // namespace game
