/*
 * Runs the shop's money rows, its chest section and the info panel shown before a rare or epic
 * chest is bought. Each buy or open tap runs a player action and stores the answer, except that a
 * rare or epic buy tap in the shop first opens UIChestInfo, which runs the purchase. Buttons are
 * greyed by price against the current diamonds and re-evaluated on RefreshDataUI. Chest levels run
 * from 1, common, to 4, legendary, and tie the buttons to stock, price and odds.
 */
#include "game/ui/UIShop.h"

#include <string>

#include "engine/core/SceneTemplate.h"
#include "engine/ui/Button.h"
#include "game/actions/ChestActions.h"
#include "game/actions/ShopActions.h"
#include "game/core/GameEntry.h"
#include "game/core/PanelLevel.h"
#include "game/economy/DataManager.h"
#include "game/framework/AsLocalization.h"
#include "game/framework/Util.h"
#include "game/progression/Chests.h"
#include "game/ui/AtlasManager.h"
#include "game/ui/PanelAnimations.h"
#include "game/ui/TitlePanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIUtil.h"

namespace game {
namespace {

// A button normal while affordable, greyed otherwise.
void GreyUnless(engine::SceneObject* o, bool affordable) {
    // A missing object or one without a Button is skipped, so callers can pass the result of a
    // lookup unchecked.
    if (!o) return;
    auto* button = o->GetComponent<engine::ui::Button>();
    if (!button) return;
    if (affordable)
        UtilExtension::Reset(button);
    else
        UtilExtension::SetGray(button);
}

double ShopDiamonds() {
    return GameEntry::Data()->Diamond();
}

struct ShopChest {
    int level;
    const char* open;
    const char* count;
    const char* buy;
};
// Only the two chests with both an open and a buy button are listed; common and legendary have
// their own button sets and are handled apart. Level is the key passed to the chest functions.
constexpr ShopChest kShopChests[] = {{2, "btnRareOpen", "texRareTimes", "btnRareBuy"},
                                     {3, "btnEpicOpen", "texEpicTimes", "btnEpicBuy"}};

}  // namespace

// --- Money rows ---

void MoneyUIItem::Configure(const engine::TemplateSettings& settings) {
    EventAwareBase::Configure(settings);
    Diamond = settings.GetInt("Diamond");
    Money = settings.GetInt("Money");
}

void MoneyUIItem::Awake() {
    EventAwareBase::Awake();
    // Worked out once and kept: at 100 a minute, a row with Money 30 shows 3000, and stays there
    // even if income changes while the shop is open.
    _reward = GameEntry::Data()->MinuteGains() * Money;
    widgets::SetText(widgets::Find(Object(), "txtReward", kClassName),
                     UtilExtension::double2String(_reward));
    widgets::SetText(widgets::Find(Object(), "txtPrice", kClassName), std::to_string(Diamond));
    RefreshButton();
}

void MoneyUIItem::Start() {
    widgets::OnClick(widgets::Find(Object(), "btnBuy", kClassName), [this] { OnBuyClick(); });
}

void MoneyUIItem::RefreshButton() {
    GreyUnless(widgets::Find(Object(), "btnBuy", kClassName), ShopDiamonds() >= Diamond);
}

void MoneyUIItem::OnBuyClick() {
    UIBase::PlayButtonSound();
    // Passes the stored amount, so the action gets the figure the row displays and not one based
    // on newer income.
    lastAnswer = actions::BuyMoneyRow(Diamond, _reward).Execute();
}

void MoneyUIItem::DoEvent(EventID eventID, const EventArgs&) {
    // Only the greying follows data changes; the reward text is left alone on purpose of the fixed
    // amount.
    if (eventID == EventID::RefreshDataUI) RefreshButton();
}

// --- The shop ---

void UIShop::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    Bind("btnClose", [this] {
        if (!TakeHandle()) return;
        PlayButtonSound();
        CloseSelf();
    });
    Bind("btnFreeChest", [this] { OnFreeChestClick(); });
    Bind("btnCommonOpen", [this] { OnOpenChestClick(1); });
    for (const ShopChest& c : kShopChests) {
        // The level is copied into the handler, as the handler outlives the loop variable.
        Bind(c.open, [this, level = c.level] { OnOpenChestClick(level); });
        Bind(c.buy, [this, level = c.level] { OnBuyChestClick(level); });
    }
    Bind("btnLegendaryBuy", [this] { OnBuyChestClick(4); });
}

void UIShop::OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnOpen(data);
    if (engine::SceneObject* content = Need("Content")) {
        engine::Vec3 p = content->GetTransform().LocalPosition();
        // Only y is replaced, so the content scrolls to the requested section and keeps its x and
        // z.
        p.y = static_cast<float>(mData().Posy);
        content->GetTransform().SetLocalPosition(p);
    }
    // The labels use this panel's constants, while the rare and epic greying and the info panel
    // use chests::Price. A price change has to reach both.
    Write("txtRarePrice", std::to_string(RareChestDiamond));
    Write("txtEpicPrice", std::to_string(EpicChestDiamond));
    Write("txtLegendaryPrice", std::to_string(LegendaryChestDiamond));
    Show("ChestGuide", false);
    // Paired with the call in OnClose, which differs only in the last argument. Changing one call
    // means changing the other.
    titlepanel::CoverHud(true, false, true);
    RefreshChests();
}

void UIShop::OnClose() {
    UIPanel::OnClose();
    titlepanel::CoverHud(true, false, false);
}

void UIShop::RefreshChests() {
    // The common chest's money is shown as 120 minutes of current income, so it is worked out
    // again at each refresh.
    Write("txtChestMoney", UtilExtension::double2String(GameEntry::Data()->MinuteGains() * 120));
    const int common = chests::Stock(1);
    Show("btnCommonOpen", common > 0);
    // The free button takes the place of the open button once the stock is gone, so stocked chests
    // are used first.
    Show("btnFreeChest", common <= 0);
    Write("texCommonTimes", std::to_string(common));
    const int free = chests::FreeLeftToday();
    // Shows the free openings left over the daily limit, for example "(3/5)".
    Write("texRemainCount", widgets::Join({"(", std::to_string(free), "/",
                                           std::to_string(chests::kFreeChestsPerDay), ")"}));
    GreyUnless(Need("btnFreeChest"), free > 0);
    for (const ShopChest& c : kShopChests) {
        const int stock = chests::Stock(c.level);
        // Open and buy exclude each other: with stock 2 the open button shows, with stock 0 the
        // buy button does, greyed when the diamonds fall short.
        Show(c.open, stock > 0);
        Show(c.buy, stock <= 0);
        Write(c.count, std::to_string(stock));
        GreyUnless(Need(c.buy), ShopDiamonds() >= chests::Price(c.level));
    }
    GreyUnless(Need("btnLegendaryBuy"), ShopDiamonds() >= LegendaryChestDiamond);
}

void UIShop::OnFreeChestClick() {
    PlayButtonSound();
    lastAnswer = actions::OpenFreeChest().Execute();
    // The guide is hidden only when the action was done; the refresh runs either way.
    if (lastAnswer.done) Show("ChestGuide", false);
    RefreshChests();
}

void UIShop::OnOpenChestClick(int level) {
    PlayButtonSound();
    lastAnswer = actions::OpenStockChest(level).Execute();
    if (lastAnswer.done) Show("ChestGuide", false);
    RefreshChests();
}

void UIShop::OnBuyChestClick(int level) {
    PlayButtonSound();
    // Legendary is bought right here. The other levels leave lastAnswer untouched, since nothing
    // has been bought yet.
    if (level == 4) {
        lastAnswer = actions::BuyChest(4).Execute();
        if (lastAnswer.done) Show("ChestGuide", false);
        RefreshChests();
        return;
    }
    // Rare and epic show their odds first; the info panel buys.
    auto data = std::make_shared<UIChestInfoData>();
    data->ChestLv = level;
    data->Diamond = chests::Price(level);
    if (UIManager* ui = GameEntry::UI()) ui->OpenUI("UIChestInfo", PanelLevel::Popup, data);
}

void UIShop::DoEvent(EventID eventID, const EventArgs& args) {
    if (eventID == EventID::RefreshDataUI)
        RefreshChests();
    else
        UIPanel::DoEvent(eventID, args);
}

// --- Chest info ---

void UIChestInfo::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    Bind("btnBuy", [this] { OnBuyClick(); });
    Bind("btnClose", [this] {
        if (!TakeHandle()) return;
        PlayButtonSound();
        HideWithMaskThenClose();
    });
}

void UIChestInfo::OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnOpen(data);
    engine::SceneObject* mask = Need("Mask");
    engine::SceneObject* bg = Need("Bg");
    if (mask && bg) PanelAnimations::DoScaleWithMask(*mask, *bg, 0.8f);
    const int level = mData().ChestLv;
    widgets::SetSprite(Need("Icon"), AtlasType::UIAtlas,
                       widgets::Join({"Img_box_box", std::to_string(level)}));
    Write("txtPrice", std::to_string(mData().Diamond));
    // Any level other than 3 gets the rare title, so this panel suits levels 2 and 3 only.
    Write("txtTitle", UtilExtension::AsLocalization(level == 3 ? "史诗宝箱小写" : "稀有宝箱小写"));
    const std::vector<int> odds = chests::Odds(level);
    const char* texts[] = {"txtCommon", "txtRare", "txtEpic", "txtLegendary"};
    // Bounded by the odds and by the four labels, so a shorter list leaves the remaining labels as
    // they were.
    for (std::size_t i = 0; i < odds.size() && i < 4; ++i)
        Write(texts[i], widgets::Join({std::to_string(odds[i]), "%"}));
    Write("txtPatch", widgets::Join({"+", std::to_string(chests::Patches(level))}));
    Write("txtMoney", UtilExtension::double2String(GameEntry::Data()->MinuteGains() *
                                                   chests::MoneyFactor(level)));
    RefreshBuy();
}

void UIChestInfo::RefreshBuy() {
    // Compares with the price handed over in the panel data, the same one shown in txtPrice.
    GreyUnless(Need("btnBuy"), ShopDiamonds() >= mData().Diamond);
}

void UIChestInfo::OnBuyClick() {
    PlayButtonSound();
    // Passes the level alone, not the displayed price. The panel stays open here, and the button
    // is greyed again when RefreshDataUI arrives.
    lastAnswer = actions::BuyChest(mData().ChestLv).Execute();
}

void UIChestInfo::DoEvent(EventID eventID, const EventArgs& args) {
    if (eventID == EventID::RefreshDataUI)
        RefreshBuy();
    else
        UIPanel::DoEvent(eventID, args);
}

}  // namespace game
