// reports, sim and the report panel driven through the console as a player's taps would.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "apps/console/ConsoleFixture.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/simulation/RecordReport.h"
#include "game/ui/UIManager.h"

using nlohmann::json;

namespace {

class ReportCommandsTest : public ConsoleFixture {
  protected:
    void SetUp() override { Boot("", 3); }
    // Police cases 1 to 4: three priced (50, 80, 120), the newest still open.
    void FourPoliceCases() {
        game::GameEntry::GameData()->SetString(game::RecordReport::kStoreKey.Name(), "");
        for (int i = 0; i < 4; ++i) game::RecordReport::AddRecord(1);
        for (int price : {50, 80, 120}) game::RecordReport::UpdateRecord(1, price);
    }
    int EventCount() { return game::GameEntry::GameData()->GetInt("EventCount", 0); }
    json Police() { return Ok({{"cmd", "reports"}, {"policeType", 1}})["police"]; }
};

TEST_F(ReportCommandsTest, ReportsListTheCasesInPanelOrderWithTheirNumbers) {
    game::GameEntry::GameData()->SetInt("ReportPolice", 12);
    FourPoliceCases();
    const json police = Police();
    ASSERT_EQ(police.size(), 4u);
    EXPECT_EQ(police[0]["key"], 15);  // the open case first
    EXPECT_EQ(police[0]["price"], -1);
    EXPECT_EQ(police[1]["key"], 14);
    EXPECT_EQ(police[3]["number"], "NO.2027-000012");
    const json all = Ok({{"cmd", "reports"}});
    EXPECT_TRUE(all.contains("fire"));
    EXPECT_TRUE(all.contains("police"));
    Fails({{"cmd", "reports"}, {"policeType", 3}});
    Fails({{"cmd", "reports"}, {"policeType", "police"}});
}

TEST_F(ReportCommandsTest, ThePanelClaimsOneCaseThenAllTheRestThroughTaps) {
    FourPoliceCases();
    Ok({{"cmd", "ui.open"}, {"panel", "UIReport"}});
    Ok({{"cmd", "ui.click"}, {"panel", "UIReport"}, {"widget", "btnPolice"}});
    // Line 0 is the open case (go, no claim); line 1 is case 3, ready.
    const json refused = Ask({{"cmd", "ui.click"},
                              {"panel", "UIReport"},
                              {"widget", "transBg/svList/rtContent/UIReportItem[0]/btnClaim"}});
    EXPECT_FALSE(refused.value("ok", true)) << refused.dump();
    Ok({{"cmd", "ui.click"},
        {"panel", "UIReport"},
        {"widget", "transBg/svList/rtContent/UIReportItem[1]/btnClaim"}});
    EXPECT_EQ(EventCount(), 1);
    json police = Police();
    EXPECT_EQ(police[3]["key"], 3);
    EXPECT_EQ(police[3]["isComplete"], true);

    Ok({{"cmd", "ui.click"}, {"panel", "UIReport"}, {"widget", "btnClaimAll"}});
    EXPECT_EQ(EventCount(), 3);
    police = Police();
    int claimed = 0;
    for (const json& c : police) claimed += c["isComplete"].get<bool>() ? 1 : 0;
    EXPECT_EQ(claimed, 3);
    // A second claim-all finds nothing to pay and counts nothing.
    Ok({{"cmd", "ui.click"}, {"panel", "UIReport"}, {"widget", "btnClaimAll"}});
    EXPECT_EQ(EventCount(), 3);

    // Details of a line, then go from the open case: the panel closes.
    Ok({{"cmd", "ui.click"},
        {"panel", "UIReport"},
        {"widget", "transBg/svList/rtContent/UIReportItem[3]"}});
    Ok({{"cmd", "ui.close"}, {"panel", "UIReportDetails"}});
    Ok({{"cmd", "ui.click"},
        {"panel", "UIReport"},
        {"widget", "transBg/svList/rtContent/UIReportItem[0]/btnGo"}});
    for (int i = 0; i < 60; ++i) host_->RunFrame(1.0 / 60.0);
    EXPECT_EQ(game::GameEntry::UI()->GetUI("UIReport"), nullptr);
}

TEST_F(ReportCommandsTest, SimFastForwardsAndAnswersTheRunFigures) {
    const json run = Ok({{"cmd", "sim"}, {"minutes", 3}});
    EXPECT_NEAR(run["gameSeconds"].get<double>(), 180.0, 0.06);
    for (const char* key : {"wallSeconds", "callsAnswered", "missionsOut", "missionsBack",
                            "repairs", "criminalsBooked", "interrogated", "takenAway", "released",
                            "reportsOpened", "reportsPriced"})
        EXPECT_TRUE(run.contains(key)) << key;
    EXPECT_GT(run["callsAnswered"].get<int>(), 0);
    EXPECT_TRUE(run["peakRssMB"].is_number());
    // Every vehicle that drove out opened a report, every crew back priced one (no kind is full).
    EXPECT_GT(run["missionsOut"].get<int>(), 0);
    EXPECT_EQ(run["reportsOpened"], run["missionsOut"]);
    EXPECT_EQ(run["reportsPriced"], run["missionsBack"]);
    Fails({{"cmd", "sim"}});
    Fails({{"cmd", "sim"}, {"minutes", 0}});
    Fails({{"cmd", "sim"}, {"minutes", "ten"}});
    Fails({{"cmd", "sim"}, {"minutes", 5000}});
}

}  // namespace
