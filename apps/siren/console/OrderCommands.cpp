// orders / order: the phone orders as the order panel shows them, and its buttons as player
// actions (accept, claim, reject, finish the wait).
#include <cmath>
#include <string>

#include "apps/siren/console/ActionAnswer.h"
#include "apps/siren/console/Command.h"
#include "game/actions/OrderActions.h"
#include "game/core/GameEntry.h"
#include "game/progression/OrderManager.h"

namespace siren::console {
namespace {

using game::Order;
using game::OrderManager;
using game::OrderType;

// Turns a missing order manager into a command error, so callers can use the reference directly.
OrderManager& OrderService() {
    OrderManager* orders = game::GameEntry::Order();
    if (!orders) throw CommandError("the phone orders are not running");
    return *orders;
}

// None and a value outside the enum both end at the last return, so the caller always gets a
// printable name.
const char* OrderTaskName(game::OrderTaskType type) {
    switch (type) {
        case game::OrderTaskType::PoliceCarTask:
            return "PoliceCarTask";
        case game::OrderTaskType::FireTruckTask:
            return "FireTruckTask";
        case game::OrderTaskType::None:
            break;
    }
    return "None";
}

Json OrderToJson(const Order& o) {
    // Every generated order has one requirement; the first is the one shown.
    const game::OrderData* need = o.OrderDatas.empty() ? nullptr : &o.OrderDatas.front();
    // JSON has no notation for infinity or NaN, so a progress that is not finite is answered as
    // null.
    const float progress = o.Progress();
    return {
        {"type", game::OrderTypeName(o.OrderType)},
        {"task", need ? Json(OrderTaskName(need->Type)) : Json(nullptr)},
        {"target", need ? Json(need->TargetNum) : Json(nullptr)},
        {"complete", need ? Json(need->CompleteNum) : Json(nullptr)},
        {"progress", std::isfinite(progress) ? Json(progress) : Json(nullptr)},
        {"reward", o.Reward},
    };
}

// The order group is read only while offers are available; otherwise "offers" is an empty array.
// "current" is null until an order has been accepted.
Json OrdersCmd(const Json&, Context&) {
    OrderManager& orders = OrderService();
    Json offers = Json::array();
    if (orders.OffersAvailable())
        for (const Order& o : orders.GetOrderGroup().Orders) offers.push_back(OrderToJson(o));
    return {
        {"offers", offers},
        {"current", orders.HasAcceptedOrder() ? OrderToJson(orders.CurOrder) : Json(nullptr)},
        {"cd", orders.NextOrderCd},
        {"counting", orders.needRrefreshProgress},
        {"ready", orders.IsReady2Complete()},
    };
}

// Compares with the names that "orders" prints as "type", so its output can be sent back
// unchanged. The match is exact, including case.
OrderType OrderTypeArg(const Json& request) {
    const std::string& name = RequireString(request, "type");
    for (OrderType t : {OrderType::Money, OrderType::Diamond, OrderType::Box})
        if (name == game::OrderTypeName(t)) return t;
    throw CommandError("\"type\" must be Money, Diamond or Box");
}

// The flag is optional and false when absent, but a present value must be a real boolean: 1 or
// "true" is an error.
bool OrderFlagArg(const Json& request, const char* name) {
    if (!HasArg(request, name)) return false;
    // The HasArg test has to come first, because indexing a const object cannot add a key that is
    // not there.
    const Json& v = request[name];
    if (!v.is_boolean()) throw CommandError(std::string("\"") + name + "\" must be true or false");
    return v.get<bool>();
}

Json OrderCmd(const Json& request, Context& context) {
    const std::string& op = RequireString(request, "op");
    // Called only for its error: without an order manager every op is refused here, before its
    // arguments are looked at.
    OrderService();
    game::actions::Result r;
    if (op == "accept") {
        // Parsed before the action is built, so an unknown type accepts nothing.
        const OrderType type = OrderTypeArg(request);
        ActionAnswer answer(context);
        r = game::actions::AcceptOrder(type).Execute();
        return answer.Of(r);
    }
    if (op == "claim") {
        // "double" may be left out, which claims the plain reward.
        const bool doubled = OrderFlagArg(request, "double");
        ActionAnswer answer(context);
        return answer.Of(game::actions::ClaimOrder(doubled).Execute());
    }
    if (op == "reject") {
        ActionAnswer answer(context);
        return answer.Of(game::actions::RejectOrder().Execute());
    }
    if (op == "finish") {
        const std::string& by = RequireString(request, "by");
        if (by != "diamond" && by != "ad") throw CommandError("\"by\" must be diamond or ad");
        ActionAnswer answer(context);
        // The test above lets only two words through, so false here can only mean "ad". Without it
        // a misspelt "diamond" would be taken as the ad.
        return answer.Of(game::actions::FinishOrderWait(by == "diamond").Execute());
    }
    throw CommandError("\"op\" must be accept, claim, reject or finish");
}

}  // namespace

void RegisterOrderCommands(CommandTable& table) {
    table["orders"] = OrdersCmd;
    table["order"] = OrderCmd;
}

}  // namespace siren::console
