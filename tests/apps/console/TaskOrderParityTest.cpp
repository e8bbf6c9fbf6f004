// The task strip's and the order panel's buttons answer as the console does: for the same state,
// the console's done/reason, the panels opened and what reached the wallet (once a reward's
// fly-in has landed) agree with the press of the button. Each case runs twice on a fresh game from
// the start without the tutorial: once through the console, once through the button.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "apps/console/ConsoleFixture.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIOrder.h"
#include "game/ui/UITaskItem.h"

using nlohmann::json;

namespace {

using game::GameEntry;

class TaskOrderParityTest;

struct ButtonCase {
    const char* name;
    std::function<void(TaskOrderParityTest&)> setup;
    json line;           // the console's line (a task line gets the strip's second task as id)
    const char* widget;  // the button: on UIOrder, or under the strip's second row on UIMain
    const char* tab;     // the order tab pressed first, nullptr for none
    bool done;           // what both answer
};

void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << c.name;
}

struct ButtonAnswer {
    bool done = false;
    std::string reason, opened;
    double money = 0, diamond = 0;  // the wallet's change
};
std::ostream& operator<<(std::ostream& out, const ButtonAnswer& a) {
    return out << "{done " << a.done << ", reason \"" << a.reason << "\", opened \"" << a.opened
               << "\", money " << a.money << ", diamond " << a.diamond << "}";
}
bool operator==(const ButtonAnswer& a, const ButtonAnswer& b) {
    return a.done == b.done && a.reason == b.reason && a.opened == b.opened && a.money == b.money &&
           a.diamond == b.diamond;
}

class TaskOrderParityTest : public ConsoleFixture, public testing::WithParamInterface<ButtonCase> {
  public:
    json Line(const json& line) { return Ok(line); }
    // The accepted money order, completed by the station's own returns.
    void CompleteAMoneyOrder() {
        Ok({{"cmd", "order"}, {"op", "accept"}, {"type", "Money"}});
        for (int m = 0; m < 15 && !Ok({{"cmd", "orders"}})["ready"].get<bool>(); ++m)
            Ok({{"cmd", "sim"}, {"minutes", 1}});
        ASSERT_TRUE(Ok({{"cmd", "orders"}})["ready"].get<bool>());
    }
    void WaitForANewOrder(double diamonds) {
        CompleteAMoneyOrder();
        Ok({{"cmd", "order"}, {"op", "claim"}});
        GameEntry::Data()->SetDiamond(diamonds);
    }
    // The strip's second task made ready: its equipment bought.
    void ReadySecondTask() {
        GameEntry::Data()->SetMoney(1e7);
        const json tasks = Ok({{"cmd", "tasks"}});
        for (const json& t : tasks["tasks"])
            if (t["id"] == tasks["strip"][1])
                Ok({{"cmd", "equipment"}, {"id", t["target"]}, {"op", "unlock"}});
        Ok({{"cmd", "advance"}, {"seconds", 0.1}});
    }

  protected:
    void Fresh() {
        session_.reset();
        host_.reset();
        Boot("", 3);
        Ok({{"cmd", "advance"}, {"seconds", 2}});  // the orders start a second after the set-up
        if (GetParam().setup) GetParam().setup(*this);
    }
    // A reward the panel shows flying in is credited when its first piece lands.
    void Settle() { Ok({{"cmd", "advance"}, {"seconds", 1.5}}); }
    std::string SecondTask() { return Ok({{"cmd", "tasks"}})["strip"][1].get<std::string>(); }
    static std::string Joined(const json& names) {
        std::string out;
        for (const json& n : names) out += (out.empty() ? "" : ",") + n.get<std::string>();
        return out;
    }

    ButtonAnswer ThroughTheConsole() {
        Fresh();
        json line = GetParam().line;
        if (line["cmd"] == "task") line["id"] = SecondTask();
        const double money = GameEntry::Data()->Money(), diamond = GameEntry::Data()->Diamond();
        const json a = Ok(line);
        ButtonAnswer out;
        out.done = a["done"].get<bool>();
        if (a.contains("reason")) out.reason = a["reason"].get<std::string>();
        out.opened = Joined(a["opened"]);
        Settle();
        out.money = GameEntry::Data()->Money() - money;
        out.diamond = GameEntry::Data()->Diamond() - diamond;
        return out;
    }

    ButtonAnswer ThroughTheButton() {
        Fresh();
        const ButtonCase& c = GetParam();
        game::UIManager& ui = *GameEntry::UI();
        const bool task = c.line["cmd"] == "task";
        std::string panel = "UIMain", widget = c.widget;
        if (task) {
            // The row that shows the second task.
            game::UIMain* hud = ui.GetUI<game::UIMain>();
            EXPECT_NE(hud, nullptr);
            widget = "rtTask_Page/rtTask/TaskContent/UITaskItem[1]/" + widget;
        } else {
            panel = "UIOrder";
            Ok({{"cmd", "ui.open"}, {"panel", panel}});
            Ok({{"cmd", "advance"}, {"seconds", 0.8}});  // the panel scales in
            if (c.tab) Ok({{"cmd", "ui.click"}, {"panel", panel}, {"widget", c.tab}});
        }
        const double money = GameEntry::Data()->Money(), diamond = GameEntry::Data()->Diamond();
        const std::uint64_t opens = ui.OpenCount();
        const json click = Ok({{"cmd", "ui.click"}, {"panel", panel}, {"widget", widget}});
        EXPECT_FALSE(click["receiver"].is_null()) << widget << " took no tap";
        const game::actions::Result* last = nullptr;
        if (task) {
            if (game::UIMain* hud = ui.GetUI<game::UIMain>())
                if (hud->taskItmes.size() > 1) last = &hud->taskItmes[1]->lastAnswer;
        } else if (auto* orders = ui.GetUI<game::UIOrder>()) {
            last = &orders->lastAnswer;
        }
        ButtonAnswer out;
        if (!last) return out;
        out.done = last->done;
        if (last->check.reason) out.reason = last->check.reason;
        for (const std::string& name : ui.OpenedSince(opens))
            out.opened += (out.opened.empty() ? "" : ",") + name;
        Settle();
        out.money = GameEntry::Data()->Money() - money;
        out.diamond = GameEntry::Data()->Diamond() - diamond;
        return out;
    }
};

json OrderLine(const char* op) {
    return {{"cmd", "order"}, {"op", op}};
}

const ButtonCase kButtonCases[] = {
    {"AcceptTheMoneyOrder",
     nullptr,
     {{"cmd", "order"}, {"op", "accept"}, {"type", "Money"}},
     "btnAccept",
     "btnMoneyOrder",
     true},
    {"AcceptTheDiamondOrder",
     nullptr,
     {{"cmd", "order"}, {"op", "accept"}, {"type", "Diamond"}},
     "btnAccept",
     "btnDiamondOrder",
     true},
    {"AcceptTheChestOrder",
     nullptr,
     {{"cmd", "order"}, {"op", "accept"}, {"type", "Box"}},
     "btnAcceptByAds",
     "btnBoxOrder",
     true},
    {"RejectTheAcceptedOrder",
     [](TaskOrderParityTest& t) {
         t.Line({{"cmd", "order"}, {"op", "accept"}, {"type", "Money"}});
     },
     OrderLine("reject"), "btnReject", nullptr, true},
    {"ClaimACompleteOrder", [](TaskOrderParityTest& t) { t.CompleteAMoneyOrder(); },
     OrderLine("claim"), "btnClaim", nullptr, true},
    {"ClaimItDoubled",
     [](TaskOrderParityTest& t) { t.CompleteAMoneyOrder(); },
     {{"cmd", "order"}, {"op", "claim"}, {"double", true}},
     "btnClaimDouble",
     nullptr,
     true},
    {"EndTheWaitWithoutTheDiamonds",
     [](TaskOrderParityTest& t) { t.WaitForANewOrder(9); },
     {{"cmd", "order"}, {"op", "finish"}, {"by", "diamond"}},
     "btnFinishByDiamond",
     nullptr,
     false},
    {"EndTheWaitWithDiamonds",
     [](TaskOrderParityTest& t) { t.WaitForANewOrder(25); },
     {{"cmd", "order"}, {"op", "finish"}, {"by", "diamond"}},
     "btnFinishByDiamond",
     nullptr,
     true},
    {"EndTheWaitByAnAdvert",
     [](TaskOrderParityTest& t) { t.WaitForANewOrder(0); },
     {{"cmd", "order"}, {"op", "finish"}, {"by", "ad"}},
     "btnFinishNow",
     nullptr,
     true},
    {"ClaimAReadyTask",
     [](TaskOrderParityTest& t) { t.ReadySecondTask(); },
     {{"cmd", "task"}, {"op", "claim"}},
     "goReady2Complete/btnClaim",
     nullptr,
     true},
    {"GoToAnEquipmentTask",
     nullptr,
     {{"cmd", "task"}, {"op", "go"}},
     "goProcess/btnGo",
     nullptr,
     true},
};

TEST_P(TaskOrderParityTest, TheConsoleAndTheButtonAnswerAlike) {
    const ButtonAnswer console = ThroughTheConsole();
    const ButtonAnswer button = ThroughTheButton();
    EXPECT_EQ(console.done, GetParam().done) << console;
    EXPECT_EQ(console, button);
}

INSTANTIATE_TEST_SUITE_P(EveryButton, TaskOrderParityTest, testing::ValuesIn(kButtonCases),
                         [](const testing::TestParamInfo<ButtonCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
