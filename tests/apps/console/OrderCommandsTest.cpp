// The phone orders through the console from the start without the tutorial, as a new player
// meets them: three offers a second after the set-up, an accepted order that completes from the
// vehicles' real returns, the badge, each claim, the 120 s wait and its skips, and refusals for
// what no button offers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "apps/console/ConsoleFixture.h"

using nlohmann::json;

namespace {

class OrderCommandsTest : public ConsoleFixture {
  protected:
    void SetUp() override {
        Boot("", 3);
        Advance(2);  // the offers come a second after the set-up
    }
    json Orders() { return Ok({{"cmd", "orders"}}); }
    json Order(json line) {
        line["cmd"] = "order";
        return Ask(line);
    }
    void Advance(double s) { Ok({{"cmd", "advance"}, {"seconds", s}}); }
    json Offer(const json& orders, const char* type) {
        for (const json& o : orders["offers"])
            if (o["type"] == type) return o;
        return nullptr;
    }
    int Pref(const char* key) {
        return Ok({{"cmd", "pref.get"}, {"key", key}, {"type", "int"}})["value"].get<int>();
    }
    double Diamonds() { return Ok({{"cmd", "state"}})["diamond"].get<double>(); }
    // Fast-forwards until the accepted order is complete, a game minute at a time.
    bool RunUntilReady(int minutes) {
        for (int m = 0; m < minutes; ++m) {
            if (Orders()["ready"].get<bool>()) return true;
            Ok({{"cmd", "sim"}, {"minutes", 1}});
        }
        return Orders()["ready"].get<bool>();
    }
    // The HUD's order badge as drawn: a visible imgOrderTip on UIMain.
    bool BadgeShown() {
        const json tree = Ok({{"cmd", "ui.tree"}});
        for (const json& panel : tree["panels"])
            if (panel["name"] == "UIMain")
                for (const json& w : panel["widgets"])
                    if (w["name"] == "imgOrderTip") return w["visible"].get<bool>();
        ADD_FAILURE() << "no imgOrderTip on UIMain";
        return false;
    }
};

TEST_F(OrderCommandsTest, AnAcceptedOrderCompletesFromRealReturnsAndItsClaimPaysOnce) {
    json orders = Orders();
    ASSERT_EQ(orders["offers"].size(), 3u);
    EXPECT_TRUE(orders["current"].is_null());
    EXPECT_FALSE(orders["counting"].get<bool>());
    const json offer = Offer(orders, "Money");
    ASSERT_TRUE(offer.is_object()) << orders;
    EXPECT_EQ(offer["complete"], 0);
    EXPECT_EQ(offer["progress"], 0.0);  // nothing counted yet: 0, never NaN

    json accepted = Order({{"op", "accept"}, {"type", "Money"}});
    ASSERT_EQ(accepted["ok"], true) << accepted;
    EXPECT_TRUE(accepted["done"].get<bool>());
    EXPECT_EQ(accepted["paid"], json::array());
    orders = Orders();
    EXPECT_EQ(orders["current"]["type"], "Money");
    EXPECT_TRUE(orders["counting"].get<bool>());
    // One order at a time, and nothing to claim yet.
    EXPECT_EQ(Order({{"op", "accept"}, {"type", "Diamond"}})["ok"], false);
    EXPECT_EQ(Order({{"op", "claim"}})["ok"], false);

    // The station runs: the vehicles' returns count until the target, and the badge shows.
    ASSERT_TRUE(RunUntilReady(15)) << Orders();
    orders = Orders();
    EXPECT_EQ(orders["current"]["complete"], orders["current"]["target"]);
    EXPECT_EQ(orders["current"]["progress"], 1.0);
    EXPECT_TRUE(BadgeShown());
    // A complete order is claimed, not rejected.
    EXPECT_EQ(Order({{"op", "reject"}})["ok"], false);

    const double money = Ok({{"cmd", "state"}})["money"];
    const int count = Pref("OrderCount");
    const json claim = Order({{"op", "claim"}});
    ASSERT_EQ(claim["ok"], true) << claim;
    EXPECT_TRUE(claim["done"].get<bool>());
    EXPECT_EQ(claim["paid"],
              json::array({{{"kind", "money"}, {"amount", offer["reward"].get<double>()}}}));
    EXPECT_DOUBLE_EQ(Ok({{"cmd", "state"}})["money"].get<double>(),
                     money + offer["reward"].get<double>());
    EXPECT_EQ(Pref("OrderCount"), count + 1);
    Advance(1);  // the HUD rereads its badges once a second
    EXPECT_FALSE(BadgeShown());
    EXPECT_EQ(Order({{"op", "claim"}})["ok"], false);  // paid once
}

TEST_F(OrderCommandsTest, TheWaitAfterAClaimEndsAfter120sOrForTenDiamondsOrAnAdvert) {
    ASSERT_EQ(Order({{"op", "accept"}, {"type", "Money"}})["ok"], true);
    ASSERT_TRUE(RunUntilReady(15));
    ASSERT_EQ(Order({{"op", "claim"}})["ok"], true);
    json orders = Orders();
    EXPECT_TRUE(orders["offers"].empty()) << orders;
    EXPECT_GT(orders["cd"].get<double>(), 0.0);
    EXPECT_EQ(Order({{"op", "accept"}, {"type", "Money"}})["ok"], false);  // the wait runs

    // Too few diamonds: the greyed button does nothing.
    Ok({{"cmd", "pref.set"}, {"key", "Diamond"}, {"type", "double"}, {"value", 9}});
    json poor = Order({{"op", "finish"}, {"by", "diamond"}});
    ASSERT_EQ(poor["ok"], true) << poor;
    EXPECT_FALSE(poor["done"].get<bool>());
    EXPECT_EQ(Diamonds(), 9);
    Ok({{"cmd", "pref.set"}, {"key", "Diamond"}, {"type", "double"}, {"value", 25}});
    json paid = Order({{"op", "finish"}, {"by", "diamond"}});
    ASSERT_EQ(paid["ok"], true) << paid;
    EXPECT_TRUE(paid["done"].get<bool>());
    EXPECT_EQ(paid["paid"], json::array({{{"kind", "diamond"}, {"amount", -10}}}));
    EXPECT_EQ(Diamonds(), 15);
    EXPECT_EQ(Orders()["offers"].size(), 3u);
    // No wait now: nothing to finish, and no diamonds go for nothing.
    EXPECT_EQ(Order({{"op", "finish"}, {"by", "diamond"}})["ok"], false);
    EXPECT_EQ(Diamonds(), 15);

    // The next wait ends by itself after 120 s of game time.
    ASSERT_EQ(Order({{"op", "accept"}, {"type", "Money"}})["ok"], true);
    ASSERT_TRUE(RunUntilReady(15));
    ASSERT_EQ(Order({{"op", "claim"}})["ok"], true);
    Advance(119);
    EXPECT_TRUE(Orders()["offers"].empty());
    Advance(2);
    EXPECT_EQ(Orders()["offers"].size(), 3u);
}

TEST_F(OrderCommandsTest, ARejectedOrderGivesWayToTheWaitAndBadRequestsAnswerErrors) {
    for (const json& line :
         {json{{"op", "accept"}, {"type", "Gold"}}, json{{"op", "accept"}}, json{{"op", "claim"}},
          json{{"op", "reject"}}, json{{"op", "finish"}, {"by", "ad"}},
          json{{"op", "finish"}, {"by", "money"}}, json{{"op", "buy"}},
          json{{"op", "claim"}, {"double", "yes"}}}) {
        const json a = Order(line);
        EXPECT_EQ(a["ok"], false) << line.dump();
        EXPECT_TRUE(a["error"].is_string()) << a;
    }
    ASSERT_EQ(Order({{"op", "accept"}, {"type", "Diamond"}})["ok"], true);
    const json rejected = Order({{"op", "reject"}});
    ASSERT_EQ(rejected["ok"], true) << rejected;
    EXPECT_TRUE(rejected["done"].get<bool>());
    const json orders = Orders();
    EXPECT_TRUE(orders["current"].is_null()) << orders;
    EXPECT_FALSE(orders["counting"].get<bool>());
    // The advert ends the wait at once.
    const json ad = Order({{"op", "finish"}, {"by", "ad"}});
    ASSERT_EQ(ad["ok"], true) << ad;
    EXPECT_TRUE(ad["done"].get<bool>());
    EXPECT_EQ(Orders()["offers"].size(), 3u);
}

}  // namespace
