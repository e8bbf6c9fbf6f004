// The card page's and the research item panel's buttons answer as the console does: for the
// same state, the console's done/reason/panel and the press of the panel's button agree, and
// the panel opened is the same. Each case runs twice on a fresh game from the start without the
// tutorial: once through the console, once through the panel.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "apps/console/ConsoleFixture.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/economy/ResearchManager.h"
#include "game/ui/EmployeePanels.h"
#include "game/ui/ResearchPanels.h"
#include "game/ui/UIManager.h"

using nlohmann::json;

namespace {

using game::GameEntry;

// The press a case tries. LevelUp belongs to the card's page, Start and Finish to the research
// page.
enum class Button { LevelUp, Start, Finish };

// Holds one expected answer for both routes. Each route is compared with it, so the two agree when
// both match.
struct PageCase {
    const char* name;
    // Runs on a freshly booted game, once per route. It receives the fixture because some cases
    // must first start a research through the console.
    std::function<void(ConsoleFixture&)> setup;
    const char* subject;  // the card or the research item
    Button button;
    bool done;
    const char* reason;  // nullptr when done
    const char* panel;   // the alternative opened, nullptr for none
};

// Sets the balance in the running game's data, so it can be called once a game has been booted and
// not before.
void Diamonds(double d) {
    GameEntry::Data()->SetDiamond(d);
}
void Money(double m) {
    GameEntry::Data()->SetMoney(m);
}
// staff_1 owned with ten fragments over: enough for level 2 but for the diamonds.
void OwnStaff1() {
    GameEntry::Data()->GetStaffData(std::string_view("staff_1"))->AddPatch(20);
}
// Declared ahead because the table's setups call it, while its body needs the complete test class
// further down.
json Start(ConsoleFixture&, const char* item);

const PageCase kCases[] = {
    {"LevelUpWithBoth",
     [](ConsoleFixture&) {
         OwnStaff1();
         Diamonds(100);
     },
     "staff_1", Button::LevelUp, true, nullptr, nullptr},
    {"LevelUpWithoutDiamonds",
     [](ConsoleFixture&) {
         // The fragments are enough for level 2, so the diamonds are the one thing missing.
         OwnStaff1();
         Diamonds(0);
     },
     "staff_1", Button::LevelUp, false, "diamond", "UIDiamondBonus"},
    {"LevelUpWithoutFragments",
     [](ConsoleFixture&) {
         // Ten fragments go into owning the card and none are left over, so with 100 diamonds the
         // fragments are what is short.
         GameEntry::Data()->GetStaffData(std::string_view("staff_1"))->AddPatch(10);
         Diamonds(100);
     },
     "staff_1", Button::LevelUp, false, "patch", nullptr},
    {"StartWithMoney", [](ConsoleFixture&) { Money(1e6); }, "接线区域收益1", Button::Start, true,
     nullptr, nullptr},
    {"StartWithoutMoney", [](ConsoleFixture&) { Money(0); }, "接线区域收益1", Button::Start, false,
     "money", "UIGovtSubsidies"},
    {"StartWhileAnotherRuns",
     [](ConsoleFixture& f) {
         // Money for both items, so the occupied slot is what stands in the way of the second.
         Money(1e6);
         Start(f, "接线区域效率1");
     },
     "接线区域收益1", Button::Start, false, "busy", "UIResearchBusy"},
    {"FinishWithDiamonds",
     [](ConsoleFixture& f) {
         // The money pays for the start in this setup, and the diamonds for the finish under test.
         Money(1e6);
         Diamonds(10);
         Start(f, "接线区域收益1");
     },
     "接线区域收益1", Button::Finish, true, nullptr, nullptr},
    {"FinishWithoutDiamonds",
     [](ConsoleFixture& f) {
         Money(1e6);
         Diamonds(0);
         Start(f, "接线区域收益1");
     },
     "接线区域收益1", Button::Finish, false, "diamond", "UIDiamondBonus"},
};

// GoogleTest calls this to print the parameter, which would otherwise appear as raw bytes.
void PrintTo(const PageCase& c, std::ostream* out) {
    *out << c.name;
}

// The common form to which both routes reduce their result, so that they can be compared as a
// whole.
struct Answer {
    bool done = false;
    std::string reason;
    std::string opened;  // the panels the press opened, joined by ","
};
// Lets a failed comparison print both answers in full.
std::ostream& operator<<(std::ostream& out, const Answer& a) {
    return out << "{done " << a.done << ", reason \"" << a.reason << "\", opened \"" << a.opened
               << "\"}";
}
bool operator==(const Answer& a, const Answer& b) {
    return a.done == b.done && a.reason == b.reason && a.opened == b.opened;
}

class StaffResearchParityTest : public ConsoleFixture,
                                public testing::WithParamInterface<PageCase> {
  public:
    // Public, so that the free function Start can send a command through the fixture.
    json Line(const json& line) { return Ok(line); }

  protected:
    // Drops the running game, the session before the host, and boots a new one, so the second
    // route inherits nothing from the first. The setup comes after the boot because it works on
    // live game data, and a short advance runs before the press.
    void Fresh() {
        session_.reset();
        host_.reset();
        Boot("", 7);
        GetParam().setup(*this);
        Ok({{"cmd", "advance"}, {"seconds", 0.1}});
    }
    // Two names become "A,B", and an empty list becomes an empty string, the same as a case that
    // expects no panel.
    static std::string Joined(const json& names) {
        std::string out;
        for (const json& n : names) out += (out.empty() ? "" : ",") + n.get<std::string>();
        return out;
    }

    Answer ThroughTheConsole() {
        Fresh();
        const PageCase& c = GetParam();
        const char* op = c.button == Button::LevelUp ? "levelUp"
                         : c.button == Button::Start ? "start"
                                                     : "finish";
        const json a = Ok({{"cmd", c.button == Button::LevelUp ? "staff" : "research"},
                           {"id", c.subject},
                           {"op", op}});
        Answer out;
        out.done = a["done"].get<bool>();
        // A successful answer may carry no reason; the field then stays empty, as the expected
        // answer has it.
        if (a.contains("reason")) out.reason = a["reason"].get<std::string>();
        out.opened = Joined(a["opened"]);
        if (a.contains("panel")) {
            // When the answer names a panel, it must be the same one that its list of opened
            // panels gives.
            EXPECT_EQ(a["panel"], out.opened);
        }
        return out;
    }

    Answer ThroughThePanel() {
        Fresh();
        const PageCase& c = GetParam();
        game::UIManager& ui = *GameEntry::UI();
        const game::actions::Result* last = nullptr;
        const char* panel = nullptr;
        const char* button = nullptr;
        if (c.button == Button::LevelUp) {
            Ok({{"cmd", "ui.open"},
                {"panel", "UIEmployeeSubpage"},
                {"data", {{"Data", c.subject}}}});
            panel = "UIEmployeeSubpage";
            button = "btnUpgrade";
        } else {
            const game::ResearchItemData* item =
                GameEntry::Data()->ResearchItemTable().FindQuiet(c.subject);
            const game::ResearchUIData* group = nullptr;
            // Finds the group that holds the item by their shared StudyID, since the page is
            // opened by group and the item is passed as the default selection.
            for (const game::ResearchUIData& g : GameEntry::Data()->GetAllResearchUIData())
                if (g.StudyID == item->StudyID) group = &g;
            Ok({{"cmd", "ui.open"},
                {"panel", "UIResearch"},
                {"data", {{"data", group->ID}, {"Default", c.subject}}}});
            panel = "UIResearch";
            // The page offers a different button when the player cannot pay, so the test works out
            // which one is up. With no money a Start case gives false for rich and presses
            // btnNoMoney; a Finish case needs at least one diamond for btnDiamond.
            const bool running = GameEntry::Research()->IsResearching(*item);
            const bool rich = c.button == Button::Start ? GameEntry::Data()->Money() >= item->Price
                                                        : GameEntry::Data()->Diamond() >= 1;
            button = c.button == Button::Start ? (rich ? "btnBuy" : "btnNoMoney")
                                               : (rich || !running ? "btnDiamond" : "btnNoDiamond");
        }
        Ok({{"cmd", "advance"}, {"seconds", 0.8}});  // the page scales in
        // Counted after the page itself has opened, so what is listed later comes from the press
        // alone.
        const std::uint64_t opens = ui.OpenCount();
        Ok({{"cmd", "ui.click"}, {"panel", panel}, {"widget", button}});
        // Just one of the two pages is opened in a run, and the one that is found supplies the
        // recorded answer.
        if (auto* page = ui.GetUI<game::UIEmployeeSubpage>()) last = &page->lastAnswer;
        if (auto* page = ui.GetUI<game::UIResearch>()) last = &page->lastAnswer;
        Answer out;
        // Without a page the blank answer is returned. It matches no case, since those that expect
        // a refusal also expect a reason.
        if (!last) return out;
        out.done = last->done;
        if (last->check.reason) out.reason = last->check.reason;
        for (const std::string& name : ui.OpenedSince(opens))
            out.opened += (out.opened.empty() ? "" : ",") + name;
        return out;
    }
};

// The cast holds because setups are run from Fresh, which passes a StaffResearchParityTest.
json Start(ConsoleFixture& f, const char* item) {
    return static_cast<StaffResearchParityTest&>(f).Line(
        {{"cmd", "research"}, {"id", item}, {"op", "start"}});
}

TEST_P(StaffResearchParityTest, TheConsoleAndThePageAnswerAlike) {
    const PageCase& c = GetParam();
    // Null reasons and panels become empty strings, the form in which both routes report having
    // none.
    const Answer expected{c.done, c.reason ? c.reason : "", c.panel ? c.panel : ""};
    EXPECT_EQ(ThroughTheConsole(), expected);
    EXPECT_EQ(ThroughThePanel(), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryButton, StaffResearchParityTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PageCase>& info) {
                             // Becomes part of the test's name, so case names must be unique and
                             // made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
