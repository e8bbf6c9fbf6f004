// The console and the building panel answer every player action alike: for the same state, the
// console's done/reason/panel and the panel's press of the button it shows (or the tap that
// would open it) agree, and the alternative opened is the same. Each case runs twice on a fresh
// game from the start without the tutorial: once through the console, once through the panel.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "apps/console/ConsoleFixture.h"
#include "game/actions/BuildingActions.h"
#include "game/actions/StaffActions.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/ui/UIBuilding.h"
#include "game/ui/UIManager.h"

using nlohmann::json;

namespace {

using game::GameEntry;

enum class Press { Price, Rank, Hire, Fire, Assign, Unassign };

struct ParityCase {
    const char* name;
    std::function<void()> setup;  // on the booted game, before the action
    const char* room;
    const char* equipment;  // the selected row for a price press
    Press press;
    bool done;
    const char* reason;  // nullptr when done
    const char* panel;   // the alternative opened, nullptr for none
};

game::DataManager& Data() {
    return *GameEntry::Data();
}
const game::EquipmentData& E(const char* key) {
    return *Data().GetEquipmentData(std::string_view(key));
}
const game::BuildingData& B(const char* key) {
    return *Data().GetBuildingData(std::string_view(key));
}
void Money(double m) {
    Data().SetMoney(m);
}
// Every equipment the room's rank progress counts, bought and at its maximum.
void MaxCounted(const char* room) {
    const int rank = B(room).CurLevel();
    for (const game::EquipmentData& e : Data().GetAllEquipmentData()) {
        if (e.BuidingID != room || e.UnlockRank > rank || e.CostType == 2) continue;
        e.SetIsUnlock(true);
        e.SetCurLevel(e.MaxLevel());
    }
}
const game::StaffData& Card() {
    return *Data().StaffTable().FindQuiet("staff_9");
}
void Research(const std::string& key) {
    Data().ResearchItemTable().FindQuiet(key)->SetLevel(1);
}

const ParityCase kCases[] = {
    {"BuyWithMoney", [] { Money(1e6); }, "火警车库", "火警车库_2", Press::Price, true, nullptr,
     nullptr},
    {"BuyWithoutMoney", [] { Money(0); }, "火警车库", "火警车库_2", Press::Price, false, "money",
     "UIGovtSubsidies"},
    // Rich enough, but the room's rank is too low: the grey button still offers the subsidy.
    {"BuyAboveTheRoomsRank", [] { Money(1e9); }, "火警车库", "火警车库_3", Press::Price, false,
     "rank", "UIGovtSubsidies"},
    {"BuyWithoutDiamonds", [] { Data().SetDiamond(0); }, "火警车库", "火警车库装饰", Press::Price,
     false, "money", "UIDiamondBonus"},
    {"BuyWithDiamonds", [] { Data().SetDiamond(1e6); }, "火警车库", "火警车库装饰", Press::Price,
     true, nullptr, nullptr},
    {"UpgradeWithMoney", [] { Money(1e6); }, "火警车库", "火警车库_1", Press::Price, true, nullptr,
     nullptr},
    {"UpgradeWithoutMoney", [] { Money(0); }, "火警车库", "火警车库_1", Press::Price, false,
     "money", "UIGovtSubsidies"},
    {"UpgradeAtTheMaximum",
     [] {
         Money(1e9);
         E("火警车库_1").SetCurLevel(E("火警车库_1").MaxLevel());
     },
     "火警车库", "火警车库_1", Press::Price, false, "maxLevel", nullptr},
    {"HireWithEveryPlaceTaken", [] { Money(1e6); }, "火警车库", nullptr, Press::Hire, false, "full",
     nullptr},
    {"HireWithAFreePlace",
     [] {
         Money(1e6);
         E("火警车库_2").SetIsUnlock(true);
     },
     "火警车库", nullptr, Press::Hire, true, nullptr, nullptr},
    {"HireWithoutMoney",
     [] {
         Money(0);
         E("火警车库_2").SetIsUnlock(true);
     },
     "火警车库", nullptr, Press::Hire, false, "money", nullptr},
    {"DismissOneOfTwo", [] {}, "火警车库", nullptr, Press::Fire, true, nullptr, nullptr},
    // A garage hire a moment ago: nobody can be dismissed there for 2.5 s.
    {"DismissDuringTheHireCooldown",
     [] {
         Money(1e6);
         E("火警车库_2").SetIsUnlock(true);
         ASSERT_TRUE(game::actions::HireWorker(B("火警车库")).Execute().done);
     },
     "火警车库", nullptr, Press::Fire, false, "hireCooldown", nullptr},
    // The staff tab: the starter card may work in the garage.
    {"AssignTheCard", [] {}, "火警车库", nullptr, Press::Assign, true, nullptr, nullptr},
    {"UnassignTheCard",
     [] { ASSERT_TRUE(game::actions::AssignStaff(Card(), "火警车库").Execute().done); }, "火警车库",
     nullptr, Press::Unassign, true, nullptr, nullptr},
    {"DismissTheLastWorker", [] { B("火警车库").SetEmployeeCount(1); }, "火警车库", nullptr,
     Press::Fire, false, "lastWorker", nullptr},
    {"RankUpWithoutItsResearch", [] { MaxCounted("接线区域"); }, "接线区域", nullptr, Press::Rank,
     false, "research", "UIResearch"},
    {"RankUpWithItsResearch",
     [] {
         MaxCounted("接线区域");
         Research("接线区域Rank2");
     },
     "接线区域", nullptr, Press::Rank, true, nullptr, nullptr},
    // No rank button shows before the equipment is complete, nor at rank 3.
    {"RankUpBeforeTheEquipment", [] {}, "接线区域", nullptr, Press::Rank, false, "equipment",
     nullptr},
    {"RankUpAtTheLastRank",
     [] {
         B("接线区域").SetCurLevel(3);
         MaxCounted("接线区域");
     },
     "接线区域", nullptr, Press::Rank, false, "maxRank", nullptr},
    // The tap on a room the tutorial has not opened is ignored: no panel, nothing to press.
    {"ARoomTheTutorialHoldsBack",
     [] {
         Money(1e6);
         GameEntry::GameData()->SetBool("BeginPoliceGuide", false);
     },
     "警察车库", "警察车库_2", Press::Price, false, "tutorial", nullptr},
};

// ctest names the cases; the bytes of the struct say nothing.
void PrintTo(const ParityCase& c, std::ostream* out) {
    *out << c.name;
}

struct Answer {
    bool done = false;
    std::string reason;  // empty when none
    std::string opened;  // the latest panel asked for by the action, empty for none
};

std::ostream& operator<<(std::ostream& out, const Answer& a) {
    return out << "{done " << a.done << ", reason \"" << a.reason << "\", opened \"" << a.opened
               << "\"}";
}
bool operator==(const Answer& a, const Answer& b) {
    return a.done == b.done && a.reason == b.reason && a.opened == b.opened;
}

class ActionParityTest : public ConsoleFixture, public testing::WithParamInterface<ParityCase> {
  protected:
    void Fresh() {
        session_.reset();
        host_.reset();
        Boot("", 7);
        GetParam().setup();
    }
    bool Visible(const std::string& name) {
        const json tree = Ok({{"cmd", "ui.tree"}});
        for (const json& p : tree["panels"])
            if (p["name"] == "UIBuilding")
                for (const json& w : p["widgets"])
                    if (w["name"] == name) return w["visible"].get<bool>();
        return false;
    }

    Answer ThroughTheConsole() {
        Fresh();
        const ParityCase& c = GetParam();
        json line;
        switch (c.press) {
            case Press::Price:
                line = {{"cmd", "equipment"},
                        {"id", c.equipment},
                        {"op", E(c.equipment).IsUnlock() ? "upgrade" : "unlock"}};
                break;
            case Press::Rank:
                line = {{"cmd", "building"}, {"id", c.room}, {"op", "upgrade"}};
                break;
            case Press::Hire:
                line = {{"cmd", "building"}, {"id", c.room}, {"op", "hire"}};
                break;
            case Press::Fire:
                line = {{"cmd", "building"}, {"id", c.room}, {"op", "fire"}};
                break;
            case Press::Assign:
            case Press::Unassign:
                line = {{"cmd", "staff"},
                        {"id", Card().ID},
                        {"op", "assign"},
                        {"building", c.press == Press::Assign ? c.room : ""}};
                break;
        }
        const json a = Ok(line);
        if (c.press == Press::Assign || c.press == Press::Unassign) {
            // The staff answer is the card: done when it now works where it was sent.
            Answer out;
            out.done = c.press == Press::Assign ? a["building"] == c.room : a["building"].is_null();
            return out;
        }
        Answer out;
        out.done = a["done"].get<bool>();
        if (a.contains("reason")) out.reason = a["reason"].get<std::string>();
        if (a.contains("panel")) out.opened = a["panel"].get<std::string>();
        return out;
    }

    Answer ThroughThePanel() {
        Fresh();
        const ParityCase& c = GetParam();
        Answer out;
        // The finger's way in: a tap on the room, which the tutorial may ignore.
        Ok({{"cmd", "camera"}, {"lookAt", c.room}});
        const json tap = Ok({{"cmd", "tap"}, {"room", c.room}});
        if (!tap["done"].get<bool>()) {
            out.reason = tap["reason"].get<std::string>();
            return out;
        }
        Ok({{"cmd", "advance"}, {"seconds", 1.0}});  // the camera moves, the sheet slides up
        auto* panel = GameEntry::UI()->GetUI<game::UIBuilding>();
        EXPECT_NE(panel, nullptr);
        if (!panel) return out;
        if (c.equipment) panel->SelectItem(std::string_view(c.equipment));
        std::vector<const char*> buttons;
        switch (c.press) {
            case Press::Price:
                buttons = {"btnUpgradeMoney", "btnUnUpgradeMoney", "btnBuyMoney",
                           "btnUnBuyMoney",   "btnUpgradeDiamond", "btnUnUpgradeDiamond",
                           "btnBuyDiamond",   "btnUnBuyDiamond",   "btnMaxLevel"};
                break;
            case Press::Rank:
                buttons = {"btnUpgrade", "btnUnUpgrade"};
                break;
            case Press::Hire:
                buttons = {"btnHire", "btnUnHire"};
                break;
            case Press::Fire:
                buttons = {"btnFire"};
                break;
            case Press::Assign:
                Ok({{"cmd", "ui.click"}, {"panel", "UIBuilding"}, {"widget", "togCaptain"}});
                buttons = {"Bg/CaptainBg/HasStaff/rtCaptainContent/CaptainItem/btnAssign"};
                break;
            case Press::Unassign:
                Ok({{"cmd", "ui.click"}, {"panel", "UIBuilding"}, {"widget", "togCaptain"}});
                buttons = {"btnUnassign"};
                break;
        }
        const char* lastBefore = GameEntry::UI()->lastOpened;
        std::string before = lastBefore ? lastBefore : "";
        panel->lastAnswer = {};
        bool pressed = false;
        for (const char* b : buttons) {
            // A button that is not shown cannot be clicked (ok:false), and changes nothing.
            if (Ask({{"cmd", "ui.click"}, {"panel", "UIBuilding"}, {"widget", b}})
                    .value("ok", false)) {
                pressed = true;
                break;
            }
        }
        if (!pressed) {
            // No rank button: the panel shows the rank progress while the equipment is
            // incomplete, and nothing at all at the last rank.
            EXPECT_EQ(c.press, Press::Rank);
            out.reason = Visible("rtProgress") ? "equipment" : "maxRank";
            return out;
        }
        Ok({{"cmd", "advance"}, {"seconds", 1.0 / 60}});
        const game::actions::Result& r = panel->lastAnswer;
        out.done = r.done;
        if (r.check.reason) out.reason = r.check.reason;
        const char* after = GameEntry::UI()->lastOpened;
        if (after && before != after) out.opened = after;
        return out;
    }
};

TEST_P(ActionParityTest, TheConsoleAndThePanelAnswerAlike) {
    const ParityCase& c = GetParam();
    const Answer console = ThroughTheConsole();
    const Answer panel = ThroughThePanel();
    const Answer expected{c.done, c.reason ? c.reason : "", c.panel ? c.panel : ""};
    EXPECT_EQ(console, expected);
    EXPECT_EQ(panel, expected);
}

INSTANTIATE_TEST_SUITE_P(EveryAction, ActionParityTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ParityCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
