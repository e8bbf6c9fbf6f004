/*
 * Opens chests from the daily free allowance, from stock or for diamonds. Each Query rejects the
 * request while the reveal panel is up, and each Execute takes its cost first, then passes to the
 * shared OpenChest, which rolls, credits and shows the pages. The pages stay in the action object
 * for the caller to read through Pages.
 */
#include "game/actions/ChestActions.h"

#include <memory>
#include <string>

#include "game/core/ActionPass.h"
#include "game/core/GameEntry.h"
#include "game/core/PanelHost.h"
#include "game/core/PanelLevel.h"
#include "game/economy/DataManager.h"
#include "game/economy/StaffData.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/UIOpenChest.h"

namespace game::actions {
namespace {

bool ChestShowing() {
    // Has is asked first, so without a registered panel host no chest counts as showing.
    return GameEntry::Has(&Registry::Panels) && GameEntry::Panels()->GetUI("UIOpenChest");
}

Check NotWhileRevealing() {
    if (ChestShowing()) return Check::Reject("a chest is being opened");
    return Check::Allow();
}

}  // namespace

// Rewards are credited before the panel is opened, so they do not depend on it being there; the
// panel gets a copy of the pages already rolled, marked Rolled. Only pages of Type 2 are listed in
// paid.
void ChestAction::OpenChest(int level, Result& r) const {
    pages_ = chests::Roll(level, ActionPass());
    chests::Credit(pages_, ActionPass());
    for (const ChestReward& page : pages_)
        if (page.Type == 2) r.paid.push_back({"money", page.Money});
    auto data = std::make_shared<UIOpenChestData>();
    data->ChestLv = level;
    data->Rolled = true;
    data->Pages = pages_;
    if (PanelHost* ui = GameEntry::Panels()) ui->OpenUI("UIOpenChest", PanelLevel::Popup, data);
    r.done = true;
}

Check OpenFreeChest::Query() const {
    if (Check c = NotWhileRevealing(); !c.Ok()) return c;
    if (chests::FreeLeftToday() <= 0) return Check::Refuse("freeLeft");
    return Check::Allow();
}

Result OpenFreeChest::Execute() const {
    Result r{Query()};
    r.before = r.after = chests::FreeLeftToday();
    if (!r.check.Ok()) return r;
    auto open = [&] {
        chests::SetFreeLeftToday(chests::FreeLeftToday() - 1);
        OpenChest(1, r);
    };
    if (SDKManager* sdk = GameEntry::SDK())
        sdk->ShowRewardAds(AdsType::JL_Chest, [&open](bool ok) {
            // When the advert reports false, the daily count stays as it was and no chest is
            // opened.
            if (ok) open();
        });
    else
        open();
    r.after = chests::FreeLeftToday();
    return r;
}

Check OpenStockChest::Query() const {
    // The level is checked before it is used to look up the stock, so Stock only sees 1 to 3.
    if (level_ < 1 || level_ > 3) return Check::Reject("chests in stock are of level 1, 2 or 3");
    if (Check c = NotWhileRevealing(); !c.Ok()) return c;
    if (chests::Stock(level_) <= 0)
        return Check::Reject("no chest of level " + std::to_string(level_) + " in stock");
    return Check::Allow();
}

Result OpenStockChest::Execute() const {
    Result r{Query()};
    r.before = r.after = chests::Stock(level_);
    if (!r.check.Ok()) return r;
    // The chest leaves the stock before its contents are credited; with 3 in stock, before is 3
    // and after is 2.
    chests::SetStock(level_, chests::Stock(level_) - 1);
    OpenChest(level_, r);
    r.after = chests::Stock(level_);
    return r;
}

Check BuyChest::Query() const {
    if (level_ < 2 || level_ > 4) return Check::Reject("the shop sells chests of level 2, 3 or 4");
    if (Check c = NotWhileRevealing(); !c.Ok()) return c;
    if (GameEntry::Data()->Diamond() < chests::Price(level_)) return Check::Refuse("diamond");
    return Check::Allow();
}

Result BuyChest::Execute() const {
    Result r{Query()};
    if (!r.check.Ok()) return r;
    // The price is read once, so the diamonds spent and the negative amount in paid agree: a price
    // of 50 is listed as -50. No before or after figure is set, and both stay 0.
    const int price = chests::Price(level_);
    GameEntry::Data()->UseDiamond(price);
    r.paid.push_back({"diamond", -static_cast<double>(price)});
    if (PanelHost* ui = GameEntry::Panels()) ui->CloseUI("UIChestInfo");
    OpenChest(level_, r);
    return r;
}

}  // namespace game::actions
