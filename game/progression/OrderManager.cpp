/*
 * Draws the phone offers, counts runs towards the accepted one and pays it out. GetOrderGroup
 * answers the saved offers or makes a fresh set; AcceptOrder copies one into CurOrder and opens
 * the counting, AddOrder fills it, and ClaimReward pays it and hands over to WaitNewOrder, whose
 * timer ends in EndWait. CurOrder and NextOrderCd together tell the phase: type None with no
 * seconds left means that offers are up. Changes are announced through events rather than by
 * calling a panel.
 */
#include "game/progression/OrderManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/json/ObjectText.h"
#include "engine/log/Log.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/framework/EventManager.h"

namespace game {
namespace {

// Both the order in which offers are drawn and the list OfferFault checks: a saved group that
// lacks a kind named here is replaced as a whole.
constexpr OrderType kOfferKinds[] = {OrderType::Money, OrderType::Diamond, OrderType::Box};

// The stored offers go: the next look makes new ones.
void DeleteOffers() {
    GameEntry::GameData()->DeleteKey(UserData::OrderGroup.Name());
}

void SendOrderEvent(EventID id, const EventArgs& args = NoArgs()) {
    // Without an event bus the event is dropped and the caller carries on.
    if (EventManager* bus = GameEntry::Event()) bus->Send(id, args);
}

// What is wrong with stored offers, or empty when the panel can show all three.
std::string OfferFault(const OrderGroup& group) {
    for (OrderType type : kOfferKinds) {
        // Takes the first order of the kind; a second one is ignored here, and GetOrder answers
        // that same first one.
        const auto it = std::find_if(group.Orders.begin(), group.Orders.end(),
                                     [type](const Order& o) { return o.OrderType == type; });
        if (it == group.Orders.end()) return std::string("no ") + OrderTypeName(type) + " order";
        if (it->OrderDatas.empty())
            return std::string("the ") + OrderTypeName(type) + " order asks for nothing";
    }
    return {};
}

}  // namespace

const char* OrderTaskIcon(OrderTaskType type) {
    // Every type but FireTruckTask, None included, gets the patrol wagon's icon.
    return type == OrderTaskType::FireTruckTask ? "Img_yg_xfc2" : "Img_yg_jc2";
}

const char* OrderTaskKey(OrderTaskType type) {
    switch (type) {
        case OrderTaskType::PoliceCarTask:
            return "警车";
        case OrderTaskType::FireTruckTask:
            return "消防车";
        case OrderTaskType::None:
            break;
    }
    return "";
}

const char* OrderTypeName(OrderType type) {
    switch (type) {
        case OrderType::Money:
            return "Money";
        case OrderType::Diamond:
            return "Diamond";
        case OrderType::Box:
            return "Box";
        case OrderType::None:
            break;
    }
    return "None";
}

float Order::Progress() const {
    // Runs are summed before dividing, so a large requirement weighs more: 3 of 4 and 0 of 2 give
    // 3 / 6 = 0.5. AddOrder caps each CompleteNum at its target, so a surplus in one requirement
    // cannot cover a gap in another.
    long complete = 0, target = 0;
    for (const OrderData& d : OrderDatas) {
        complete += d.CompleteNum;
        target += d.TargetNum;
    }
    if (target <= 0) return 0.0f;
    return static_cast<float>(complete) / static_cast<float>(target);
}

void OrderManager::Start() {
    // Every start of the game begins with fresh offers.
    GetScene().GetTimers().Start(Id(), 1.0, [this] {
        // The offers go before the event is sent, so a listener that asks GetOrderGroup in answer
        // gets newly drawn ones.
        DeleteOffers();
        CurOrder = Order{};
        NextOrderCd = 0;
        SendOrderEvent(EventID::NewOrderReady);
    });
}

Order OrderManager::Generate(OrderType type) {
    engine::Random& rng = engine::Rng();
    // The upper bound is exclusive: hardness is 1, 2 or 3, and the task type below is 1 or 2,
    // never None.
    const int hardLevel = rng.Range(1, 4);
    const auto taskType = static_cast<OrderTaskType>(rng.Range(1, 3));
    const BuildingData* garage = GameEntry::Data()->GetBuildingData(
        taskType == OrderTaskType::FireTruckTask ? BuildingID::FireGarage
                                                 : BuildingID::PoliceGarage);
    // With 3 unlocked vehicles and hardness 2 the target is 3 × (2 + 1) = 9 runs. A missing garage
    // row gives a target of 0.
    const int base = garage ? garage->GetUnlockCarCount() : 0;
    OrderData need;
    need.Type = taskType;
    need.TargetNum = base * (hardLevel + 1);
    const double gains = GameEntry::Data()->MinuteGains();
    switch (type) {
        case OrderType::Money:
            // At 1000 a minute this is 2000, 2500 or 3000. The amount is saved with the offer, so
            // income gained later does not raise it.
            need.Reward = gains * (hardLevel == 1 ? 2.0 : hardLevel == 2 ? 2.5 : 3.0);
            break;
        case OrderType::Diamond:
            need.Reward = 5;
            break;
        default:
            need.Reward = 1;
            break;
    }
    Order order;
    order.OrderType = type;
    order.OrderDatas.push_back(need);
    // ClaimReward pays this order-level reward, not the requirement's own: for diamonds it rises
    // with hardness, while the requirement's stays at 5.
    switch (type) {
        case OrderType::Money:
            order.Reward = need.Reward;
            break;
        case OrderType::Diamond:
            order.Reward = hardLevel == 1 ? 5 : hardLevel == 2 ? 7 : 10;
            break;
        default:
            order.Reward = 1;
            break;
    }
    return order;
}

OrderGroup OrderManager::GetOrderGroup() {
    GameDataManager& save = *GameEntry::GameData();
    const std::string text = UserData::OrderGroup.Text(save);
    if (!text.empty()) {
        std::string error;
        std::optional<OrderGroup> stored = engine::json::ParseObject<OrderGroup>(text, &error);
        // After a failed parse `error` holds the parser's text; after a good one it is overwritten
        // by OfferFault, so the warning names the cause in both cases.
        if (stored && (error = OfferFault(*stored)).empty()) return *stored;
        engine::log::Warning(std::string("OrderGroup: ") + error + ": new offers");
    }
    OrderGroup group;
    for (OrderType type : kOfferKinds) group.Orders.push_back(Generate(type));
    // Saved before it is returned, so the next call reads these offers back instead of drawing
    // again.
    UserData::OrderGroup.Set(save, group);
    return group;
}

Order OrderManager::GetOrder(OrderType type) {
    // The loop keeps the returned group alive while it runs, and the match leaves as a copy.
    // Asking for one offer can draw and save all of them.
    for (const Order& o : GetOrderGroup().Orders)
        if (o.OrderType == type) return o;
    return Order{};
}

void OrderManager::AcceptOrder(const Order& order, const ActionPass&) {
    // A copy: runs are counted in CurOrder alone, and the saved offer keeps its original numbers.
    CurOrder = order;
    needRrefreshProgress = true;
    SendOrderEvent(EventID::RefreshOrderProgress);
}

void OrderManager::AddOrder(OrderTaskType type, int num) {
    if (!needRrefreshProgress) return;
    // 5 runs done plus 3 with a target of 7 stops at 7. The event below goes out even when no
    // requirement is of this type.
    for (OrderData& d : CurOrder.OrderDatas)
        if (d.Type == type) d.CompleteNum = std::min(d.CompleteNum + num, d.TargetNum);
    SendOrderEvent(EventID::RefreshOrderProgress);
}

bool OrderManager::IsReady2Complete() const {
    return HasAcceptedOrder() && CurOrder.Progress() >= 1.0f;
}

double OrderManager::ClaimReward(double multiplier, const ActionPass& pass) {
    DataManager& data = *GameEntry::Data();
    // Worked out first, because WaitNewOrder at the end replaces CurOrder with an empty order.
    const double reward = CurOrder.Reward * multiplier;
    data.SetOrderCount(data.OrderCount() + 1);
    switch (CurOrder.OrderType) {
        case OrderType::Box:
            // Chests are whole: the cast cuts a fraction off, and a doubled reward of 1 adds 2.
            data.SetMediumChestCount(data.MediumChestCount() + static_cast<int>(reward));
            SendOrderEvent(EventID::RefreshDataUI);
            break;
        case OrderType::Diamond:
            // The first argument is the currency: 2 for diamonds, 1 for money.
            SendOrderEvent(EventID::AddReward, {EventArg(2), EventArg(reward)});
            break;
        default:
            SendOrderEvent(EventID::AddReward, {EventArg(1), EventArg(reward)});
            break;
    }
    WaitNewOrder(pass);
    return reward;
}

void OrderManager::WaitNewOrder(const ActionPass&) {
    DeleteOffers();
    CurOrder = Order{};
    // Nothing is left to count during the wait.
    needRrefreshProgress = false;
    StartWait();
}

void OrderManager::StartWait() {
    engine::Timers& timers = GetScene().GetTimers();
    // A wait still running is cancelled first, or its timer would end the new wait early.
    timers.Cancel(cdTimer_);
    NextOrderCd = kWaitSeconds;
    cdTimer_ = timers.Start(
        Id(), kWaitSeconds, [this] { EndWait(); },
        [this](double elapsed) {
            // Stays at 1 or more until EndWait sets 0, since IsWaiting reads this number: 0.4 s in
            // shows 120, 119.5 s in shows 1.
            NextOrderCd = std::max(1, static_cast<int>(std::ceil(kWaitSeconds - elapsed)));
        });
    SendOrderEvent(EventID::RefreshOrderProgress);
}

void OrderManager::EndWait() {
    // Reached from the timer and from NewOrderImmediately. The state is reset before the event, so
    // listeners already find OffersAvailable true.
    cdTimer_ = {};
    NextOrderCd = 0;
    needRrefreshProgress = false;
    SendOrderEvent(EventID::NewOrderReady);
}

void OrderManager::NewOrderImmediately(const ActionPass&) {
    if (!IsWaiting()) return;
    // Cancelled before EndWait clears the handle; afterwards the timer could no longer be reached
    // and would end a second time.
    GetScene().GetTimers().Cancel(cdTimer_);
    EndWait();
}

}  // namespace game
